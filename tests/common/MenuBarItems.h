#pragma once
#include <vector>

#include <QAction>
#include <QMenu>

#include "app/MainMenuBar.h"

// The items of every menu of the menu bar, separators aside, menu by menu in
// the bar's order: what the menu tests trigger, whatever menus the bar holds.
inline std::vector<QAction*> MenuBarItems() {
  std::vector<QAction*> items;
  for (QAction* menu : MainMenuBar::Instance().actions()) {
    if (!menu->menu()) continue;
    for (QAction* item : menu->menu()->actions())
      if (!item->isSeparator()) items.push_back(item);
  }
  return items;
}
