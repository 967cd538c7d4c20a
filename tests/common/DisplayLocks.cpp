#include "tests/common/DisplayLocks.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <stdlib.h>  // mkostemp
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <system_error>
#include <thread>

#include <QProcess>

#include "platform/KeptProcesses.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/SignalSafeText.h"

namespace DisplayLocks {

namespace {

constexpr const char* kSocketFolder = "/tmp/.X11-unix";

int gRecord = -1;  // this run's record, open for appending
std::string gRecordPath;
std::function<void(const std::string&)> gBetweenCheckAndRemoval;

// The folder of the runs' records, made where missing; "" where what stands
// at its name is not the user's private folder.
std::string RecordFolder() {
  const std::string folder = "/tmp/tolv-test-displays-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat made {};
  const bool isPrivate = ::lstat(folder.c_str(), &made) == 0 && S_ISDIR(made.st_mode) && made.st_uid == ::getuid() &&
                        (made.st_mode & 077) == 0;
  return isPrivate ? folder : "";
}

// The servers a record holds, one line "server PID" each.
std::vector<long> ServersIn(int record) {
  std::string text;
  char block[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(record, block, sizeof block, at);
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
    at += n;
  }
  std::vector<long> servers;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    long pid = 0;
    if (word == "server" && words >> pid && pid > 0) servers.push_back(pid);
  }
  return servers;
}

// Whether a thread of the process runs still. A process that was killed a
// moment ago is a zombie once its first thread has ended, but holds its
// files (a display's socket listened on) until its last has.
bool Runs(long pid) { return KeptProcesses::SomeThreadRuns(static_cast<pid_t>(pid)); }

// Whether the process is ending: its first thread has ended, and another not.
bool Ending(long pid) { return KeptProcesses::StandingOf(static_cast<pid_t>(pid)).state == 'Z' && Runs(pid); }

// Waits, a while, for each of the servers that is ending to have ended, as
// the run has just ended them.
void WaitForThoseEnding(const std::vector<long>& servers) {
  constexpr auto kAWhile = std::chrono::seconds(10);
  const auto until = std::chrono::steady_clock::now() + kAWhile;
  while (std::any_of(servers.begin(), servers.end(), Ending) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A file as it was looked at: the file itself (its device and inode), when
// it was made, where the file system tells (a file made later at its name
// may be given the inode of one removed), its kind and its owner.
struct FileSeen {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned long long inode = 0;
  statx_timestamp made{};
  mode_t mode = 0;
  uid_t owner = 0;
};

std::optional<FileSeen> SeenAt(int folder, const char* path, int flags) {
  struct statx file {};
  if (::statx(folder, path, flags, STATX_TYPE | STATX_UID | STATX_INO | STATX_BTIME, &file) != 0) return std::nullopt;
  const statx_timestamp made = (file.stx_mask & STATX_BTIME) != 0 ? file.stx_btime : statx_timestamp{};
  return FileSeen{file.stx_dev_major, file.stx_dev_minor, file.stx_ino, made, file.stx_mode, file.stx_uid};
}

std::optional<FileSeen> Seen(const std::string& path) { return SeenAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW); }

bool Same(const std::optional<FileSeen>& file, const FileSeen& seen) {
  return file && file->major == seen.major && file->minor == seen.minor && file->inode == seen.inode &&
         file->made.tv_sec == seen.made.tv_sec && file->made.tv_nsec == seen.made.tv_nsec;
}

bool UsersOwn(const std::optional<FileSeen>& file) { return file && file->owner == ::getuid(); }

void UnlinkIfStill(const std::string& path, const FileSeen& seen) {
  if (Same(Seen(path), seen)) ::unlink(path.c_str());
}

bool Exchange(const std::string& one, const std::string& other) {
  return ::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0;
}

// A placeholder beside `path` under a private name: a lock naming this
// process, which runs, so that no X server takes the display while it stands
// at a lock's name. Its name ("" where none could be made) and how it was
// seen.
std::string MakePlaceholder(const std::string& path, FileSeen& seen) {
  std::string name = path + ".tolv-XXXXXX";
  const int file = ::mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) return "";
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
  const bool written = ::write(file, text, static_cast<std::size_t>(length)) == length && ::fchmod(file, 0444) == 0;
  const std::optional<FileSeen> made = SeenAt(file, "", AT_EMPTY_PATH);
  ::close(file);
  if (!written || !made) {
    ::unlink(name.c_str());
    return "";
  }
  seen = *made;
  return name;
}

// The pid a display's lock names, read from the very file it tells how it
// was seen; 0 where it is no lock of the user's.
long ReadLock(const std::string& path, FileSeen& seen) {
  const int lock = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (lock < 0) return 0;
  const std::optional<FileSeen> file = SeenAt(lock, "", AT_EMPTY_PATH);
  char text[32] = {};
  const ssize_t n = UsersOwn(file) && S_ISREG(file->mode) ? ::read(lock, text, sizeof text - 1) : -1;
  ::close(lock);
  if (n <= 0) return 0;
  seen = *file;
  return std::strtol(text, nullptr, 10);
}

// Whether nothing listens on the socket at `path` (nor can, where the file is
// no socket).
bool NoneListens(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused =
      ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
  ::close(probe);
  return refused;
}

// Removes the file at `path` where it is still the very file seen, and still
// `stale` as judged under another name, with no moment at which another file
// at that name could go, nor the name stand empty: the file is exchanged in
// one step with a placeholder, which holds the name meanwhile, and judged
// under the placeholder's private name; a file that is not the one checked,
// or not stale, goes back in one step. (A file made at once in the place of
// one removed may be given its inode and the same time of making, which is
// counted in coarse ticks: what a lock names and whether a socket is
// listened on tell them apart.)
void RemoveIfStill(const std::string& path, const FileSeen& seen, const std::function<bool(const std::string&)>& stale) {
  if (!Same(Seen(path), seen)) return;
  FileSeen placeholder;
  const std::string aside = MakePlaceholder(path, placeholder);
  if (aside.empty()) return;
  if (gBetweenCheckAndRemoval) gBetweenCheckAndRemoval(path);
  if (Exchange(aside, path)) {
    if (Same(Seen(aside), seen) && stale(aside)) {
      ::unlink(aside.c_str());
      UnlinkIfStill(path, placeholder);
      return;
    }
    // Back in one step while the placeholder holds the name still (a new
    // Xvfb, which heeds no lock, may take a socket's name meanwhile, and
    // keeps what it made there).
    if (Same(Seen(path), placeholder)) Exchange(aside, path);
  }
  UnlinkIfStill(aside, placeholder);
}

// Removes a display whose lock names a server that has ended: its socket
// first, as a server that takes the display once the lock is gone makes its
// own. The socket is the ended server's only where the lock still stood
// after the socket was looked at: a compositor makes its socket once it
// holds the lock (Xvfb, which holds none, makes no socket file).
void RemoveDisplay(const std::string& lockPath, const FileSeen& lock, long server, const std::string& socketPath) {
  const std::optional<FileSeen> socket = Seen(socketPath);
  if (!Same(Seen(lockPath), lock)) return;
  if (UsersOwn(socket) && !S_ISDIR(socket->mode)) RemoveIfStill(socketPath, *socket, NoneListens);
  RemoveIfStill(lockPath, lock, [server](const std::string& aside) {
    FileSeen ignored;
    return ReadLock(aside, ignored) == server;
  });
}

// Removes what the servers of runs that have ended left (runs whose record
// no process holds any more), and the record of each whose servers have all
// ended.
void RemoveWhatEndedRunsLeft(const std::string& folder) {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    const int record = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (record < 0) continue;
    if (::flock(record, LOCK_EX | LOCK_NB) == 0 && RemoveWhatEndedServersLeft(ServersIn(record))) {
      ::unlink(entry.path().c_str());
    }
    ::close(record);
  }
}

}  // namespace

void KeepRecord() {
  const std::string folder = RecordFolder();
  if (folder.empty()) return;
  RemoveWhatEndedRunsLeft(folder);
  // Held by this process and the tests' process it forks, till both end;
  // made nameless and held before it is given its name, so that no other
  // run takes it for the record of a run that has ended.
  const int record = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_APPEND | O_CLOEXEC, 0600);
  if (record < 0) return;
  const bool held = ::flock(record, LOCK_EX) == 0;
  const std::string itself = "/proc/self/fd/" + std::to_string(record);
  // A record an earlier process of this pid left may hold the first name.
  for (int other = 0; held && other < 100; ++other) {
    const std::string path = folder + "/run-" + std::to_string(::getpid()) + "-" + std::to_string(other);
    if (::linkat(AT_FDCWD, itself.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      gRecord = record;
      gRecordPath = path;
      return;
    }
    if (errno != EEXIST) break;
  }
  ::close(record);
}

void NoteServer(long pid) {
  if (gRecord < 0 || pid <= 0) return;
  SignalSafeText<32> line;
  line << "server " << pid << "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(gRecord, line.Text(), line.Length());
}

void StartsAsServer(QProcess& server) {
  server.setChildProcessModifier([] {
    EndWithTests();
    NoteServer(::getpid());
  });
}

void StartXvfb(QProcess& xvfb, const QString& screenSize) {
  StartsAsServer(xvfb);
  xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screenSize + "x24", "-nolisten", "tcp", "-nolisten", "unix"});
}

void MakeSocketFolder() {
  ::mkdir(kSocketFolder, 01777);
  ::chmod(kSocketFolder, 01777);
}

QStringList NotingItsPid(const QStringList& command) {
  if (gRecord < 0) return command;
  return QStringList{"sh", "-c", "echo \"server $$\" >> \"$0\"; exec \"$@\"", QString::fromStdString(gRecordPath)} +
         command;
}

std::vector<long> ServersOfThisRun() { return gRecord < 0 ? std::vector<long>{} : ServersIn(gRecord); }

bool RemoveWhatEndedServersLeft(const std::vector<long>& servers) {
  WaitForThoseEnding(servers);
  std::vector<long> ended;
  for (const long pid : servers) {
    if (!Runs(pid)) ended.push_back(pid);
  }
  if (ended.empty()) return servers.empty();
  static const std::regex lockName(R"(\.X([0-9]+)-lock)");
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", failed)) {
    const std::string name = entry.path().filename().string();
    std::smatch number;
    if (!std::regex_match(name, number, lockName)) continue;
    FileSeen lock;
    const long server = ReadLock(entry.path(), lock);
    if (std::find(ended.begin(), ended.end(), server) == ended.end()) continue;
    RemoveDisplay(entry.path(), lock, server, std::string(kSocketFolder) + "/X" + number[1].str());
  }
  return ended.size() == servers.size();
}

void SetBetweenCheckAndRemoval(std::function<void(const std::string&)> hook) {
  gBetweenCheckAndRemoval = std::move(hook);
}

}  // namespace DisplayLocks
