/*
 * Runs the file helpers against a real disk and checks what they leave there. Each test makes its
 * own TempFolder, lays out files, folders, links or FIFOs in it, calls a helper, then looks at the
 * disk as well as at the returned bool, because a refusal must also leave things as they were.
 * ForceDirectories is judged by its folders and by the globals gDebugStr, gConflictType and
 * gErrorString, which outlive a test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

using namespace ViewConst;
namespace fs = std::filesystem;

TEST(DeleteFile, FilesAndOnlyEmptyFolders) {
  TempFolder dir;
  PutFile(dir / "f", "x");
  fs::create_directories(dir / "full/inner");
  fs::create_directory(dir / "empty");
  DeleteFile(dir / "f");
  // The folder full still holds inner, so this call must change nothing, while the empty folder
  // after it goes.
  DeleteFile(dir / "full");
  DeleteFile(dir / "empty");
  // Neither a missing path nor a relative one may throw: an exception here would fail the test.
  DeleteFile(dir / "missing");
  DeleteFile("relative");
  EXPECT_FALSE(fs::exists(dir / "f"));
  EXPECT_TRUE(fs::exists(dir / "full/inner"));
  EXPECT_FALSE(fs::exists(dir / "empty"));
}

TEST(RenameFile, RefusesACaseOnlyChangeAndReplacesAFile) {
  TempFolder dir;
  PutFile(dir / "A.tolv", "old");
  // Where the disk ignores case, both names mean the same file; where it does not, a.tolv is free.
  // The answer is false in both settings.
  EXPECT_FALSE(RenameFile(dir / "A.tolv", dir / "a.tolv"));
  EXPECT_EQ(Slurp(dir / "A.tolv"), "old");

  PutFile(dir / "B.tolv", "other");
  EXPECT_TRUE(RenameFile(dir / "A.tolv", dir / "B.tolv"));
  EXPECT_FALSE(fs::exists(dir / "A.tolv"));
  EXPECT_EQ(Slurp(dir / "B.tolv"), "old");

  // A missing source gives false, and so does a relative path on either side.
  EXPECT_FALSE(RenameFile(dir / "missing", dir / "C"));
  EXPECT_FALSE(RenameFile("rel", dir / "C"));
  EXPECT_FALSE(RenameFile(dir / "B.tolv", "rel"));
  EXPECT_TRUE(fs::exists(dir / "B.tolv"));
}

TEST(RenameFile, AFailedMoveLeavesTheTargetWhole) {
  TempFolder dir;
  fs::create_directories(dir / "folder/inner");
  PutFile(dir / "target", "keep");
  // A file cannot take the place of a folder that is not empty.
  PutFile(dir / "f", "new");
  EXPECT_FALSE(RenameFile(dir / "f", dir / "folder"));
  EXPECT_TRUE(fs::exists(dir / "folder/inner"));
  // The refusal must keep both sides: the folder with its content, and the source that was to
  // replace it.
  EXPECT_EQ(Slurp(dir / "f"), "new");
  EXPECT_FALSE(RenameFile(dir / "f", dir / "nofolder/x"));
  EXPECT_EQ(Slurp(dir / "target"), "keep");
}

TEST(ForceDirectories, MakesEachLevelAndMarksItsProgress) {
  TempFolder dir;
  fs::create_directory(dir / "a");
  // Only a exists, so one call has to make both b and c. The slash at the end must not count as
  // one more level.
  ForceDirectories(dir / "a/b/c/", false);
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  // The mark shows how far the call went, not whether it succeeded: FD7 also follows the run that
  // is blocked by a file in the next test.
  EXPECT_EQ(gDebugStr, "FD7");

  ForceDirectories(dir / "a/b/c", false);  // already there: stops early
  EXPECT_EQ(gDebugStr, "FD1");
  ForceDirectories("", false);
  EXPECT_EQ(gDebugStr, "FD1");
}

TEST(ForceDirectories, StopsAtAFileAndReportsIt) {
  TempFolder dir;
  ScopedFakeUI ui;
  fs::create_directory(dir / "a");
  PutFile(dir / "a/b", "file");
  // A stale 5 is planted so that the 0 expected below has to come from the call itself.
  GlobalsVy::gConflictType = 5;
  GlobalsVy::gErrorString.clear();
  ForceDirectories(dir / "a/b/c", false);
  EXPECT_FALSE(fs::exists(dir / "a/b/c"));
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
  EXPECT_EQ(GlobalsVy::gErrorString, "");
  EXPECT_EQ(gDebugStr, "FD7");

  // With true, the same conflict is reported in three ways: the type 999, a text ending in the
  // path of the blocking file a/b (not the wanted a/b/c), and one message shown.
  ForceDirectories(dir / "a/b/c", true);
  EXPECT_EQ(GlobalsVy::gConflictType, 999);
  EXPECT_EQ(GlobalsVy::gErrorString, GlobalsVy::MyGetString(36) + (dir / "a/b"));
  // This one is an ASSERT because the next line reads fShown[0], which must exist.
  ASSERT_EQ(ui->fShown.size(), 1u);
  EXPECT_NE(ui->fShown[0].labels.at(0).find("FILE ALREADY EXISTS."), std::string::npos);
  GlobalsVy::gConflictType = 0;
}

TEST(CopyFile, ReplacesAFileAndCopiesAFolderTree) {
  TempFolder dir;
  PutFile(dir / "src", "new bytes");
  PutFile(dir / "dst", "old");
  EXPECT_TRUE(CopyFile(dir / "src", dir / "dst"));
  EXPECT_EQ(Slurp(dir / "dst"), "new bytes");
  EXPECT_EQ(Slurp(dir / "src"), "new bytes");

  fs::create_directories(dir / "tree/sub");
  PutFile(dir / "tree/a", "1");
  PutFile(dir / "tree/sub/b", "2");
  EXPECT_TRUE(CopyFile(dir / "tree", dir / "copy"));
  EXPECT_EQ(Slurp(dir / "copy/a"), "1");
  EXPECT_EQ(Slurp(dir / "copy/sub/b"), "2");

  EXPECT_FALSE(CopyFile(dir / "missing", dir / "x"));
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_FALSE(CopyFile("src", dir / "x"));
  EXPECT_FALSE(CopyFile(dir / "src", dir / "nofolder/x"));
}

// A copy keeps what the file may do (a copied program still runs), but never
// a set-ID bit or the world's write right; folders made keep their bits too.
TEST(CopyFile, KeepsPermissionBitsButNoSetIdOrWorldWrite) {
  // The expected copy is the source mode masked with 0775: 06777 loses 06000 and 0002 and becomes
  // 0775, and 01757 loses 01000 and 0002 and becomes 0755.
  struct Case {
    unsigned source, copy;
  } cases[] = {{0755, 0755}, {0640, 0640}, {0600, 0600}, {04755, 0755}, {06777, 0775}, {01757, 0755}};
  for (const Case& c : cases) {
    // The trace prints the mode in decimal, so a failure for 0755 is listed as 493.
    SCOPED_TRACE(c.source);
    TempFolder dir;
    PutFile(dir / "src", "#!/bin/sh\n");
    fs::permissions(dir / "src", static_cast<fs::perms>(c.source));
    PutFile(dir / "dst", "old");  // a file's own bits do not survive its replacement
    fs::permissions(dir / "dst", fs::perms(0600));
    EXPECT_TRUE(CopyFile(dir / "src", dir / "dst"));
    // The value compared includes the set-ID and sticky bits, so a bit that slipped through would
    // show here.
    EXPECT_EQ(static_cast<unsigned>(fs::symlink_status(dir / "dst").permissions()), c.copy);
    EXPECT_EQ(Slurp(dir / "dst"), "#!/bin/sh\n");
  }
  TempFolder dir;
  fs::create_directories(dir / "tree/locked");
  // The file has to go in before its folder is set to 0555, as an ordinary user cannot create
  // anything in a folder without write permission. The copier meets the same order: it must fill
  // copy/locked before giving it its final bits.
  PutFile(dir / "tree/locked/run", "x");
  fs::permissions(dir / "tree/locked/run", fs::perms(0750));
  fs::permissions(dir / "tree/locked", fs::perms(0555));
  fs::permissions(dir / "tree", fs::perms(0750) | fs::perms::set_gid);
  EXPECT_TRUE(CopyFile(dir / "tree", dir / "copy"));
  EXPECT_EQ(fs::status(dir / "copy").permissions(), fs::perms(0750));
  EXPECT_EQ(fs::status(dir / "copy/locked").permissions(), fs::perms(0555));
  EXPECT_EQ(fs::status(dir / "copy/locked/run").permissions(), fs::perms(0750));
  EXPECT_EQ(Slurp(dir / "copy/locked/run"), "x");
  // Without the owner's write bit an ordinary user cannot remove run from either folder, so it is
  // given back before dir goes out of scope.
  fs::permissions(dir / "copy/locked", fs::perms(0755));
  fs::permissions(dir / "tree/locked", fs::perms(0755));
}

TEST(CopyFolder, CopiesLinksAsLinksAndNeverFollowsThem) {
  TempFolder dir;
  fs::create_directories(dir / "outside");
  PutFile(dir / "outside/secret", "s");
  fs::create_directories(dir / "tree");
  PutFile(dir / "tree/f", "1");
  // The three links differ in kind: an absolute one to a folder, an absolute one to a file, and a
  // relative one whose target does not exist. Following the first would bring secret into the
  // copy.
  fs::create_directory_symlink(dir / "outside", dir / "tree/linkdir");
  fs::create_symlink(dir / "outside/secret", dir / "tree/linkfile");
  fs::create_symlink("nowhere", dir / "tree/dangling");

  EXPECT_TRUE(CopyFolder(dir / "tree", dir / "copy"));
  EXPECT_EQ(Slurp(dir / "copy/f"), "1");
  for (const char* link : {"linkdir", "linkfile", "dangling"}) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(fs::is_symlink(dir.Root() / "copy" / link));
    // Compares the text stored in the links, not what they resolve to, so "nowhere" must stay that
    // relative text.
    EXPECT_EQ(fs::read_symlink(dir.Root() / "copy" / link), fs::read_symlink(dir.Root() / "tree" / link));
  }
  EXPECT_FALSE(CopyFolder("tree", dir / "copy2"));
  EXPECT_FALSE(CopyFolder(dir / "tree", dir / "nofolder/copy"));
}

// The item at the source is copied, never what a link there points to; a
// FIFO has no bytes to copy and is not waited on.
TEST(CopyFile, NeverFollowsALinkAtItsSource) {
  TempFolder dir;
  fs::create_directories(dir / "outside/inner");
  PutFile(dir / "outside/secret", "s");
  fs::create_directory_symlink(dir / "outside", dir / "linkdir");
  fs::create_symlink("outside/secret", dir / "linkfile");
  // A plain blocking open of a FIFO for reading waits until a writer comes, so a copier that did
  // this would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir / "tree");
  PutFile(dir / "tree/f", "1");
  ASSERT_EQ(::mkfifo((dir / "tree/fifo").c_str(), 0600), 0);

  for (const char* link : {"linkdir", "linkfile"}) {
    SCOPED_TRACE(link);
    const std::string copy = dir / (std::string(link) + "-copy");
    EXPECT_TRUE(CopyFile(dir / link, copy));
    EXPECT_TRUE(fs::is_symlink(copy));
    EXPECT_EQ(fs::read_symlink(copy), fs::read_symlink(dir.Root() / link));
  }
  EXPECT_FALSE(CopyFile(dir / "fifo", dir / "fifo-copy"));
  EXPECT_FALSE(fs::exists(dir / "fifo-copy"));
  // One item that cannot be copied makes the whole result false, yet the regular file beside it is
  // copied and stays. A false result for a folder therefore does not mean that nothing was
  // written.
  EXPECT_FALSE(CopyFile(dir / "tree", dir / "tree-copy")) << "the FIFO inside is not copied";
  EXPECT_EQ(Slurp(dir / "tree-copy/f"), "1");
  EXPECT_FALSE(fs::exists(dir / "tree-copy/fifo"));
}

TEST(AllUsersFullAccess, GivesNoWorldWrite) {
  TempFolder dir;
  PutFile(dir / "f", "x");
  // Starts from read permission for the owner alone, so the other bits expected below must come
  // from the call.
  fs::permissions(dir / "f", fs::perms::owner_read);
  AllUsersFullAccess(dir / "f");
  const fs::perms p = fs::status(dir / "f").permissions();
  EXPECT_EQ(p & fs::perms::owner_all, fs::perms::owner_all);
  EXPECT_EQ(p & fs::perms::group_all, fs::perms::group_all);
  EXPECT_EQ(p & fs::perms::others_all, fs::perms::others_read | fs::perms::others_exec);
  AllUsersFullAccess(dir / "missing");
  AllUsersFullAccess("f");
}

TEST(DataFile, ReadsAndWritesExactBytes) {
  TempFolder dir;
  // The length is given because the bytes hold a NUL: without it the string would end after "a".
  // The six are a, NUL, b, CR, LF and 0xff.
  const std::string bytes("a\0b\r\n\xff", 6);
  EXPECT_TRUE(DataFileWrite(dir / "d.bin", bytes));
  std::string data = "stale", why;
  // The limit equals the file's size, which shows that it is inclusive, and the stale text must be
  // replaced, not added to.
  EXPECT_TRUE(ReadRegularFile(dir / "d.bin", 6, data, why));
  EXPECT_EQ(data, bytes);

  EXPECT_FALSE(DataFileWrite(dir / "nofolder/d.bin", bytes));
  EXPECT_FALSE(fs::exists(dir / "nofolder"));
  EXPECT_FALSE(DataFileWrite("", bytes));
  // Empty data is a valid write: it replaces the six bytes with an empty file.
  EXPECT_TRUE(DataFileWrite(dir / "d.bin", ""));
  EXPECT_EQ(Slurp(dir / "d.bin"), "");
}

TEST(DataFile, AFolderWhereTheFileShouldBeIsReportedAndKept) {
  TempFolder dir;
  fs::create_directories(dir / "d.bin/inner");
  EXPECT_FALSE(DataFileWrite(dir / "d.bin", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "d.bin/inner"));
  // The one entry is d.bin itself; a temporary file left by the failed write would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), 1);
}

// Whatever lies at the name, the reader ends at once: a FIFO or device is
// refused without waiting on it, an endless file is never read, and only a
// regular file within the size gives bytes.
TEST(ReadRegularFile, TakesOnlyARegularFileWithinItsRules) {
  TempFolder dir;
  PutFile(dir / "file", "bytes");
  PutFile(dir / "empty", "");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "fifo", dir / "fifo-link");
  fs::create_symlink("/dev/zero", dir / "zero-link");
  fs::create_symlink(dir / "missing", dir / "dangling");
  // Leaves followLink and emptyAllowed at their defaults, which the cases below show to be
  // refusals. The limit of 5 is the exact length of "bytes".
  const RegularFileRules strict{.maxBytes = 5};
  const RegularFileRules lenient{.maxBytes = 5, .followLink = true, .emptyAllowed = true};
  struct Case {
    const char* name;
    RegularFileRules rules;
    const char* bytes;  // nullptr: refused
    const char* why;
  } const cases[] = {
      {"file", strict, "bytes", ""},
      {"file", {.maxBytes = 4}, nullptr, "it is larger than 4 bytes"},
      {"empty", strict, nullptr, "it is empty"},
      {"empty", lenient, "", ""},
      {"missing", lenient, nullptr, "it does not exist"},
      {"folder", lenient, nullptr, "it is not a regular file"},
      {"fifo", lenient, nullptr, "it is not a regular file"},
      {"link", strict, nullptr, "it is a link"},
      {"link", lenient, "bytes", ""},
      {"fifo-link", strict, nullptr, "it is a link"},
      {"fifo-link", lenient, nullptr, "it is not a regular file"},
      {"zero-link", lenient, nullptr, "it is not a regular file"},
      {"dangling", lenient, nullptr, "it does not exist"},
  };
  for (const Case& c : cases) {
    // The planted text shows that a refused read leaves the caller's string alone, while a
    // successful read of an empty file clears it.
    std::string bytes = "kept", why;
    const bool read = ReadRegularFile(dir / c.name, c.rules, bytes, why);
    EXPECT_EQ(read, c.bytes != nullptr) << c.name;
    EXPECT_EQ(bytes, c.bytes ? c.bytes : "kept") << c.name;
    if (!read) {
      EXPECT_EQ(why, c.why) << c.name;
    }
  }
  // The reason is set into a sentence after the quoted path, which is why the reasons above start
  // in lower case and have no full stop.
  EXPECT_EQ(UnreadFileText("/x/a.tolv", "it is empty"), "\"/x/a.tolv\" could not be read: it is empty.");
}
