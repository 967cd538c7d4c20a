/*
 * Runs the patch merge and the post-install copy against real temporary folders and compares what
 * they leave on disk and what they tell the person. A test lays out the files, sets the window's
 * fields, calls ApplyInstallationPatch or PostInstallCopy once per window, then reads the recorded
 * message texts and the resulting tree. The message lists are compared whole, so an unexpected
 * message fails a test as surely as a missing one. The installer's clock and the write faults are
 * shared beyond a single window, so a test that changes them directly puts them back itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "installer/SetwellStubWindow.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/ContainmentCheck.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/PeakMemory.h"
#include "tests/installer/StrictFakeUI.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, so a test can name a deep path without building its folders.
void PutPatchFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  PutFile(path, bytes);
}

// Keeps the texts alone, in the order shown; an empty result means nothing was shown.
std::vector<std::string> PatchTestMessages(FakeUIServices& fake) {
  std::vector<std::string> texts;
  for (const auto& shown : fake.fShown) texts.push_back(shown.text);
  return texts;
}

// An installed folder "Tool" and its patch folder "ToolPatch" beside it.
struct PatchFixture {
  // The order of the members matters: the paths are built from dir, and the window comes last, so
  // it is made after the fake UI and clock and destroyed before them.
  StrictFakeUI fake;
  ScopedFakeClock clock;
  TempFolder dir;
  std::string installed = dir / "Tool";
  std::string patch = dir / "ToolPatch";
  SetwellStubWindow window;

  PatchFixture() {
    // Only the installed folder is made here. A test that wants a patch folder creates it, and the
    // missing-folder test relies on its absence.
    fs::create_directories(installed);
    window.fInstallationPatch = true;
    // The target is the patch folder, not the installed one: the merge has to find "Tool" from
    // "ToolPatch".
    window.fTargetFolder = patch;
  }
};

const std::string kPatchTestBreaks = "\n\n";

// A fake clock that moves a second each time it is read, so that waits of
// seconds cost no real time.
class LeapingClock : public InstallerClock {
 public:
  std::int64_t fNow = 0;
  // A second is 60 ticks. The step is added before the return, so the first reading is 60 and the
  // second 120.
  std::int64_t Ticks() override { return fNow += 60; }
  void RunPendingEvents() override {}
};

}  // namespace

// A "*Delete*" in a patch entry's name, in either case used here, is taken out to give the
// installed path to delete: "Readme*DELETE*.txt" removes "Readme.txt". Entries without it are
// merged, replacing files of the same name.
TEST(InstallationPatch, MergesReplacesDeletesAndRemovesThePatchFolder) {
  PatchFixture f;
  PutPatchFile(f.installed + "/Readme.txt", "old readme");
  PutPatchFile(f.installed + "/Keep.txt", "kept");
  PutPatchFile(f.installed + "/Replace.txt", "old");
  PutPatchFile(f.installed + "/Resources/Old Plugins/a.plugin", "a");
  PutPatchFile(f.installed + "/Resources/Current.txt", "current");
  PutPatchFile(f.dir / "Outside/victim.txt", "outside");
  // This link makes the "Out/" entries below resolve outside the installed folder, both for a
  // deletion and for a copy.
  fs::create_directory_symlink(f.dir / "Outside", f.installed + "/Out");
  PutPatchFile(f.dir / "Sibling.txt", "sibling");

  PutPatchFile(f.patch + "/Readme*DELETE*.txt", "");
  PutPatchFile(f.patch + "/Replace.txt", "new");
  // A marked folder deletes its whole installed counterpart, and the file inside it is not merged.
  // "Resources/Current.txt" beside it has to survive.
  PutPatchFile(f.patch + "/Resources/Old Plugins*Delete*/x", "ignored");
  PutPatchFile(f.patch + "/Docs/Guide/Intro.txt", "intro");
  PutPatchFile(f.patch + "/.hidden", "hidden");
  PutPatchFile(f.patch + "/.secret*Delete*", "");
  fs::create_directories(f.patch + "/Empty");
  // Without the marker this name is "..", the folder above the installed one; the next entry's
  // name becomes empty, which could stand for the installed folder itself. Neither may be deleted.
  fs::create_directories(f.patch + "/..*Delete*");
  PutPatchFile(f.patch + "/*Delete*", "");
  PutPatchFile(f.patch + "/Sibling.txt*Delete*", "");
  PutPatchFile(f.patch + "/Out/victim.txt*Delete*", "");
  PutPatchFile(f.patch + "/Out/planted.txt", "planted");
  // Deleting a file that was never installed is no failure and gives no message.
  PutPatchFile(f.patch + "/Gone*Delete*.txt", "");

  f.window.ApplyInstallationPatch();

  EXPECT_EQ(PatchTestMessages(*f.fake), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(f.installed + "/Readme.txt"));
  EXPECT_EQ(Slurp(f.installed + "/Replace.txt"), "new");
  EXPECT_EQ(Slurp(f.installed + "/Keep.txt"), "kept");
  EXPECT_FALSE(fs::exists(f.installed + "/Resources/Old Plugins"));
  EXPECT_EQ(Slurp(f.installed + "/Resources/Current.txt"), "current");
  EXPECT_EQ(Slurp(f.installed + "/Docs/Guide/Intro.txt"), "intro");
  // Names starting with a dot and empty folders are not carried over from the patch.
  EXPECT_FALSE(fs::exists(f.installed + "/.hidden"));
  EXPECT_FALSE(fs::exists(f.installed + "/Empty"));
  EXPECT_FALSE(fs::exists(f.installed + "/Gone.txt"));
  // Nothing outside the installed folder is touched, through ".." or a link.
  EXPECT_EQ(Slurp(f.dir / "Sibling.txt"), "sibling");
  EXPECT_EQ(Slurp(f.dir / "Outside/victim.txt"), "outside");
  EXPECT_FALSE(fs::exists(f.dir / "Outside/planted.txt"));
  EXPECT_TRUE(fs::is_directory(f.installed));
  EXPECT_FALSE(fs::exists(f.patch));
}

// A link in the patch is copied as a link, never followed. One that would
// lead outside the installed folder from where it lands is said and not
// copied, and so is one that leads out only through a link the patch
// changed after it ("x" -> "y/.." while "y" is a folder, then "y" -> ".").
TEST(InstallationPatch, LinksAreCopiedAsLinksOnlyWhenTheyStayInside) {
  PatchFixture f;
  PutPatchFile(f.installed + "/Docs/Guide.txt", "guide");
  fs::create_directories(f.installed + "/y");
  PutPatchFile(f.dir / "Outside/secret.txt", "secret");
  fs::create_directories(f.patch);
  fs::create_directory_symlink("..", f.patch + "/p");
  fs::create_directory_symlink("../Outside", f.patch + "/L");
  // The target is relative and does not exist in the patch folder, so the link dangles there. It
  // resolves only from its new place, which is where it has to be judged.
  fs::create_symlink("Docs/Guide.txt", f.patch + "/Manual.txt");
  // While "Tool/y" is a folder, "y/.." is Tool itself; once "y" points to ".", the same text leads
  // to the folder above Tool. Checking "x" only against the tree as it stood before "y" changed
  // would let it through.
  fs::create_directory_symlink("y/..", f.patch + "/x");
  fs::create_directory_symlink(".", f.patch + "/y");
  const auto outside = TreeSnapshot(f.dir / "Outside");

  f.window.ApplyInstallationPatch();

  EXPECT_EQ(PatchTestMessages(*f.fake),
            (std::vector<std::string>{"Patch Failed: " + f.installed + "/L", "Patch Failed: " + f.installed + "/p",
                                      "Patch Failed: " + f.installed + "/x"}));
  EXPECT_EQ(Listing(f.installed), (std::vector<std::string>{"Docs", "Manual.txt", "y"}));
  EXPECT_EQ(fs::read_symlink(f.installed + "/Manual.txt"), "Docs/Guide.txt");
  EXPECT_EQ(fs::read_symlink(f.installed + "/y"), ".");
  EXPECT_EQ(PathsResolvingOutside(f.installed), std::vector<std::string>{});
  EXPECT_EQ(TreeSnapshot(f.dir / "Outside"), outside);
  EXPECT_FALSE(fs::exists(f.patch));
}

// "Blocker" is a file in the installed folder, so no "Blocker/new.txt" can be made under it. The
// message names the destination, not the source in the patch.
TEST(InstallationPatch, AFailedCopyIsSaidWithItsPathAndTheMergeGoesOn) {
  PatchFixture f;
  PutPatchFile(f.installed + "/Blocker", "a file where the patch wants a folder");
  PutPatchFile(f.patch + "/Blocker/new.txt", "new");
  PutPatchFile(f.patch + "/Later.txt", "later");

  f.window.ApplyInstallationPatch();

  EXPECT_EQ(PatchTestMessages(*f.fake), std::vector<std::string>{"Patch Failed: " + f.installed + "/Blocker/new.txt"});
  EXPECT_EQ(Slurp(f.installed + "/Later.txt"), "later");
  // The patch folder is removed even though an entry failed, so that entry cannot be merged again
  // from it.
  EXPECT_FALSE(fs::exists(f.patch));
}

TEST(InstallationPatch, AMissingPatchFolderIsSaidAndNothingChanges) {
  PatchFixture f;
  PutPatchFile(f.installed + "/Readme.txt", "readme");

  f.window.ApplyInstallationPatch();

  EXPECT_EQ(PatchTestMessages(*f.fake),
            std::vector<std::string>{"Patch Not Found" + kPatchTestBreaks + "Patch folder not created at specified location."});
  EXPECT_EQ(Listing(f.installed), std::vector<std::string>{"Readme.txt"});
}

TEST(InstallationPatch, APatchFolderThatWillNotGoIsTriedTenTimesThenSaid) {
  PatchFixture f;
  PutPatchFile(f.patch + "/New.txt", "new");
  auto leaping = std::make_unique<LeapingClock>();
  // SetInstallerClock takes the clock over, so this pointer is good only until the previous clock
  // is put back; fNow has to be read before that.
  LeapingClock* clock = leaping.get();
  auto previous = SetInstallerClock(std::move(leaping));
  int attempts = 0;
  f.window.fDeleteFolder = [&attempts](const std::string&) { ++attempts; };

  f.window.ApplyInstallationPatch();

  EXPECT_EQ(attempts, 10);
  // That is 1200 ticks, or at least 20 readings at 60 each. It is a lower bound because further
  // readings also move the clock.
  EXPECT_GE(clock->fNow, 10 * 2 * 60);  // 2 s before each attempt
  SetInstallerClock(std::move(previous));
  EXPECT_EQ(PatchTestMessages(*f.fake), std::vector<std::string>{"The patch folder could not be removed: " + f.patch});
  // The merge is complete before the removal is tried, so its failure costs none of the installed
  // files.
  EXPECT_EQ(Slurp(f.installed + "/New.txt"), "new");
}

// The list holds entries parted by "|", each "source=destination" with the source relative to the
// installed folder. A destination may start with "UserAccount/", in either case used here, for the
// home folder, and may have a "[path]" before it, which lets the copy happen only if that path
// exists. A bad entry gives its own message and does not stop the ones beside it.
TEST(PostInstallCopy, EachEntryIsCopiedOrSaidOnItsOwn) {
  ScopedHome home;
  TempFolder dir;
  const std::string installed = dir / "Tool";
  PutPatchFile(installed + "/Help/Guide.pdf", "guide");
  PutPatchFile(dir / "Existing.txt", "old");
  fs::create_directories(dir / "Condition");
  // Messages name a file by the last part of its path: "Help/Missing/Guide.pdf" is told as
  // "Guide.pdf".
  const std::string missingFile = "Install Error" + kPatchTestBreaks + "Missing File: Guide.pdf";
  const std::string contact = "Install Error" + kPatchTestBreaks + "Contact Publisher";
  const std::string copyFailed = "Install Error" + kPatchTestBreaks + "Copy Failed: Guide.pdf";
  // Nothing from outside the installed folder is brought out: not through
  // "..", not through a link.
  PutPatchFile(dir / "Secret.txt", "secret");
  fs::create_symlink(dir / "Secret.txt", installed + "/Help/Linked.pdf");
  fs::create_directory_symlink(dir.Root(), installed + "/Up");
  const std::string secretFailed = "Install Error" + kPatchTestBreaks + "Copy Failed: Secret.txt";

  struct Case {
    std::string list;
    std::vector<std::string> messages;
    std::string copied;  // where "guide" must be afterwards; "" for nowhere
  };
  // A second "=" or a "]" after the destination ends it, and the rest is ignored. An unmet
  // condition skips the entry silently, while a met one with no destination fails the copy, as
  // does a relative destination. A trailing "|" leaves an empty last entry, which gives "Contact
  // Publisher" after the first copy succeeds, yet a wholly empty list gives nothing. The
  // three-part bad list lacks in turn the "=", the source and the destination, hence three
  // messages.
  const std::vector<Case> cases = {
      {"Help/Guide.pdf=UserAccount/Documents/Guide.pdf", {}, home / "Documents/Guide.pdf"},
      {"Help/Guide.pdf=useraccount/Manual.pdf", {}, home / "Manual.pdf"},
      {"Help/Guide.pdf=" + (dir / "Existing.txt"), {}, dir / "Existing.txt"},
      {"Help/Guide.pdf=" + (dir / "Third.pdf") + "=ignored", {}, dir / "Third.pdf"},
      {"Help/Guide.pdf=[" + (dir / "Condition") + "]UserAccount/Cond.pdf]tail", {}, home / "Cond.pdf"},
      {"Help/Guide.pdf=[/no/such]/x", {}, ""},
      {"Help/Guide.pdf=[" + (dir / "Condition") + "]", {copyFailed}, ""},
      {"Help/Guide.pdf=Relative/Guide.pdf", {copyFailed}, ""},
      {"Help/Missing/Guide.pdf=" + (dir / "Never.pdf"), {missingFile}, ""},
      {"Help/Guide.pdf=" + (dir / "A.pdf") + "|", {contact}, dir / "A.pdf"},
      {"no equal sign|=/x|Help/Guide.pdf=", {contact, contact, contact}, ""},
      {"", {}, ""},
      {"../Secret.txt=" + (dir / "Leak1.txt"), {secretFailed}, ""},
      {"Up/Secret.txt=" + (dir / "Leak2.txt"), {secretFailed}, ""},
      {"Help/Linked.pdf=" + (dir / "Leak3.txt"),
       {"Install Error" + kPatchTestBreaks + "Copy Failed: Linked.pdf"}, ""},
  };
  // The fake and the window are new for each case, so messages do not add up. The folder is
  // shared, so each successful case needs a destination of its own, or an earlier copy could pass
  // for its result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    StrictFakeUI fake;
    SetwellStubWindow window;
    window.fTargetFolder = installed;
    window.fPostCopy = c.list;
    window.PostInstallCopy();
    EXPECT_EQ(PatchTestMessages(*fake), c.messages);
    if (!c.copied.empty()) {
      EXPECT_EQ(Slurp(c.copied), "guide");
    }
  }
  EXPECT_FALSE(fs::exists(dir / "Never.pdf"));
  for (const char* leak : {"Leak1.txt", "Leak2.txt", "Leak3.txt"}) EXPECT_FALSE(fs::exists(dir / leak)) << leak;
  EXPECT_FALSE(fs::exists(installed + "/Relative"));
  EXPECT_FALSE(fs::exists(dir / "x"));
}

// A copy that fails half-way (a full disk) keeps the file it was to replace.
TEST(PostInstallCopy, AFailedCopyKeepsTheFileAtItsDestination) {
  StrictFakeUI fake;
  TempFolder dir;
  PutPatchFile(dir / "Tool/Help/Guide.pdf", "the new guide, longer than the fault allows");
  PutPatchFile(dir / "Guide.pdf", "the user's own guide");
  SetwellStubWindow window;
  window.fTargetFolder = dir / "Tool";
  window.fPostCopy = "Help/Guide.pdf=" + (dir / "Guide.pdf");
  // Writing breaks off after 8 bytes, well short of the source's length. The fault is set after
  // the test's own files are written and cleared right after the copy.
  SetAtomicWriteFaults({.failAfterBytes = 8});
  window.PostInstallCopy();
  SetAtomicWriteFaults({});
  EXPECT_EQ(PatchTestMessages(*fake),
            std::vector<std::string>{"Install Error" + kPatchTestBreaks + "Copy Failed: Guide.pdf"});
  EXPECT_EQ(Slurp(dir / "Guide.pdf"), "the user's own guide");
  // No partly written file may stay beside the destination either.
  EXPECT_EQ(Listing(dir.Root()), (std::vector<std::string>{"Guide.pdf", "Tool"}));
}

// "ToolPatch" is never created here, so the copy can succeed only by taking its source from
// "Tool".
TEST(PostInstallCopy, InPatchModeSourcesComeFromTheInstalledFolder) {
  StrictFakeUI fake;
  TempFolder dir;
  PutPatchFile(dir / "Tool/Help/Guide.pdf", "guide");
  SetwellStubWindow window;
  window.fInstallationPatch = true;
  window.fTargetFolder = dir / "ToolPatch";
  window.fPostCopy = "Help/Guide.pdf=" + (dir / "Copy.pdf");

  window.PostInstallCopy();

  EXPECT_TRUE(fake->fShown.empty());
  EXPECT_EQ(Slurp(dir / "Copy.pdf"), "guide");
}

// A large file is streamed into its copy: the peak memory grows by far less
// than its size (under the address sanitizer, which keeps freed memory a
// while, only the copy itself is checked).
TEST(PostInstallCopy, ALargeFileIsCopiedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::uintmax_t kSize = 64 << 20;
  constexpr bool kMeasured = false;
#else
  constexpr std::uintmax_t kSize = 1ULL << 30;
  constexpr bool kMeasured = true;
#endif
  StrictFakeUI fake;
  TempFolder dir;
  PutPatchFile(dir / "Tool/big.bin", "");
  fs::resize_file(dir / "Tool/big.bin", kSize);  // sparse: only its end holds data
  {
    // Opening for both reading and writing keeps the file's contents and size; writing alone would
    // empty it. The block closes the stream, so the bytes are in the file before the copy starts.
    std::fstream end(dir / "Tool/big.bin", std::ios::in | std::ios::out | std::ios::binary);
    end.seekp(static_cast<std::streamoff>(kSize - 4));
    end.write("last", 4);
  }
  SetwellStubWindow window;
  window.fTargetFolder = dir / "Tool";
  window.fPostCopy = "big.bin=" + (dir / "copy.bin");
  const PeakMemory memory;

  window.PostInstallCopy();

  if (kMeasured) {
    // The limit is 16 MiB, a 64th of the 1 GiB file, so holding the whole file in memory would go
    // far past it.
    EXPECT_LT(memory.Growth(), 16 << 20) << "peak growth in bytes";
    memory.Record("peak_growth_kb_post_copy_1_gib");
  }
  EXPECT_TRUE(fake->fShown.empty());
  EXPECT_EQ(fs::file_size(dir / "copy.bin"), kSize);
  std::ifstream copy(dir / "copy.bin", std::ios::binary);
  // The size alone would also fit a copy of nothing but zeros; the last four bytes show that the
  // data was carried to the end.
  copy.seekg(static_cast<std::streamoff>(kSize - 4));
  std::string last(4, '\0');
  copy.read(last.data(), 4);
  EXPECT_EQ(last, "last");
}
