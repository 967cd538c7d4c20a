#include "installer/SetwellMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "platform/EditCommands.h"

namespace {

QMenu* AddNamedMenu(QMenuBar& bar, const char* name, const char* text) {
  QMenu* menu = bar.addMenu(QString::fromUtf8(text));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* AddNamedItem(QMenu& menu, const char* name, const char* text, const char* shortcut) {
  QAction* item = menu.addAction(QString::fromUtf8(text));
  item->setObjectName(name);
  if (shortcut) item->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
  return item;
}

void AddEditingItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                    EditCommands::Command command) {
  QObject::connect(AddNamedItem(menu, name, text, shortcut), &QAction::triggered,
                   [command] { EditCommands::Run(command, QApplication::focusWidget()); });
}

}  // namespace

SetwellMenuBar::SetwellMenuBar() {
  using EditCommands::Command;
  setObjectName("MenuBar1");
  QMenu* file = AddNamedMenu(*this, "FileMenu", "&File");
  AddNamedItem(*file, "FileQuit", "&Quit", "Ctrl+Q");
  QMenu* edit = AddNamedMenu(*this, "EditMenu", "&Edit");
  AddEditingItem(*edit, "EditUndo", "&Undo", "Ctrl+Z", Command::Undo);
  edit->addSeparator()->setObjectName("UntitledMenu1");
  AddEditingItem(*edit, "EditCut", "Cu&t", "Ctrl+X", Command::Cut);
  AddEditingItem(*edit, "EditCopy", "&Copy", "Ctrl+C", Command::Copy);
  AddEditingItem(*edit, "EditPaste", "&Paste", "Ctrl+V", Command::Paste);
  AddEditingItem(*edit, "EditClear", "&Delete", nullptr, Command::Clear);
  edit->addSeparator()->setObjectName("UntitledMenu0");
  AddEditingItem(*edit, "EditSelectAll", "Select &All", "Ctrl+A", Command::SelectAll);
}

QAction* SetwellMenuBar::Item(const std::string& name) const {
  return findChild<QAction*>(QString::fromStdString(name));
}
