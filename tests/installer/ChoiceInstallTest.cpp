/*
 * Installs choices and options into real temporary folders and checks the files, the messages and
 * what is left over. A test writes its lists into a SetwellStubWindow as "caption,archive or
 * address,sub-folder" entries joined by "|", then calls ExpandChoiceAndOptions with the captions
 * picked. Archives come from the bundle's Resources folder or from a small local web server, and
 * messages are recorded by a fake user interface instead of being shown. The target folder, the
 * lists and the server's replies must be in place before the call, which does its work before it
 * returns. Failures are therefore read from the recorded messages and from the folder listings.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLabel>
#include <QPixmap>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/ContainmentCheck.h"
#include "tests/installer/PeakMemory.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/TinyWebServer.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> PartsMessages(FakeUIServices& fake) {
  std::vector<std::string> texts;
  // Pages are recorded in the same list under another kind and are left out here. The order is
  // kept, since the tests compare the messages by position.
  for (const auto& shown : fake.fShown) {
    if (shown.what == "message") texts.push_back(shown.text);
  }
  return texts;
}

// An installed folder "Tool" with a sub-folder "Sub", and an installer
// bundle whose Resources folder holds the parts' archives.
struct PartsFixture {
  // Members are built from top to bottom and destroyed in reverse, so the fake is there before the
  // window and outlives it. The path in installed is made from dir, so dir must stay above it.
  StrictFakeUI fake;
  SetupBundleFolder bundle;
  TempFolder dir;
  std::string installed = dir / "Tool";
  SetwellStubWindow window;

  PartsFixture() {
    fs::create_directories(installed + "/Sub");
    // The archive holds an a.txt too but no kept.txt, so an install into "Sub" must replace the
    // first and leave the second.
    PutFile(installed + "/Sub/a.txt", "old");
    PutFile(installed + "/Sub/kept.txt", "kept");
    window.fTargetFolder = installed;
    WriteZip(bundle.fResources + "/part.zip", {ZipEntry("a.txt", "new"), FolderEntry("Dir/"), ZipEntry("Dir/b.txt", "b")});
  }
};

// Incompressible bytes, so that a zip's size follows its content's.
std::string NoiseBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // The fixed start value gives the same bytes in each run, and so the same zip sizes.
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes the top byte because the low bits of such a generator repeat quickly: with an odd
    // factor and an odd addend the lowest bit merely alternates.
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A valid zip of exactly the given size, holding "dl.txt".
QByteArray ZipOfExactSize(const std::string& path, std::int64_t size) {
  // The 200 is a first guess at what the zip format adds, and the loop corrects it by the
  // difference found. For a size of 10,000 it starts with 9,800 bytes; a file of 9,950 would then
  // add 50 and make it 9,850. The size must be well above 200, as a negative count would turn into
  // a huge one.
  std::int64_t content = size - 200;
  for (int tries = 0; tries < 20; ++tries) {
    WriteZip(path, {ZipEntry("dl.txt", NoiseBytes(static_cast<std::size_t>(content)))});
    const auto written = static_cast<std::int64_t>(fs::file_size(path));
    if (written == size) break;
    content += size - written;
  }
  // The loop may also end after 20 tries without the exact size, so a caller that depends on it
  // must check the result.
  const std::string bytes = Slurp(path);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

TEST(ExpandChoiceAndOptions, TheDestinationRuleOfTheChoice) {
  struct Case {
    std::string field3;
    std::string itemsIn;                 // relative to the installed folder
    std::vector<std::string> topLevel;   // the installed folder's listing afterwards
  };
  const std::vector<Case> cases = {
      {"tOOL", "", {"Dir", "Sub", "a.txt"}},
      {"Fresh", "Fresh", {"Fresh", "Sub"}},
      {"Sub", "Sub", {"Sub"}},
      {"", "", {"Dir", "Sub", "a.txt"}},
  };
  // A third field that is empty, or that equals the installed folder's name in any case, puts the
  // items straight into that folder. Any other name is a sub-folder of it, made where it is
  // missing and filled where it exists.
  for (const Case& c : cases) {
    SCOPED_TRACE("field 3: " + c.field3);
    PartsFixture f;
    // The caption is matched without regard to case, as "full" finds "Full", and the entry before
    // it is passed over. Of "x/y/part.zip" only the file name counts, for the archive lies
    // directly in the Resources folder.
    f.window.fInstallChoices = "Other,other.zip,|Full,x/y/part.zip," + c.field3;
    f.window.ExpandChoiceAndOptions("full", "");
    EXPECT_TRUE(PartsMessages(*f.fake).empty());
    const std::string items = c.itemsIn.empty() ? f.installed : f.installed + "/" + c.itemsIn;
    EXPECT_EQ(Slurp(items + "/a.txt"), "new");
    EXPECT_EQ(Slurp(items + "/Dir/b.txt"), "b");
    EXPECT_EQ(Listing(f.installed), c.topLevel);
    // The folder above must hold nothing but the installed one, so the work folder used for
    // unpacking has been removed.
    EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"Tool"});
    EXPECT_EQ(Slurp(f.installed + "/Sub/kept.txt"), "kept");
    EXPECT_EQ(f.window.MessageLabel()->text(), "Please Wait");
  }
}

TEST(ExpandChoiceAndOptions, AFailedChoiceIsSaidAndTheOptionsAreStillInstalled) {
  PartsFixture f;
  PutFile(f.bundle.fResources + "/broken.zip", "no zip at all");
  f.window.fInstallChoices = "Full,broken.zip,Tool";
  f.window.fInstallOptions = "Extra,part.zip,Extras|Skipped,part.zip,Skipped|Missing,none.zip,Tool";
  // "Skipped" is in the list but not asked for. The broken choice comes first, so "Extra" arriving
  // in its folder shows that a failure does not end the run.
  f.window.ExpandChoiceAndOptions("Full", "Extra,Missing");
  const auto messages = PartsMessages(*f.fake);
  ASSERT_EQ(messages.size(), 2u);
  // Only the start is compared, up to the archive's path, since the reason the zip reader gives
  // follows it.
  EXPECT_EQ(messages[0].rfind("Install failed for selected choice\n\nThe archive " + f.bundle.fResources + "/broken.zip", 0), 0u)
      << messages[0];
  EXPECT_EQ(messages[1], "Install failed for option Missing\n\nThe archive " + f.bundle.fResources +
                             "/none.zip cannot be read.");
  EXPECT_EQ(Slurp(f.installed + "/Extras/a.txt"), "new");
  EXPECT_FALSE(fs::exists(f.installed + "/Skipped"));
}

TEST(ExpandChoiceAndOptions, NotesAndAddressFollowOnlyAnInstalledFolder) {
  {
    // The block ends the first fixture, and with it its fake user interface, before the second one
    // is built. With no target folder neither the notes nor the address may appear.
    PartsFixture f;
    f.window.fTargetFolder = "";
    f.window.fPostInstallNotes = "Notes";
    f.window.fCompletionURL = "https://example.invalid/done";
    f.window.ExpandChoiceAndOptions("", "");
    EXPECT_TRUE(f.fake->fShown.empty());
    EXPECT_TRUE(f.fake->fOpened.empty());
  }
  PartsFixture f;
  f.window.MessageLabel()->setText("Welcome");
  f.window.fPostInstallNotes = "What is new";
  f.window.fCompletionURL = "https://example.invalid/done";
  // Runs while the page is open, which is the only time its picture can be taken.
  f.fake->Answer("setwell-text-page|Release Notes", [](QWidget& page) {
    fs::create_directories(fs::path(TOLV_TEST_OUTPUT_DIR) / "installer");
    page.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/installer/release-notes-page.png");
  });
  f.window.ExpandChoiceAndOptions("", "");
  ASSERT_EQ(f.fake->fShown.size(), 1u);
  EXPECT_EQ(f.fake->fShown[0].text, "Release Notes");
  EXPECT_EQ(f.fake->fShown[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(f.fake->fOpened, std::vector<std::string>{"https://example.invalid/done"});
  // With neither a choice nor an option to install, the label keeps its text instead of changing
  // to "Please Wait".
  EXPECT_EQ(f.window.MessageLabel()->text(), "Welcome");
}

TEST(ExpandChoiceAndOptions, DownloadsNeedASuccessfulReplyOfTenThousandBytes) {
  PartsFixture f;
  TinyWebServer server;
  const QByteArray zip = ZipOfExactSize(f.dir / "made.zip", 10'000);
  ASSERT_EQ(zip.size(), 10'000);
  // The file was needed only for its bytes. It must go, because the listing at the end expects
  // nothing beside "Tool".
  fs::remove(f.dir / "made.zip");
  // One byte below the limit, while the whole zip of 10,000 bytes lies exactly on it, so the pair
  // fixes the limit from both sides.
  server.fReplies["/short.zip"] = {200, zip.left(9'999)};
  server.fReplies["/good.zip?v=2"] = {200, zip};
  // The body is longer than the limit, so only the status 404 can be the reason for the refusal.
  server.fReplies["/missing.zip"] = {404, QByteArray(12'000, 'x')};
  f.window.fInstallOptions = "Short," + server.Url("/short.zip") + ",Tool|Good," +
                             server.Url("/good.zip?v=2", "HTTP") + ",Tool|Gone," + server.Url("/missing.zip") +
                             ",Tool|Silent," + server.Url("/silent.zip") + ",Tool";

  // The downloads that are answered have the installer's own time, which
  // only a hang outlasts; the silent one is given up after a short one.
  f.window.ExpandChoiceAndOptions("", "Short,Good,Gone");
  // Shortened only now, so that the three answered downloads above cannot fail on a slow machine.
  f.window.fDownloadTimeoutMs = 500;
  f.window.ExpandChoiceAndOptions("", "Silent");

  const std::string failed = "Setup file download failed.\n\n";
  // Each failed download gives two messages, first the cause and then the option it belongs to.
  // "Good" gives none, which is why three failures make six entries.
  EXPECT_EQ(PartsMessages(*f.fake),
            (std::vector<std::string>{failed + "The reply holds only 9999 bytes.", "Install failed for option Short",
                                      failed + "The server answered 404.", "Install failed for option Gone",
                                      failed + "The download did not end in time.", "Install failed for option Silent"}));
  EXPECT_TRUE(fs::exists(f.installed + "/dl.txt"));
  EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"Tool"}) << "no download is left";
  // Each address is asked for once, in the order of the list, and with its query unchanged.
  EXPECT_EQ(server.fRequested,
            (std::vector<std::string>{"/short.zip", "/good.zip?v=2", "/missing.zip", "/silent.zip"}));
  EXPECT_EQ(f.window.MessageLabel()->text(), "Please Wait");
}

TEST(ExpandChoiceAndOptions, ADownloadFileNameThatNamesNoFileFails) {
  PartsFixture f;
  TinyWebServer server;
  // The reply is a good one by status and length, so the failure can only come from the address,
  // whose path "/" has no file name to save under.
  server.fReplies["/"] = {200, QByteArray(12'000, 'x')};
  f.window.fInstallOptions = "Bare," + server.Url("/") + ",Tool";
  f.window.ExpandChoiceAndOptions("", "Bare");
  EXPECT_EQ(PartsMessages(*f.fake),
            (std::vector<std::string>{"Install of download failed.  Check account permissions.",
                                      "Install failed for option Bare"}));
  EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"Tool"});
}

TEST(ExpandChoiceAndOptions, AnItemThatCannotBeMovedIsSaidAndGoesWithTheWorkFolder) {
  PartsFixture f;
  // The archive brings a folder "Dir" as well, and this one, with a file in it, stands in its way.
  fs::create_directories(f.installed + "/Sub/Dir");
  PutFile(f.installed + "/Sub/Dir/mine.txt", "mine");
  f.window.fInstallChoices = "Full,part.zip,Sub";
  f.window.ExpandChoiceAndOptions("Full", "");
  // The single message names the item. The choice as a whole is not reported as failed, and a.txt
  // beside it is still replaced.
  EXPECT_EQ(PartsMessages(*f.fake), std::vector<std::string>{"Failed to create " + f.installed + "/Sub/Dir"});
  EXPECT_EQ(Slurp(f.installed + "/Sub/a.txt"), "new");
  // The person's own file stays alone in the folder: b.txt from the archive was not mixed in.
  EXPECT_EQ(Listing(f.installed + "/Sub/Dir"), std::vector<std::string>{"mine.txt"});
  EXPECT_EQ(Listing(f.installed), std::vector<std::string>{"Sub"});
}

// Parts that would reach outside the installed folder: through a sub-folder
// that is a link or lies above, through links of their own that lead out
// (each goes, also from a work folder kept after the failure), and through a
// link that leads out only once its item is moved into the installed folder.
TEST(ExpandChoiceAndOptions, HostilePartsStayInsideTheInstalledFolder) {
  struct Case {
    std::string what;
    std::vector<ZipEntry> archive;
    std::string field3;
    std::string named;  // the message holds this
  };
  // In the third case a/b points to "..", which from inside "a" is the unpacking folder itself, so
  // "a/b/.." is the folder above it, and c and e lead out although their text looks harmless. In
  // the last case x points to "Self/..". The work folder has no "Self", but the installed one has
  // it as a link to itself, so there x would lead to the folder above.
  const std::vector<Case> cases = {
      {"sub-folder above", {ZipEntry("a.txt", "a")}, "../Elsewhere", "../Elsewhere"},
      {"sub-folder is a link", {ZipEntry("a.txt", "a")}, "Linked/Deeper", "Linked/Deeper"},
      {"links through links",
       {FolderEntry("a/"), LinkEntry("a/b", ".."), LinkEntry("c", "a/b/.."), LinkEntry("e", "a/b/..")},
       "Tool", "\"c\""},
      {"leads out once moved", {LinkEntry("x", "Self/..")}, "Tool", "\"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartsFixture f;
    fs::create_directory_symlink("Sub", f.installed + "/Linked");
    fs::create_directory_symlink(".", f.installed + "/Self");
    WriteZip(f.bundle.fResources + "/hostile.zip", c.archive);
    f.window.fInstallChoices = "Full,hostile.zip," + c.field3;
    const auto outside = TreeSnapshot(f.dir.Root());

    f.window.ExpandChoiceAndOptions("Full", "");

    const auto messages = PartsMessages(*f.fake);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Install failed for selected choice\n\n", 0), 0u) << messages[0];
    // The message must name the sub-folder or link that was refused, so that the failure is not
    // taken for another one.
    EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
    EXPECT_EQ(PathsResolvingOutside(f.installed), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(f.dir / "Elsewhere"));
    // "Linked" leads to "Sub", so an install through the link would have left a "Deeper" in this
    // listing.
    EXPECT_EQ(Listing(f.installed + "/Sub"), (std::vector<std::string>{"a.txt", "kept.txt"}));
    // The work folder stays behind only after some failures, so it is checked where it exists;
    // links that lead out must be gone from it too.
    if (fs::exists(f.dir / "Tool_Choice")) {
      EXPECT_EQ(PathsResolvingOutside(f.dir / "Tool_Choice"), std::vector<std::string>{}) << "the kept work folder";
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)  // g++
#define CHOICE_INSTALL_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang
#define CHOICE_INSTALL_UNDER_ASAN
#endif
#endif

// A reply is written as it arrives: a large one costs far less memory than
// its size (under the address sanitizer, which keeps freed memory a while,
// only the stream itself is checked).
TEST(ExpandChoiceAndOptions, ADownloadIsStreamedToDiskInBoundedMemory) {
#if defined(CHOICE_INSTALL_UNDER_ASAN)
  // 16 << 20 is 16 MiB, enough to exercise the stream where memory is not measured.
  constexpr qint64 kReply = 16 << 20;
  constexpr bool kMeasured = false;
#else
  // 128 << 20 is 128 MiB, so the limit of an eighth below is 16 MiB: far above the buffers of a
  // stream, far below a reply held whole.
  constexpr qint64 kReply = 128 << 20;
  constexpr bool kMeasured = true;
#endif
  PartsFixture f;
  TinyWebServer server;
  server.fReplies["/large.zip"] = {200, {}, -1, kReply};
  f.window.fInstallOptions = "Large," + server.Url("/large.zip") + ",Tool";
  // Created after the fixture and the server, so that their memory is not counted as the
  // download's.
  const PeakMemory memory;

  f.window.ExpandChoiceAndOptions("", "Large");

  if (kMeasured) {
    EXPECT_LT(memory.Growth(), kReply / 8) << "peak growth in bytes";
    memory.Record("peak_growth_kb_download_" + std::to_string(kReply >> 20) + "_mib");
  }
  const auto messages = PartsMessages(*f.fake);
  // The complaint is about the archive and not about the download, so the reply passed the checks
  // of status and length and was written to its file.
  ASSERT_EQ(messages.size(), 1u) << "written whole, then refused as no zip";
  EXPECT_EQ(messages[0].rfind("Install failed for option Large\n\nThe archive", 0), 0u) << messages[0];
  EXPECT_FALSE(fs::exists(f.dir / "large.zip")) << "the download is removed";
}
