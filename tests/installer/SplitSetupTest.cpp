/*
 * These tests drive a setup whose payload is cut into numbered pieces, from the copying of the
 * installer into a private temporary folder to the joining of the pieces into one archive. The
 * tests build a SplitSetup, which lays out a disc folder; RunAsCopy then hands the install over
 * and points the program path at the copy, and Join reads the pieces from there on. Joining before
 * the hand-over fails. The program path, the size limits and the random generator outlive a single
 * test's objects, so the order of setting and restoring them matters. The last tests check how a
 * path is matched to a mount.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ViewConst.h"
#include "installer/DiscDrive.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/Process.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"

namespace fs = std::filesystem;

namespace {

// The wording expected when the window has no label 16 of its own.
const std::string kNextDisc = "Insert next CD.  When you see the CD icon, click YES to continue or NO to quit.";

// An installer bundle on a "disc" folder with the first piece in its
// Resources, and a private temporary folder for the relocated copy.
struct SplitSetup {
  StrictFakeUI fake;
  ScopedFakeDiscDrive drive;
  ScopedFakeClipboard clipboard;
  // The order of these members matters: each path is built from the ones above it, so root must
  // come before temporary, disc and archive.
  TempFolder root;
  std::string temporary = root / "tmp";
  ScopedTemporaryFolder tmpdir{temporary};
  std::string disc = root / "disc";
  std::string bundle = disc + "/Setwell.app";
  std::string resources = bundle + "/Contents/Resources/";
  std::string archive = root / "Tolv.zip";
  SetwellStubWindow window;

  // Only the first piece goes into the bundle's Resources. The program path must point into the
  // bundle before RunAsCopy, which starts from the installer it names.
  SplitSetup() {
    fs::create_directories(resources);
    PutStandInProgram(bundle + "/Contents/MacOS/setwell");
    PutFile(resources + "Data#1", "AAA");
    ProgramLocation::SetInstallerProgramPath(bundle + "/Contents/MacOS/setwell");
  }
  // The program path outlives the fixture, so it is cleared to keep the next test from inheriting
  // a deleted folder.
  ~SplitSetup() { ProgramLocation::SetInstallerProgramPath(""); }

  // Later pieces lie at the top of the disc, beside the bundle and not in its Resources.
  void PutPiece(const std::string& name, const std::string& bytes) const { PutFile(disc + "/" + name, bytes); }

  // Hands the install over, then runs as the copy; the relocation folder.
  std::string RunAsCopy() {
    // The name of the new folder is drawn at random, so it is found by comparing the listings
    // before and after. A folder that was already there is thus not mistaken for the copy.
    const std::vector<std::string> before = Listing(temporary);
    EXPECT_EQ(window.RelocateInstaller(resources + "Data#1"), SetwellStubWindow::InstallOutcome::HandedOver);
    std::vector<std::string> made;
    for (const std::string& name : Listing(temporary)) {
      if (std::find(before.begin(), before.end(), name) == before.end()) made.push_back(name);
    }
    EXPECT_EQ(made.size(), 1u);
    // The check above does not stop the function, so at(0) is used: it throws if no folder was
    // made, where an index would read past the end.
    const std::string folder = fs::path(temporary) / made.at(0);
    // No second process is needed: moving the program path makes the same window act as the copy.
    ProgramLocation::SetInstallerProgramPath(folder + "/Setwell.app/Contents/MacOS/setwell");
    return folder;
  }
  // The Resources folder follows the program path, so after RunAsCopy the first piece comes from
  // the copy, while the others are still looked for in the folder the install started from.
  bool Join() { return window.CombineSplitSetup(ProgramLocation::InstallerResourcesFolder() + "Data#1", archive); }

  // One line in the format of Linux's mountinfo: the fifth field is the mount point, and the file
  // system and device follow the lone dash. The path is made canonical because the table holds
  // resolved paths.
  std::string MountLine(const std::string& fileSystem) const {
    return "36 25 11:0 / " + fs::canonical(disc).string() + " ro,relatime shared:7 - " + fileSystem + " /dev/sr0 ro\n";
  }
  std::vector<FakeUIServices::Shown> Shown() { return fake->fShown; }
};

}  // namespace

TEST(SplitSetup, PiecesAreJoinedInOrderUpToTheLastPiece) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> pieces;
    std::string joined;
  } cases[] = {
      {{{"Data#2", "BBB"}, {"Data#3", "CCC"}, {"Data#End", "EEE"}}, "AAABBBCCCEEE"},
      {{{"Data#End", "EEE"}}, "AAAEEE"},
      // A gap in the numbers: the last piece follows, piece 3 is never read.
      {{{"Data#3", "CCC"}, {"Data#End", "EEE"}}, "AAAEEE"},
  };
  // In the last case Data#2 is missing, so Data#End is taken right after Data#1 and gives AAAEEE;
  // CCC must not show up.
  for (const Case& c : cases) {
    SplitSetup setup;
    for (const auto& [name, bytes] : c.pieces) setup.PutPiece(name, bytes);
    setup.RunAsCopy();
    EXPECT_TRUE(setup.Join()) << c.joined;
    EXPECT_EQ(Slurp(setup.archive), c.joined);
    EXPECT_TRUE(setup.Shown().empty()) << c.joined;
    // A depth of 0 shows that each wait cursor set during the join was taken back.
    EXPECT_EQ(setup.fake->fWaitCursorDepth, 0);
  }
}

TEST(SplitSetup, AMissingPieceAsksForTheNextDisc) {
  {
    SplitSetup setup;
    setup.PutPiece("Data#2", "BBB");
    setup.RunAsCopy();
    // The next disc arrives while the question is shown.
    setup.fake->Answer("message|Confirmation", [&setup](QWidget& box) {
      setup.PutPiece("Data#3", "CCC");
      setup.PutPiece("Data#End", "EEE");
      FakeUI::PressButton(box, "Yes");
    });
    EXPECT_TRUE(setup.Join());
    // The join goes on at piece 3 after the answer; starting over would repeat AAABBB.
    EXPECT_EQ(Slurp(setup.archive), "AAABBBCCCEEE");
    ASSERT_EQ(setup.Shown().size(), 1u);
    EXPECT_EQ(setup.Shown()[0].labels.at(0), kNextDisc);
  }
  {
    SplitSetup setup;
    // Seventeen entries make index 16 valid; that label replaces the built-in question.
    setup.window.fLabels = std::vector<std::string>(17);
    setup.window.fLabels[16] = "Next disc, please.";
    setup.RunAsCopy();
    setup.fake->Answer("message|Confirmation", FakeUI::Press("No"));
    EXPECT_FALSE(setup.Join());
    ASSERT_EQ(setup.Shown().size(), 2u);
    EXPECT_EQ(setup.Shown()[0].labels.at(0), "Next disc, please.");
    // Data#2 and Data#End are both missing, and the message names the numbered one.
    EXPECT_EQ(setup.Shown()[1].text, "Installation Failed\n\nThe piece \"" + setup.disc + "/Data#2\" was not found.");
    EXPECT_FALSE(fs::exists(setup.archive)) << "no partial archive";
  }
}

TEST(SplitSetup, FailuresStopTheJoinAndRemoveThePartialArchive) {
  // A piece must be a regular file of its own, and the pieces together no
  // larger than an archive may be: nothing waits on a FIFO or reads a
  // device without end.
  struct Piece {
    const char* what;
    std::function<void(const std::string& path)> make;
    // The end of the message expected after the name of the piece.
    const char* why;
  };
  const Piece pieces[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p); }, "is no file"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is no file"},
      {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a link"},
      {"a link to a file", [](const std::string& p) { fs::create_symlink(fs::path(p).parent_path() / "Data#End", p); },
       "is a link"},
      {"too large", [](const std::string& p) { PutFile(p, std::string(100, 'B')); },
       "makes the archive larger than the limit of 50 bytes"},
  };
  // The limits are kept beyond this test, so the old ones are saved to be put back.
  const ViewConst::ZipLimits limits = ViewConst::ZipExpansionLimits();
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.what);
    SplitSetup setup;
    piece.make(setup.disc + "/Data#2");
    // The last piece is present, so a bad Data#2 must be refused rather than skipped as a gap in
    // the numbers.
    setup.PutPiece("Data#End", "EEE");
    setup.RunAsCopy();
    // With a limit of 50, the 3 bytes of Data#1 and the 100 of Data#2 come to 103 and are refused.
    // The other cases stay far below it and fail for their own reason.
    ViewConst::SetZipExpansionLimits({limits.maxBytes, limits.maxEntries, 50});
    EXPECT_FALSE(setup.Join());
    // Restored before the next ASSERT, which leaves the test on failure and would otherwise carry
    // the small limit into later tests.
    ViewConst::SetZipExpansionLimits(limits);
    ASSERT_EQ(setup.Shown().size(), 1u);
    EXPECT_EQ(setup.Shown()[0].text,
              "Installation Failed\n\nThe piece \"" + setup.disc + "/Data#2\" " + piece.why + ".");
    EXPECT_FALSE(fs::exists(setup.archive));
  }
  {
    SplitSetup setup;
    setup.PutPiece("Data#End", "EEE");
    setup.RunAsCopy();
    // The parent folder does not exist, so the archive itself cannot be created although all
    // pieces are fine.
    setup.archive = setup.root / "missing/Tolv.zip";
    EXPECT_FALSE(setup.Join());
    ASSERT_EQ(setup.Shown().size(), 1u);
    EXPECT_NE(setup.Shown()[0].text.find("could not be made"), std::string::npos);
  }
  {
    // Not a relocated copy: no hand-over, so no start folder to join from.
    SplitSetup setup;
    setup.PutPiece("Data#End", "EEE");
    EXPECT_FALSE(setup.Join());
    ASSERT_EQ(setup.Shown().size(), 1u);
    EXPECT_FALSE(fs::exists(setup.archive));
  }
}

TEST(SplitSetup, TheClipboardHasNoSayInWhereThePiecesAre) {
  SplitSetup setup;
  setup.PutPiece("Data#End", "EEE");
  setup.RunAsCopy();
  const std::string other = setup.root / "other";
  fs::create_directories(other);
  PutFile(other + "/Data#End", "XXX");
  // Had the join looked in the folder on the clipboard, the archive would read AAAXXX.
  setup.clipboard->SetText(other + "/");
  EXPECT_TRUE(setup.Join());
  EXPECT_EQ(Slurp(setup.archive), "AAAEEE");
}

TEST(SplitSetup, ADiscIsEjectedAfterEachPieceOnlyWhenTheStartFolderIsOnOne) {
  for (const std::string fileSystem : {"iso9660", "udf", "ext4"}) {
    SplitSetup setup;
    setup.PutPiece("Data#2", "BBB");
    setup.PutPiece("Data#End", "EEE");
    // Both lines match the disc folder, and the longer mount point decides. Only the file system
    // differs between the rounds.
    setup.drive->fTable = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n" + setup.MountLine(fileSystem);
    setup.RunAsCopy();
    EXPECT_EQ(setup.window.SourceFolderIsCD(setup.disc + "/"), fileSystem != "ext4") << fileSystem;
    EXPECT_TRUE(setup.Join());
    // Three ejects match the three pieces joined: Data#1, Data#2 and Data#End. On ext4 none may
    // happen.
    const auto expected = fileSystem == "ext4" ? std::vector<std::string>{}
                                               : std::vector<std::string>(3, "/dev/sr0");
    EXPECT_EQ(setup.drive->fEjected, expected) << fileSystem;
  }
}

TEST(Relocation, ASplitPayloadIsHandedToAPrivateCopy) {
  SplitSetup setup;
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  const std::string folder = setup.RunAsCopy();
  // The log points at a local vector, so it is detached before that vector goes away.
  SetDetachedStartLog(nullptr);

  const std::string number = fs::path(folder).filename();
  // The folder's name is a number from 1000 to 9999, hence four characters; stoi would throw on a
  // name that does not start with digits.
  EXPECT_EQ(number.size(), 4u);
  EXPECT_GE(std::stoi(number), 1000);
  EXPECT_LE(std::stoi(number), 9999);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(Listing(folder).size(), 2u) << "the copy and the hand-over file";
  EXPECT_EQ(Slurp(folder + "/Setwell.app/Contents/Resources/Data#1"), "AAA");
  EXPECT_EQ(ModeOf(folder + "/Setwell.app/Contents/MacOS/setwell"), 0755u);
  EXPECT_EQ(started, std::vector<std::string>{folder + "/Setwell.app/Contents/MacOS/setwell"});
  EXPECT_TRUE(setup.Shown().empty());

  // The copy knows itself and never relocates again.
  EXPECT_TRUE(setup.window.RunningRelocatedInstaller());
  // An empty result means that no hand-over took place, as opposed to one that was tried and has
  // an outcome.
  EXPECT_FALSE(setup.window.RelocateInstaller(ProgramLocation::InstallerResourcesFolder() + "Data#1").has_value());
  EXPECT_EQ(Listing(setup.temporary).size(), 1u);
}

TEST(Relocation, AWholePayloadStaysAndATakenNumberIsDrawnAgain) {
  {
    SplitSetup setup;
    // Without Data#1 the payload is not split, so nothing is copied and the temporary folder stays
    // empty.
    fs::remove(setup.resources + "Data#1");
    EXPECT_FALSE(setup.window.RelocateInstaller(setup.resources + "Data#1").has_value());
    EXPECT_TRUE(Listing(setup.temporary).empty());
  }
  {
    SplitSetup setup;
    // Two generators with the same seed give the same first number, so the folder made below is
    // the very one the relocation draws first. This holds only while nothing else draws from
    // gRandom in between.
    ViewConst::gRandom = std::make_unique<TRandom>(7);
    const std::string taken = fs::path(setup.temporary) / std::to_string(TRandom(7).InRange(1000, 9999));
    fs::create_directories(taken);
    const std::string folder = setup.RunAsCopy();
    EXPECT_NE(folder, taken);
    EXPECT_TRUE(Listing(taken).empty()) << "the folder already there is not used";
  }
}

// A TMPDIR that names no folder, or none by an absolute path, never makes
// the root the temporary folder: the copy goes to a private folder of /tmp.
TEST(Relocation, AnUnusableTmpdirMeansTmp) {
  for (const char* tmpdir : {"/some/missing/dir", "", "relative/tmp"}) {
    SCOPED_TRACE(tmpdir);
    SplitSetup setup;
    // Set after the fixture is built, so that it replaces the temporary folder chosen there.
    setenv("TMPDIR", tmpdir, 1);
    std::vector<std::string> started;
    // RunAsCopy looks only in the fixture's own temporary folder, so here the copy is found
    // through the program it started.
    SetDetachedStartLog(&started);
    EXPECT_EQ(setup.window.RelocateInstaller(setup.resources + "Data#1"), SetwellStubWindow::InstallOutcome::HandedOver);
    SetDetachedStartLog(nullptr);
    EXPECT_TRUE(setup.Shown().empty());
    ASSERT_EQ(started.size(), 1u);
    // Four steps up from the program: MacOS, Contents, Setwell.app, then the private folder.
    const fs::path folder = fs::path(started[0]).parent_path().parent_path().parent_path().parent_path();
    EXPECT_EQ(folder.parent_path(), fs::canonical("/tmp"));
    EXPECT_EQ(ModeOf(folder), 0700u);
    ProgramLocation::SetInstallerProgramPath(started[0]);
    EXPECT_TRUE(setup.window.RunningRelocatedInstaller());
    // This folder lies outside the fixture's root and has to be removed by hand.
    fs::remove_all(folder);
  }
}

// The hand-over file is outside input to the copy: one that is not as the
// first run writes it ends the copy with a message, before any page.
TEST(Relocation, ACopyWithoutAReadableHandOverStops) {
  // An empty file, one whose absolute start folder does not make up for the rest, and one with a
  // relative start folder.
  for (const std::string text : {"", "StartFolder=/disc/\nAlias=yes\nChoice=\nOptions=\n", "StartFolder=relative/\n"}) {
    SCOPED_TRACE(text);
    ScopedHome home;
    SplitSetup setup;
    // Written before RunAsCopy, so that the bundle has its data when it is copied.
    PutFile(setup.resources + "Data", ViewConst::Encrypt(SetupBundleFolder::SetupData({{2, "1"}})));
    PutFile(setup.resources + "TextData", SetupBundleFolder::SetupText({{7, "Tolv"}, {22, "A|B"}}));
    const std::string folder = setup.RunAsCopy();
    // Replaces the file that the hand-over has just written.
    PutFile(folder + "/HandOver", text);
    // A fresh window starts as the copy would, with nothing left over from the window that handed
    // over.
    SetwellStubWindow copy;
    EXPECT_EQ(copy.DoStartup(), SetwellStubWindow::StartupResult::Quit);
    ASSERT_EQ(setup.Shown().size(), 1u);
    EXPECT_EQ(setup.Shown()[0].text,
              "Installation Failed\n\nThe first run of the installer handed over nothing readable.");
    // The join refuses by itself as well, even when it is called after startup has already quit.
    EXPECT_FALSE(setup.window.CombineSplitSetup(setup.resources + "Data#1", setup.archive));
    EXPECT_FALSE(fs::exists(setup.archive));
  }
}

TEST(Relocation, OnlyThePrivateCopyCountsAsRelocated) {
  SplitSetup setup;
  struct Case {
    std::string folder;  // holds the bundle
    unsigned mode;
    bool handOver;       // from a real hand-over
  };
  const std::string home = setup.root / "home";
  // The second row has a fitting name, place and mode, and still does not count, because no
  // hand-over made it.
  const Case cases[] = {
      {setup.temporary + "/foo", 0700, false},
      {setup.temporary + "/1234", 0700, false},
      {home + "/tmp/1234", 0700, false},
      {setup.disc, 0755, false},
  };
  for (const Case& c : cases) {
    fs::create_directories(c.folder + "/Setwell.app/Contents/MacOS");
    // The mode is set explicitly because create_directories leaves it to the process's umask.
    fs::permissions(c.folder, fs::perms(c.mode));
    ProgramLocation::SetInstallerProgramPath(c.folder + "/Setwell.app/Contents/MacOS/setwell");
    EXPECT_FALSE(setup.window.RunningRelocatedInstaller()) << c.folder;
  }
  // A copy whose folder others may enter is not trusted.
  ProgramLocation::SetInstallerProgramPath(setup.bundle + "/Contents/MacOS/setwell");
  const std::string folder = setup.RunAsCopy();
  EXPECT_TRUE(setup.window.RunningRelocatedInstaller());
  // Only the mode changes between the two checks, so it alone turns the answer from true to false.
  fs::permissions(folder, fs::perms(0755));
  EXPECT_FALSE(setup.window.RunningRelocatedInstaller());
}

TEST(MountTable, TheLongestWholeMountPointHoldsAPath) {
  // The optional fields before the dash vary from none to two, so the file system cannot be found
  // by a fixed position. \040 is the table's octal form of a space. The last two lines are
  // incomplete and must be passed over.
  const std::string table =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "30 22 11:0 / /media/cd ro,nosuid master:2 shared:3 - iso9660 /dev/sr0 ro\n"
      "31 22 11:1 / /media/my\\040disc ro - udf /dev/sr1 ro\n"
      "32 22 0:40 / /mnt rw - tmpfs tmpfs rw\n"
      "33 32 0:41 / /mnt rw - ext4 /dev/sdb1 rw\n"
      "garbage line\n"
      "34 22 0:42 / /broken rw - \n";
  struct Case {
    std::string path;
    std::string mountPoint, fileSystem, device;
  } cases[] = {
      {"/media/cd/Data#2", "/media/cd", "iso9660", "/dev/sr0"},
      {"/media/cd", "/media/cd", "iso9660", "/dev/sr0"},
      {"/media/cdrom/x", "/", "ext4", "/dev/sda1"},
      {"/media/my disc/Data#End", "/media/my disc", "udf", "/dev/sr1"},
      {"/mnt/x", "/mnt", "ext4", "/dev/sdb1"},  // the later mount covers the earlier
      {"/broken/x", "/", "ext4", "/dev/sda1"},
  };
  // /media/cdrom/x begins with the letters of /media/cd but is not inside it, so it falls to the
  // root. /broken/x does too, as its own line names no file system.
  for (const Case& c : cases) {
    const auto mount = MountHolding(table, c.path);
    // The test stops here without a mount, since the lines below dereference it.
    ASSERT_TRUE(mount) << c.path;
    EXPECT_EQ(mount->mountPoint, c.mountPoint) << c.path;
    EXPECT_EQ(mount->fileSystem, c.fileSystem) << c.path;
    EXPECT_EQ(mount->device, c.device) << c.path;
  }
  // A relative path lies under no mount point, and an empty table has none to offer; both give no
  // result.
  EXPECT_FALSE(MountHolding(table, "relative/path"));
  EXPECT_FALSE(MountHolding("", "/x"));
}

// The kernel's table reports its size as 0: it is read to its end all the same.
TEST(MountTable, TheSystemsTableIsReadWhole) {
  const std::string table = TheDiscDrive().MountTable();
  ASSERT_FALSE(table.empty());
  // A newline at the end shows that the last line was not cut off.
  EXPECT_EQ(table.back(), '\n');
  const auto root = MountHolding(table, "/");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->mountPoint, "/");
}
