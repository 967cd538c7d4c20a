#pragma once
#include <string>

#include <QAction>

#include "app/MainMenuBar.h"

// The Edit items that the menu bar offers now, in menu order, each named
// without "Edit" and followed by a blank: "Copy SelectAll ".
inline std::string EnabledEditItems() {
  std::string enabled;
  for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
    if (MainMenuBar::Instance().Item(name)->isEnabled()) enabled += std::string(name).substr(4) + " ";
  return enabled;
}
