/*
 * Checks the numbered message texts and the dialogs that show them, using a fake UI in place of
 * real windows. A test that needs a particular answer queues a script in fModalScripts before
 * calling the dialog, because the call itself returns the answer; afterwards it reads what was
 * displayed from fShown. The functions also pass state through globals: gConflictType selects the
 * message, gErrorString carries free text and gLineBreak shapes the table entries. The last two
 * tests cover small diagnostic helpers in ViewConst.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "foundation/GlobalsVy.h"
#include "foundation/Messages.h"
#include "foundation/ViewConst.h"
#include "tests/fakes/FakeUIServices.h"

using GlobalsVy::gConflictType;
using GlobalsVy::gErrorString;
using GlobalsVy::MyGetString;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own fake.
class MessageTable : public ::testing::Test {
protected:
  ScopedFakeUI fake;
};

}  // namespace

TEST_F(MessageTable, EntriesAreTitleTwoLineBreaksAndBody) {
  // The expected texts are spelt with "\n", so this test holds only while gLineBreak is a single
  // line feed.
  const std::string lf2 = "\n\n";
  const std::vector<std::pair<int, std::string>> cases = {
      {-1, "UNKNOWN ERROR. "},
      {1, "TOO MANY LINES." + lf2 +
              "This file contains more lines of text then this application is configured to support."},
      {2, "TOO MUCH TEXT." + lf2 +
              "This command failed because it would add more text than this application is configured to support."},
      {3, "READONLY." + lf2 + "This read only text cannot be edited."},
      {4, "LIVE SCROLL REQUIRED." + lf2 +
              "VyEdit requires that the live scroll property must be set on the horizontal and/or vertical "
              "scrollbars."},
      {5, "SAVE CHANGES." + lf2 + "Do you want to save editing changes before closing file: "},
      {6, "Continue search from beginning of document?"},
      {7, " replacements made."},
      {8, "FOCUS REQUIRED." + lf2 + "VyEdit requires that the AcceptFocus property be set on the Canvas control."},
      {26, "DELETE FILE." + lf2 + "Do you want to permanently delete this chart or data file from the Chart folder?"},
      {27, "CANNOT CREATE FILE." + lf2 +
               "The specified chart or data file could not be created (may already exist or not enough disk space)."},
      {28, "CANNOT CREATE FILE." + lf2 + "This file may currently be opened by another application: "},
      {29, "DATAFILE ERROR." + lf2 + "Unable to write data file: "},
      {30, "INVALID DIMENSION." + lf2 +
               "Original dimension restored.  Valid dimension takes the form A or A|B where A and B are integers."},
      {31, "REPLACE CHART FILE." + lf2 +
               "A chart with this file name already exists.  Click YES to replace it, NO to use a different file "
               "name or CANCEL to abort the save."},
      {32, "CHART TOO BIG." + lf2 + "Due to its size, the chart exceeds the bitmap capacity of this machine."},
      {33, "FILE NOT FOUND." + lf2 + "Unable to locate file: "},
      {34, "VOLUME NOT FOUND." + lf2 + "This volume does not exist: "},
      {35, "FOLDER NOT FOUND." + lf2 + "This folder does not exist: "},
      {36, "FILE ALREADY EXISTS." + lf2 + "A file already exists at this path: "},
      {37, "FILE WILL NOT OPEN." + lf2 + "The referenced file could not be opened.  It may be locked by another user."},
      {38, "Cannot open or read image file."},
      {39, "INSUFFICIENT RAM." + lf2 + "Unable to process picture due to RAM shortage."},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(MyGetString(id), text) << "id " << id;
  // Ids in the gaps (0, 9 to 25, 40 and up) and below -1 give an empty text. The "UNKNOWN ERROR"
  // text belongs to id -1 alone and is not a fallback of MyGetString.
  for (int id : {0, 9, 13, 25, 40, 999, -2}) EXPECT_EQ(MyGetString(id), "") << "id " << id;
}

TEST_F(MessageTable, EntriesFollowTheCurrentLineBreak) {
  // Replaces the whole break with one carriage return. Entry 33 then holds two of them, which
  // shows that the text is put together from the current gLineBreak and not fixed at start-up.
  ViewConst::gLineBreak.assign(1, '\r');
  EXPECT_EQ(MyGetString(33), "FILE NOT FOUND.\r\rUnable to locate file: ");
}

TEST_F(MessageTable, PoseConflictDialogShowsNothingForZero) {
  GlobalsVy::PoseConflictDialog();
  EXPECT_TRUE(fake->fShown.empty());
}

TEST_F(MessageTable, PoseConflictDialogShowsTheEntryInAnOKBox) {
  gConflictType = 33;
  // Return must be queued before the dialog opens; it presses the single OK button.
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Return));
  GlobalsVy::PoseConflictDialog();
  ASSERT_EQ(fake->fShown.size(), 1u);
  const auto& shown = fake->fShown[0];
  EXPECT_EQ(shown.text, "Error Message");
  ASSERT_EQ(shown.labels.size(), 1u);
  // Comparing with MyGetString instead of a literal keeps this check independent of the line break
  // in force.
  EXPECT_EQ(shown.labels[0], MyGetString(33));
  EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
  // The dialog leaves gConflictType as it was, unlike YesNoDlg below, so a caller that wants it
  // back at 0 has to reset it.
  EXPECT_EQ(gConflictType, 33);
}

TEST_F(MessageTable, PoseConflictDialogWith999ShowsTheErrorString) {
  // 999 has no table entry; it tells the dialog to show gErrorString instead.
  gConflictType = 999;
  gErrorString = "Could not write /tmp/x: disk full";
  GlobalsVy::PoseConflictDialog();
  gErrorString.clear();  // an empty text is shown as it is
  GlobalsVy::PoseConflictDialog();
  ASSERT_EQ(fake->fShown.size(), 2u);
  EXPECT_EQ(fake->fShown[0].labels.at(0), "Could not write /tmp/x: disk full");
  EXPECT_EQ(fake->fShown[1].labels.at(0), "");
  EXPECT_EQ(gConflictType, 999);
}

TEST_F(MessageTable, PoseConflictDialogShowsUnknownErrorForIdsOutsideTheTable) {
  // 50 is neither in the table nor the 999 case, so the dialog falls back to the text of id -1,
  // including its trailing blank.
  gConflictType = 50;
  GlobalsVy::PoseConflictDialog();
  ASSERT_EQ(fake->fShown.size(), 1u);
  EXPECT_EQ(fake->fShown[0].labels.at(0), "UNKNOWN ERROR. ");
  EXPECT_EQ(gConflictType, 50);
}

TEST_F(MessageTable, YesNoDlgAsksAConfirmationAndClearsTheConflictType) {
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Return));
  EXPECT_TRUE(GlobalsVy::YesNoDlg("Delete Selected Client Data"));
  // The question travels through gErrorString and is still there after the answer, while
  // gConflictType ends at 0.
  EXPECT_EQ(gConflictType, 0);
  EXPECT_EQ(gErrorString, "Delete Selected Client Data");
  ASSERT_EQ(fake->fShown.size(), 1u);
  EXPECT_EQ(fake->fShown[0].text, "Confirmation");
  EXPECT_EQ(fake->fShown[0].labels.at(0), "Delete Selected Client Data");

  // Escape counts as No, and Return above as Yes, the same answer as pressing the "Yes" button by
  // its label.
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Escape));
  EXPECT_FALSE(GlobalsVy::YesNoDlg("Quit?"));
  fake->fModalScripts.push_back(FakeUI::Press("Yes"));
  EXPECT_TRUE(GlobalsVy::YesNoDlg("Quit?"));
}

// With three buttons Escape means Cancel and not No, so backing out of the question stays distinct
// from declining to save.
TEST_F(MessageTable, YesNoCancelDlgAnswersCancelToEscape) {
  using Answer = UIServices::Answer;
  const std::pair<FakeUIServices::ModalScript, Answer> cases[] = {
      {FakeUI::Key(Qt::Key_Escape), Answer::Cancel}, {FakeUI::Key(Qt::Key_Return), Answer::Yes},
      {FakeUI::Press("No"), Answer::No}, {FakeUI::Press("Cancel"), Answer::Cancel}};
  for (const auto& [script, answer] : cases) {
    // Without this, the second round would find two records and index 0 would still be the first
    // round's dialog.
    fake->fShown.clear();
    fake->fModalScripts.push_back(script);
    EXPECT_EQ(GlobalsVy::YesNoCancelDlg("Save changes to Smith"), answer);
    EXPECT_EQ(gConflictType, 0);
    ASSERT_EQ(fake->fShown.size(), 1u);
    EXPECT_EQ(fake->fShown[0].labels.at(0), "Save changes to Smith");
    EXPECT_EQ(fake->fShown[0].buttons, (std::vector<std::string>{"No", "Cancel", "Yes"}));
  }
}

TEST_F(MessageTable, ShowExceptionNamesTheControlAndItsWindow) {
  QWidget window;
  window.setWindowTitle("Plan");
  // A child widget on the stack must be declared after its parent: it is then destroyed first and
  // detaches itself, instead of being deleted by the parent.
  QWidget grid(&window);
  grid.setObjectName("DetailGrid");
  ViewConst::ShowException(grid);
  ASSERT_EQ(fake->fShown.size(), 1u);
  EXPECT_EQ(fake->fShown[0].what, "message");
  EXPECT_EQ(fake->fShown[0].text, "Exception in control DetailGrid in window Plan");
}

TEST_F(MessageTable, DebugConsoleKeepsTheLastMark) {
  ViewConst::DebugConsole("FD0");
  // The second mark replaces the first; nothing is appended.
  ViewConst::DebugConsole("FD1");
  EXPECT_EQ(ViewConst::gDebugStr, "FD1");
}
