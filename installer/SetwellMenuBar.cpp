/*
 * Builds the whole menu tree in the constructor, naming each menu, item and separator so that Item
 * can find it later, and ties the editing items to their commands through fEditItems.
 */
#include "installer/SetwellMenuBar.h"

#include <QAction>
#include <QMenu>

namespace {

QMenu* AddNamedMenu(QMenuBar& bar, const char* name, const char* text) {
  QMenu* menu = bar.addMenu(QString::fromUtf8(text));
  menu->setObjectName(name);
  // Item looks for actions only, so with just the QMenu named, Item("EditMenu") would give null.
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* AddNamedItem(QMenu& menu, const char* name, const char* text, const char* shortcut) {
  QAction* item = menu.addAction(QString::fromUtf8(text));
  item->setObjectName(name);
  // Null leaves the item without a key, as for EditClear; Qt takes "Ctrl" as the Command key on
  // macOS.
  if (shortcut) item->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
  return item;
}

}  // namespace

SetwellMenuBar::SetwellMenuBar() {
  using EditCommands::Command;
  setObjectName("MenuBar1");
  QMenu* file = AddNamedMenu(*this, "FileMenu", "&File");
  AddNamedItem(*file, "FileQuit", "&Quit", "Ctrl+Q");
  QMenu* edit = AddNamedMenu(*this, "EditMenu", "&Edit");
  AddEditItem(*edit, "EditUndo", "&Undo", "Ctrl+Z", Command::Undo);
  edit->addSeparator()->setObjectName("UntitledMenu1");
  AddEditItem(*edit, "EditCut", "Cu&t", "Ctrl+X", Command::Cut);
  AddEditItem(*edit, "EditCopy", "&Copy", "Ctrl+C", Command::Copy);
  AddEditItem(*edit, "EditPaste", "&Paste", "Ctrl+V", Command::Paste);
  AddEditItem(*edit, "EditClear", "&Delete", nullptr, Command::Clear);
  edit->addSeparator()->setObjectName("UntitledMenu0");
  AddEditItem(*edit, "EditSelectAll", "Select &All", "Ctrl+A", Command::SelectAll);
}

// Quit is added without this step, so fEditItems holds editing items only.
void SetwellMenuBar::AddEditItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                                 EditCommands::Command command) {
  fEditItems.Add(*AddNamedItem(menu, name, text, shortcut), command);
}

QAction* SetwellMenuBar::Item(const std::string& name) const {
  // The search goes through all depths, so "EditCut" is found inside its menu; names must match in
  // case.
  return findChild<QAction*>(QString::fromStdString(name));
}
