#include "platform/KeptProcesses.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

namespace KeptProcesses {

namespace {

// A small file of /proc, which tells no size: read to its end, capped.
std::string ReadProcFile(const std::string& path, std::size_t most = 65536) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "";
  std::string text;
  char block[4096];
  for (ssize_t n; text.size() < most && (n = ::read(file, block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(n));
  ::close(file);
  return text;
}

std::string ProcPath(pid_t pid, const char* file) { return "/proc/" + std::to_string(pid) + "/" + file; }

// The fields of a process's stat line after its command's name (from the
// state on, the third field), whose name stands in brackets and may hold
// anything; none where it is gone.
std::vector<std::string> StatFields(pid_t pid) {
  const std::string line = ReadProcFile(ProcPath(pid, "stat"));
  const std::size_t close = line.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::size_t at = close + 1;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t end = line.find_first_of(" \n", at);
    fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos || line[end] == '\n') break;
    at = end;
  }
  return fields;
}

bool Ended(const std::string& state) { return state == "Z" || state == "X"; }

// The threads of the process but the main one, by id.
std::vector<std::string> OtherThreads(pid_t pid) {
  std::vector<std::string> threads;
  DIR* tasks = ::opendir(ProcPath(pid, "task").c_str());
  if (!tasks) return threads;
  const std::string own = std::to_string(pid);
  while (const dirent* entry = ::readdir(tasks))
    if (entry->d_name[0] != '.' && own != entry->d_name) threads.emplace_back(entry->d_name);
  ::closedir(tasks);
  return threads;
}

bool OtherThreadRuns(pid_t pid) {
  for (const std::string& thread : OtherThreads(pid)) {
    const std::string line = ReadProcFile(ProcPath(pid, "task/") + thread + "/stat");
    const std::size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && !Ended(std::string(1, line[close + 2]))) return true;
  }
  return false;
}

// Whether the process has ended as a whole, its main thread's state given:
// a main thread that has ended (a zombie) leaves the process running while
// another thread of it does.
bool EndedWhole(pid_t pid, const std::string& mainState) { return Ended(mainState) && !OtherThreadRuns(pid); }

// Whether the environment the process was started with holds the variable
// with exactly that value, wherever it stands and however large the
// environment is: read a block at a time, each entry compared as it comes.
// `read` tells whether any byte was read (a main thread that has ended
// shows none).
bool EnvironmentHolds(const std::string& path, std::string_view entry, bool& read) {
  read = false;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::size_t matched = 0;  // how much of the entry the current one begins with
  bool differs = false;
  bool found = false;
  char block[65536];
  for (ssize_t n; !found && (n = ::read(file, block, sizeof block)) > 0;) {
    read = true;
    for (ssize_t i = 0; i < n && !found; ++i) {
      if (block[i] == '\0') {
        found = !differs && matched == entry.size();
        matched = 0;
        differs = false;
      } else if (!differs && matched < entry.size() && block[i] == entry[matched]) {
        ++matched;
      } else {
        differs = true;
      }
    }
  }
  ::close(file);
  return found;
}

// The environment the process was started with, read through its main
// thread, or through any other where the main one has ended and shows none.
bool EnvironmentHolds(pid_t pid, std::string_view entry) {
  bool read = false;
  if (EnvironmentHolds(ProcPath(pid, "environ"), entry, read)) return true;
  if (read) return false;
  for (const std::string& thread : OtherThreads(pid)) {
    if (EnvironmentHolds(ProcPath(pid, "task/") + thread + "/environ", entry, read)) return true;
    if (read) return false;
  }
  return false;
}

// Whether this process may not read the environment of the process: one
// that runs a set-user-ID program shows it to its new owner alone.
bool EnvironmentUnreadable(pid_t pid) {
  const int file = ::open(ProcPath(pid, "environ").c_str(), O_RDONLY | O_CLOEXEC);
  if (file >= 0) {
    ::close(file);
    return false;
  }
  return errno == EACCES || errno == EPERM;
}

// The ids of a line of the process's status ("Uid:", "Gid:"): real,
// effective, saved, file system; none where it is gone.
std::vector<unsigned long> StatusIds(pid_t pid, const char* key) {
  std::istringstream status(ReadProcFile(ProcPath(pid, "status")));
  std::vector<unsigned long> ids;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::istringstream fields(line.substr(std::strlen(key)));
    for (unsigned long id = 0; fields >> id;) ids.push_back(id);
  }
  return ids;
}

std::vector<unsigned long> UserIds(pid_t pid) { return StatusIds(pid, "Uid:"); }

// Whether the process runs a set-user-ID or set-group-ID program: it runs
// as another user or group than the one it was started as.
bool RunsSetId(pid_t pid) {
  for (const char* key : {"Uid:", "Gid:"}) {
    const std::vector<unsigned long> ids = StatusIds(pid, key);
    if (ids.size() >= 3 && (ids[1] != ids[0] || ids[2] != ids[0])) return true;
  }
  return false;
}

// Pins and stops every marked process as it is found, until a look finds
// none that is not: a stopped process starts no other, and one started
// before it stopped is found by the next look. Those that cannot be pinned
// are noted, never signalled.
void StopMarked(const std::string& mark, Pinned& pinned, std::set<pid_t>& unpinned) {
  const auto carries = [&](pid_t pid) { return CarriesMark(pid, mark); };
  for (bool found = true; found;) {
    found = false;
    for (const pid_t pid : Marked(mark)) {
      const Pinning pinning = pinned.Pin(pid, carries);
      if (pinning == Pinning::kCannot) unpinned.insert(pid);
      if (pinning != Pinning::kPinned) continue;
      pinned.Signal(pid, SIGSTOP);
      found = true;
    }
  }
}

constexpr std::chrono::milliseconds kLookPause{20};
// A process asked to end may save what it holds first.
constexpr std::chrono::milliseconds kAskedEnding{3000};
constexpr std::chrono::milliseconds kKilledEnding{2000};

}  // namespace

std::string NewMark() {
  unsigned char bytes[16];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return "";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string mark;
  for (const unsigned char byte : bytes) {
    mark += kDigits[byte >> 4];
    mark += kDigits[byte & 15];
  }
  return mark;
}

bool SomeThreadRuns(pid_t pid) {
  const std::vector<std::string> fields = StatFields(pid);
  return !fields.empty() && !EndedWhole(pid, fields[0]);
}

unsigned long long StartOf(pid_t pid) {
  const std::vector<std::string> fields = StatFields(pid);
  // The state is the 3rd field, the start time the 22nd.
  if (fields.size() < 20 || EndedWhole(pid, fields[0])) return 0;
  return std::stoull(fields[19]);
}

std::string BootId() {
  std::string id = ReadProcFile("/proc/sys/kernel/random/boot_id");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

std::vector<Seen> LookAtProcesses() {
  std::vector<Seen> seen;
  DIR* proc = ::opendir("/proc");
  if (!proc) return seen;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::vector<std::string> fields = StatFields(static_cast<pid_t>(pid));
    if (fields.size() < 2) continue;  // gone meanwhile
    seen.push_back({static_cast<pid_t>(pid), static_cast<pid_t>(std::stol(fields[1])),
                    !EndedWhole(static_cast<pid_t>(pid), fields[0])});
  }
  ::closedir(proc);
  return seen;
}

pid_t ParentOf(pid_t pid) {
  const std::vector<std::string> fields = StatFields(pid);
  return fields.size() < 2 ? 0 : static_cast<pid_t>(std::stol(fields[1]));
}

bool CarriesMark(pid_t pid, const std::string& mark) {
  return !mark.empty() && OfThisUser(pid) && EnvironmentHolds(pid, std::string(kMarkVariable) + "=" + mark);
}

std::vector<pid_t> Marked(const std::string& mark) {
  std::vector<pid_t> marked;
  for (const Seen& process : LookAtProcesses())
    if (process.running && process.pid != ::getpid() && CarriesMark(process.pid, mark)) marked.push_back(process.pid);
  return marked;
}

std::vector<pid_t> UnreadableSince(unsigned long long since) {
  std::vector<pid_t> unreadable;
  for (const Seen& process : LookAtProcesses()) {
    if (!process.running || !OfThisUser(process.pid) || !RunsSetId(process.pid) ||
        !EnvironmentUnreadable(process.pid)) {
      continue;
    }
    if (const unsigned long long start = StartOf(process.pid); start != 0 && start >= since)
      unreadable.push_back(process.pid);
  }
  return unreadable;
}

std::vector<pid_t> EndMarked(const std::string& mark) {
  Pinned pinned;
  std::set<pid_t> unpinned;
  StopMarked(mark, pinned, unpinned);
  // Asked first: a stopped process hears the request once it is continued.
  pinned.SignalAll(SIGTERM);
  pinned.SignalAll(SIGCONT);
  pinned.WaitForEnd(kAskedEnding);
  StopMarked(mark, pinned, unpinned);
  pinned.SignalAll(SIGKILL);
  std::vector<pid_t> left = pinned.WaitForEnd(kKilledEnding);
  // Never signalled without a pin: it runs on, and says so while it may be
  // the run's.
  for (const pid_t pid : unpinned)
    if (CarriesMark(pid, mark) && StartOf(pid) != 0) left.push_back(pid);
  return left;
}

std::string NameOf(pid_t pid) {
  std::string name = ReadProcFile(ProcPath(pid, "comm"));
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::string Described(const std::vector<pid_t>& processes) {
  std::string described;
  for (const pid_t pid : processes) {
    const std::string name = NameOf(pid);
    described += (described.empty() ? "" : ", ") + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
  }
  return described;
}

Standing StandingOf(pid_t pid) {
  Standing standing;
  const std::vector<std::string> fields = StatFields(pid);
  if (fields.empty() || fields[0].empty()) return standing;
  standing.state = fields[0][0];
  // The user it runs as: the effective one.
  if (const std::vector<unsigned long> ids = UserIds(pid); ids.size() >= 2) standing.user = static_cast<uid_t>(ids[1]);
  standing.signallable = ::kill(pid, 0) == 0 || errno != EPERM;
  return standing;
}

bool OfThisUser(pid_t pid) {
  const std::vector<unsigned long> ids = UserIds(pid);
  return !ids.empty() && ids[0] == ::getuid();
}

std::vector<std::string> ArgumentsOf(pid_t pid) {
  const std::string text = ReadProcFile(ProcPath(pid, "cmdline"));
  std::vector<std::string> arguments;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\0', at);
    arguments.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return arguments;
}

pid_t LockHolder(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return 0;
  std::istringstream lines(ReadProcFile("/proc/locks", 1 << 20));
  // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234 0 EOF"; a waiting one's kind
  // follows "->".
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, file;
    pid_t holder = 0;
    if (!(fields >> number >> kind >> advisory >> mode >> holder >> file) || kind != "FLOCK") continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) == 3 && major == ::major(status.st_dev) &&
        minor == ::minor(status.st_dev) && inode == status.st_ino) {
      return holder;
    }
  }
  return 0;
}

void PauseKeepingWindowsPainted(std::chrono::milliseconds pause) {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application && application->thread() == QThread::currentThread())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  std::this_thread::sleep_for(pause);
}

NewProgramSignals::NewProgramSignals() {
  posix_spawnattr_init(&fAttributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&fAttributes, &all);
  posix_spawnattr_setsigmask(&fAttributes, &none);
  posix_spawnattr_setflags(&fAttributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

NewProgramSignals::~NewProgramSignals() { posix_spawnattr_destroy(&fAttributes); }

Pinned::~Pinned() {
  for (const auto& [pid, pin] : fHeld) Close(pin);
}

int Pinned::Open(pid_t pid, bool& gone) {
  const int pin = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  gone = pin < 0 && errno == ESRCH;
  return pin;
}

void Pinned::Close(int pin) { ::close(pin); }

bool Pinned::HasEnded(int pin) {
  // A pidfd turns readable once its process has ended. A child of this
  // process is collected here, through the pin: never another child given
  // its pid since.
  siginfo_t collected{};
  ::waitid(P_PIDFD, static_cast<id_t>(pin), &collected, WEXITED | WNOHANG);
  pollfd ended{pin, POLLIN, 0};
  return ::poll(&ended, 1, 0) != 0;
}

bool Pinned::Holds(pid_t pid) {
  const auto held = fHeld.find(pid);
  if (held == fHeld.end()) return false;
  if (!HasEnded(held->second)) return true;
  Close(held->second);
  fHeld.erase(held);
  return false;
}

void Pinned::Signal(pid_t pid, int signal) const {
  const auto held = fHeld.find(pid);
  if (held != fHeld.end()) ::syscall(SYS_pidfd_send_signal, held->second, signal, nullptr, 0);
}

void Pinned::SignalAll(int signal) const {
  for (const auto& [pid, pin] : fHeld) ::syscall(SYS_pidfd_send_signal, pin, signal, nullptr, 0);
}

std::vector<pid_t> Pinned::Running() {
  std::vector<pid_t> running;
  for (auto held = fHeld.begin(); held != fHeld.end();) {
    if (!HasEnded(held->second)) {
      running.push_back(held->first);
      ++held;
      continue;
    }
    Close(held->second);
    held = fHeld.erase(held);
  }
  return running;
}

std::vector<pid_t> Pinned::WaitForEnd(std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  std::vector<pid_t> running = Running();
  while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
    PauseKeepingWindowsPainted(kLookPause);
    running = Running();
  }
  return running;
}

}  // namespace KeptProcesses
