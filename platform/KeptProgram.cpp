#include "platform/KeptProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Process.h"

extern char** environ;

namespace {

// ---- What the keeper does. It is a fork of a program that runs threads, so
// it calls nothing but the system: no allocation, no lock, no library state.

// The most processes of the machine the keeper looks at, and the most of its
// tree it names as still running.
constexpr std::size_t kMostProcesses = 1 << 16;
constexpr int kMostNamed = 16;

// A message between the keeper and its starter (a packet each).
struct Message {
  char kind = 0;  // to the keeper: 'L' leave, 'E' end; from it: 'S' started, 'L' left, 'D' ended, 'F' not all ended
  std::int32_t count = 0;                  // 'S': the program's pid (-1: not started); 'F': how many still run
  std::int32_t processes[kMostNamed] = {};  // 'F': those that still run
};

struct Entry {
  pid_t pid;
  pid_t parent;
  bool running;  // not ended (a zombie has ended)
};

// Set aside before the fork: the keeper's view of the machine's processes.
struct KeeperSpace {
  const char* program = nullptr;
  char* const* arguments = nullptr;
  const char* record = nullptr;  // nullptr: none
  int connection = -1;
  Entry* entries = nullptr;
  pid_t* tree = nullptr;     // the keeper's descendants found by the last look
  pid_t* termed = nullptr;   // those sent SIGTERM
  std::size_t termedCount = 0;
};

volatile sig_atomic_t gEndAsked = 0;

void AskEnd(int) { gEndAsked = 1; }

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepMs(long ms) {
  timespec time{ms / 1000, (ms % 1000) * 1000000};
  while (nanosleep(&time, &time) != 0 && errno == EINTR && !gEndAsked) {
  }
}

// "/proc/<pid>/stat" into path (at least 32 bytes).
void StatPath(pid_t pid, char* path) {
  char digits[16];
  int n = 0;
  for (unsigned long value = static_cast<unsigned long>(pid); n == 0 || value > 0; value /= 10)
    digits[n++] = static_cast<char>('0' + value % 10);
  const char* head = "/proc/";
  char* at = path;
  while (*head) *at++ = *head++;
  while (n > 0) *at++ = digits[--n];
  const char* tail = "/stat";
  while (*tail) *at++ = *tail++;
  *at = '\0';
}

// The state and the parent of a process, from its stat line, whose
// command's name stands in brackets and may hold anything: the fields
// start after the last ')'. False where it is gone.
bool ReadState(pid_t pid, char& state, pid_t& parent) {
  char path[32];
  StatPath(pid, path);
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char line[512];
  const ssize_t n = read(file, line, sizeof line - 1);
  close(file);
  if (n <= 0) return false;
  line[n] = '\0';
  const char* close = nullptr;
  for (const char* at = line; *at; ++at)
    if (*at == ')') close = at;
  if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') return false;
  state = close[2];
  long value = 0;
  for (const char* at = close + 4; *at >= '0' && *at <= '9'; ++at) value = value * 10 + (*at - '0');
  parent = static_cast<pid_t>(value);
  return true;
}

struct LinuxDirent {
  std::uint64_t inode;
  std::int64_t offset;
  unsigned short length;
  unsigned char type;
  char name[1];
};

// Every process of the machine, as many as fit; how many.
std::size_t LookAtProcesses(Entry* entries) {
  const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return 0;
  std::size_t count = 0;
  alignas(8) char buffer[8192];
  for (long n; count < kMostProcesses && (n = syscall(SYS_getdents64, proc, buffer, sizeof buffer)) > 0;) {
    for (long offset = 0; offset < n && count < kMostProcesses;) {
      const auto* entry = reinterpret_cast<const LinuxDirent*>(buffer + offset);
      offset += entry->length;
      long pid = 0;
      const char* at = entry->name;
      for (; *at >= '0' && *at <= '9'; ++at) pid = pid * 10 + (*at - '0');
      char state = 0;
      pid_t parent = 0;
      if (*at != '\0' || pid <= 0 || !ReadState(static_cast<pid_t>(pid), state, parent)) continue;
      entries[count++] = {static_cast<pid_t>(pid), parent, state != 'Z' && state != 'X'};
    }
  }
  close(proc);
  return count;
}

// The keeper's running descendants, into space.tree; how many.
std::size_t LookAtTheTree(KeeperSpace& space) {
  const std::size_t count = LookAtProcesses(space.entries);
  const pid_t self = getpid();
  std::size_t found = 0;
  // Each pass takes in the children of what was found so far: a tree of
  // depth d takes d passes.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = space.entries[i];
      if (entry.pid == 0) continue;
      bool below = entry.parent == self;
      for (std::size_t j = 0; !below && j < found; ++j) below = space.tree[j] == entry.parent;
      if (!below) continue;
      space.tree[found++] = entry.pid;
      if (!entry.running) --found;  // an ended one has no children
      entry.pid = 0;
      grew = true;
    }
  }
  return found;
}

bool Termed(const KeeperSpace& space, pid_t pid) {
  for (std::size_t i = 0; i < space.termedCount; ++i)
    if (space.termed[i] == pid) return true;
  return false;
}

// Collects every child that has ended; true while a child lives. A child
// subreaper with no child left has no descendant left.
bool CollectChildren() {
  for (;;) {
    const pid_t ended = waitpid(-1, nullptr, WNOHANG);
    if (ended > 0) continue;
    if (ended == 0) return true;
    if (errno == EINTR) continue;
    return errno != ECHILD;
  }
}

// Ends the keeper's tree: SIGTERM to each process of it as it is found, for
// a second, then SIGKILL to all that still run, for two more. What still
// runs then is left in space.tree; how many.
std::size_t EndTheTree(KeeperSpace& space) {
  const long start = NowMs();
  std::size_t left = 0;
  for (;;) {
    if (!CollectChildren()) return 0;
    left = LookAtTheTree(space);
    const bool killing = NowMs() - start >= 1000;
    if (NowMs() - start >= 3000) return left;
    for (std::size_t i = 0; i < left; ++i) {
      const pid_t pid = space.tree[i];
      if (killing) {
        kill(pid, SIGKILL);
      } else if (!Termed(space, pid) && space.termedCount < kMostProcesses) {
        space.termed[space.termedCount++] = pid;
        kill(pid, SIGTERM);
        kill(pid, SIGCONT);  // a stopped process hears it too
      }
    }
    SleepMs(20);
  }
}

void Send(int connection, const Message& message) {
  while (send(connection, &message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// Closes every descriptor but the standard ones and the connection.
void CloseAllBut(int kept) {
  if (syscall(SYS_close_range, 3u, static_cast<unsigned>(kept - 1), 0u) == 0 &&
      syscall(SYS_close_range, static_cast<unsigned>(kept + 1), ~0u, 0u) == 0)
    return;
  rlimit limit{};
  const int most = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? static_cast<int>(limit.rlim_cur)
                                                                                     : 65536;
  for (int fd = 3; fd < most; ++fd)
    if (fd != kept) close(fd);
}

[[noreturn]] void Keep(KeeperSpace& space) {
  CloseAllBut(space.connection);
  prctl(PR_SET_NAME, "setwell-keeper");
  setsid();
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // The program starts with the signals of a new program: the defaults,
  // none blocked.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const pid_t program = fork();
  if (program == 0) {
    execve(space.program, space.arguments, environ);
    _exit(127);
  }
  struct sigaction ending {};
  ending.sa_handler = AskEnd;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &ending, nullptr);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignored, nullptr);

  Message started;
  started.kind = 'S';
  started.count = program > 0 ? program : -1;
  Send(space.connection, started);
  for (;;) {
    pollfd told{space.connection, POLLIN, 0};
    const int ready = poll(&told, 1, 100);
    CollectChildren();
    Message command;
    bool end = gEndAsked != 0;
    if (ready > 0) {
      const ssize_t n = recv(space.connection, &command, sizeof command, 0);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) end = true;  // the starter is gone
      if (n > 0 && command.kind == 'L') {
        Message left;
        left.kind = 'L';
        Send(space.connection, left);
        _exit(0);
      }
      if (n > 0 && command.kind == 'E') end = true;
    }
    if (end) break;
  }
  std::size_t left = EndTheTree(space);
  Message ended;
  ended.kind = left == 0 ? 'D' : 'F';
  ended.count = static_cast<std::int32_t>(left);
  for (std::size_t i = 0; i < left && i < static_cast<std::size_t>(kMostNamed); ++i)
    ended.processes[i] = space.tree[i];
  Send(space.connection, ended);
  // What cannot be ended yet is tried again each second until it has ended.
  while (left > 0) {
    SleepMs(1000);
    if (!CollectChildren()) break;
    left = LookAtTheTree(space);
    for (std::size_t i = 0; i < left; ++i) kill(space.tree[i], SIGKILL);
  }
  if (space.record) unlink(space.record);
  _exit(0);
}

// ---- The starter's side.

// A message from the keeper within the time; none where it is gone or
// silent.
bool Receive(int connection, Message& message, int timeMs) {
  const long deadline = NowMs() + timeMs;
  for (;;) {
    pollfd heard{connection, POLLIN, 0};
    const long left = deadline - NowMs();
    if (left <= 0) return false;
    const int ready = poll(&heard, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = recv(connection, &message, sizeof message, 0);
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(sizeof message);
  }
}

// The keeper's time to end a tree (3 s), and a loaded machine's on top.
constexpr int kEndingMs = 10000;
constexpr int kAnswerMs = 10000;

// A small file of /proc, which tells no size: read to its end, capped.
std::string ReadProcFile(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "";
  std::string text;
  char block[4096];
  for (ssize_t n; text.size() < 65536 && (n = read(file, block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(n));
  close(file);
  return text;
}

// The fields of a process's stat line after its command's name (from the
// state on, the third field); "" where it is gone.
std::vector<std::string> StatFields(pid_t pid) {
  const std::string line = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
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

bool OfThisUser(pid_t pid) {
  struct stat status {};
  return stat(("/proc/" + std::to_string(pid)).c_str(), &status) == 0 && status.st_uid == getuid();
}

}  // namespace

KeptProgram::~KeptProgram() {
  if (fConnection >= 0) End();
}

bool KeptProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& record) {
  if (fConnection >= 0) return false;
  NoteDetachedStart(program);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string recordPath = record;
  std::vector<Entry> entries(kMostProcesses);
  std::vector<pid_t> tree(kMostProcesses), termed(kMostProcesses);
  KeeperSpace space;
  space.program = program.c_str();
  space.arguments = argv.data();
  space.record = recordPath.empty() ? nullptr : recordPath.c_str();
  space.entries = entries.data();
  space.tree = tree.data();
  space.termed = termed.data();

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
  space.connection = ends[1];
  const pid_t keeper = fork();
  if (keeper == 0) {
    close(ends[0]);
    Keep(space);
  }
  close(ends[1]);
  if (keeper < 0) {
    close(ends[0]);
    return false;
  }
  fConnection = ends[0];
  fKeeper = keeper;
  fKeeperStart = KeptProcesses::StartOf(keeper);
  Message started;
  if (!Receive(fConnection, started, kAnswerMs) || started.kind != 'S' || started.count <= 0) {
    End();
    return false;
  }
  fProgram = started.count;
  return true;
}

void KeptProgram::Leave() {
  if (fConnection < 0) return;
  Message leave;
  leave.kind = 'L';
  send(fConnection, &leave, sizeof leave, MSG_NOSIGNAL);
  Message answer;
  const bool told = Receive(fConnection, answer, kAnswerMs);
  close(fConnection);
  fConnection = -1;
  // A keeper that ended the tree on its own (it was sent SIGTERM) has gone
  // too; one that could not end it stays.
  if (told && answer.kind != 'F') waitpid(fKeeper, nullptr, 0);
  if (!told) waitpid(fKeeper, nullptr, WNOHANG);
}

KeptProgram::Ending KeptProgram::End() {
  Ending ending;
  if (fConnection < 0) return ending;
  Message end;
  end.kind = 'E';
  send(fConnection, &end, sizeof end, MSG_NOSIGNAL);
  Message answer;
  while (Receive(fConnection, answer, kEndingMs)) {
    if (answer.kind == 'D' || answer.kind == 'F') {
      ending.told = true;
      break;
    }
  }
  close(fConnection);
  fConnection = -1;
  if (!ending.told) {
    // The keeper is gone or stuck: what is left of its session is ended
    // from here.
    ending.stillRunning = KeptProcesses::End(KeptProcesses::InSession(fKeeper, fKeeperStart));
    waitpid(fKeeper, nullptr, WNOHANG);
    return ending;
  }
  if (answer.kind == 'D') {
    waitpid(fKeeper, nullptr, 0);
    return ending;
  }
  for (int i = 0; i < answer.count && i < kMostNamed; ++i) ending.stillRunning.push_back(answer.processes[i]);
  return ending;
}

namespace KeptProcesses {

unsigned long long StartOf(pid_t pid) {
  const std::vector<std::string> fields = StatFields(pid);
  // The state is the 3rd field, the start time the 22nd.
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return 0;
  return std::stoull(fields[19]);
}

std::string BootId() {
  std::string id = ReadProcFile("/proc/sys/kernel/random/boot_id");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

std::vector<pid_t> InSession(pid_t session, unsigned long long since, unsigned long long before) {
  std::vector<pid_t> found;
  std::vector<Entry> entries(kMostProcesses);
  const std::size_t count = LookAtProcesses(entries.data());
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries[i].running) continue;
    const std::vector<std::string> fields = StatFields(entries[i].pid);
    // The session is the 6th field.
    if (fields.size() < 20 || std::stol(fields[3]) != session) continue;
    const unsigned long long start = std::stoull(fields[19]);
    if (start < since || (before != 0 && start >= before)) continue;
    if (OfThisUser(entries[i].pid)) found.push_back(entries[i].pid);
  }
  return found;
}

std::vector<pid_t> End(const std::vector<pid_t>& processes) {
  std::vector<std::pair<pid_t, unsigned long long>> running;
  for (const pid_t pid : processes)
    if (const unsigned long long start = StartOf(pid)) running.emplace_back(pid, start);
  const auto stillRunning = [&] {
    std::vector<pid_t> left;
    for (const auto& [pid, start] : running) {
      waitpid(pid, nullptr, WNOHANG);  // where it is a child of this process
      if (StartOf(pid) == start) left.push_back(pid);
    }
    return left;
  };
  const auto waitFor = [&](int ms) {
    for (int waited = 0; waited < ms && !stillRunning().empty(); waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  for (const auto& [pid, start] : running) {
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
  }
  waitFor(1000);
  for (const pid_t pid : stillRunning()) kill(pid, SIGKILL);
  waitFor(1000);
  return stillRunning();
}

std::string Described(const std::vector<pid_t>& processes) {
  std::string described;
  for (const pid_t pid : processes) {
    std::string name = ReadProcFile("/proc/" + std::to_string(pid) + "/comm");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    described += (described.empty() ? "" : ", ") + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
  }
  return described;
}

}  // namespace KeptProcesses
