/*
 * Checks the installer's file helpers on real temporary folders, and its Sleep on a fake clock.
 * The file tests build a small tree, call one helper and then read names, contents and permission
 * bits back from disk. Links and files outside the tree being changed serve as witnesses that a
 * helper stayed within the item it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installer/InstallerClock.h"
#include "installer/InstallerFiles.h"
#include "platform/Folders.h"
#include "tests/installer/InstallerTestSupport.h"

namespace fs = std::filesystem;
using namespace ViewConst;

namespace {

TEST(InstallerPaths, ExtractFilePathTreatsABundleAsAFile) {
  // A trailing slash alone is dropped, so "/a/b/" gives "/a/b", but a bundle counts as a file with
  // or without it: "/a/X.app/" gives "/a". A file directly inside a bundle also gives the folder
  // that holds the bundle.
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"/a/b/c.txt", "/a/b"}, {"/a/b/", "/a/b"}, {"/a/X.app", "/a"},
      {"/a/X.app/", "/a"},    {"/a/X.APP/", "/a"}, {"/a/X.app/Info.plist", "/a"},
      {"/c.txt", ""},         {"c.txt", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MyExtractFilePath(c.path), c.folder) << c.path;
}

TEST(InstallerPaths, ApplicationsFolderAndColonPaths) {
  EXPECT_EQ(GetApplicationFolder()->Path().string() + "/", Folders::Applications());

  TempFolder dir;
  PutFile(dir / "file.txt", "x");
  const std::string folder = MyAbsoluteCarbonPath(GlobalsVy::MyGetFolderItem(dir.Root().string()));
  const std::string file = MyAbsoluteCarbonPath(GlobalsVy::MyGetFolderItem(dir / "file.txt"));
  const std::string folderName = dir.Root().filename().string();
  // The temporary folder's parents vary, so only the tail is compared: the name plus its two
  // colons, hence 2. The file's tail below adds the 8 characters of "file.txt", hence 10.
  EXPECT_EQ(folder.substr(folder.size() - folderName.size() - 2), ":" + folderName + ":");
  EXPECT_EQ(file.substr(file.size() - folderName.size() - 10), ":" + folderName + ":file.txt");
  EXPECT_EQ(MyAbsoluteCarbonPath(std::nullopt), "");
}

TEST(InstallerClock, SleepWaitsOnTheClockWithoutRunningEvents) {
  ScopedFakeClock clock;
  Sleep(0);
  Sleep(-3);
  // The fake clock starts at 1000 and moves on at each reading, so an unchanged value proves that
  // it was never read.
  EXPECT_EQ(clock->fNow, 1000) << "no wait reads the clock";
  Sleep(2);
  // Ticks() returns the value before adding one, so fNow - 1 is the last reading handed out: 1120
  // after a first reading of 1000, which makes 60 ticks for each unit passed to Sleep.
  EXPECT_EQ(clock->fNow - 1, 1000 + 120) << "the last reading was 120 ticks after the first";
  EXPECT_EQ(clock->fEventPasses, 0);
}

// A folder with files, a subfolder, a bundle and a link to a folder outside it.
struct DeletionFixture {
  TempFolder dir;
  // If this path reached a shell unquoted, the semicolon would end the command and "touch pwned"
  // would run; the deletion test looks for that file.
  std::string target = dir / "My Folder; touch pwned";
  std::string outside = dir / "outside";

  DeletionFixture() {
    fs::create_directories(target + "/sub/deeper");
    fs::create_directories(target + "/Tool.app/Contents/MacOS");
    fs::create_directories(outside);
    PutFile(target + "/a.txt", "a");
    PutFile(target + "/sub/deeper/b.txt", "b");
    PutFile(target + "/Tool.app/Contents/MacOS/tool", "#!/bin/sh\n");
    PutFile(outside + "/secret.txt", "keep");
    fs::permissions(outside + "/secret.txt", fs::perms::owner_read | fs::perms::owner_write);
    // Without write permission on this folder, an owner other than root cannot remove b.txt until
    // the mode is changed, so deletion has to deal with that.
    fs::permissions(target + "/sub/deeper", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory_symlink(outside, target + "/link");
  }
  // Its mode given back where the test left the folder, so that its owner
  // can remove it (root alone passes over the mode).
  ~DeletionFixture() {
    // After a successful deletion the folder is gone. The overload with an error code reports that
    // quietly, where the other would throw from a destructor.
    std::error_code ignored;
    fs::permissions(target + "/sub/deeper", fs::perms::owner_all, ignored);
  }
  DeletionFixture(const DeletionFixture&) = delete;
  DeletionFixture& operator=(const DeletionFixture&) = delete;
};

TEST(DeleteFolderOrApp, RemovesEverythingInsideAndLeavesLinkedFoldersAlone) {
  DeletionFixture f;
  DeleteFolderOrApp(f.target + "/");
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.target)));
  EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"outside"}) << "no \"pwned\" anywhere";
  // A relative name, because a shell's touch would have left the file in the working directory,
  // which the listing above does not cover.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_EQ(Slurp(f.outside + "/secret.txt"), "keep");
  // The mode is checked as well as the content, since a permission change that followed the link
  // would show only here.
  EXPECT_EQ(ModeOf(f.outside + "/secret.txt"), 0600u);
}

TEST(DeleteFolderOrApp, ALinkNamedWithATrailingSlashGoesAsItself) {
  DeletionFixture f;
  // With a trailing slash, the system resolves a link to the folder behind it, so the slash must
  // not decide what gets deleted.
  DeleteFolderOrApp(f.target + "/link/");
  // symlink_status looks at the link itself; plain exists would follow it and also report false
  // for a link left dangling.
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.target + "/link")));
  EXPECT_EQ(Slurp(f.outside + "/secret.txt"), "keep");
  DeleteFolderOrApp(f.target + "/a.txt");
  EXPECT_FALSE(fs::exists(f.target + "/a.txt"));
  DeleteFolderOrApp("relative/path");
  DeleteFolderOrApp("");
  EXPECT_TRUE(fs::exists(f.target + "/sub"));
}

TEST(AllUsersFullAccessOnMac, ChangesTheItemItselfNeverALinksTarget) {
  TempFolder dir;
  fs::create_directory(dir / "folder");
  fs::permissions(dir / "folder", fs::perms::owner_all);
  PutFile(dir / "private.txt", "p");
  fs::permissions(dir / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(dir / "private.txt", dir / "link");

  AllUsersFullAccessOnMac(GlobalsVy::MyGetFolderItem(dir / "folder"));
  AllUsersFullAccessOnMac(GlobalsVy::MyGetFolderItem(dir / "link"));
  AllUsersFullAccessOnMac(std::nullopt);
  EXPECT_EQ(ModeOf(dir / "folder"), 0775u);
  // The link was passed in, yet its target keeps 0600, while the real folder went from 0700 to
  // 0775.
  EXPECT_EQ(ModeOf(dir / "private.txt"), 0600u);
}

TEST(CopyFileB, ReplacesANonEmptyFolderAndKeepsExecuteBits) {
  TempFolder dir;
  fs::create_directories(dir / "source/bin");
  PutFile(dir / "source/bin/run", "#!/bin/sh\n");
  PutFile(dir / "source/readme.txt", "r");
  // The source mode comes to 04757; the copy must come out as 0755, keeping the execute bits but
  // losing set-user-ID and write for others.
  fs::permissions(dir / "source/bin/run", fs::perms(0755) | fs::perms::set_uid | fs::perms::others_write);
  fs::create_directories(dir / "destination/old");
  PutFile(dir / "destination/old/stale.txt", "s");

  EXPECT_TRUE(CopyFileB(dir / "source", dir / "destination/"));
  // "old" is gone from the list, so the destination was replaced and not merged.
  EXPECT_EQ(Listing(dir / "destination"), (std::vector<std::string>{"bin", "readme.txt"}));
  EXPECT_EQ(Slurp(dir / "destination/bin/run"), "#!/bin/sh\n");
  EXPECT_EQ(ModeOf(dir / "destination/bin/run"), 0755u) << "no set-ID bit, no world write";

  EXPECT_TRUE(CopyFileB(dir / "source/bin/run", dir / "single"));
  EXPECT_EQ(ModeOf(dir / "single"), 0755u);
  // A relative source and a missing one are both reported by returning false.
  EXPECT_FALSE(CopyFileB("source", dir / "other"));
  EXPECT_FALSE(CopyFileB(dir / "missing", dir / "other"));
}

}  // namespace
