#include "tests/common/TestReaper.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/common/ProcessTree.h"

namespace TestReaper {

namespace {

pid_t gRoot = 0;
bool gLeavesToParent = false;
volatile sig_atomic_t gTests = 0;

void PassOn(int signal) { ::kill(gTests, signal); }

// Collects every child as it ends, the programs handed over included, until
// the tests' process has; returns its wait status.
int WaitForTests(pid_t tests) {
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended == tests) return status;
    if (ended < 0 && errno != EINTR) return status;
  }
}

void CollectEnded() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Ends as the tests' process did: by the same signal (its core dumped
// already, if any), or with its exit code, made a failure where programs
// were left.
[[noreturn]] void EndAsTheTests(int status, bool programsLeft) {
  if (WIFSIGNALED(status)) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  ::_exit(code == 0 && programsLeft ? 1 : code);
}

[[noreturn]] void Reap(pid_t tests) {
  gTests = tests;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) ::signal(signal, PassOn);
  const int status = WaitForTests(tests);
  if (gLeavesToParent) EndAsTheTests(status, false);
  // Programs that end with the tests' process (PR_SET_PDEATHSIG) are given
  // a moment to.
  std::vector<ProcessTree::Process> left = ProcessTree::Below(::getpid());
  if (!left.empty() && !ProcessTree::WaitForEnd(left, std::chrono::seconds(2))) {
    left = ProcessTree::StillRunning(left);
    std::fprintf(stderr, "The test program ended leaving these programs running; they are ended now:\n%s",
                 ProcessTree::Described(left).c_str());
    std::fflush(stderr);
    ProcessTree::End(left);
  } else {
    left.clear();
  }
  CollectEnded();
  EndAsTheTests(status, !left.empty());
}

}  // namespace

void Start() {
  const pid_t reaper = ::getpid();
  gRoot = reaper;
  gLeavesToParent = std::getenv(kLeavesToParent) != nullptr;
  // Not passed on to a program the tests start.
  ::unsetenv(kLeavesToParent);
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return;
  const pid_t tests = ::fork();
  if (tests < 0) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    return;
  }
  if (tests > 0) Reap(tests);
  // The tests end with the reaper, should it be killed.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != reaper) ::_exit(1);
}

pid_t Root() { return gRoot; }

bool LeavesToParent() { return gLeavesToParent; }

}  // namespace TestReaper
