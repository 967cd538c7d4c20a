#include "app/MainMenuBar.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace {

QPointer<MainMenuBar>& TheMenuBar() {
  static QPointer<MainMenuBar> bar;
  return bar;
}

// Home and End choose a menu's first and last item that can be chosen, as
// this desktop's menus do (Qt's own only scroll a menu taller than the
// screen): the keys that reach an item with the fewest presses.
bool ChoseFirstOrLast(QMenu& menu, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Home && key.key() != Qt::Key_End) return false;
  QList<QAction*> items = menu.actions();
  if (key.key() == Qt::Key_End) std::reverse(items.begin(), items.end());
  const auto choosable = [](const QAction* item) {
    return !item->isSeparator() && item->isVisible() && item->isEnabled();
  };
  const auto found = std::find_if(items.begin(), items.end(), choosable);
  if (found != items.end()) menu.setActiveAction(*found);
  return true;
}

// Runs while QApplication is still whole; a bar already destroyed with its
// window is gone from the QPointer.
void DestroyMenuBar() { delete TheMenuBar().data(); }

}  // namespace

MainMenuBar& MainMenuBar::Instance() {
  QPointer<MainMenuBar>& bar = TheMenuBar();
  if (!bar) {
    bar = new MainMenuBar;
    static const bool cleanupAdded = (qAddPostRoutine(DestroyMenuBar), true);
    (void)cleanupAdded;
  }
  return *bar;
}

MainMenuBar::MainMenuBar() {
  setObjectName("MainMenuBar");
  Untitled0();
  Untitled1();
}

QAction* MainMenuBar::Item(const std::string& name) const {
  return findChild<QAction*>(QString::fromStdString(name));
}

QMenu* MainMenuBar::AddMenu(const char* name, const char* text) {
  QMenu* menu = addMenu(QString::fromUtf8(text));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  menu->installEventFilter(this);
  return menu;
}

QAction* MainMenuBar::AddItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                              QAction::MenuRole role) {
  QAction* item = menu.addAction(QString::fromUtf8(text));
  item->setObjectName(name);
  item->setMenuRole(role);
  if (shortcut) item->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
  return item;
}

void MainMenuBar::AddSeparator(QMenu& menu, const char* name) { menu.addSeparator()->setObjectName(name); }

void MainMenuBar::Untitled0() {
  QMenu* file = AddMenu("FileMenu", "&File");
  // Each item with an access letter of its own in the menu, its text shown
  // as designed: Alt+F and the letter choose it.
  AddItem(*file, "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole);
  AddItem(*file, "FileAbout", "&About Tolv", nullptr, QAction::AboutRole);
  AddItem(*file, "FileSave", "&Save", "Ctrl+S");
  AddItem(*file, "FilePrint", "&Print", "Ctrl+P");
  AddItem(*file, "FileSelectClient", "Se&lect Client", nullptr);
  AddItem(*file, "FileClientInfo", "&Client Info", nullptr);
  AddItem(*file, "FileAdvisorInfo", "A&dvisor Info", nullptr);
}

void MainMenuBar::Untitled1() {
  using EditCommands::Command;
  // Shown "Edit ", Alt+E opening it as Alt+F opens File.
  QMenu* edit = AddMenu("EditMenu", "&Edit ");
  AddEditItem(*edit, "EditUndo", "&Undo", "Ctrl+Z", Command::Undo);
  AddSeparator(*edit, "EditSeparator1");
  AddEditItem(*edit, "EditCut", "Cu&t", "Ctrl+X", Command::Cut);
  AddEditItem(*edit, "EditCopy", "&Copy", "Ctrl+C", Command::Copy);
  AddEditItem(*edit, "EditPaste", "&Paste", "Ctrl+V", Command::Paste);
  AddEditItem(*edit, "EditClear", "&Delete", nullptr, Command::Clear);
  AddSeparator(*edit, "EditSeparator2");
  AddEditItem(*edit, "EditSelectAll", "Select &All", "Ctrl+A", Command::SelectAll);
}

void MainMenuBar::AddEditItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                              EditCommands::Command command) {
  fEditItems.Add(*AddItem(menu, name, text, shortcut), command);
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::KeyPress)
    return ChoseFirstOrLast(*menu, static_cast<const QKeyEvent&>(*event));
  return QMenuBar::eventFilter(watched, event);
}
