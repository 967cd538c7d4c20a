// What the X displays of a test run's servers leave is removed after the run
// only where it is the run's own, as the run left it
// (tests/common/DisplayLocks): a lock or socket that a new server put in its
// place between the check and the removal stays, and a run cut while its
// desktop's Xvfb or weston was still starting leaves none of its displays'
// files behind, once its reaper or the next run has cleaned.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/common/DisplayLocks.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/StopProcess.h"
#include "tests/common/WaylandDesktop.h"

namespace {

// Set in the child test program whose run is cut: its part starts a desktop.
constexpr const char* kPart = "TOLV_DISPLAY_LOCKS_PART";
constexpr const char* kStarted = "the desktop started";
// How long a server, a run's end or a cleaning may take at most on a loaded
// machine; each is waited for, and this ends a wait only where it never comes.
constexpr int kAtMostMs = 60'000;

// A file as it stood: its path, and what tells it from a later file there
// (its device and inode, where the file system tells it when it was made,
// as a file made later may be given the inode of one removed, and for a
// lock the process it names).
struct StoodFile {
  std::string path;
  unsigned major = 0;
  unsigned minor = 0;
  unsigned long long inode = 0;
  statx_timestamp made{};
  long names = 0;
};

long NamedBy(const std::string& lock) {
  long pid = 0;
  std::ifstream(lock) >> pid;
  return pid;
}

std::optional<StoodFile> Stood(const std::string& path) {
  struct statx file {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &file) != 0) return std::nullopt;
  return StoodFile{path, file.stx_dev_major, file.stx_dev_minor, file.stx_ino,
                   (file.stx_mask & STATX_BTIME) != 0 ? file.stx_btime : statx_timestamp{}};
}

bool StillStands(const StoodFile& file) {
  const std::optional<StoodFile> now = Stood(file.path);
  return now && now->major == file.major && now->minor == file.minor && now->inode == file.inode &&
         now->made.tv_sec == file.made.tv_sec && now->made.tv_nsec == file.made.tv_nsec &&
         (file.names == 0 || NamedBy(file.path) == file.names);
}

// A display's lock naming the process, as X servers write it.
bool MakeLock(const std::string& path, long pid) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
  if (file < 0) return false;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%10ld\n", pid);
  const bool written = ::write(file, text, static_cast<std::size_t>(length)) == length;
  ::close(file);
  return written;
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A socket bound at the path: listening (its descriptor), or closed at once,
// as a killed server leaves its file (-1).
int BindSocket(const std::string& path, bool listening) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (bound && listening && ::listen(socket, 4) == 0) return socket;
  ::close(socket);
  return -1;
}

bool Accepts(const std::string& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  const bool accepted = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return accepted;
}

// The display of a server of the run that was killed: its lock, naming the
// server, whose process has ended, and its socket, on which nothing listens,
// at a number no display uses.
struct KilledServersDisplay {
  long server = 0;
  std::string number;
  std::string lock;
  std::string socket;
};

KilledServersDisplay PlantKilledServersDisplay() {
  QProcess ended;
  ended.start("/bin/true");
  const long server = ended.processId();
  ended.waitForFinished();
  DisplayLocks::MakeSocketFolder();
  for (int number = 7300; number < 7400; ++number) {
    const KilledServersDisplay display{server, std::to_string(number), "/tmp/.X" + std::to_string(number) + "-lock",
                                       "/tmp/.X11-unix/X" + std::to_string(number)};
    if (std::filesystem::exists(display.socket) || !MakeLock(display.lock, server)) continue;
    BindSocket(display.socket, false);
    return display;
  }
  return {};
}

// The placeholders of a removal (a private name beside the file) left there.
std::vector<std::string> PlaceholdersLeft(const KilledServersDisplay& display) {
  std::vector<std::string> left;
  for (const std::string& path : {display.lock, display.socket}) {
    const std::filesystem::path file(path);
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), failed)) {
      if (entry.path().filename().string().rfind(file.filename().string() + ".tolv-", 0) == 0) left.push_back(entry.path());
    }
  }
  return left;
}

}  // namespace

// Between the check of a killed server's lock or socket and its removal, a
// new server takes the display, as an X server does with a lock whose
// process has ended: it removes the lock and socket and makes its own. What
// it made stays, and keeps serving: the file is judged under a private name
// it was exchanged to in one step, and a file that is not the one checked is
// put back in one step.
TEST(DisplayLocks, ALockOrSocketReplacedBetweenTheCheckAndTheRemovalStays) {
  struct Case {
    const char* what;
    const char* replacedAt;  // "" none; "socket", "lock": as that is removed
    bool byXvfb;             // a real X server takes the display, else a stand-in
  };
  const Case cases[] = {
      {"nothing replaced", "", false},
      {"a server takes the display as its socket is removed", "socket", false},
      {"a server takes the display as its lock is removed", "lock", false},
      {"Xvfb takes the display as its socket is removed", "socket", true},
  };
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KilledServersDisplay display = PlantKilledServersDisplay();
    ASSERT_FALSE(display.lock.empty()) << "no free display among :7300 to :7399";
    QProcess xvfb;
    int listening = -1;
    std::vector<StoodFile> replacements;
    const std::string replaced = std::string(c.replacedAt) == "socket" ? display.socket : display.lock;
    DisplayLocks::SetBetweenCheckAndRemoval([&](const std::string& path) {
      if (std::string(c.replacedAt).empty() || path != replaced || !replacements.empty()) return;
      ::unlink(display.lock.c_str());
      if (path == display.socket) ::unlink(display.socket.c_str());
      if (c.byXvfb) {
        EndsWithTests(xvfb);
        xvfb.start("Xvfb", {":" + QString::fromStdString(display.number), "-nolisten", "tcp"});
        EXPECT_TRUE(xvfb.waitForStarted(kAtMostMs)) << "Xvfb did not start";
        EXPECT_TRUE(QTest::qWaitFor([&] { return Accepts(display.socket); }, kAtMostMs)) << "Xvfb did not take it";
      } else {
        EXPECT_TRUE(MakeLock(display.lock, ::getpid()));
        if (path == display.socket) listening = BindSocket(display.socket, true);
      }
      for (const std::string& made : {display.lock, display.socket}) {
        if (const std::optional<StoodFile> file = Stood(made)) replacements.push_back(*file);
      }
    });
    DisplayLocks::RemoveWhatEndedServersLeft({display.server});
    DisplayLocks::SetBetweenCheckAndRemoval(nullptr);

    if (std::string(c.replacedAt).empty()) {
      EXPECT_FALSE(std::filesystem::exists(display.lock)) << "the killed server's lock is left";
      EXPECT_FALSE(std::filesystem::exists(display.socket)) << "the killed server's socket is left";
    }
    for (const StoodFile& file : replacements) EXPECT_TRUE(StillStands(file)) << file.path << " was removed";
    if (listening >= 0 || c.byXvfb) {
      EXPECT_TRUE(Accepts(display.socket)) << "the new server no longer answers";
    }
    if (c.byXvfb) {
      EXPECT_TRUE(RunsNow(xvfb)) << "the new server was ended";
    }
    EXPECT_TRUE(PlaceholdersLeft(display).empty()) << PlaceholdersLeft(display).front();

    StopProcess(xvfb);
    if (listening >= 0) ::close(listening);
    if (!c.byXvfb) {
      ::unlink(display.lock.c_str());
      ::unlink(display.socket.c_str());
    }
  }
}

namespace {

// What a process holds of X displays: the files, the locks that name it and
// the sockets it listens on that have a file (Xvfb's, on its abstract socket
// alone, have none), and whether it listens on a display's socket at all.
struct HeldDisplays {
  bool listens = false;
  std::vector<StoodFile> files;
};

// The inodes ("socket:[N]") of the sockets its descriptors hold.
std::set<std::string> SocketsOf(pid_t pid) {
  std::set<std::string> sockets;
  std::error_code failed;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", failed)) {
    const std::string target = std::filesystem::read_symlink(fd.path(), failed).string();
    if (target.rfind("socket:[", 0) == 0) sockets.insert(target.substr(8, target.size() - 9));
  }
  return sockets;
}

HeldDisplays DisplaysHeldBy(pid_t pid) {
  HeldDisplays held;
  static const std::regex lockName(R"(\.X[0-9]+-lock)");
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", failed)) {
    if (!std::regex_match(entry.path().filename().string(), lockName)) continue;
    if (NamedBy(entry.path()) != pid) continue;
    std::optional<StoodFile> lock = Stood(entry.path());
    if (!lock) continue;
    lock->names = pid;
    held.files.push_back(*lock);
  }
  const std::set<std::string> sockets = SocketsOf(pid);
  std::ifstream table("/proc/net/unix");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string skipped, inode, path;
    for (int field = 0; field < 6; ++field) fields >> skipped;
    fields >> inode >> path;
    const bool abstract = path.rfind('@', 0) == 0;
    const std::string file = abstract ? path.substr(1) : path;
    if (sockets.count(inode) == 0 || file.rfind("/tmp/.X11-unix/X", 0) != 0) continue;
    held.listens = true;
    if (!abstract) {
      if (const std::optional<StoodFile> socket = Stood(file)) held.files.push_back(*socket);
    }
  }
  held.listens = held.listens || !held.files.empty();
  return held;
}

// The server of that name below root (Xvfb, weston), not a copy of it that it
// forked to start a program; 0 where none runs.
pid_t ServerNamed(pid_t root, const std::string& name) {
  std::vector<pid_t> named;
  for (const ProcessTree::Process& process : ProcessTree::Below(root)) {
    char itsName[32];
    ProcessTree::NameOf(process.pid, itsName);
    if (itsName == name) named.push_back(process.pid);
  }
  for (const pid_t pid : named) {
    if (std::none_of(named.begin(), named.end(), [pid](pid_t other) { return ProcessTree::IsBelow(pid, other); })) {
      return pid;
    }
  }
  return 0;
}

}  // namespace

// Started in the child whose run is cut: a weston desktop (Xvfb first, then
// weston with XWayland), which it waits on; elsewhere it returns at once.
TEST(DisplayLocksPart, StartsADesktop) {
  if (!qEnvironmentVariableIsSet(kPart)) return;
  const WaylandDesktop desktop(Compositor::Weston);
  std::printf("%s\n", kStarted);
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// A run is cut (SIGKILL to CTest, or to the test program) while its desktop
// starts: its Xvfb or its weston is held (SIGSTOP) as soon as it is seen to
// have taken its display, as a loaded machine would hold it, so that the
// desktop never comes to have started, and the server cannot remove what it
// made when it is asked to end. Under CTest the
// run's reaper ends it (killing it at last) and cleans; with the test program
// killed, the server ends without its cleaning once the rest of the run has
// ended, and the next test program that starts cleans. Then nothing of the
// files the run's servers held of their displays is left.
TEST(DisplayLocks, ARunCutWhileItsDesktopStartsLeavesNoneOfItsDisplaysOnceCleaned) {
  for (const char* program : {"Xvfb", "weston", "Xwayland"}) {
    if (QStandardPaths::findExecutable(program).isEmpty()) GTEST_SKIP() << program << " is not installed";
  }
  const QString ctest = QStandardPaths::findExecutable("ctest");
  if (ctest.isEmpty()) GTEST_SKIP() << "ctest is not installed";
  struct Case {
    bool underCTest;  // SIGKILL to CTest, else to the test program
    std::string held;
  };
  const Case cases[] = {{true, "Xvfb"}, {true, "weston"}, {false, "Xvfb"}, {false, "weston"}};
  const QString self = QCoreApplication::applicationFilePath();
  const QString filter = "--gtest_filter=DisplayLocksPart.*";
  for (const Case& c : cases) {
    SCOPED_TRACE((c.underCTest ? "SIGKILL to ctest, " : "SIGKILL to the test program, ") + c.held + " held");
    const QTemporaryDir folder;
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.setChildProcessModifier(EndWithTests);
    if (c.underCTest) {
      std::ofstream(folder.filePath("CTestTestfile.cmake").toStdString())
          << "add_test(part \"" << self.toStdString() << "\" \"" << filter.toStdString() << "\")\n"
          << "set_tests_properties(part PROPERTIES ENVIRONMENT \"" << kPart << "=1\")\n";
      launcher.setWorkingDirectory(folder.path());
      launcher.start(ctest, {"--output-on-failure"});
    } else {
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(kPart, "1");
      launcher.setProcessEnvironment(environment);
      launcher.start(self, {filter});
    }
    const auto root = static_cast<pid_t>(launcher.processId());
    pid_t server = 0;
    const bool held = QTest::qWaitFor(
        [&] {
          server = ServerNamed(root, c.held);
          if (server != 0 && DisplaysHeldBy(server).listens) return ::kill(server, SIGSTOP) == 0;
          return launcher.state() == QProcess::NotRunning;
        },
        kAtMostMs);
    ASSERT_TRUE(held && server != 0) << c.held << " took no display\n" << launcher.readAll().toStdString();

    const std::vector<ProcessTree::Process> run = ProcessTree::Below(root);
    std::vector<ProcessTree::Process> rest;
    std::vector<StoodFile> files;
    for (const ProcessTree::Process& process : run) {
      // What the server started waits on it.
      if (process.pid != server && !ProcessTree::IsBelow(process.pid, server)) rest.push_back(process);
      for (const StoodFile& file : DisplaysHeldBy(process.pid).files) files.push_back(file);
    }
    if (c.held == "weston") {
      EXPECT_FALSE(files.empty()) << "weston's lock was not found";
    }
    ::kill(root, SIGKILL);
    if (c.underCTest) {
      EXPECT_TRUE(ProcessTree::WaitForEnd(run, std::chrono::milliseconds(kAtMostMs)))
          << "the run still runs after its launcher was killed:\n" << ProcessTree::Described(ProcessTree::StillRunning(run));
    } else {
      EXPECT_TRUE(ProcessTree::WaitForEnd(rest, std::chrono::milliseconds(kAtMostMs)))
          << ProcessTree::Described(ProcessTree::StillRunning(rest));
      ::kill(server, SIGKILL);
      EXPECT_TRUE(ProcessTree::WaitForEnd(run, std::chrono::milliseconds(kAtMostMs)))
          << ProcessTree::Described(ProcessTree::StillRunning(run));
      QProcess next;
      next.setProcessChannelMode(QProcess::MergedChannels);
      next.setChildProcessModifier(EndWithTests);
      next.start(self, {filter});
      EXPECT_TRUE(next.waitForFinished(kAtMostMs)) << next.readAll().toStdString();
    }
    launcher.waitForFinished();
    const std::string output = launcher.readAll().toStdString();
    EXPECT_EQ(output.find(kStarted), std::string::npos) << "the desktop had started before its " << c.held
                                                         << " was held\n" << output;
    for (const StoodFile& file : files) EXPECT_FALSE(StillStands(file)) << file.path << " is left\n" << output;
  }
}
