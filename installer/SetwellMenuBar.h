#pragma once
#include <QMenuBar>

#include <string>

#include "platform/EditCommands.h"
#include "platform/EditItems.h"

class QAction;

// The installer's menu bar: "&File" with Quit, and "&Edit" with the six
// standard editing items, which act on the focused text field or area, also
// while the bar holds the keys, and are greyed where their editing does not
// apply there (platform/EditItems): all of them while no text control has
// the focus, Paste with no text on the clipboard. Every menu and item is
// named as its item.
class SetwellMenuBar : public QMenuBar {
  Q_OBJECT
public:
  SetwellMenuBar();

  // The menu or item of that name, or null.
  QAction* Item(const std::string& name) const;

private:
  void AddEditItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                   EditCommands::Command command);

  EditItems fEditItems;
};
