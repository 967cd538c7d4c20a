#include "tests/common/ProcessTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "platform/KeptProcesses.h"
#include "tests/common/SignalSafeText.h"

namespace ProcessTree {

namespace {

// What a process's stat line tells: its state, parent and start time.
struct Stat {
  char state = 0;
  pid_t parent = 0;
  unsigned long long started = 0;
};

// A small file of /proc, which tells no size: read to its end, capped.
std::string ReadProcFile(pid_t pid, const char* name) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/%s", static_cast<int>(pid), name);
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return "";
  std::string text;
  char block[4096];
  for (ssize_t n; text.size() < 65536 && (n = ::read(file, block, sizeof block)) > 0;) text.append(block, n);
  ::close(file);
  return text;
}

// False where the process is gone. The command's name stands in brackets
// and may hold spaces or brackets: the fields start after the last one.
bool ReadStat(pid_t pid, Stat& stat) {
  const std::string line = ReadProcFile(pid, "stat");
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  fields >> stat.state >> stat.parent;
  // The start time is the 22nd field; the parent was the 4th.
  std::string skipped;
  for (int field = 5; field < 22; ++field) fields >> skipped;
  fields >> stat.started;
  return !fields.fail();
}

// Ended as a whole: a main thread that has ended (a zombie) leaves the
// process running while another thread of it does.
bool Ended(pid_t pid, const Stat& stat) {
  return (stat.state == 'Z' || stat.state == 'X') && !KeptProcesses::SomeThreadRuns(pid);
}

std::string CommandLine(pid_t pid) {
  std::string text = ReadProcFile(pid, "cmdline");
  while (!text.empty() && text.back() == '\0') text.pop_back();
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  if (text.empty()) text = "[" + ReadProcFile(pid, "comm") + "]";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Every process of the machine that runs, with its stat line.
std::map<pid_t, Stat> RunningProcesses() {
  std::map<pid_t, Stat> processes;
  DIR* proc = opendir("/proc");
  if (!proc) return processes;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    Stat stat;
    if (pid <= 0 || *end != '\0') continue;
    if (!ReadStat(static_cast<pid_t>(pid), stat) || Ended(static_cast<pid_t>(pid), stat)) continue;
    processes[static_cast<pid_t>(pid)] = stat;
  }
  closedir(proc);
  return processes;
}

// The processes below any of `parents`, at any depth, as `running` tells
// them, but `skipped` (its own descendants are counted); each once.
std::vector<Process> Descendants(const std::map<pid_t, Stat>& running, std::vector<pid_t> parents, pid_t skipped) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& [pid, stat] : running) children.emplace(stat.parent, pid);
  std::set<pid_t> taken(parents.begin(), parents.end());
  std::vector<Process> below;
  while (!parents.empty()) {
    const pid_t parent = parents.back();
    parents.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto child = first; child != last; ++child) {
      const pid_t pid = child->second;
      if (!taken.insert(pid).second) continue;
      parents.push_back(pid);
      if (pid != skipped) below.push_back({pid, running.at(pid).started, CommandLine(pid)});
    }
  }
  return below;
}

bool Runs(const Process& process) {
  Stat stat;
  return ReadStat(process.pid, stat) && stat.started == process.started && !Ended(process.pid, stat);
}

// The children of each thread of the process, as the kernel lists them; false
// where it does not.
bool ChildrenOf(pid_t pid, std::vector<pid_t>& children) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return false;
  bool listed = true;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const int file = ::open((tasks + "/" + entry->d_name + "/children").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
      listed = false;
      break;
    }
    std::string text;
    char block[512];
    for (ssize_t n; (n = ::read(file, block, sizeof block)) > 0;) text.append(block, n);
    ::close(file);
    for (const char* at = text.c_str(); *at != '\0';) {
      char* end = nullptr;
      const long child = std::strtol(at, &end, 10);
      if (end == at) break;
      children.push_back(static_cast<pid_t>(child));
      at = end;
    }
  }
  closedir(folder);
  return listed;
}

// Reads the start of a small file of /proc into the buffer, ended by a
// NUL, without allocating; its length, 0 where the process is gone.
std::size_t ReadProcStart(pid_t pid, const char* name, char* buffer, std::size_t size) {
  SignalSafeText<64> path;
  path << "/proc/" << static_cast<long>(pid) << "/" << name;
  buffer[0] = '\0';
  const int file = ::open(path.Text(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  ssize_t n = 0;
  do {
    n = ::read(file, buffer, size - 1);
  } while (n < 0 && errno == EINTR);
  ::close(file);
  const std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 0;
  buffer[length] = '\0';
  return length;
}

// The parent of the process, read without allocating; 0 where it is gone.
// Its name stands in brackets and may hold brackets: the state and the
// parent follow the last one.
pid_t ParentOf(pid_t pid) {
  char stat[512];
  std::size_t at = ReadProcStart(pid, "stat", stat, sizeof stat);
  while (at > 0 && stat[at - 1] != ')') --at;
  if (at == 0) return 0;
  const char* field = stat + at;
  while (*field == ' ') ++field;
  if (*field == '\0') return 0;
  ++field;  // the state
  while (*field == ' ') ++field;
  long parent = 0;
  for (; *field >= '0' && *field <= '9'; ++field) parent = parent * 10 + (*field - '0');
  return static_cast<pid_t>(parent);
}

}  // namespace

bool Stopped(pid_t pid) {
  Stat stat;
  return ReadStat(pid, stat) && (stat.state == 'T' || stat.state == 't');
}

bool IsBelow(pid_t pid, pid_t ancestor) {
  // A chain of processes no deeper than this; a longer walk is cut short.
  constexpr int kDeepest = 256;
  for (int depth = 0; depth < kDeepest && pid > 1; ++depth) {
    pid = ParentOf(pid);
    if (pid == ancestor) return true;
  }
  return false;
}

void NameOf(pid_t pid, char (&name)[32]) {
  std::size_t length = ReadProcStart(pid, "comm", name, sizeof name);
  while (length > 0 && name[length - 1] == '\n') name[--length] = '\0';
}

bool NothingBelow(pid_t root, pid_t skipped) {
  std::vector<pid_t> children;
  if (!ChildrenOf(root, children)) return false;
  if (root != skipped && children.size() == 1 && children[0] == skipped) {
    children.clear();
    if (!ChildrenOf(skipped, children)) return false;
  }
  return children.empty();
}

std::vector<Process> Below(pid_t root, pid_t skipped) {
  if (root <= 0) return {};
  return Descendants(RunningProcesses(), {root}, skipped);
}

std::vector<Process> StillRunning(const std::vector<Process>& processes) {
  std::vector<Process> running;
  for (const Process& process : processes) {
    if (Runs(process)) running.push_back(process);
  }
  return running;
}

bool WaitForEnd(const std::vector<Process>& processes, std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  while (!StillRunning(processes).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<Process> End(const std::vector<Process>& processes) {
  constexpr std::chrono::seconds kGrace(2);
  // Each is pinned, then checked to be the process seen (its start time):
  // a signal through the pin never reaches a later process given its pid.
  KeptProcesses::Pinned pinned;
  for (const Process& process : processes) {
    pinned.Pin(process.pid, [&process](pid_t) { return Runs(process); });
  }
  pinned.SignalAll(SIGTERM);
  if (WaitForEnd(processes, kGrace)) return {};
  pinned.SignalAll(SIGKILL);
  WaitForEnd(processes, kKilledEnd);
  return StillRunning(processes);
}

namespace {

// The processes of a program that a harness ends, each taken, and pinned,
// as it is first seen at or below the program or one of them. While it
// lives, this process adopts what leaves its parent (a subreaper), so that
// nothing that parts from the tree between two looks escapes them: a child
// of this process that was not one at the start is taken too (an orphan of
// the tree's, or a program another thread starts meanwhile).
class EndingTree {
public:
  explicit EndingTree(pid_t root) {
    ::prctl(PR_GET_CHILD_SUBREAPER, &fWasSubreaper);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::map<pid_t, Stat> running = RunningProcesses();
    for (const auto& [pid, stat] : running)
      if (stat.parent == fSelf) fChildrenAtStart.insert(pid);
    if (const auto program = running.find(root); program != running.end())
      Take({root, program->second.started, CommandLine(root)});
    Look(running);
  }

  // Collects the adopted ones, which have ended; lets adopting go.
  ~EndingTree() {
    for (const Process& process : fAdopted) ::waitpid(process.pid, nullptr, WNOHANG);
    ::prctl(PR_SET_CHILD_SUBREAPER, fWasSubreaper);
  }
  EndingTree(const EndingTree&) = delete;
  EndingTree& operator=(const EndingTree&) = delete;

  // Takes what runs now below those of it that still run, and the adopted;
  // how many it took.
  std::size_t Look() { return Look(RunningProcesses()); }

  std::vector<Process> Running() const { return StillRunning(fSeen); }
  // Those of it that were pinned and still run (read from /proc: a look
  // through a pin would collect the program, whose QProcess collects it).
  std::vector<Process> PinnedRunning() const { return StillRunning(fPinnedOnes); }
  const std::vector<Process>& Unpinned() const { return fUnpinned; }

  void Signal(pid_t pid, int signal) const { fPinned.Signal(pid, signal); }
  void SignalAll(int signal) const { fPinned.SignalAll(signal); }

private:
  bool Seen(const Process& process) const { return std::find(fSeen.begin(), fSeen.end(), process) != fSeen.end(); }

  std::size_t Look(const std::map<pid_t, Stat>& running) {
    const std::size_t before = fSeen.size();
    for (const auto& [pid, stat] : running) {
      if (stat.parent != fSelf || fChildrenAtStart.count(pid) != 0) continue;
      const Process child{pid, stat.started, CommandLine(pid)};
      if (Seen(child)) continue;
      Take(child);
      fAdopted.push_back(child);
    }
    std::vector<pid_t> tops;
    for (const Process& process : fSeen) {
      const auto now = running.find(process.pid);
      if (now != running.end() && now->second.started == process.started) tops.push_back(process.pid);
    }
    for (const Process& process : Descendants(running, tops, 0))
      if (!Seen(process)) Take(process);
    return fSeen.size() - before;
  }

  void Take(const Process& process) {
    fSeen.push_back(process);
    const KeptProcesses::Pinning pinning = fPinned.Pin(process.pid, [&process](pid_t) { return Runs(process); });
    if (pinning == KeptProcesses::Pinning::kPinned) fPinnedOnes.push_back(process);
    if (pinning == KeptProcesses::Pinning::kCannot) fUnpinned.push_back(process);
  }

  const pid_t fSelf = ::getpid();
  int fWasSubreaper = 0;
  std::set<pid_t> fChildrenAtStart;
  KeptProcesses::Pinned fPinned;
  std::vector<Process> fSeen;
  std::vector<Process> fAdopted;
  std::vector<Process> fPinnedOnes;
  std::vector<Process> fUnpinned;
};

}  // namespace

std::vector<Process> EndWhole(pid_t root, pid_t asked, std::chrono::milliseconds grace) {
  if (root <= 1) return {};
  EndingTree tree(root);
  tree.Signal(asked > 1 ? asked : root, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + grace;
  while (!tree.Running().empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    tree.Look();
  }
  if (tree.Running().empty()) return {};
  // A stopped process starts no other; one started before it stopped is
  // taken by the next look.
  do {
    tree.SignalAll(SIGSTOP);
  } while (tree.Look() > 0);
  tree.SignalAll(SIGKILL);
  const auto killed = std::chrono::steady_clock::now();
  while (!tree.PinnedRunning().empty() && std::chrono::steady_clock::now() < killed + kKilledEnd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  WaitForEnd(tree.Unpinned(), std::chrono::seconds(2));
  return tree.Running();
}

std::string Described(const std::vector<Process>& processes) {
  std::string text;
  for (const Process& process : processes) text += "pid " + std::to_string(process.pid) + ": " + process.commandLine + "\n";
  return text;
}

}  // namespace ProcessTree
