// The case file manager's list and buttons, and the commands that choose the
// open case: Open, New, Quit and Cancel.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTextEdit>

#include "SelectDataFileSupport.h"
#include "app/AppMainWindow.h"
#include "foundation/ViewConst.h"
#include "tests/common/FakeMainWindow.h"

namespace {

using namespace GlobalModule;
using Names = std::vector<std::string>;

const Names kRowButtons{"CloneBtn", "RenameBtn", "DeleteBtn", "ExportBtn", "OpenBtn"};
// Enabled() results are compared with these lists as whole vectors, so the order of names counts
// as well as their presence. CancelBtn is in neither list: the tests check whether it is visible
// instead.
const Names kAlwaysEnabled{"NewBtn", "ImportBtn", "QuitBtn", "AdvisorBtn", "ShowBtn"};
const Names kAllEnabled{"NewBtn",   "CloneBtn", "RenameBtn", "DeleteBtn",  "ExportBtn",
                        "ImportBtn", "OpenBtn",  "QuitBtn",   "AdvisorBtn", "ShowBtn"};

// Three of the eight entries become rows. The extension matches in either case and only the last
// one is cut, so alpha.jr.tolv shows as alpha.jr. Names that start with a dot, other extensions,
// folders and links are left out, even when the link leads to a listed case.
TEST_F(SelectDataFileTest, ListsCaseFilesByNameAndSelectsTheOpenCase) {
  for (const char* name : {"b.tolv", "A.TOLV", "alpha.jr.tolv", "notes.txt", ".x.tolv", ".tolv"}) {
    std::ofstream(fFolder / name) << "x";
  }
  std::filesystem::create_directory(fFolder / "old.tolv");
  std::filesystem::create_symlink(fFolder / "b.tolv", fFolder / "c.tolv");
  // The path says a.tolv while the file is A.TOLV. Row 0 is still selected, so the open case is
  // matched to its row without regard to letter case.
  fClientDataPath = PathOf("a.tolv");

  ShowManager([&](TSelectDataFile& manager) {
    EXPECT_EQ(Rows(manager), (Names{"A", "alpha.jr", "b"}));
    EXPECT_EQ(Selected(manager), 0);
    EXPECT_EQ(Enabled(manager), kAllEnabled);
    EXPECT_TRUE(Button(manager, "CancelBtn").isVisible());
  });
}

// With no case open there is nothing to go back to, so Cancel is hidden and the window refuses to
// close.
TEST_F(SelectDataFileTest, AnEmptyFolderOffersOnlyTheCommandsThatNeedNoCase) {
  ShowManager([&](TSelectDataFile& manager) {
    EXPECT_TRUE(Rows(manager).empty());
    EXPECT_EQ(Selected(manager), -1);
    EXPECT_EQ(Enabled(manager), kAlwaysEnabled);
    EXPECT_FALSE(Button(manager, "CancelBtn").isVisible());

    manager.DataFileListbox().setFocus();  // Return on a focused button would press that button
    // Return would press the default button, OpenBtn, which is disabled here. Escape finds no
    // cancel button.
    FakeUI::PressKey(manager, Qt::Key_Return);
    FakeUI::PressKey(manager, Qt::Key_Escape);
    EXPECT_FALSE(manager.close());
    EXPECT_TRUE(manager.isVisible());
  });
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_EQ(fake->fShown.size(), 1u);  // the manager alone: no naming dialog
}

// Checks the table itself first, then the window built from it.
TEST_F(SelectDataFileTest, TheFormFollowsItsTable) {
  const std::vector<ControlRow> rows = TSelectDataFile::FormRows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].name, "DataFileListbox");
  EXPECT_EQ((std::array{rows[0].left, rows[0].top, rows[0].width, rows[0].height}), (std::array{20, 14, 506, 339}));
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].left, 538) << rows[i].name;
    EXPECT_EQ(rows[i].width, 80) << rows[i].name;
  }
  // Each name goes into the slot of its tab index. at() throws on an index above 11, and a
  // duplicate index would leave another slot empty, so the comparison below also proves that the
  // indexes run from 0 to 11 without gaps.
  Names tabOrder(rows.size());
  for (const ControlRow& row : rows) tabOrder.at(row.settings.tab) = row.name;
  EXPECT_EQ(tabOrder, (Names{"DataFileListbox", "NewBtn", "CloneBtn", "RenameBtn", "DeleteBtn", "ExportBtn",
                             "ImportBtn", "OpenBtn", "QuitBtn", "AdvisorBtn", "ShowBtn", "CancelBtn"}));
  // Quit is row 10 of the table but ninth in the tab order, so the order of rows must not be taken
  // for the order of focus.
  EXPECT_EQ(rows[10].name, "QuitBtn");
  EXPECT_EQ(rows[10].top, 301);

  WriteCase("Smith", "John", 20);
  WriteCase("Jones", "Mary", 20);
  WriteCase("Garcia-Lopez", "Ana", 20);
  fClientDataPath = PathOf("Jones.tolv");
  ShowManager([&](TSelectDataFile& manager) {
    EXPECT_EQ(manager.windowTitle(), "Manage Client Data Files");
    // The margins right and below are 20: 538 + 80 + 20 = 638 across, and 14 + 339 + 20 = 373
    // down.
    EXPECT_EQ(manager.AreaSize(), QSize(638, 373));
    EXPECT_EQ(manager.DefaultButton(), &Button(manager, "OpenBtn"));
    EXPECT_EQ(manager.CancelButton(), nullptr);
    const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "dialogs";
    // QPixmap::save does not create folders, so the folder has to exist before the picture is
    // written.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(manager.grab().save(QString::fromStdString((folder / "SelectDataFile.png").string())));
  });
}

TEST_F(SelectDataFileTest, OpenShowsTheCaseInTheMainWindowWithoutChangingIt) {
  WriteCase("alpha", "Ann", 25);
  WriteCase("gamma", "Gus", 12);
  TolvWindow& window = TheTolvWindow();
  // An unchanged case can be left without a question, which is why nothing is said at the end.
  fChanged = false;
  // The run count is compared with its value before the test, as the window may already have run
  // the model for another case.
  const int runs = window.fModelRunCount;

  // Starts as true, so the check after the manager also fails if the callback never runs.
  bool shownAfterOpen = true;
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "alpha");
    manager.OpenBtn_Action();
    shownAfterOpen = manager.isVisible();
  });

  EXPECT_FALSE(shownAfterOpen);
  EXPECT_EQ(fClientDataPath, PathOf("alpha.tolv"));
  EXPECT_EQ(fFirstName1, "Ann");
  EXPECT_EQ(window.windowTitle(), "Tolv Income Modeler: alpha");
  FormListBox& returns = *window.ReturnListbox();
  // One row for each year of the case's duration, numbered from 1: 25 years give "1" in row 0 and
  // "25" in row 24.
  ASSERT_EQ(returns.ListCount(), 25);
  EXPECT_EQ(returns.Cell(0, 0), "1");
  EXPECT_EQ(returns.Cell(24, 0), "25");
  EXPECT_EQ(window.DisclosureEdit()->toPlainText().toStdString(), DefaultDisclosure());
  EXPECT_EQ(window.fModelRunCount, runs + 1);
  // Filling the window's controls from the file must not count as an edit, or the next command
  // would ask to save.
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(Said(), Names{});
}

TEST_F(SelectDataFileTest, ACaseWithoutFirstNameOpensTheClientDataDialogOnceTheManagerHides) {
  WriteCase("blank", "", 20);
  // Set inside the callback before the double click, because the script for the Client Data dialog
  // reads it while that dialog is shown.
  QWidget* shownManager = nullptr;
  bool managerVisibleDuringClientData = true;
  std::string clientDataTitle;
  // Queued before the manager is shown. It runs for the dialog that opening the case brings up,
  // and records whether the manager was still visible at that moment.
  Then([&](QWidget& w) {
    clientDataTitle = w.windowTitle().toStdString();
    managerVisibleDuringClientData = shownManager->isVisible();
  });
  ShowManager([&](TSelectDataFile& manager) {
    shownManager = &manager;
    Select(manager, "blank");
    manager.DataFileListbox_DoubleClick();
  });
  EXPECT_EQ(clientDataTitle, "Client Data");
  EXPECT_FALSE(managerVisibleDuringClientData);
}

TEST_F(SelectDataFileTest, OpeningAVanishedFileChangesNothing) {
  WriteCase("alpha", "Ann", 25);
  WriteCase("gone", "Gail", 30);
  fClientDataPath = PathOf("alpha.tolv");
  // Loads alpha into the globals, so the checks at the end can tell whether the failed open
  // replaced any of it.
  ClientDataRead();
  TheTolvWindow().setWindowTitle("Tolv Income Modeler: alpha");
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "gone");
    // Removed after the list was filled: the row is still there and selected, but its file is
    // gone.
    std::filesystem::remove(PathOf("gone.tolv"));
    manager.OpenBtn_Action();
    EXPECT_TRUE(manager.isVisible());
    // The failed open refills the list, which drops the stale row and puts the selection back on
    // the open case.
    EXPECT_EQ(Rows(manager), Names{"alpha"});
    EXPECT_EQ(Selected(manager), 0);
  });
  EXPECT_EQ(Said(), Names{"The case file \"" + PathOf("gone.tolv") + "\" was not opened: it does not exist."});
  EXPECT_EQ(fClientDataPath, PathOf("alpha.tolv"));
  EXPECT_EQ(fFirstName1, "Ann");
  EXPECT_EQ(TheTolvWindow().windowTitle(), "Tolv Income Modeler: alpha");
  EXPECT_EQ(Bytes(PathOf("alpha.tolv")).empty(), false);
}

// A changed case, open from alpha.tolv, with an edit not in its file yet.
class SelectDataFileChangedCase : public SelectDataFileTest {
protected:
  // The order matters: the file is read before the edit, since reading it afterwards would replace
  // "Edited" with "Ann". The bytes are kept last, while the edit is still only in memory.
  void SetUp() override {
    SelectDataFileTest::SetUp();
    WriteCase("alpha", "Ann", 25);
    fClientDataPath = PathOf("alpha.tolv");
    ClientDataRead();
    fFirstName1 = "Edited";
    fChanged = true;
    fBefore = Bytes(PathOf("alpha.tolv"));
  }
  std::string fBefore;
};

// The first script answers the save question and the second cancels the naming dialog. The save is
// done before a name is asked for, so cancelling the name does not take it back.
TEST_F(SelectDataFileChangedCase, NewAsksOnceAndYesSavesEvenWhenTheNameIsCancelled) {
  Then(FakeUI::Press("Yes"));
  Then(FakeUI::Press("CancelBtn"));
  ShowManager([&](TSelectDataFile& manager) { manager.NewBtn_Action(); });
  EXPECT_EQ(Said(), Names{"Save changes to alpha"});
  EXPECT_FALSE(fChanged);
  // Empties the case in memory, so "Edited" can only come from the file read next.
  ClearCase();
  fClientDataPath = PathOf("alpha.tolv");
  ClientDataRead();
  EXPECT_EQ(fFirstName1, "Edited");
}

TEST_F(SelectDataFileChangedCase, QuitAnsweredNoWritesNothingAndQuitsWithoutAskingAgain) {
  struct QuitRecorder : FakeMainWindow {
    // Stands in for the main window's own close, which puts the save question again if the case
    // still counts as changed. A second question would show up in Said().
    bool CloseForQuit() override {
      FakeMainWindow::CloseForQuit();
      return !TheTolvWindow().Event_CancelClose(true);
    }
  } recorder;
  RegisterMainWindow([&recorder]() -> AppMainWindow& { return recorder; });
  Then(FakeUI::Press("No"));
  bool shownAfterQuit = true;
  ShowManager([&](TSelectDataFile& manager) {
    manager.QuitBtn_Action();
    shownAfterQuit = manager.isVisible();
  });
  // The registered function holds a reference to the local recorder, so it is taken out before the
  // recorder goes out of scope.
  RegisterMainWindow({});
  EXPECT_EQ(Said(), Names{"Save changes to alpha"});
  EXPECT_EQ(recorder.fCloses, 1);
  EXPECT_FALSE(shownAfterQuit);
  // Answering No clears the changed flag, which keeps the close that follows from asking again,
  // while the file keeps its old bytes.
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(Bytes(PathOf("alpha.tolv")), fBefore);
}

TEST_F(SelectDataFileChangedCase, AFailedSaveAtThePromptStopsQuitAndOpen) {
  WriteCase("beta", "Ben", 20);
  // The folder does not exist, so the save fails. The path, the edit and the flag are set after
  // WriteCase, so the test starts from them whatever that helper leaves in the globals.
  fClientDataPath = (fFolder / "vanished" / "alpha.tolv").string();
  fFirstName1 = "Edited";
  fChanged = true;
  // One pair of scripts for Quit and one for Open: Yes to the question, then the failure message.
  // Said() therefore holds the questions at 0 and 2 and the failures at 1 and 3.
  for (int i = 0; i < 2; ++i) {
    Then(FakeUI::Press("Yes"));
    Then([](QWidget&) {});  // the write failure's message
  }
  bool shown = false;
  ShowManager([&](TSelectDataFile& manager) {
    manager.QuitBtn_Action();
    Select(manager, "beta");
    manager.OpenBtn_Action();
    shown = manager.isVisible();
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(fChanged);
  EXPECT_EQ(fFirstName1, "Edited");
  EXPECT_EQ(fClientDataPath, (fFolder / "vanished" / "alpha.tolv").string());
  const Names said = Said();
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0], "Save changes to alpha");
  EXPECT_EQ(said[2], "Save changes to alpha");
}

TEST_F(SelectDataFileTest, NewWritesTheNewCaseOpensItAndKeepsTheManagerOpen) {
  WriteCase("alpha", "Ann", 25);
  fDefaultAdvisorName = "Default Advisor";
  ThenName("beta");
  ShowManager([&](TSelectDataFile& manager) {
    manager.NewBtn_Action();
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(Rows(manager), (Names{"alpha", "beta"}));
    EXPECT_EQ(Selected(manager), 1);
    EXPECT_EQ(Enabled(manager), kAllEnabled);
    EXPECT_TRUE(Button(manager, "CancelBtn").isVisible());
  });
  EXPECT_EQ(fClientDataPath, PathOf("beta.tolv"));
  EXPECT_EQ(TheTolvWindow().windowTitle(), "Tolv Income Modeler: beta");
  // A new case starts with a duration of 40, hence 40 rows. The same number is read back from the
  // file below.
  EXPECT_EQ(TheTolvWindow().ReturnListbox()->ListCount(), 40);
  ClearCase();
  fClientDataPath = PathOf("beta.tolv");
  ASSERT_TRUE(ClientDataRead());
  EXPECT_EQ(fFirstName1, "");
  EXPECT_EQ(fDuration, 40);
  EXPECT_EQ(fAdvisorName, "Default Advisor");
}

TEST_F(SelectDataFileTest, NewRefusesTakenEmptyAndEscapingNames) {
  WriteCase("alpha", "Ann", 25);
  const std::string before = Bytes(PathOf("alpha.tolv"));
  // The scripts are used up in order by three presses of New: the taken name brings a message, the
  // empty name ends quietly, and the name that leads out of the folder brings the second message.
  ThenName("alpha");
  Then([](QWidget&) {});  // the message
  ThenName("");
  ThenName("../beta");
  ShowManager([&](TSelectDataFile& manager) {
    for (int i = 0; i < 3; ++i) manager.NewBtn_Action();
    EXPECT_EQ(Rows(manager), Names{"alpha"});
    EXPECT_EQ(Selected(manager), -1);
  });
  const Names said = Said();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "Client data already exists with name: alpha");
  EXPECT_NE(said[1].find("cannot be used"), std::string::npos);
  EXPECT_EQ(FolderEntries(), Names{"alpha.tolv"});
  // "../beta" would have landed here, one level above the client folder.
  EXPECT_FALSE(std::filesystem::exists(fFolder.parent_path() / "beta.tolv"));
  EXPECT_EQ(Bytes(PathOf("alpha.tolv")), before);
  EXPECT_EQ(fClientDataPath, "");
}

// The message names the file that could not be made and why, and speaks of
// no file on disk: there is none.
TEST_F(SelectDataFileTest, ANewCaseThatCannotBeWrittenLeavesNoCaseOpen) {
  // New neither creates the missing folder nor keeps the new path as the open case when the write
  // fails.
  fClientDataFolder = (fFolder / "missing").string();
  ThenName("beta");
  ShowManager([&](TSelectDataFile& manager) {
    manager.NewBtn_Action();
    EXPECT_FALSE(Button(manager, "CancelBtn").isVisible());
  });
  EXPECT_EQ(fClientDataPath, "");
  EXPECT_FALSE(std::filesystem::exists(fFolder / "missing"));
  const std::string path = (fFolder / "missing" / "beta.tolv").string();
  EXPECT_EQ(Said(), Names{"The case file \"" + path + "\" could not be created." + ViewConst::gLineBreak +
                          "Cannot write " + path + ": No such file or directory"});
}

TEST_F(SelectDataFileTest, CancelHidesTheManagerAndChangesNothing) {
  WriteCase("alpha", "Ann", 25);
  fClientDataPath = PathOf("alpha.tolv");
  // Cancel leaves the open case as it is, so it asks nothing even with unsaved changes.
  fChanged = true;
  bool shown = true;
  ShowManager([&](TSelectDataFile& manager) {
    EXPECT_TRUE(FakeUI::PressButton(manager, "CancelBtn"));
    shown = manager.isVisible();
  });
  EXPECT_FALSE(shown);
  EXPECT_TRUE(fChanged);
  EXPECT_EQ(Said(), Names{});
}

}  // namespace
