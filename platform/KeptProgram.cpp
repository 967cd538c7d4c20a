#include "platform/KeptProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/KeptProgramMessage.h"
#include "platform/Process.h"

extern char** environ;

namespace {

using KeptProgramMessage::Message;

// The keeper's time to end a tree (3 s), and a loaded machine's on top.
constexpr std::chrono::seconds kEnding{10};
constexpr std::chrono::seconds kAnswer{10};
constexpr std::chrono::milliseconds kPause{20};

// A message from the keeper within the time; none where it is gone or
// silent. This program's windows keep painting meanwhile.
bool Receive(int connection, Message& message, std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd heard{connection, POLLIN, 0};
    const int ready = ::poll(&heard, 1, 0);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) {
      KeptProcesses::PauseKeepingWindowsPainted(kPause);
      continue;
    }
    const ssize_t n = ::recv(connection, &message, sizeof message, 0);
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(sizeof message);
  }
  return false;
}

// This process's environment with the mark in place of any it inherited,
// first, where a look at a large environment finds it soonest.
std::vector<std::string> MarkedEnvironment(const std::string& mark) {
  const std::string prefix = std::string(KeptProcesses::kMarkVariable) + "=";
  std::vector<std::string> entries{prefix + mark};
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
  return entries;
}

}  // namespace

KeptProgram::~KeptProgram() {
  if (fConnection >= 0) End();
}

bool KeptProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& mark, const std::string& record) {
  if (fConnection >= 0 || mark.empty()) return false;
  std::vector<std::string> words{KeptProgramMessage::kKeeperName, KeptProgramMessage::kKeeperArgument, record,
                                 program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const pid_t keeper = StartThisExecutableAnew(words, MarkedEnvironment(mark), ends[1], KeptProgramMessage::kConnection);
  ::close(ends[1]);
  if (keeper < 0) {
    ::close(ends[0]);
    return false;
  }
  fConnection = ends[0];
  fKeeper = keeper;
  // The keeper is this process's child, not yet collected: the pid is
  // surely its own.
  fKeeperPin = static_cast<int>(::syscall(SYS_pidfd_open, keeper, 0));
  fKeeperStart = KeptProcesses::StartOf(keeper);
  fMark = mark;
  Message started;
  if (!Receive(fConnection, started, kAnswer) || started.kind != 'S' || started.count <= 0) {
    End();
    return false;
  }
  fProgram = started.count;
  NoteDetachedStart(program);
  return true;
}

void KeptProgram::CollectKeeper(bool waitForIt) {
  if (fKeeper <= 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kEnding;
  for (;;) {
    // Through its pin where there is one; else by its pid, which is this
    // process's child's until it is collected here.
    siginfo_t collected{};
    const int failed = fKeeperPin >= 0
                           ? ::waitid(P_PIDFD, static_cast<id_t>(fKeeperPin), &collected, WEXITED | WNOHANG)
                           : ::waitid(P_PID, static_cast<id_t>(fKeeper), &collected, WEXITED | WNOHANG);
    const bool ended = failed != 0 || collected.si_pid != 0;
    if (ended || !waitForIt || std::chrono::steady_clock::now() >= deadline) break;
    KeptProcesses::PauseKeepingWindowsPainted(kPause);
  }
  if (fKeeperPin >= 0) ::close(fKeeperPin);
  fKeeperPin = -1;
}

void KeptProgram::Listen() {
  while (fConnection >= 0 && !fKeeperGone) {
    pollfd heard{fConnection, POLLIN, 0};
    if (::poll(&heard, 1, 0) <= 0) return;
    Message message;
    const ssize_t n = ::recv(fConnection, &message, sizeof message, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n == static_cast<ssize_t>(sizeof message) && message.kind == 'N') {
      fProgramEnded = true;
      continue;
    }
    // Anything else said unasked is the keeper ending the program on its
    // own (it was sent SIGTERM): how that went is kept for End.
    if (n == static_cast<ssize_t>(sizeof message) && (message.kind == 'D' || message.kind == 'F')) {
      fEnding = message;
      fEndingHeard = true;
    }
    fKeeperGone = true;
  }
}

bool KeptProgram::Answer(const char* kinds, std::chrono::seconds time, Message& answer) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Receive(fConnection, answer, left)) return false;
    if (answer.kind == 'N') fProgramEnded = true;
    if (std::strchr(kinds, answer.kind)) return true;
  }
}

bool KeptProgram::KeeperGone() {
  Listen();
  return fKeeperGone;
}

bool KeptProgram::ProgramEnded() {
  Listen();
  return fProgramEnded;
}

void KeptProgram::Leave() {
  if (fConnection < 0) return;
  Message leave;
  leave.kind = 'L';
  ::send(fConnection, &leave, sizeof leave, MSG_NOSIGNAL);
  Message answer;
  const bool told = Answer("LDF", kAnswer, answer);
  ::close(fConnection);
  fConnection = -1;
  // A keeper that ended the tree on its own (it was sent SIGTERM) has gone
  // too; one that could not end it stays.
  CollectKeeper(told && answer.kind != 'F');
}

KeptProgram::Ending KeptProgram::End() {
  Ending ending;
  if (fConnection < 0) return ending;
  Listen();
  Message answer = fEnding;
  ending.told = fEndingHeard;
  if (!ending.told && !fKeeperGone) {
    Message end;
    end.kind = 'E';
    ::send(fConnection, &end, sizeof end, MSG_NOSIGNAL);
    ending.told = Answer("DF", kEnding, answer);
  }
  ::close(fConnection);
  fConnection = -1;
  if (!ending.told) {
    // The keeper is gone or stuck: what carries the run's mark is ended
    // from here, the keeper with it.
    ending.stillRunning = KeptProcesses::EndMarked(fMark);
    ending.ended = ending.stillRunning.empty();
    CollectKeeper(false);
    return ending;
  }
  ending.ended = answer.kind == 'D';
  CollectKeeper(ending.ended);
  for (int i = 0; i < answer.count && i < KeptProgramMessage::kMostNamed; ++i)
    ending.stillRunning.push_back(answer.processes[i]);
  ending.notNamed = std::max(0, answer.count - KeptProgramMessage::kMostNamed);
  return ending;
}

std::vector<KeptProgram::KeeperSeen> KeptProgram::RunningKeepers() {
  std::vector<KeeperSeen> keepers;
  for (const KeptProcesses::Seen& process : KeptProcesses::LookAtProcesses()) {
    if (!process.running || process.pid == ::getpid() || !KeptProcesses::OfThisUser(process.pid)) continue;
    const std::vector<std::string> arguments = KeptProcesses::ArgumentsOf(process.pid);
    if (arguments.size() < 4 || arguments[0] != KeptProgramMessage::kKeeperName ||
        arguments[1] != KeptProgramMessage::kKeeperArgument) {
      continue;
    }
    keepers.push_back({process.pid, KeptProcesses::StartOf(process.pid), arguments[2]});
  }
  return keepers;
}
