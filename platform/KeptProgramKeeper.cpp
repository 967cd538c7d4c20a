// The keeper's part of a kept program: this program's executable started
// anew (never a fork of a program that runs threads), so it may use the
// library freely. It leads a session of its own and takes in every orphan of
// its program's tree, ends that tree when told or when its starter is gone,
// and says how that went.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <vector>

#include "platform/KeptProgram.h"
#include "platform/KeptProgramMessage.h"
#include "platform/KeptProcesses.h"

extern char** environ;

namespace {

using KeptProgramMessage::kConnection;
using KeptProgramMessage::Message;

volatile sig_atomic_t gEndAsked = 0;

void AskEnd(int) { gEndAsked = 1; }

void Send(const Message& message) {
  while (::send(kConnection, &message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// Collects every child that has ended; true while a child lives. A child
// subreaper with no child left has no descendant left.
bool CollectChildren() {
  for (;;) {
    const pid_t ended = ::waitpid(-1, nullptr, WNOHANG);
    if (ended > 0) continue;
    if (ended == 0) return true;
    if (errno == EINTR) continue;
    return errno != ECHILD;
  }
}

// Starts the program with the signals of a new program (the defaults, none
// blocked), this keeper's /dev/null as its standard streams and nothing of
// the connection; its pid, or -1.
pid_t StartProgram(char** programAndArguments) {
  const KeptProcesses::NewProgramSignals defaults;
  pid_t program = -1;
  if (::posix_spawn(&program, programAndArguments[0], nullptr, defaults.Attributes(), programAndArguments, environ) != 0)
    program = -1;
  return program;
}

// The keeper's tree: its running descendants by parent links, each pinned
// as it is found, so that a signal reaches only a process of the tree. One
// that cannot be pinned still counts as running; it is signalled only once
// it is the keeper's own child, whose pid no other process can take before
// the keeper has collected it.
class Tree {
public:
  // Looks again; the running descendants, those pinned before included.
  std::vector<pid_t> Look() {
    std::vector<KeptProcesses::Seen> seen = KeptProcesses::LookAtProcesses();
    const pid_t self = ::getpid();
    std::set<pid_t> below{self};
    std::vector<pid_t> running;
    fOwnChildren.clear();
    // Each pass takes in the children of what was found so far: a tree of
    // depth d takes d passes.
    for (bool grew = true; grew;) {
      grew = false;
      for (KeptProcesses::Seen& process : seen) {
        if (process.pid == 0 || below.count(process.parent) == 0) continue;
        if (process.running) {
          below.insert(process.pid);
          fPinned.Pin(process.pid, [&](pid_t pid) { return below.count(KeptProcesses::ParentOf(pid)) != 0; });
          running.push_back(process.pid);
          if (process.parent == self) fOwnChildren.insert(process.pid);
        }
        process.pid = 0;
        grew = true;
      }
    }
    return running;
  }

  // Sends the signal to a process of the last look: through its pin, or,
  // unpinned, where it is the keeper's own child (nothing collects it
  // between the look and the signal). False where it was not sent.
  bool Signal(pid_t pid, int signal) {
    if (fPinned.Holds(pid)) {
      fPinned.Signal(pid, signal);
      return true;
    }
    return fOwnChildren.count(pid) != 0 && ::kill(pid, signal) == 0;
  }

private:
  KeptProcesses::Pinned fPinned;
  std::set<pid_t> fOwnChildren;
};

// How ending the tree went: ended only where the keeper has no child left
// (as the subreaper, then nothing of the tree remains); else what still runs.
struct TreeEnding {
  bool ended = false;
  std::vector<pid_t> left;
};

// Ends the tree: SIGTERM to each process of it as it is found, for a
// second, then SIGKILL to all that still run, for two more.
TreeEnding EndTheTree(Tree& tree) {
  const auto start = std::chrono::steady_clock::now();
  std::set<pid_t> termed;
  for (;;) {
    if (!CollectChildren()) return {true, {}};
    const std::vector<pid_t> left = tree.Look();
    const auto spent = std::chrono::steady_clock::now() - start;
    if (spent >= std::chrono::seconds(3)) return {false, left};
    for (const pid_t pid : left) {
      if (spent >= std::chrono::seconds(1)) {
        tree.Signal(pid, SIGKILL);
      } else if (termed.count(pid) == 0 && tree.Signal(pid, SIGTERM)) {
        termed.insert(pid);
        tree.Signal(pid, SIGCONT);  // a stopped process hears it too
      }
    }
    KeptProcesses::PauseKeepingWindowsPainted(std::chrono::milliseconds(20));
  }
}

// Waits for its starter's word; true where the tree is to be ended (told,
// signalled, or the starter gone), false where it is to be left. Once the
// keeper has no child left, nothing of the program runs, nor can it start
// anything again: the starter hears so at once, as nothing can answer it
// any more.
bool TheTreeIsToEnd() {
  bool saidEmpty = false;
  for (;;) {
    pollfd told{kConnection, POLLIN, 0};
    const int ready = ::poll(&told, 1, 100);
    if (!CollectChildren() && !saidEmpty) {
      Message empty;
      empty.kind = 'N';
      Send(empty);
      saidEmpty = true;
    }
    if (gEndAsked) return true;
    if (ready <= 0) continue;
    Message command;
    const ssize_t n = ::recv(kConnection, &command, sizeof command, 0);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;  // the starter is gone
    if (n > 0 && command.kind == 'L') return false;
    if (n > 0 && command.kind == 'E') return true;
  }
}

[[noreturn]] void Keep(const char* record, char** programAndArguments) {
  ::fcntl(kConnection, F_SETFD, FD_CLOEXEC);
  ::prctl(PR_SET_NAME, KeptProgramMessage::kKeeperName);
  ::setsid();
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction ending {};
  ending.sa_handler = AskEnd;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &ending, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  const pid_t program = StartProgram(programAndArguments);

  Message started;
  started.kind = 'S';
  started.count = program;
  Send(started);
  if (!TheTreeIsToEnd()) {
    Message left;
    left.kind = 'L';
    Send(left);
    ::_exit(0);
  }
  Tree tree;
  const TreeEnding treeEnding = EndTheTree(tree);
  const std::vector<pid_t>& left = treeEnding.left;
  Message ended;
  ended.kind = treeEnding.ended ? 'D' : 'F';
  ended.count = static_cast<std::int32_t>(left.size());
  for (std::size_t i = 0; i < left.size() && i < static_cast<std::size_t>(KeptProgramMessage::kMostNamed); ++i)
    ended.processes[i] = left[i];
  Send(ended);
  // What cannot be ended yet is tried again each second until the keeper
  // has no child left, or until it is asked to end: the record then stays,
  // naming what still runs, for a later run to refuse on. Once the tree
  // has ended, the record that named it goes; one whose tree ended as told
  // is its run's, which keeps it while the run is open.
  if (treeEnding.ended) ::_exit(0);
  gEndAsked = 0;
  while (CollectChildren()) {
    for (const pid_t pid : tree.Look()) tree.Signal(pid, SIGKILL);
    ::sleep(1);
    if (gEndAsked) ::_exit(0);
  }
  if (record[0] != '\0') ::unlink(record);
  ::_exit(0);
}

}  // namespace

void KeptProgram::KeepIfAsked(int argc, char** argv) {
  // The keeper's arguments: the record ("" for none), the program and its
  // arguments.
  if (argc < 4 || std::strcmp(argv[1], KeptProgramMessage::kKeeperArgument) != 0) return;
  Keep(argv[2], argv + 3);
}
