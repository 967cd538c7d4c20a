// Replacing an installed folder: the earlier install stays until the new one
// is whole. Whatever stops the install (a damaged payload, a full disk, a
// refused disc, a failed copy, a kill) leaves the earlier folder as it was,
// nothing beside it, and one message that says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/common/SmallDisk.h"
#include "tests/common/TestChild.h"
#include "tests/installer/ContainmentCheck.h"
#include "tests/installer/InstallationFixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kBreaks = "\n\n";

// An earlier install holding the user's own files, as a replace finds it.
void PutEarlierInstall(const std::string& target, const std::string& extra = {}) {
  fs::create_directories(target + "/cases");
  PutFile(target + "/cases/my-case.tolv", std::string("<case>\0\r\n</case>", 16));
  PutFile(target + "/readme.txt", "the old readme");
  if (!extra.empty()) PutFile(target + "/old.bin", extra);
  fs::create_symlink("readme.txt", target + "/notes");
  fs::permissions(target + "/cases", fs::perms(0750));
}

// The folder's identity: the very folder moved back, not a copy of it.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Flips a byte in the middle of the stored payload, inside a file's data.
void DamagePayload(const std::string& payload) {
  std::string bytes = Slurp(payload);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  PutFile(payload, bytes);
}

// The text with "{applications}", "{bundle}" and "{disk}" replaced by the
// install's folders.
std::string WithFolders(std::string text, const Installation& install, const std::string& disk = {}) {
  const std::pair<std::string, std::string> folders[] = {
      {"{applications}", install.applications}, {"{bundle}", install.bundle.fDir.Root().string()}, {"{disk}", disk}};
  for (const auto& [name, folder] : folders) {
    if (const auto at = text.find(name); at != std::string::npos) text.replace(at, name.size(), folder);
  }
  return text;
}

// Each way a replace can fail after the user agreed: the earlier folder
// comes back byte for byte (the same folder), nothing is left beside it,
// nothing after the install runs, and the messages say why.
TEST(ReplaceInstall, AFailedReplaceKeepsTheEarlierFolder) {
  struct Row {
    std::string what;
    std::function<void(Installation&)> arrange;
    std::vector<std::string> messages;  // each begins so
    std::vector<std::pair<int, std::string>> text = {{7, "Tolv"}};
  };
  const std::vector<Row> rows = {
      {"a damaged payload", [](Installation& in) { DamagePayload(in.bundle.fResources + "/Data2"); },
       {"Installation Failed" + kBreaks + "Archive entry \"Tolv/data.bin\" is damaged"}},
      {"the payload cannot be copied (a failed write)",
       [](Installation&) { SetAtomicWriteFaults({.failAfterBytes = 100}); },
       {"Installation Failed" + kBreaks + "Cannot write {applications}/Tolv.zip: No space left on device."}},
      {"a missing piece answered No",
       [](Installation& in) {
         in.SplitPayload([](const std::string&) {});
         fs::remove(in.bundle.fDir / "Data#End");
         in.fake->Answer("message|Confirmation", FakeUI::Press("No"));
       },
       {"Installation Failed" + kBreaks + "The piece \"{bundle}/Data#2\" was not found."}},
      {"a post-install copy fails", nullptr,
       {"Install Error" + kBreaks + "Missing File: missing.txt",
        "Installation Failed" + kBreaks + "Not every installed file could be copied where the setup puts it."},
       {{7, "Tolv"}, {29, "missing.txt=UserAccount/missing.txt"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Installation install({{2, "1"}, {7, "1"}}, row.text);
    PutEarlierInstall(install.target);
    const auto before = TreeSnapshot(install.applications);
    const ino_t earlier = InodeOf(install.target);
    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("OKBtn"));
    if (row.arrange) row.arrange(install);
    std::vector<std::string> started;
    SetDetachedStartLog(&started);
    install.window.OKBtnClicked();
    SetDetachedStartLog(nullptr);
    SetAtomicWriteFaults({});

    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), row.messages.size()) << testing::PrintToString(messages);
    for (std::size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(messages[i].rfind(WithFolders(row.messages[i], install), 0), 0u) << messages[i];
    }
    EXPECT_EQ(TreeSnapshot(install.applications), before) << "the earlier folder as it was, nothing beside it";
    EXPECT_EQ(InodeOf(install.target), earlier);
    EXPECT_EQ(ModeOf(install.target + "/cases"), 0750u);
    EXPECT_TRUE(started.empty()) << "no after-install program";
    EXPECT_FALSE(fs::exists(install.home / "missing.txt"));
  }
}

// A good payload replaces the earlier folder, and nothing of it is left.
TEST(ReplaceInstall, AGoodPayloadLeavesNoSetAsideFolder) {
  Installation install({{2, "1"}, {7, "1"}});
  PutEarlierInstall(install.target);
  install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("OKBtn"));
  install.window.OKBtnClicked();
  EXPECT_TRUE(install.Messages().empty());
  EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"});
  EXPECT_EQ(Listing(install.target), (std::vector<std::string>{"bin", "data.bin", "readme.txt"}));
  EXPECT_TRUE(install.MarkerAppears()) << install.NoMarker();
}

// A real full disk: the payload fits once, not beside the earlier install
// and its archive. Whether the archive or the expanded folder finds no room,
// the message says so (never "damaged") and the earlier folder stays.
TEST(ReplaceInstall, AFullDiskKeepsTheEarlierFolder) {
  const struct {
    const char* what;
    std::size_t payloadBytes;
    std::string says;
  } cases[] = {
      {"no room for the archive", 1'800'000, "Cannot write {disk}/Tolv.zip: No space left on device."},
      {"no room for the new folder", 1'200'000,
       "Archive entry \"Tolv/noise.bin\" cannot be written: No space left on device."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDisk disk(2 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
    std::vector<ZipEntry> payload = Payload("Tolv");
    payload.push_back({"Tolv/noise.bin", Noise(c.payloadBytes)});
    Installation install({{2, "0"}, {7, "1"}}, {{7, "Tolv"}}, payload);
    const std::string folder = disk.Path().string();
    PutEarlierInstall(folder + "/Tolv", Noise(400'000));
    const auto before = TreeSnapshot(folder);
    install.fake->fChosenPaths.push_back(folder + "/");
    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("OKBtn"));
    install.window.OKBtnClicked();

    EXPECT_EQ(install.Messages(),
              std::vector<std::string>{"Installation Failed" + kBreaks + WithFolders(c.says, install, folder)});
    EXPECT_EQ(TreeSnapshot(folder), before);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"Tolv"});
  }
}

// Hidden names that this installer did not make are never removed: a file
// where the earlier folder would go aside means it cannot be moved, and a
// link where the new folder would be expanded is refused, not followed.
TEST(ReplaceInstall, HiddenItemsItDidNotMakeAreLeftAlone) {
  const struct {
    const char* what;
    std::function<void(Installation&)> arrange;
    std::string says;
  } cases[] = {
      {"a file at the set-aside name",
       [](Installation& in) { PutFile(in.applications + "/.Tolv.setwell-earlier", "mine"); },
       "Install Aborted" + kBreaks +
           "Unable to delete existing installed folder.  Reboot the computer and try again or manually delete the "
           "previously installed application folder."},
      {"a link at the expansion's name",
       [](Installation& in) {
         fs::create_directories(in.home / "Mine");
         PutFile(in.home / "Mine/keep.txt", "keep");
         fs::create_directory_symlink(in.home / "Mine", in.applications + "/.Tolv.setwell-new");
       },
       "Installation Failed" + kBreaks + "The folder {applications}/.Tolv.setwell-new cannot be made: File exists."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Installation install({{2, "1"}, {7, "1"}});
    PutEarlierInstall(install.target);
    c.arrange(install);
    const auto before = TreeSnapshot(install.home / "");
    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("OKBtn"));
    install.window.OKBtnClicked();
    EXPECT_EQ(install.Messages(), std::vector<std::string>{WithFolders(c.says, install)});
    EXPECT_EQ(TreeSnapshot(install.home / ""), before);
  }
}

// How long the forked install may run: a minute less than one test may, so
// that a hang is named here, with what the install had done, before the
// watchdog ends the test program. An idle machine takes well under a second.
std::chrono::milliseconds InstallLimit() { return std::chrono::milliseconds(TestChild::ChildLimitMs()); }

// The bytes under the folder, as far as the install got.
std::uintmax_t BytesUnder(const std::string& folder) {
  std::uintmax_t bytes = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) bytes += it->file_size(ec);
  }
  return bytes;
}

// What the forked install showed, read from its end of the pipe.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// Runs the install in a child process that the file size limit kills while
// it writes the expanded folder (as a power cut could). "" when it was killed
// so; else how it ended instead, with what it showed and wrote.
std::string InstallKilledWhileExpanding(Installation& install) {
  int shown[2];
  if (::pipe2(shown, O_CLOEXEC) != 0) return "no pipe for the forked install's messages";
  const pid_t child = fork();
  if (child == 0) {
    ::close(shown[0]);
    const rlimit fileSize{3 << 20, 3 << 20};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    setrlimit(RLIMIT_CORE, &noCore);
    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("OKBtn"));
    install.window.OKBtnClicked();
    const std::string messages = testing::PrintToString(install.Messages());
    (void)!::write(shown[1], messages.data(), messages.size());
    _exit(0);
  }
  ::close(shown[1]);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < InstallLimit())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  const std::string wrote = std::to_string(BytesUnder(install.applications)) + " bytes under " + install.applications;
  if (ended == 0) {
    const std::string waiting = Slurp("/proc/" + std::to_string(child) + "/wchan");
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ::close(shown[0]);
    return std::string("the forked install still ran after ") + seconds +
           ", a minute short of the test's limit, where an idle machine takes under a second: a hang (waiting in \"" +
           waiting + "\"), having written " + wrote;
  }
  const std::string messages = ReadAll(shown[0]);
  ::close(shown[0]);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return "";
  const std::string how = WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                    strsignal(WTERMSIG(status)) + ")"
                                              : "with status " + std::to_string(WEXITSTATUS(status));
  return "the forked install, whose files may hold 3 MB, ended " + how + " after " + seconds +
         ", not killed by SIGXFSZ while it expanded the 8 MB file; it had written " + wrote +
         (messages.empty() ? "" : " and shown " + messages);
}

// An install killed in the middle of its expansion leaves nothing under the
// installed name; the next run installs cleanly, or, after an earlier
// install, has it back in its place (here kept by Cancel).
TEST(ReplaceInstall, AnInstallKilledWhileExpandingLeavesNoFolderUnderItsName) {
  std::vector<ZipEntry> payload = Payload("Tolv");
  payload.push_back(ZerosEntry("Tolv/zeros.bin", 8 << 20));
  {
    SCOPED_TRACE("a first install");
    Installation install({{2, "1"}, {7, "1"}}, {{7, "Tolv"}}, payload);
    const std::string notKilled = InstallKilledWhileExpanding(install);
    ASSERT_TRUE(notKilled.empty()) << notKilled;
    EXPECT_FALSE(fs::exists(fs::symlink_status(install.target)))
        << "the killed install left " << install.target << ": " << testing::PrintToString(Listing(install.target));
    EXPECT_TRUE(fs::exists(install.applications + "/.Tolv.setwell-new/Tolv"))
        << "killed while expanding, yet no half-made folder: " << testing::PrintToString(Listing(install.applications));

    install.window.OKBtnClicked();
    EXPECT_EQ(install.Messages(), std::vector<std::string>{}) << "the next run after the killed one";
    EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"});
    EXPECT_EQ(fs::file_size(install.target + "/zeros.bin"), 8u << 20);
  }
  {
    SCOPED_TRACE("over an earlier install");
    Installation install({{2, "1"}, {7, "1"}}, {{7, "Tolv"}}, payload);
    PutEarlierInstall(install.target);
    const auto earlier = TreeSnapshot(install.target);
    const std::string notKilled = InstallKilledWhileExpanding(install);
    ASSERT_TRUE(notKilled.empty()) << notKilled;
    EXPECT_FALSE(fs::exists(fs::symlink_status(install.target)))
        << "the killed install left " << install.target << ": " << testing::PrintToString(Listing(install.target));

    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("CancelBtn"));
    install.window.OKBtnClicked();
    EXPECT_EQ(install.Messages(), std::vector<std::string>{}) << "the next run, the replace cancelled";
    EXPECT_EQ(TreeSnapshot(install.target), earlier) << "the earlier install, back in its place";
    EXPECT_EQ(Listing(install.applications), (std::vector<std::string>{"Tolv", "Tolv.zip"}))
        << "only the killed run's archive, which the next install replaces";
  }
}

}  // namespace
