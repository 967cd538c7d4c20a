/*
 * Tests saving a document so that a failed write leaves the previous file as it was, and the
 * folding of equal lines into one REPEAT line. ListDocument builds the tree and ItemLines the
 * unfolded text expected for it. The fixture gives each test its own folder, a fake user interface
 * and a record of the messages. Write faults are switched on through SetAtomicWriteFaults, which
 * is global state, so they have to be cleared before the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"
#include "tests/xml/XmlTestSupport.h"
#include "xml/VyXML.h"

namespace fs = std::filesystem;

namespace {

// A root holding `count` equal Item lines.
std::unique_ptr<VyXML> ListDocument(int count, const std::string& value = "v") {
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "List");
  for (int i = 0; i < count; ++i) root->CreateChildNodeNameValue("Item", value);
  return document;
}

// Lines end in CR, the line end of the document's text before it is changed to the kind asked for.
// The items stand directly below the root and so get no tab.
std::string ItemLines(int count, const std::string& value = "v") {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "<Item>" + value + "</Item>\r";
  return lines;
}

class SafeSave : public ::testing::Test {
 protected:
  // TearDown also runs after a failed ASSERT, so a fault set in one test cannot reach the next.
  void TearDown() override { SetAtomicWriteFaults({}); }

  std::string Target() const { return dir / "list.xml"; }
  // The backup lies beside the target, with Previous_ before its name.
  std::string Backup() const { return dir / "Previous_list.xml"; }
  std::optional<FolderItem> Item() const { return GlobalsVy::MyGetFolderItem(Target()); }

  TempFolder dir;
  ScopedFakeUI ui;
  RecordedMessages messages;
};

}  // namespace

TEST_F(SafeSave, FoldsElevenOrMoreEqualLines) {
  ASSERT_TRUE(ListDocument(12)->WriteToFileSafe(Item(), "text", "Macintosh", false));
  EXPECT_EQ(Slurp(Target()), "\r<List>\r<REPEAT Count=\"12\"><Item>v</Item></REPEAT>\r</List>\r");
  ASSERT_TRUE(ListDocument(10)->WriteToFileSafe(Item(), "text", "Macintosh", false));
  EXPECT_EQ(Slurp(Target()), "\r<List>\r" + ItemLines(10) + "</List>\r");
  // Eleven is the smallest count that folds, as the ten lines above stay. The kind is taken in
  // lower case too, and each CR becomes a line feed.
  ASSERT_TRUE(ListDocument(11)->WriteToFileSafe(Item(), "text", "unix", false));
  EXPECT_EQ(Slurp(Target()), "\n<List>\n<REPEAT Count=\"11\"><Item>v</Item></REPEAT>\n</List>\n");

  auto back = std::make_unique<VyXML>();
  back->Init();
  std::string kind;
  back->ReadFromFile(Item(), kind);
  // Reading unfolds the REPEAT line again, so the tree has its eleven Item nodes and gives the
  // same text as a new one.
  EXPECT_EQ(back->WriteToString(), ListDocument(11)->WriteToString());
  // Back at zero, the starts and ends of the wait cursor during the saves and the read are
  // balanced.
  EXPECT_EQ(ui->fWaitCursorDepth, 0);
}

TEST_F(SafeSave, KeepsTheBackupOnlyWhenAsked) {
  // The old content is no XML at all: the backup takes the previous file's bytes as they are.
  PutFile(Target(), "first");
  ASSERT_TRUE(ListDocument(1, "second")->WriteToFileSafe(Item(), "text", "Macintosh", true));
  EXPECT_EQ(Slurp(Backup()), "first");
  // This save replaces the backup, which then holds the version just before it; first is gone.
  ASSERT_TRUE(ListDocument(1, "third")->WriteToFileSafe(Item(), "text", "Macintosh", true));
  EXPECT_EQ(Slurp(Backup()), "\r<List>\r" + ItemLines(1, "second") + "</List>\r");
  EXPECT_EQ(Slurp(Target()), "\r<List>\r" + ItemLines(1, "third") + "</List>\r");

  // With false, a save that succeeds also removes the backup left by an earlier one.
  ASSERT_TRUE(ListDocument(1)->WriteToFileSafe(Item(), "text", "Macintosh", false));
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(SafeSave, AnEmptyDocumentTouchesNothing) {
  PutFile(Target(), "old");
  PutFile(Backup(), "older");
  // After Init() alone the document has no root, so there is nothing to write. The save returns
  // false without a message and before it changes the target or the backup.
  auto empty = std::make_unique<VyXML>();
  empty->Init();
  EXPECT_FALSE(empty->WriteToFileSafe(Item(), "text", "Macintosh", false));
  EXPECT_FALSE(empty->WriteToFileSafe(std::nullopt, "text", "Macintosh", false));
  EXPECT_EQ(Slurp(Target()), "old");
  EXPECT_EQ(Slurp(Backup()), "older");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(SafeSave, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
  const std::string old = "\r<List>\r" + ItemLines(3, "old") + "</List>\r";
  // Each row makes the write fail in a different way, and the outcome has to be the same for all
  // three.
  for (const AtomicWriteFaults& fault :
       {AtomicWriteFaults{5, false, false}, AtomicWriteFaults{-1, true, false}, AtomicWriteFaults{-1, false, true}}) {
    PutFile(Target(), old);
    // Messages add up over the rounds, so they are cleared to let the check below expect exactly
    // one.
    messages.texts.clear();
    SetAtomicWriteFaults(fault);
    EXPECT_FALSE(ListDocument(50, "new")->WriteToFileSafe(Item(), "text", "Macintosh", false));
    SetAtomicWriteFaults({});
    EXPECT_EQ(Slurp(Target()), old);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to save to disk.  Original file restored."});
    // The backup is still there although false was passed: a failed save leaves it, where a
    // successful one would remove it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), 2)
        << "the target and its backup, no temporary file";
  }
}

TEST_F(SafeSave, AFailedFirstSaveLeavesNoFileAndSaysTheOriginalIsLost) {
  // There is no earlier file to bring back here, so the message says lost where the test above
  // gets restored.
  SetAtomicWriteFaults({-1, true, false});
  EXPECT_FALSE(ListDocument(2)->WriteToFileSafe(Item(), "text", "Macintosh", false));
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to save to disk.  Original file lost."});
}

TEST_F(SafeSave, AMissingFolderCannotBeWritten) {
  // An item is made even though its folder does not exist, so it is the save that has to notice
  // and report it.
  const auto item = GlobalsVy::MyGetFolderItem(dir / "nofolder/list.xml");
  ViewConst::gLineBreak = "\n";
  EXPECT_FALSE(ListDocument(2)->WriteToFileSafe(item, "text", "Macintosh", false));
  ASSERT_EQ(messages.texts.size(), 1u);
  // Only the first twenty characters are compared, which leaves the rest of the message free.
  EXPECT_EQ(messages.texts[0].substr(0, 20), "Write Permission Den");
}

TEST_F(SafeSave, AndFreeDropsTheTreeAndFlagsAFailure) {
  auto document = ListDocument(3);
  ASSERT_TRUE(document->WriteToFileSafeAndFree(Item(), "text", "Macintosh", false));
  // The tree goes whether or not the save worked, so the caller cannot save the same document
  // again.
  EXPECT_EQ(document->fNodeList, nullptr);
  EXPECT_FALSE(ViewConst::gReadWriteError);

  // A new tree is needed, since the first document has just lost its nodes.
  document = ListDocument(3);
  SetAtomicWriteFaults({-1, false, true});
  EXPECT_FALSE(document->WriteToFileSafeAndFree(Item(), "text", "Macintosh", false));
  EXPECT_EQ(document->fNodeList, nullptr);
  EXPECT_TRUE(ViewConst::gReadWriteError);
  // The flag is global and stays set after a failure, so it is put back for the tests that follow.
  ViewConst::gReadWriteError = false;
}

TEST_F(SafeSave, APasswordWrapsTheFile) {
  auto document = ListDocument(2);
  document->fPassword = "pw";
  ASSERT_TRUE(document->WriteToFileSafe(Item(), "text", "Windows", false));
  const std::string stored = Slurp(Target());
  // StartMessage with its CR makes 13 bytes, and a CR with EndMessage makes 11. Windows line ends
  // were asked for, but in that case the last eleven bytes would begin with a line feed: the
  // envelope keeps its CR.
  EXPECT_EQ(stored.substr(0, 13), "StartMessage\r");
  EXPECT_EQ(stored.substr(stored.size() - 11), "\rEndMessage");
}
