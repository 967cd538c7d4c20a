/*
 * Tests reading and writing whole text files and choosing a file. In memory a line ends in CR:
 * ReadFromDisk brings the text to that form, and WriteToTextFile turns it into the kind asked for.
 * Questions and errors go through the fake user interface, whose queued answers take the user's
 * place. The error text and the conflict number stay behind in globals, so a test that causes an
 * error sets the number back to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GlobalsVy.h"
#include "foundation/Scramblers.h"
#include "foundation/TextFiles.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

using namespace ViewConst;

TEST(ReadFromDisk, BringsLineEndsToCRAndUnscramblesWhenAsked) {
  TempFolder dir;
  ScopedFakeUI ui;
  std::string text;
  // CR LF has to count as one line end; taken as two, it would put an empty line after each line.
  for (const char* content : {"a\nb\n", "a\r\nb\r\n", "a\rb\r"}) {
    PutFile(dir / "t.txt", content);
    ASSERT_TRUE(GlobalsVy::ReadFromDisk(dir / "t.txt", text, false));
    EXPECT_EQ(text, "a\rb\r");
  }
  PutFile(dir / "s.txt", Encrypt("x\ny\n"));
  ASSERT_TRUE(GlobalsVy::ReadFromDisk(dir / "s.txt", text, true));
  // The line feeds lay inside the scrambled text and still come back as CR, so the change of line
  // ends reaches the unscrambled text.
  EXPECT_EQ(text, "x\ry\r");
  EXPECT_TRUE(ui->fShown.empty());
}

TEST(ReadFromDisk, AMissingFileIsReported) {
  TempFolder dir;
  ScopedFakeUI ui;
  std::string text = "kept";
  EXPECT_FALSE(GlobalsVy::ReadFromDisk(dir / "missing", text, false));
  // A failed read leaves the caller's text as it was.
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(GlobalsVy::gConflictType, 999);
  EXPECT_EQ(GlobalsVy::gErrorString, GlobalsVy::MyGetString(33) + (dir / "missing"));
  // One window for one failed read; it is counted before the next call, which fails as well.
  EXPECT_EQ(ui->fShown.size(), 1u);
  EXPECT_FALSE(GlobalsVy::ReadFromDisk(dir.Root().string(), text, false));  // a folder
  GlobalsVy::gConflictType = 0;
}

TEST(WriteToTextFile, LineEndsAndTheCallersText) {
  TempFolder dir;
  ScopedFakeUI ui;
  std::string text = "a\rb\r";
  ASSERT_TRUE(WriteToTextFile(text, dir / "w.txt", "text", "windows", true));
  EXPECT_EQ(Slurp(dir / "w.txt"), "a\r\nb\r\n");
  EXPECT_EQ(text, "a\r\nb\r\n");

  // The Windows write changed the caller's string as well, so it is set again here. The Unix write
  // leaves the string with its CRs.
  text = "a\rb\r";
  ASSERT_TRUE(WriteToTextFile(text, dir / "u.txt", "text", "Unix", true));
  EXPECT_EQ(Slurp(dir / "u.txt"), "a\nb\n");
  EXPECT_EQ(text, "a\rb\r");

  ASSERT_TRUE(WriteToTextFile(text, dir / "m.txt", "text", "Macintosh", true));
  EXPECT_EQ(Slurp(dir / "m.txt"), "a\rb\r");
  // A bare name without a folder is refused.
  EXPECT_FALSE(WriteToTextFile(text, "m.txt", "text", "Macintosh", true));
}

TEST(WriteToTextFile, AsksBeforeItReplacesAFile) {
  TempFolder dir;
  ScopedFakeUI ui;
  PutFile(dir / "x.txt", "old");
  std::string text = "new";
  EXPECT_FALSE(WriteToTextFile(text, dir / "x.txt", "text", "Macintosh", false));  // no answer: No
  EXPECT_EQ(Slurp(dir / "x.txt"), "old");
  EXPECT_EQ(GlobalsVy::gErrorString, "Replace existing file, x.txt?");

  // The answer is queued before the call, because the question is modal and is answered while the
  // call runs.
  ui->fModalScripts.push_back(FakeUI::Press("Yes"));
  EXPECT_TRUE(WriteToTextFile(text, dir / "x.txt", "text", "Macintosh", false));
  EXPECT_EQ(Slurp(dir / "x.txt"), "new");
}

TEST(WriteToTextFile, AFailedWriteShowsMessage28AndKeepsTheFile) {
  TempFolder dir;
  ScopedFakeUI ui;
  // A folder that is not empty cannot be replaced by a file, so the write fails without any
  // simulated fault. The true passed below skips the question about replacing.
  std::filesystem::create_directories(dir.Root() / "busy" / "inner");
  std::string text = "new";
  EXPECT_FALSE(WriteToTextFile(text, dir / "busy", "text", "Macintosh", true));
  EXPECT_EQ(GlobalsVy::gErrorString, GlobalsVy::MyGetString(28) + (dir / "busy"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Root() / "busy" / "inner"));
  GlobalsVy::gConflictType = 0;
}

TEST(MySelectFile, GivesTheChosenPathOrNothing) {
  TempFolder dir;
  ScopedFakeUI ui;
  PutFile(dir / "c.tolv", "x");
  // One path is queued for two calls: the first takes it, and the second finds none and returns an
  // empty string.
  ui->fChosenPaths.push_back(dir / "c.tolv");
  EXPECT_EQ(MySelectFile("", "Tolv"), dir / "c.tolv");
  EXPECT_EQ(MySelectFile(dir.Root().string(), "anyfile"), "");
}
