// A run's end that it did not plan (a crash, a display that dropped it, a
// signal) is said, and said truly: what it says of its install, and the
// status it ends with, follow how far the install had come. Its watcher
// says it on whichever display answers, and where none does on its
// standard error alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

#include "installer/SetwellStubWindow.h"
#include "platform/UnplannedEndMessage.h"
#include "tests/files/TempFolder.h"
#include "tests/installer/InstallationFixture.h"
#include "tests/installer/InstallerTestSupport.h"

namespace fs = std::filesystem;

namespace {

using Stage = SetwellStubWindow::InstallStage;

// A clock that notes, each time the install consults it, how far the
// install has come and what an unplanned end would say then.
class NotingClock : public FakeInstallerClock {
 public:
  explicit NotingClock(const SetwellStubWindow& window) : fWindow(window) {}
  std::int64_t Ticks() override {
    Note();
    return FakeInstallerClock::Ticks();
  }
  void RunPendingEvents() override {
    Note();
    FakeInstallerClock::RunPendingEvents();
  }
  std::vector<std::pair<Stage, UnplannedEnd::Saying>> fNoted;

 private:
  void Note() {
    if (fNoted.empty() || fNoted.back().first != fWindow.Stage())
      fNoted.push_back({fWindow.Stage(), fWindow.UnplannedEndSaying()});
  }
  const SetwellStubWindow& fWindow;
};

// The noting clock in force while it lives.
struct Noting {
  NotingClock* clock;
  std::unique_ptr<InstallerClock> previous;
  explicit Noting(const SetwellStubWindow& window) {
    auto noting = std::make_unique<NotingClock>(window);
    clock = noting.get();
    previous = SetInstallerClock(std::move(noting));
  }
  ~Noting() { SetInstallerClock(std::move(previous)); }
};

std::string Said(const UnplannedEnd::Saying& saying) { return saying.lead + saying.rest; }

}  // namespace

// Each part of a text, in order, as it stands in the saying.
void ExpectSaid(const UnplannedEnd::Saying& saying, int status, const std::vector<std::string>& parts,
                const std::string& what) {
  const std::string said = Said(saying);
  EXPECT_EQ(saying.status, status) << what << ": " << said;
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = said.find(part, at);
    ASSERT_NE(at, std::string::npos) << what << ": \"" << part << "\" in: " << said;
  }
  if (status == 0) {
    EXPECT_EQ(said.find("Nothing was installed"), std::string::npos) << what << ": " << said;
  }
}

// What an end at each stage of an install would say, noted during real
// installs, and the status it ends with: nothing begun, "Nothing was
// installed" (1); the earlier install set aside, where it is and that the
// next run puts it back (1); the new folder in place, that it is installed
// and which steps after it were not done (0); a patch's merge begun, that
// it cannot be undone (1); handed to the relocated copy, nothing (2).
TEST(UnplannedEnd, WhatAnUnplannedEndSaysFollowsEachStageOfTheInstall) {
  {
    Installation install({{2, "1"}}, {{7, "Tolv"}, {29, "bin/run.sh=UserAccount/bin/run.sh"}});
    ExpectSaid(install.window.UnplannedEndSaying(), 1,
               {"Installation Failed", "The installer ended before it could finish", ". Nothing was installed."},
               "nothing begun");
    fs::create_directories(install.target);
    PutFile(install.target + "/old.txt", "old");
    const std::string earlier = install.applications + "/.Tolv.setwell-earlier";
    const Noting noting(install.window);
    install.window.OKBtnClicked();
    std::map<Stage, UnplannedEnd::Saying> noted(noting.clock->fNoted.begin(), noting.clock->fNoted.end());
    ASSERT_EQ(noted.count(Stage::kEarlierSetAside), 1u);
    ExpectSaid(noted[Stage::kEarlierSetAside], 1,
               {"Installation Failed",
                ". Nothing was installed. The earlier install was set aside as \"" + earlier + "\"",
                "the next run of the installer into the same folder puts it back first",
                "rename it back to \"" + install.target + "\" yourself"},
               "the earlier install set aside");
    ASSERT_EQ(noted.count(Stage::kFolderPlaced), 1u);
    ExpectSaid(noted[Stage::kFolderPlaced], 0,
               {". \"Tolv\" was installed at \"" + install.target + "\", but these steps after it were not done: ",
                "the copies the setup makes of its files", "the removal of the earlier install, kept as \"" + earlier,
                "the removal of the installer's copy of its archive, \"" + install.applications + "/Tolv.zip\"",
                "the program run after the install, \"after.sh\"."},
               "the new folder in place");
    ASSERT_EQ(install.window.Stage(), Stage::kInstalled);
    ExpectSaid(install.window.UnplannedEndSaying(), 0, {". \"Tolv\" was installed at \"" + install.target + "\"."},
               "installed");
  }
  {
    Installation install({{2, "1"}}, {{7, "Tolv"}, {13, "1"}},
                         {FolderEntry("TolvPatch/"), {"TolvPatch/new.txt", "new\n"}});
    fs::create_directories(install.target);
    const Noting noting(install.window);
    install.window.OKBtnClicked();
    std::map<Stage, UnplannedEnd::Saying> noted(noting.clock->fNoted.begin(), noting.clock->fNoted.end());
    ASSERT_EQ(noted.count(Stage::kPatchMerging), 1u);
    ExpectSaid(noted[Stage::kPatchMerging], 1,
               {"Installation Failed", "It was merging the patch into \"" + install.target + "\"",
                "a merge cannot be undone", "Run the installer again to merge the patch whole."},
               "a patch's merge begun");
    ASSERT_EQ(install.window.Stage(), Stage::kInstalled);
    ExpectSaid(install.window.UnplannedEndSaying(), 0, {". The patch was merged into \"" + install.target + "\""},
               "a patch merged");
  }
  StrictFakeUI fake;
  {
    SetwellStubWindow copying;
    copying.ArchiveCopyAt("/home/a/Applications/Tolv.zip");
    ExpectSaid(copying.UnplannedEndSaying(), 1,
               {". Nothing was installed. The installer's copy of its archive may be left as "
                "\"/home/a/Applications/Tolv.zip\": the next run of the installer into the same folder removes it, "
                "or remove it yourself."},
               "the archive being copied");
  }
  SetwellStubWindow copy;
  copy.Reached(Stage::kHandedOver);
  EXPECT_EQ(copy.UnplannedEndSaying().lead, "") << "the copy installs on its own and says its own";
  EXPECT_EQ(copy.UnplannedEndSaying().status, 2);
}

// The watcher of a run (Setwell's executable started anew in its watcher's
// part) says how its run ended where no display answers, here an X11 one
// whose socket is gone and a Wayland one whose socket stands with nothing
// answering on it (a compositor's that ended): on its standard error
// alone. It hangs on neither, and ends with status 1 by itself, leaving no
// core; also where nothing reads its standard error any more (the pipe of
// a launcher that went with the run), which would otherwise end it before
// its box.
TEST(UnplannedEnd, AWatcherThatNoDisplayAnswersSaysItOnItsStandardError) {
  const TempFolder folder;
  const std::string silent = folder / "wayland-silent";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, silent.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 4), 0);
  for (const bool read : {true, false}) {
    // Where its standard error is not read, no display at all.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable = *entry;
      if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0)
        environment.push_back(variable);
    }
    environment.push_back("DISPLAY=:59123");
    if (read) environment.push_back("WAYLAND_DISPLAY=" + silent);
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    int connection[2], errors[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, connection), 0);
    ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, connection[1], UnplannedEndMessage::kConnection);
    std::string name = UnplannedEndMessage::kWatcherName, argument = UnplannedEndMessage::kWatcherArgument;
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t watcher = 0;
    ASSERT_EQ(::posix_spawn(&watcher, TOLV_SETWELL_PATH, &actions, nullptr, argv, variables.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(connection[1]);
    ::close(errors[1]);
    if (!read) ::close(errors[0]);
    // The run tells what an end would say, then crashes: its end of the
    // connection closes.
    const std::string saying = std::string(1, UnplannedEndMessage::kSaying) +
                               "Installation Failed\n\nThe installer ended before it could finish" + '\0' +
                               ". Nothing was installed.";
    const char crash[2] = {UnplannedEndMessage::kCrash, SIGSEGV};
    ASSERT_EQ(::send(connection[0], saying.data(), saying.size(), 0), static_cast<ssize_t>(saying.size()));
    ASSERT_EQ(::send(connection[0], crash, sizeof crash, 0), 2);
    ::close(connection[0]);
    int status = 0;
    // Only a hang reaches this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(watcher, &status, WNOHANG) == watcher; }, 60000))
        << "the watcher hangs";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << (read ? "" : ", unread");
    if (!read) continue;
    std::string said;
    char block[4096];
    for (ssize_t n; (n = ::read(errors[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(n));
    ::close(errors[0]);
    EXPECT_EQ(said,
              "Installation Failed\n\nThe installer ended before it could finish: it crashed (SIGSEGV). Nothing was "
              "installed.\n");
  }
  ::close(listening);
}
