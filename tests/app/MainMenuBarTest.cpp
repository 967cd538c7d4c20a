// The shared menu bar: its items, their commands through the application
// object, and the Edit items on the focused text field or area.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QTest>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "app/GlobalModule.h"
#include "app/MainMenuBar.h"
#include "foundation/Scramblers.h"
#include "foundation/ViewConst.h"
#include "tests/common/EditItemChecks.h"
#include "tests/common/FakeMainWindow.h"
#include "tests/common/MenuBarItems.h"
#include "tests/common/MenuTable.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

namespace {

// Triggers the menu bar's item of that name.
void Trigger(const char* itemName) {
  QAction* item = MainMenuBar::Instance().Item(itemName);
  ASSERT_NE(item, nullptr) << itemName;
  item->trigger();
}

// The main menu bar's Edit items against what the situation told by those
// words allows (tests/common/EditItemChecks.cpp).
std::string EditItemFaultsOn(const char* situation) {
  return EditItemChecks::Faults(MainMenuBar::Instance(), situation);
}

class FileMenu : public ::testing::Test {
protected:
  void SetUp() override {
    GlobalModule::SetNewCaseValues();
    GlobalModule::fClientDataFolder = fFolder.Root().string() + "/";
    fApp.InstallMenus();
  }
  void TearDown() override {
    RegisterMainWindow({});
  }

  TempFolder fFolder;
  ScopedFakeUI fUI;
  App fApp;
};

}  // namespace

TEST(MainMenuBar, ItemsInTableOrderWithNamesTextsAndShortcuts) {
  const MainMenuBar& bar = MainMenuBar::Instance();
  MenuTable::ExpectItems(bar, "app/MainMenuBar.cpp", "FileMenu", "&File",
                         {{"FileQuit", "&Quit", "Ctrl+Q"},
                          {"FileAbout", "&About Tolv", ""},
                          {"FileSave", "&Save", "Ctrl+S"},
                          {"FilePrint", "&Print", "Ctrl+P"},
                          {"FileSelectClient", "Se&lect Client", ""},
                          {"FileClientInfo", "&Client Info", ""},
                          {"FileAdvisorInfo", "A&dvisor Info", ""}});
  MenuTable::ExpectItems(bar, "app/MainMenuBar.cpp", "EditMenu", "&Edit ",
                         {{"EditUndo", "&Undo", "Ctrl+Z"},
                          {"EditSeparator1", "-", ""},
                          {"EditCut", "Cu&t", "Ctrl+X"},
                          {"EditCopy", "&Copy", "Ctrl+C"},
                          {"EditPaste", "&Paste", "Ctrl+V"},
                          {"EditClear", "&Delete", ""},
                          {"EditSeparator2", "-", ""},
                          {"EditSelectAll", "Select &All", "Ctrl+A"}});
  EXPECT_EQ(&MainMenuBar::Instance(), &bar);
  EXPECT_EQ(bar.Item("NoSuchItem"), nullptr);
}

TEST_F(FileMenu, SaveRewritesTheOpenCaseEvenWhenNothingChanged) {
  GlobalModule::fClientDataPath = fFolder / "Smith.tolv";
  GlobalModule::fFirstName1 = "Ann";
  PutFile(GlobalModule::fClientDataPath, "an older file");
  GlobalModule::fChanged = false;

  Trigger("FileSave");
  std::string text = Slurp(GlobalModule::fClientDataPath);
  ViewConst::DecryptStr(text);
  EXPECT_NE(text.find("<TolvData>"), std::string::npos);
  EXPECT_NE(text.find("Ann"), std::string::npos);
  EXPECT_FALSE(GlobalModule::fChanged);

  GlobalModule::fChanged = true;
  Trigger("FileSave");
  EXPECT_FALSE(GlobalModule::fChanged);
  EXPECT_TRUE(fUI->fShown.empty());
}

// A case file whose owner took away its write right is the user's
// protection: Save refuses it, naming the file and why, leaves its bytes and
// mode, and the case stays changed in the program.
TEST_F(FileMenu, SaveRefusesACaseFileMadeReadOnly) {
  namespace fs = std::filesystem;
  GlobalModule::fClientDataPath = fFolder / "Smith.tolv";
  GlobalModule::fFirstName1 = "Ann";
  PutFile(GlobalModule::fClientDataPath, "the file as its owner locked it");
  fs::permissions(GlobalModule::fClientDataPath, fs::perms::owner_read);
  GlobalModule::fChanged = true;

  Trigger("FileSave");
  const std::string& path = GlobalModule::fClientDataPath;
  ASSERT_EQ(fUI->fShown.size(), 1u);
  EXPECT_EQ(fUI->fShown[0].labels, std::vector<std::string>{"The case could not be saved to \"" + path + "\"." +
                                                            ViewConst::gLineBreak + "Cannot replace " + path +
                                                            ": it is read-only" + ViewConst::gLineBreak +
                                                            "Its changes are kept in the program; the file on "
                                                            "disk is unchanged."});
  EXPECT_EQ(Slurp(path), "the file as its owner locked it");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read);
  EXPECT_TRUE(GlobalModule::fChanged);
  EXPECT_EQ(std::distance(fs::directory_iterator(fFolder.Root()), {}), 1);
}

TEST_F(FileMenu, SaveWithNoCaseOpenWritesAndShowsNothing) {
  GlobalModule::fChanged = true;
  Trigger("FileSave");
  EXPECT_TRUE(std::filesystem::is_empty(fFolder.Root()));
  EXPECT_TRUE(fUI->fShown.empty());
}

TEST_F(FileMenu, AboutShowsTheAboutBoxModallyAndNothingElse) {
  FakeMainWindow window;
  RegisterMainWindow([&window]() -> AppMainWindow& { return window; });
  Trigger("FileAbout");
  ASSERT_EQ(fUI->fShown.size(), 1u);
  EXPECT_EQ(fUI->fShown[0].what, "modal");
  EXPECT_EQ(fUI->fShown[0].text, "About Tolv");
  EXPECT_TRUE(fUI->fOpened.empty());
  EXPECT_EQ(window.fCalls, "");
}

// Every window command of the menu bar, in whatever menu it stands, reaches
// the main window once, as its own item, and shows nothing itself; with no
// main window it does nothing. The window commands are the items whose
// trigger reaches the window: the application's own (Quit, About, Save) and
// the edit items never do (EveryItemOfTheMenuBarDoesSomethingWhenTriggered
// names an item that reaches nothing).
TEST_F(FileMenu, WindowCommandsEachReachTheMainWindowOnce) {
  FakeMainWindow window;
  RegisterMainWindow([&window]() -> AppMainWindow& { return window; });
  std::vector<QAction*> commands;
  for (QAction* item : MenuBarItems(MainMenuBar::Instance())) {
    const std::string name = item->objectName().toStdString();
    window.fCalls.clear();
    fUI->fShown.clear();
    item->trigger();
    if (window.fCalls.empty()) continue;
    commands.push_back(item);
    EXPECT_EQ(window.fCalls, name + " ") << name << ": a window command reaches the main window once, as its own "
                                         << "item: its handler (app/App.cpp) runs RunOnMainWindow(\"" << name
                                         << "\", &AppMainWindow::do…) and App::InstallMenus binds it once by the "
                                         << "item's name";
    EXPECT_TRUE(fUI->fShown.empty()) << name << ": a window command shows nothing but through the main window";
  }
  EXPECT_FALSE(commands.empty()) << "no item of the menu bar reaches the main window";
  EXPECT_EQ(window.fShown, 0);

  RegisterMainWindow({});  // with no main window the commands do nothing
  window.fCalls.clear();
  fUI->fShown.clear();
  for (QAction* item : commands) item->trigger();
  EXPECT_EQ(window.fCalls, "");
  EXPECT_TRUE(fUI->fShown.empty());
}

namespace {

// A window with a text field and a text area, shown and active, so that the
// Edit items see a focused editor.
class EditorsWindow : public QWidget {
public:
  EditorsWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fField);
    layout->addWidget(fArea);
    show();
    activateWindow();
    QApplication::processEvents();
  }
  void Focus(QWidget* editor) {
    editor->setFocus();
    QApplication::processEvents();
  }
  QLineEdit* fField = new QLineEdit;
  QTextEdit* fArea = new QTextEdit;
};

}  // namespace

TEST(EditMenu, SelectAllAndCutOnTheFocusedField) {
  EditorsWindow w;
  QApplication::clipboard()->setText("x");
  w.fField->setText("abc");
  w.Focus(w.fField);
  ASSERT_EQ(QApplication::focusWidget(), w.fField);
  EXPECT_EQ(EditItemFaultsOn("a text field holding text, nothing selected, nothing to undo, text on the clipboard"),
            "");

  Trigger("EditSelectAll");
  EXPECT_EQ(EditItemFaultsOn("a text field wholly selected, nothing to undo, text on the clipboard"), "");
  Trigger("EditCut");
  EXPECT_EQ(w.fField->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "abc");
  EXPECT_EQ(EditItemFaultsOn("a text field emptied by Cut, text on the clipboard"), "");

  Trigger("EditPaste");
  Trigger("EditPaste");
  EXPECT_EQ(w.fField->text(), "abcabc");
  Trigger("EditUndo");
  EXPECT_EQ(w.fField->text(), "abc");
}

TEST(EditMenu, EnabledOnlyWhereTheEditingApplies) {
  EditorsWindow w;
  QApplication::clipboard()->setText("x");
  w.fArea->setPlainText("read me");
  w.fArea->setReadOnly(true);
  w.Focus(w.fArea);
  EXPECT_EQ(EditItemFaultsOn("a read-only text area holding text, nothing selected"), "");
  Trigger("EditSelectAll");
  EXPECT_EQ(EditItemFaultsOn("a read-only text area wholly selected"), "");
  Trigger("EditClear");
  EXPECT_EQ(w.fArea->toPlainText(), "read me");

  w.fArea->setReadOnly(false);
  w.Focus(w.fField);
  w.Focus(w.fArea);
  EXPECT_EQ(EditItemFaultsOn("a text area wholly selected, nothing to undo, text on the clipboard"), "");
  Trigger("EditClear");
  EXPECT_EQ(w.fArea->toPlainText(), "");

  w.fField->setEchoMode(QLineEdit::Password);
  w.fField->setText("secret");
  w.Focus(w.fField);
  w.fField->selectAll();
  EXPECT_EQ(EditItemFaultsOn("a password field wholly selected, nothing to undo, text on the clipboard"), "");

  w.fField->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(EditItemFaultsOn("no control focused"), "");
}

// Paste is offered where there is text to paste: greyed while the
// clipboard holds none, offered again as soon as it does, with no focus
// change in between; Ctrl+V with nothing to paste changes nothing. The
// clipboard is asked which kinds of data it offers, never for the text.
TEST(EditMenu, PasteIsOfferedOnlyWithTextOnTheClipboard) {
  EditorsWindow w;
  w.fField->setText("abc");
  QApplication::clipboard()->clear();
  w.Focus(w.fField);
  EXPECT_EQ(EditItemFaultsOn("a text field holding text, nothing selected, nothing to undo, the clipboard empty"), "");
  QTest::keyClick(w.fField, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.fField->text(), "abc");
  QApplication::clipboard()->setText("d");
  EXPECT_EQ(EditItemFaultsOn("a text field holding text, nothing selected, nothing to undo, text on the clipboard"),
            "");
  QApplication::clipboard()->clear();
  EXPECT_EQ(EditItemFaultsOn("a text field holding text, nothing selected, nothing to undo, the clipboard empty"), "");
}

// Every Edit item of the menu bar, in whatever menu, is enabled exactly
// where its command can act, in each situation of
// tests/common/EditItemChecks.cpp, and no other item edits the focused
// field: the items are the bar's own, the handlers bound and a main window
// registered, as the program has them.
TEST_F(FileMenu, EveryEditItemIsEnabledExactlyWhereItsCommandCanAct) {
  FakeMainWindow window;
  RegisterMainWindow([&window]() -> AppMainWindow& { return window; });
  EXPECT_EQ(EditItemChecks::FaultsInEverySituation(MainMenuBar::Instance()), "");
}

namespace {

// The command an item ran on the main window (the stand-in notes
// "item:command "), which no item before it ran: two items running one
// command are named, whichever of them runs the other's.
void ExpectACommandOfItsOwn(const std::string& item, const std::string& noted,
                            std::map<std::string, std::string>& itemOfCommand) {
  const std::string command = noted.substr(noted.find(':') + 1, noted.find(' ') - noted.find(':') - 1);
  const auto [first, added] = itemOfCommand.emplace(command, item);
  EXPECT_TRUE(added) << item << " and " << first->second << " both run " << command
                     << " on the main window: one of their handlers in app/App.cpp runs the other item's command. "
                     << "Each item's handler runs its own, RunOnMainWindow(\"" << item
                     << "\", &AppMainWindow::do…), a virtual do… of its own in app/AppMainWindow.h that "
                     << "mainwindow/TolvWindow.h overrides";
}

}  // namespace

// Every item the menu bar holds, triggered in turn with a case open and a
// focused field holding a selection, does what a person would see. What the
// trigger reached tells what the item is, whatever menu holds it: one that
// reached the main window runs its own command there; any other shows a
// window, asks the window to close for quitting, writes the open case, or
// changes the field's text or selection or the clipboard. An item that does
// none of these is named, and so are two items that run one command of the
// main window (a handler running another item's command under its own name).
TEST_F(FileMenu, EveryItemOfTheMenuBarDoesSomethingWhenTriggered) {
  FakeMainWindow window;
  RegisterMainWindow([&window]() -> AppMainWindow& { return window; });
  GlobalModule::fClientDataPath = fFolder / "Smith.tolv";
  GlobalModule::fFirstName1 = "Ann";
  EditorsWindow editors;
  const auto editState = [&editors] {
    return (editors.fField->text() + "|" + editors.fField->selectedText() + "|" + QApplication::clipboard()->text())
        .toStdString();
  };
  const std::vector<QAction*> items = MenuBarItems(MainMenuBar::Instance());
  std::map<std::string, std::string> itemOfCommand;  // each window command, by the first item that ran it
  for (QAction* item : items) {
    const std::string name = item->objectName().toStdString();
    // Typed, so that there is something to undo, with its middle letter selected.
    editors.fField->clear();
    editors.activateWindow();  // again, after the windows earlier items showed
    editors.Focus(editors.fField);
    QTest::keyClicks(editors.fField, "abc");
    editors.fField->setSelection(1, 1);
    QApplication::clipboard()->setText("x");
    const std::string edits = editState();
    window.fCalls.clear();
    fUI->fShown.clear();
    const int closes = window.fCloses;
    std::filesystem::remove(GlobalModule::fClientDataPath);
    window.fCommands.clear();
    item->trigger();
    if (!window.fCalls.empty()) {
      EXPECT_EQ(window.fCalls, name + " ") << name << ": its handler in app/App.cpp runs another item's command";
      ExpectACommandOfItsOwn(name, window.fCommands, itemOfCommand);
      continue;
    }
    const bool seen = !fUI->fShown.empty() || window.fCloses > closes ||
                      std::filesystem::exists(GlobalModule::fClientDataPath) || editState() != edits;
    EXPECT_TRUE(seen) << name << ": an item of the menu bar that does nothing when triggered. An edit item acting "
                      << "on the focused field is added with its command by MainMenuBar::AddEditItem "
                      << "(app/MainMenuBar.cpp); any other item has its handler …_Action bound to it by its name "
                      << "in App::InstallMenus (app/App.cpp), which for a command of the main window runs "
                      << "RunOnMainWindow(\"" << name << "\", &AppMainWindow::do…)";
  }
  EXPECT_FALSE(items.empty()) << "the menu bar holds no menu";
}
