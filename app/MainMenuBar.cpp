#include "app/MainMenuBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>

namespace {

QPointer<MainMenuBar>& TheMenuBar() {
  static QPointer<MainMenuBar> bar;
  return bar;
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
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
  FollowFocus(QApplication::focusWidget());
}

QAction* MainMenuBar::Item(const std::string& name) const {
  return findChild<QAction*>(QString::fromStdString(name));
}

QMenu* MainMenuBar::AddMenu(const char* name, const char* text) {
  QMenu* menu = addMenu(QString::fromUtf8(text));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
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
  AddItem(*file, "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole);
  AddItem(*file, "FileAbout", "About Tolv", nullptr, QAction::AboutRole);
  AddItem(*file, "FileSave", "Save", "Ctrl+S");
  AddItem(*file, "FilePrint", "Print", "Ctrl+P");
  AddItem(*file, "FileSelectClient", "Select Client", nullptr);
  AddItem(*file, "FileClientInfo", "Client Info", nullptr);
  AddItem(*file, "FileAdvisorInfo", "Advisor Info", nullptr);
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
  connect(edit, &QMenu::aboutToShow, this, &MainMenuBar::RefreshEditItems);
}

void MainMenuBar::AddEditItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                              EditCommands::Command command) {
  QAction* item = AddItem(menu, name, text, shortcut);
  connect(item, &QAction::triggered, this, [command] { EditCommands::Run(command, QApplication::focusWidget()); });
  fEditItems.emplace_back(item, command);
}

void MainMenuBar::FollowFocus(QWidget* focus) {
  for (const auto& connection : fFocusConnections) disconnect(connection);
  fFocusConnections.clear();
  const auto refresh = [this] { RefreshEditItems(); };
  if (auto* field = qobject_cast<QLineEdit*>(focus)) {
    fFocusConnections.push_back(connect(field, &QLineEdit::selectionChanged, this, refresh));
    fFocusConnections.push_back(connect(field, &QLineEdit::textChanged, this, refresh));
  } else if (auto* area = qobject_cast<QTextEdit*>(focus)) {
    fFocusConnections.push_back(connect(area, &QTextEdit::selectionChanged, this, refresh));
    fFocusConnections.push_back(connect(area, &QTextEdit::textChanged, this, refresh));
    fFocusConnections.push_back(connect(area, &QTextEdit::undoAvailable, this, refresh));
  }
  RefreshEditItems();
}

void MainMenuBar::RefreshEditItems() {
  const QWidget* focus = QApplication::focusWidget();
  for (const auto& [item, command] : fEditItems) item->setEnabled(EditCommands::Applies(command, focus));
}
