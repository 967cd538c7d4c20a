// The case file manager's operations on the files of the client folder.
#include <gtest/gtest.h>

#include <random>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <sys/stat.h>

#include "SelectDataFileSupport.h"
#include "foundation/Files.h"
#include "foundation/ViewConst.h"
#include "tests/common/QuestionKeys.h"
#include "tests/common/SmallDisk.h"
#include "tests/common/WindowWaits.h"

namespace {

using namespace GlobalModule;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// x.tolv holds 2 KB of random bytes: the operations copy whatever a case
// file holds, byte for byte.
class SelectDataFileOperations : public SelectDataFileTest {
protected:
  // The fixed seed gives the same bytes on each run. The outside folder lies beside the client
  // folder, and is emptied first in case an earlier run stopped before its TearDown.
  void SetUp() override {
    SelectDataFileTest::SetUp();
    std::mt19937 random(30);
    fBytes.resize(2048);
    for (char& c : fBytes) c = static_cast<char>(random());
    std::ofstream(fFolder / "x.tolv", std::ios::binary) << fBytes;
    fOutside = fFolder.parent_path() / "outside";
    fs::remove_all(fOutside);
    fs::create_directories(fOutside);
  }
  void TearDown() override {
    fs::remove_all(fOutside);
    SelectDataFileTest::TearDown();
  }
  // Runs one command on the selected row "x".
  void OnX(void (TSelectDataFile::*command)()) {
    // Shows a new manager for each command, so the list is read afresh from the folder and no
    // selection carries over from the command before.
    ShowManager([&](TSelectDataFile& manager) {
      Select(manager, "x");
      (manager.*command)();
    });
  }
  // The mask drops the set-user, set-group and sticky bits, leaving the nine permission bits to
  // compare.
  static fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

  std::string fBytes;
  fs::path fOutside;
};

// The copies form a chain: x is cloned to y, then exported, and the exported file is imported as
// z. A byte lost in the export would show again in z. Exported and imported copies can be read and
// written by their owner alone, mode 0600.
TEST_F(SelectDataFileOperations, CloneExportAndImportMakeExactPrivateCopies) {
  ThenName("y");
  OnX(&TSelectDataFile::doCloneBtn);
  EXPECT_EQ(Bytes(PathOf("y.tolv")), fBytes);

  // Answers the file dialog of the next command that asks for a path.
  fake->fChosenPaths.push_back((fOutside / "exported.tolv").string());
  OnX(&TSelectDataFile::doExportBtn);
  EXPECT_EQ(Bytes(fOutside / "exported.tolv"), fBytes);
  EXPECT_EQ(Mode(fOutside / "exported.tolv"), fs::perms::owner_read | fs::perms::owner_write);

  fake->fChosenPaths.push_back((fOutside / "exported.tolv").string());
  ThenName("z");
  OnX(&TSelectDataFile::doImportBtn);
  EXPECT_EQ(Bytes(PathOf("z.tolv")), fBytes);
  EXPECT_EQ(Mode(PathOf("z.tolv")), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Said(), Names{});
}

TEST_F(SelectDataFileOperations, ImportCutsTheTypedExtensionTwice) {
  // Pairs of typed name and resulting file. "A.B.C" is cut to "A.B", then to "A". "Smith Jr."
  // loses only its final dot, because no other dot is left for the second cut, and "J. Smith"
  // loses all that follows its dot.
  const std::pair<const char*, const char*> cases[] = {
      {"Smith.tolv", "Smith.tolv"}, {"Smith Jr.", "Smith Jr.tolv"}, {"J. Smith", "J.tolv"}, {"A.B.C", "A.tolv"}};
  std::ofstream(fOutside / "X.TOLV", std::ios::binary) << fBytes;
  for (const auto& [typed, file] : cases) {
    fake->fChosenPaths.push_back((fOutside / "X.TOLV").string());
    std::string proposed;
    // The name is read before it is replaced, which catches the proposal taken from the picked
    // file: X.TOLV proposes "X". The cast to a reference throws if some other window comes up.
    Then([&proposed, typed = std::string(typed)](QWidget& w) {
      auto& dialog = dynamic_cast<TNameDataFile&>(w);
      proposed = dialog.Name();
      dialog.SetName(typed);
      dialog.OkBtn_Action();
    });
    ShowManager([](TSelectDataFile& manager) { manager.ImportBtn_Action(); });
    EXPECT_EQ(proposed, "X");
    EXPECT_EQ(Bytes(PathOf(file)), fBytes) << typed;
  }
  EXPECT_EQ(Said(), Names{});
}

TEST_F(SelectDataFileOperations, ImportRefusals) {
  std::ofstream(fOutside / "x.txt") << "x";
  std::ofstream(fOutside / "other.tolv") << "x";
  struct Case {
    std::string picked, typed, message;
  };
  // A typed name is given just for the file that gets as far as the naming dialog. The wrong
  // extension, the missing file and the cancelled pick end the import before that.
  const Case cases[] = {
      {(fOutside / "x.txt").string(), "", "Selected Client data file must have .tolv extension."},
      {(fOutside / "other.tolv").string(), "x", "Client data file with this name already exists."},
      {(fOutside / "gone.tolv").string(), "",
       "Cannot read selected client data file." + ViewConst::gLineBreak +
           ViewConst::UnreadFileText((fOutside / "gone.tolv").string(), "it does not exist")},
      {"", "", ""},  // the pick cancelled
  };
  for (const Case& c : cases) {
    // Forgets what earlier cases showed, so Said() holds the messages of this case alone.
    fake->fShown.clear();
    fake->fChosenPaths.push_back(c.picked);
    if (!c.typed.empty()) ThenName(c.typed);
    ShowManager([](TSelectDataFile& manager) { manager.ImportBtn_Action(); });
    EXPECT_EQ(Said(), c.message.empty() ? Names{} : Names{c.message}) << c.picked;
  }
  // No refusal added a file, and the taken name did not overwrite x.tolv.
  EXPECT_EQ(FolderEntries(), Names{"x.tolv"});
  EXPECT_EQ(Bytes(PathOf("x.tolv")), fBytes);
}

TEST_F(SelectDataFileOperations, AVanishedSourceWritesNoEmptyCopy) {
  ThenName("y");
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "x");
    // Removed after it was selected, so both commands work from a row whose file is gone.
    fs::remove(PathOf("x.tolv"));
    manager.doCloneBtn();
    // No path is queued for the export. The message still gives the missing file as the reason,
    // where a cancelled pick gives none, so the source is checked first.
    manager.doExportBtn();
  });
  const std::string gone = ViewConst::gLineBreak + ViewConst::UnreadFileText(PathOf("x.tolv"), "it does not exist");
  EXPECT_EQ(Said(), (Names{"Cannot read selected client data file." + gone, "Client Data Export Failed" + gone}));
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_TRUE(fs::is_empty(fOutside));
}

// A FIFO or a link to /dev/zero named like a case (put in place of the
// selected case after it was listed, or picked for Import) is refused at
// once, named in the message: the reader neither waits on it nor reads
// without end, and nothing is written anywhere.
TEST_F(SelectDataFileOperations, AFifoOrADeviceNamedLikeACaseIsRefused) {
  const std::string cannotRead = "Cannot read selected client data file.";
  const fs::path picked = fOutside / "p.tolv";
  struct Case {
    const char* button;
    bool fifo;  // else a link to /dev/zero
    // A reference to one of the two local headline strings, which have to outlive the table.
    const std::string& headline;
    const char* why;
  };
  const std::string exportFailed = "Client Data Export Failed";
  // The reasons differ for a link. In the client folder the link itself is refused, while Import
  // follows the picked link and refuses the device at its end.
  const Case cases[] = {
      {"CloneBtn", true, cannotRead, "it is not a regular file"},
      {"CloneBtn", false, cannotRead, "it is a link"},
      {"ExportBtn", true, exportFailed, "it is not a regular file"},
      {"ExportBtn", false, exportFailed, "it is a link"},
      {"ImportBtn", true, cannotRead, "it is not a regular file"},
      {"ImportBtn", false, cannotRead, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.button) + (c.fifo ? " of a FIFO" : " of a /dev/zero link");
    const bool import = std::string_view(c.button) == "ImportBtn";
    const fs::path path = import ? picked : fs::path(PathOf("x.tolv"));
    // An ASSERT inside this lambda leaves the lambda only, not the test.
    auto putInPlace = [&] {
      fs::remove(path);
      if (c.fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      } else {
        fs::create_symlink("/dev/zero", path);
      }
    };
    fake->fShown.clear();
    // A refused command may leave its queued name or path unused. Without clearing, the next case
    // would take the old one.
    fake->fModalScripts.clear();
    fake->fChosenPaths.clear();
    if (std::string_view(c.button) == "CloneBtn") ThenName("y");  // the others ask for no name
    // Serves as the source for Import and as the target for Export. Clone does not ask for a path.
    fake->fChosenPaths.push_back(picked.string());
    ShowManager([&](TSelectDataFile& manager) {
      Select(manager, "x");
      // Done between the selection and the click, so the list was filled while x.tolv was still a
      // regular file.
      putInPlace();
      QTest::mouseClick(&Button(manager, c.button), Qt::LeftButton);
    });
    EXPECT_EQ(Said(), Names{c.headline + ViewConst::gLineBreak + ViewConst::UnreadFileText(path, c.why)}) << what;
    EXPECT_EQ(FolderEntries(), Names{"x.tolv"}) << what;
    // symlink_status looks at the link and not at its target, so this shows that the FIFO or link
    // itself is still in place.
    EXPECT_EQ(fs::symlink_status(path).type(), c.fifo ? fs::file_type::fifo : fs::file_type::symlink) << what;
    // After Import the picked entry is the one thing outside. After the others the folder must be
    // empty, as an export would have written there.
    EXPECT_EQ(std::distance(fs::directory_iterator(fOutside), {}), import ? 1 : 0) << what;
    if (!import) {
      // Removed before it is written again: opening a FIFO for writing would wait for a reader,
      // and writing through the link would go to the device.
      fs::remove(path);
      std::ofstream(path, std::ios::binary) << fBytes;
    }
    fs::remove(picked);
  }
}

TEST_F(SelectDataFileOperations, ACancelledExportSaysItFailed) {
  // With no path queued the pick counts as cancelled. The message is then the headline alone, with
  // no reason under it.
  OnX(&TSelectDataFile::doExportBtn);
  EXPECT_EQ(Said(), Names{"Client Data Export Failed"});
}

// On a full disk Clone and Export, as Save, name the file they could not
// write and why; nothing is left on the disk beside the case copied.
TEST_F(SelectDataFileOperations, CloneAndExportToAFullDiskSayWhichFileAndWhy) {
  // A disk of 1 MiB that the test can fill. Where it cannot be mounted the test is skipped, not
  // failed.
  SmallDisk disk(1 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
  const fs::path cases = disk.Path() / "cases";
  fs::create_directory(cases);
  // The case is copied before the disk is filled, since afterwards there is no room for its 2 KB.
  fs::copy_file(PathOf("x.tolv"), cases / "x.tolv");
  fClientDataFolder = cases.string();
  ASSERT_TRUE(disk.FillLeaving(0));
  const std::string clone = (cases / "y.tolv").string(), exported = (disk.Path() / "exported.tolv").string();
  ThenName("y");
  fake->fChosenPaths.push_back(exported);
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "x");
    QTest::mouseClick(&Button(manager, "CloneBtn"), Qt::LeftButton);
    // Selected again because a command may refill the list, and with no case open the refill has
    // no row to go back to.
    Select(manager, "x");
    QTest::mouseClick(&Button(manager, "ExportBtn"), Qt::LeftButton);
  });
  const std::string full = ": No space left on device";
  EXPECT_EQ(Said(), (Names{"Cannot write selected Client data file." + ViewConst::gLineBreak + "Cannot write " + clone + full,
                           "Client Data Export Failed" + ViewConst::gLineBreak + "Cannot write " + exported + full}));
  std::vector<std::string> left;
  // Walks the whole disk, so a partly written copy or a leftover temporary file would be found in
  // either folder. The names are sorted because the walk has no fixed order.
  for (const auto& entry : fs::recursive_directory_iterator(disk.Path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Names{".filler", "cases", "x.tolv"}));
  EXPECT_EQ(Bytes(cases / "x.tolv"), fBytes);
}

TEST_F(SelectDataFileOperations, CloneRefusesTakenEscapingAndEmptyNames) {
  std::ofstream(fFolder / "y.tolv") << "y";
  // Three clones use these up in order: the taken name and the escaping name each bring a message,
  // and the empty name ends without one.
  ThenName("y");
  Then([](QWidget&) {});  // the message
  ThenName("../y");
  Then([](QWidget&) {});
  ThenName("");
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "x");
    for (int i = 0; i < 3; ++i) manager.doCloneBtn();
  });
  const Names said = Said();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "Client data already exists with name: y");
  EXPECT_NE(said[1].find("cannot be used"), std::string::npos);
  EXPECT_EQ(FolderEntries(), (Names{"x.tolv", "y.tolv"}));
  EXPECT_FALSE(fs::exists(fFolder.parent_path() / "y.tolv"));
}

TEST_F(SelectDataFileOperations, RenameKeepsTakenNamesAndCarriesTheOpenCaseOver) {
  // Giving a case the name it already has is refused like any other taken name.
  ThenName("x");
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "x");
    manager.doRenameBtn();
  });
  EXPECT_EQ(Said(), Names{"Client data already exists with name: x"});

  // As the open case, x is selected when the manager is shown, so Rename needs no Select.
  fClientDataPath = PathOf("x.tolv");
  ThenName("renamed");
  ShowManager([&](TSelectDataFile& manager) {
    manager.RenameBtn_Action();
    EXPECT_EQ(Rows(manager), Names{"renamed"});
    EXPECT_EQ(Selected(manager), 0);
  });
  EXPECT_EQ(fClientDataPath, PathOf("renamed.tolv"));
  EXPECT_EQ(TheTolvWindow().windowTitle(), "Tolv Income Modeler: renamed");
  EXPECT_EQ(FolderEntries(), Names{"renamed.tolv"});
  // The file is moved as it stands and not written anew from the case in memory.
  EXPECT_EQ(Bytes(PathOf("renamed.tolv")), fBytes);
}

TEST_F(SelectDataFileOperations, ARowKeepsItsRealFileName) {
  // Where file names are case-sensitive, adding ".tolv" to the row's text "X" would name a file
  // that does not exist. The commands must use the name found in the folder.
  fs::rename(PathOf("x.tolv"), PathOf("X.TOLV"));
  ThenName("copy");
  fake->fChosenPaths.push_back((fOutside / "out.tolv").string());
  ShowManager([&](TSelectDataFile& manager) {
    Select(manager, "X");
    manager.doCloneBtn();
    Select(manager, "X");
    manager.doExportBtn();
  });
  EXPECT_EQ(Bytes(PathOf("copy.tolv")), fBytes);
  EXPECT_EQ(Bytes(fOutside / "out.tolv"), fBytes);
}

TEST_F(SelectDataFileOperations, DeleteAsksFirstAndForgetsTheOpenCase) {
  fClientDataPath = PathOf("x.tolv");
  ShowManager([&](TSelectDataFile& manager) { manager.DeleteBtn_Action(); });  // no answer: No
  EXPECT_EQ(Said(), Names{"Delete Selected Client Data"});
  EXPECT_EQ(Bytes(PathOf("x.tolv")), fBytes);

  Then(FakeUI::Press("Yes"));
  ShowManager([&](TSelectDataFile& manager) {
    manager.DeleteBtn_Action();
    EXPECT_TRUE(Rows(manager).empty());
    EXPECT_EQ(Selected(manager), -1);
    // Deleting the open case clears its path, and without an open case Cancel is hidden again.
    EXPECT_FALSE(Button(manager, "CancelBtn").isVisible());
  });
  EXPECT_FALSE(fs::exists(PathOf("x.tolv")));
  EXPECT_EQ(fClientDataPath, "");
}

// By keys, as an advisor without a mouse: Tab to a command, Space. Each
// command refills the list, which disables the row commands for a moment;
// the focus comes back to the pressed button while it is enabled, and goes
// to the list when it is not, never on to the next button (Import). The
// open case stays selected.
TEST_F(SelectDataFileOperations, AfterACommandTheFocusIsOnItsButtonOrOnTheList) {
  // Clone and Rename act on the open case, which the manager selects by itself. The queued scripts
  // follow the order of the presses below.
  fClientDataPath = PathOf("x.tolv");
  ThenName("y");                // Clone
  ThenName("w");                // Rename of the open case
  Then(FakeUI::Press("Yes"));   // Delete of y
  Then(FakeUI::Press("Yes"));   // Delete of the open case
  ShowManager([&](TSelectDataFile& manager) {
    manager.activateWindow();
    // Keys follow the focus, and a window has to be active before its controls can hold it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manager)) << WindowWaits::NotActive(&manager);
    const auto press = [&](const char* name) {
      QAbstractButton& button = Button(manager, name);
      // Twenty Tabs are more than one full round of the form's twelve controls, so the loop ends
      // even if the button can never take the focus.
      for (int tab = 0; tab < 20 && !button.hasFocus(); ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_TRUE(button.hasFocus()) << name;
      QTest::keyClick(&button, Qt::Key_Space);
    };
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : ""; };

    press("CloneBtn");
    EXPECT_EQ(Rows(manager), (Names{"x", "y"}));
    EXPECT_EQ(Selected(manager), 0) << "the open case";
    EXPECT_EQ(focused(), "CloneBtn");
    press("RenameBtn");
    EXPECT_EQ(Rows(manager), (Names{"w", "y"}));
    // Renamed from x to w it still sorts before y, so the row stays 0.
    EXPECT_EQ(Selected(manager), 0) << "the open case, renamed";
    EXPECT_EQ(focused(), "RenameBtn");
    // Moves the selection off the open case, so the first Delete removes y and leaves w open.
    Select(manager, "y");
    press("DeleteBtn");
    EXPECT_EQ(Rows(manager), Names{"w"});
    // After the refill w is selected, which enables Delete again and lets the focus return to it.
    EXPECT_EQ(focused(), "DeleteBtn") << "the open case selected again";
    // The button already has the focus, so no Tab is sent. This removes the last row, Delete stays
    // disabled, and the focus goes to the list.
    press("DeleteBtn");
    EXPECT_EQ(Rows(manager), Names{});
    EXPECT_FALSE(Button(manager, "DeleteBtn").isEnabled());
    EXPECT_EQ(focused(), "DataFileListbox");
  });
  EXPECT_EQ(Said(), (Names{"Delete Selected Client Data", "Delete Selected Client Data"}));
}

TEST_F(SelectDataFileOperations, ShowHandsTheClientFolderToTheDesktop) {
  ShowManager([](TSelectDataFile& manager) { manager.ShowBtn_Action(); });
  EXPECT_EQ(fake->fOpened, Names{fFolder.string()});
}

// By keys: Return on the focused Delete asks; in the question Return
// presses the button that has the focus, so a Tab to No keeps the case.
TEST_F(SelectDataFileOperations, ReturnInTheDeleteQuestionPressesTheFocusedButton) {
  struct Case {
    // The number of Tabs pressed in the question before Return: none leaves the focus on Yes, one
    // moves it to No.
    int tabs;
    const char* button;
    bool deleted;
  } cases[] = {{0, "Yes", true}, {1, "No", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Written for each case, because the first one deletes it.
    std::ofstream(fFolder / "x.tolv", std::ios::binary) << fBytes;
    QuestionKeys keys(c.tabs);
    Then(keys.Script());
    ShowManager([&](TSelectDataFile& manager) {
      Select(manager, "x");
      QAbstractButton& remove = Button(manager, "DeleteBtn");
      remove.setFocus(Qt::TabFocusReason);
      QTest::keyClick(&remove, Qt::Key_Return);
      // Return went to the focused Delete and not to the default button Open, which would have
      // hidden the manager.
      EXPECT_TRUE(manager.isVisible());
    });
    EXPECT_EQ(keys.focused, c.button);
    EXPECT_EQ(keys.answer, c.button);
    EXPECT_EQ(fs::exists(PathOf("x.tolv")), !c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(Bytes(PathOf("x.tolv")), fBytes);
    }
  }
  EXPECT_EQ(Said(), (Names{"Delete Selected Client Data", "Delete Selected Client Data"}));
}

// Types text into the focused control as the keyboard would.
void TypeKeys(QWidget& field, const std::string& text) {
  for (char c : text) {
    // The key code is 0 because a line edit inserts the text of the event. That way one call
    // serves for any character, and sendEvent has delivered it by the time it returns.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QCoreApplication::sendEvent(&field, &press);
  }
}

TEST(NameDataFile, TakesTwentyFiveTypedCharacters) {
  TNameDataFile dialog;
  QLineEdit& field = *dialog.Control<QLineEdit>("NameEdit");
  TypeKeys(field, std::string(25, 'a'));
  EXPECT_EQ(dialog.Name(), std::string(25, 'a'));
  // The 26th character is dropped and the 25 before it stay as they were.
  TypeKeys(field, "b");
  EXPECT_EQ(dialog.Name(), std::string(25, 'a'));
}

TEST(NameDataFile, TheButtonThatClosedItIsItsResult) {
  ScopedFakeUI fake;
  // Return and Escape press the default and the cancel button, whose names become the result.
  // Closing the window presses neither and leaves the result empty, so a caller can tell it from
  // OK.
  const std::pair<FakeUIServices::ModalScript, std::string> cases[] = {
      {FakeUI::Key(Qt::Key_Return), "OkBtn"},
      {FakeUI::Key(Qt::Key_Escape), "CancelBtn"},
      {[](QWidget& w) { w.close(); }, ""},
  };
  for (const auto& [script, result] : cases) {
    // A new dialog for each way of closing, so no result is carried over from the one before.
    TNameDataFile dialog;
    fake->fModalScripts.push_back(script);
    UI().RunModal(dialog);
    EXPECT_EQ(dialog.fBtnName, result);
    EXPECT_EQ(dialog.Name(), "");
    EXPECT_FALSE(dialog.isVisible());
  }
  TNameDataFile shown;
  // A script that does nothing: the dialog is shown once, so that its title is recorded and its
  // size and buttons can be checked.
  fake->fModalScripts.push_back([](QWidget&) {});
  UI().RunModal(shown);
  EXPECT_EQ(fake->fShown.back().text, "Name Client Data File");
  EXPECT_EQ(shown.AreaSize(), QSize(309, 88));
  EXPECT_EQ(shown.DefaultButton(), shown.Control<QAbstractButton>("OkBtn"));
  EXPECT_EQ(shown.CancelButton(), shown.Control<QAbstractButton>("CancelBtn"));
}

}  // namespace
