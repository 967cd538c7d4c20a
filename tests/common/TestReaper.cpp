#include "tests/common/TestReaper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/DisplayLocks.h"
#include "tests/common/OutputRelay.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/StaleFiles.h"
#include "tests/common/SystemState.h"
#include "tests/common/TestProgress.h"
#include "tests/common/TestWatchdog.h"

namespace TestReaper {

namespace {

using Clock = std::chrono::steady_clock;

// The rest of a run is run only with this much of its shard's time left;
// else it is listed.
constexpr std::chrono::seconds kLeastTimeForTheRest(120);
// The lines of the test a run ended in that its report shows again.
constexpr std::size_t kLinesShown = 15;

// How long the tests' process asked to stop is given to end before it is
// killed, and how long the programs below the reaper then are to end by
// themselves (they end with the tests' process, or were asked with it).
constexpr std::chrono::seconds kStopGrace(3);
constexpr std::chrono::seconds kEndingByThemselves(1);

// The signals the reaper handles its own way; of them, those that ask the
// run to stop, which it passes on to the tests, as it does SIGUSR1 and a
// terminal's suspending and continuing.
constexpr int kTaken[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGCHLD, SIGPIPE, SIGTSTP, SIGCONT};
constexpr int kStops[] = {SIGTERM, SIGINT, SIGHUP};

// The wait status of a run ended with a failure at the limit of a test: exit
// code 1.
constexpr int kFailedStatus = 1 << 8;

pid_t gRoot = 0;
bool gLeavesToParent = false;
// What started the test program (CTest, a shell, a parent test program),
// watched so that a run whose launcher has gone stops, and its name.
pid_t gLauncher = 0;
char gLauncherName[32] = {};
bool gLauncherGone = false;
// The terminal hung up, which no signal may tell (below).
bool gHungUp = false;
// The tests' process, which leads a process group of its own, while it
// runs; and the last one forked, whose run's progress the reaper reads.
volatile sig_atomic_t gTests = 0;
pid_t gLastTests = 0;
// A request to stop that came to the reaper: the first signal and its sender
// (0 where the kernel sent it, for a terminal), and how many came.
volatile sig_atomic_t gStopSignal = 0;
volatile sig_atomic_t gStopSender = 0;
volatile sig_atomic_t gStopSenderGone = 0;  // ended before it could be looked at
volatile sig_atomic_t gStops = 0;
// A stop signal that a program of the run sent the reaper, in the run of
// the tests' process now: the first one, its sender, and the sender's name.
volatile sig_atomic_t gInsideSignal = 0;
volatile sig_atomic_t gInsideSender = 0;
char gInsideName[32] = {};
pid_t gTestsProcess = 0;   // in the tests' process: its own pid
// Where a stop is said besides the reaper's own standard error (CTest's
// pipe, which a stopped CTest no longer reads): the stop file, and the
// standard error of what started the test program and the terminal, both
// opened at the start, while they can be (once the leader of the
// terminal's session has ended, CTest leading it, the terminal can no
// longer be opened), and whether the one is the other.
std::string gStopFile;
int gLaunchersError = -1;
int gTerminal = -1;
bool gLaunchersErrorIsTheTerminal = false;
int gWake[2] = {-1, -1};   // written on SIGCHLD, so that the relay's wait ends
int gProgress = -1;        // the tests' progress (TestProgress), or -1
std::string gRest;         // in a run started again: the tests it runs
bool gToATerminal = false;  // where the relay writes
OutputRelay* gRelay = nullptr;
struct sigaction gFormer[std::size(kTaken)];  // what the tests' process keeps

void PassOn(int signal) {
  if (gTests > 0) ::kill(gTests, signal);
}

void Wake(int) {
  const int saved = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(gWake[1], "x", 1);
  errno = saved;
}

// Who sent a signal: a process's pid, or 0 for the kernel (a terminal's
// Ctrl-C or hang-up).
pid_t SenderOf(const siginfo_t& info) { return info.si_code <= 0 ? info.si_pid : 0; }

// Whether the sender of a signal, found below no process of the run, had
// already ended and been collected: then nothing tells whether it was a
// program of the run (a short-lived one, collected at once by its parent)
// or a process outside it (a `kill` run by hand). It is taken for one from
// outside, and the report says it could not be told.
bool Gone(pid_t sender) {
  char name[32];
  ProcessTree::NameOf(sender, name);
  return sender > 0 && name[0] == '\0';
}

// Whether a terminal's Ctrl-C waits to be handled (the handler of another
// stop blocks it). A Ctrl-C that ends the leader of the terminal's session
// (CTest, where it leads it) hangs the terminal up at once, and the kernel
// hands the lower-numbered hang-up over first where both wait: the stop is
// the Ctrl-C's.
bool InterruptPending() {
  sigset_t pending;
  return ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGINT) == 1;
}

// In the reaper: a request to stop, passed on to the tests' process, which
// the reaper then ends with everything below it (EndStopped). One that a
// program of the run sent (a process below the reaper) is no request: it is
// passed on all the same, and the test it ends is that program's fault.
void TakeStop(int signal, siginfo_t* info, void*) {
  const int saved = errno;
  const pid_t sender = SenderOf(*info);
  if (sender > 0 && ProcessTree::IsBelow(sender, ::getpid())) {
    if (gInsideSignal == 0) {
      ProcessTree::NameOf(sender, gInsideName);
      gInsideSender = sender;
      gInsideSignal = signal;
    }
  } else {
    if (gStopSignal == 0) {
      gStopSender = sender;
      gStopSenderGone = Gone(sender);
      gStopSignal = signal == SIGHUP && sender == 0 && InterruptPending() ? SIGINT : signal;
    }
    gStops = gStops + 1;
  }
  PassOn(signal);
  Wake(signal);
  errno = saved;
}

// In the reaper: a terminal's Ctrl-Z suspends the tests' process group with
// the reaper, and their continuing continues it.
void TakeSuspend(int) {
  const int saved = errno;
  if (gTests > 0) ::kill(-gTests, SIGTSTP);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t suspend;
  ::sigemptyset(&suspend);
  ::sigaddset(&suspend, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  ::raise(SIGTSTP);  // here until continued
  ::signal(SIGTSTP, TakeSuspend);
  errno = saved;
}

void TakeContinue(int) {
  if (gTests > 0) ::kill(-gTests, SIGCONT);
}

// In the tests' process: a signal another process sent (or the terminal) is
// written beside the run's progress, so that the reaper tells a run stopped
// from outside (a person, a terminal, CTest) from one that a program of the
// run ended (the tests' process itself, or a process below the reaper:
// the test's fault) and from one that crashed; then the signal ends the
// process as it would have. A process the tests forked without a new
// program (it has this handler too) writes nothing.
void NoteStop(int signal, siginfo_t* info, void*) {
  const pid_t self = ::getpid();
  const pid_t sender = SenderOf(*info);
  if (self == gTestsProcess) {
    TestProgress::Sent sent;
    sent.signal = signal;
    sent.sender = sender;
    sent.fromInside = sender == self || (sender > 0 && sender != gRoot && ProcessTree::IsBelow(sender, gRoot));
    sent.gone = !sent.fromInside && Gone(sender);
    char name[32] = {};
    if (sent.fromInside) ProcessTree::NameOf(sender, name);
    TestProgress::WriteSent(gProgress, sent, name);
  }
  ::raise(signal);  // its default action, since SA_RESETHAND
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  ::sigaction(signal, &action, nullptr);
}

// Whether the signal was ignored when the reaper took it (nohup's SIGHUP):
// it stays so, in the reaper and the tests.
bool WasIgnored(int signal) {
  for (std::size_t i = 0; i < std::size(kTaken); ++i) {
    if (kTaken[i] == signal) return gFormer[i].sa_handler == SIG_IGN && (gFormer[i].sa_flags & SA_SIGINFO) == 0;
  }
  return false;
}

void HandleStops(void (*handler)(int, siginfo_t*, void*), int flags) {
  for (const int signal : kStops) {
    if (WasIgnored(signal)) continue;
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | flags;
    for (const int other : kStops) ::sigaddset(&action.sa_mask, other);
    ::sigaction(signal, &action, nullptr);
  }
}

// The signals the reaper took as they were before.
void GiveBackTheSignals() {
  for (std::size_t i = 0; i < std::size(kTaken); ++i) ::sigaction(kTaken[i], &gFormer[i], nullptr);
}

// A test program whose reaper cannot start runs no test: without it the
// tests' own exit code would be the run's verdict (a test's exit 77 a
// skip), and nothing would end what they leave. Says why, and fails.
[[noreturn]] void CannotStart(const char* why) {
  std::fprintf(stderr, "The test program's reaper cannot start, as %s (%s): no test runs without it.\n", why,
               ::strerror(errno));
  ::_exit(1);
}

// Forks the tests' process: its pid here, 0 there, where the signals are
// as they were before the reaper took them and the output goes to the relay.
// It leads a process group of its own, so that a signal a program of the
// run sends its whole group (`kill 0`) reaches neither the reaper nor the
// program that started the run; what a terminal sends its foreground group
// comes to the reaper, which passes it on. It takes no input from a
// terminal, where it would not be in the foreground.
pid_t ForkTests() {
  gInsideSignal = 0;
  const pid_t tests = ::fork();
  if (tests != 0) {
    if (tests > 0) ::setpgid(tests, tests);
    gTests = tests;
    gLastTests = tests;
    return tests;
  }
  ::setpgid(0, 0);
  for (const int held : {gLaunchersError, gTerminal}) {
    if (held >= 0) ::close(held);
  }
  if (::isatty(0)) {
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing >= 0) ::dup2(nothing, 0);
    if (nothing > 2) ::close(nothing);
  }
  GiveBackTheSignals();
  gTestsProcess = ::getpid();
  HandleStops(NoteStop, SA_RESETHAND | SA_NODEFER);
  gRelay->Feed();
  return 0;
}

// Says what the reaper has to say on its standard error, on lines of its
// own after what the tests said so far.
void Say(const std::string& text) {
  gRelay->RelayWhatCame();
  gRelay->EndPartialLines();
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

// Milliseconds from now to then, for a wait (0 where it has come).
int MillisecondsTo(Clock::time_point then) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(then - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// How the tests' process ended: its wait status, and where the reaper ended
// it at the limit of its test, why.
struct TestsEnded {
  int status = 0;
  std::string pastItsLimit;
  std::string where;  // where it was, where no test ran
  std::string hungSetUp;  // the suite whose set-up it was in
};

void CollectEnded() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// What names the programs that a SIGKILL did not end within the time it
// takes (frozen, or held in the kernel's uninterruptible wait), which the
// run leaves as they are; "" where there are none.
std::string Outlived(const std::vector<ProcessTree::Process>& outlived) {
  if (outlived.empty()) return "";
  return "These programs still ran " + std::to_string(ProcessTree::kKilledEnd.count()) +
         " s after they were killed, and are left running:\n" + ProcessTree::Described(outlived);
}

// Collects the tests' process once it was killed: its wait status, that of
// a kill where it did not end in the time a killed process takes (frozen,
// or held in the kernel's uninterruptible wait), which is said; the reaper
// goes on without it.
int WaitForTheKilled(pid_t tests) {
  const Clock::time_point until = Clock::now() + ProcessTree::kKilledEnd;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(tests, &status, WNOHANG);
    if (ended == tests) return status;
    if ((ended < 0 && errno != EINTR) || Clock::now() >= until) break;
    ::usleep(10'000);
  }
  Say("\nThe tests' process, pid " + std::to_string(tests) + ", still ran " +
      std::to_string(ProcessTree::kKilledEnd.count()) +
      " s after it was killed (SIGKILL), and is left running: the run ends without it.\n");
  return SIGKILL;
}

// Ends the tests' process, whose test ran past its limit, and the programs
// it has, and says so once, with the test's last lines; returns its wait
// status. Its process is killed, as it may not answer (stopped, or its
// threads starved).
int EndTestPastItsLimit(pid_t tests, const std::string& why) {
  const std::vector<ProcessTree::Process> programs = ProcessTree::Below(::getpid(), tests);
  const bool stopped = ProcessTree::Stopped(tests);
  ::kill(tests, SIGKILL);
  const int status = WaitForTheKilled(tests);
  std::string report = "\n[ TIMEOUT  ] " + why + (stopped ? ", its process stopped by a signal" : "") +
                       ": the test program ends here with a failure. Its last lines:\n";
  for (const std::string& line : gRelay->LastLines(kLinesShown)) report += "    " + line + "\n";
  const std::vector<ProcessTree::Process> running = ProcessTree::StillRunning(programs);
  if (!running.empty()) report += "Programs it has running, ended now:\n" + ProcessTree::Described(running);
  Say(report);
  SystemState::Thaw(TestProgress::Read(gProgress), tests);
  if (const std::string outlived = Outlived(ProcessTree::End(running)); !outlived.empty()) Say(outlived);
  gRelay->RelayWhatCame();
  CollectEnded();
  return status;
}

// Whether what started the test program has ended: the reaper then has
// another parent (a subreaper above, or the system's first process).
bool LauncherHasGone() { return gLauncher > 1 && ::getppid() != gLauncher; }

// Whether the terminal has hung up (its window closed, its line dropped):
// the one held from the start, or one the reaper's standard streams are on
// (a test program that CTest started after the hang-up has no terminal to
// open). A hung-up terminal reads as a hang-up whatever it was opened for;
// a pipe whose writer has gone, which reads so too, is no terminal.
bool TerminalHungUp() {
  pollfd terminals[] = {{gTerminal, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  if (::poll(terminals, std::size(terminals), 0) <= 0) return false;
  for (const pollfd& terminal : terminals) {
    struct stat file {};
    if ((terminal.revents & POLLHUP) != 0 && ::fstat(terminal.fd, &file) == 0 && S_ISCHR(file.st_mode)) return true;
  }
  return false;
}

// Takes as a stop what no signal tells: what started the test program has
// ended (CTest stopped alone), or the terminal has hung up while its
// session's leader passes no SIGHUP on (runuser, sudo). A program started
// to outlive them (nohup's SIGHUP ignored) runs on.
void NoticeStopsWithoutASignal() {
  if (gStopSignal != 0 || WasIgnored(SIGHUP)) return;
  gLauncherGone = LauncherHasGone();
  gHungUp = !gLauncherGone && TerminalHungUp();
  if (!gLauncherGone && !gHungUp) return;
  gStopSignal = gLauncherGone ? SIGTERM : SIGHUP;
  gStops = 1;
}

// Relays the tests' output and collects every child as it ends, the
// programs handed over included, until the tests' process has, and keeps
// the watch on its tests, ending one that runs past its limit.
TestsEnded WaitForTests(pid_t tests, TestWatchdog& watchdog) {
  const Clock::time_point began = Clock::now();
  // Once asked to stop: when the tests' process is killed, should it not
  // have ended by then (a second request kills it at once).
  Clock::time_point killAt = Clock::time_point::max();
  for (;;) {
    NoticeStopsWithoutASignal();
    int wait = MillisecondsTo(watchdog.NextLook());
    if (gStopSignal != 0) {
      if (killAt == Clock::time_point::max()) {
        killAt = Clock::now() + kStopGrace;
        ::kill(tests, gStopSignal);  // in case it came before the reaper knew the tests' pid
      }
      if (gStops > 1 || Clock::now() >= killAt) {
        ::kill(tests, SIGKILL);
        const int status = WaitForTheKilled(tests);
        gRelay->RelayWhatCame();
        return {status, "", "", ""};
      }
      wait = std::min(wait, MillisecondsTo(killAt));
    }
    gRelay->RelayUntil(gWake[0], wait);
    char drained[64];
    while (::read(gWake[0], drained, sizeof drained) > 0) {
    }
    for (;;) {
      int status = 0;
      const pid_t ended = ::waitpid(-1, &status, WNOHANG);
      if (ended == tests) {
        gRelay->RelayWhatCame();
        return {status, "", "", ""};
      }
      if (ended == 0 || (ended < 0 && errno != EINTR)) break;
    }
    if (gStopSignal == 0 && Clock::now() >= watchdog.NextLook()) {
      const TestProgress::Running now = TestProgress::RunningNow(gProgress, began);
      const TestWatchdog::Seen seen = watchdog.Look(now.test, now.where, now.since);
      if (!seen.notice.empty()) Say(seen.notice);
      if (!seen.pastItsLimit.empty()) {
        return {EndTestPastItsLimit(tests, seen.pastItsLimit), seen.pastItsLimit, now.test.empty() ? now.where : "",
                now.settingUp};
      }
    }
  }
}

// Ends the programs the tests' process left below the reaper, naming them;
// whether there were any. Programs that end with the tests' process
// (PR_SET_PDEATHSIG) are given a moment to.
bool EndLeftPrograms() {
  std::vector<ProcessTree::Process> left = ProcessTree::Below(::getpid());
  if (left.empty() || ProcessTree::WaitForEnd(left, std::chrono::seconds(2))) return false;
  left = ProcessTree::StillRunning(left);
  Say("The test program ended leaving these programs running; they are ended now:\n" + ProcessTree::Described(left));
  if (const std::string outlived = Outlived(ProcessTree::End(left)); !outlived.empty()) Say(outlived);
  gRelay->RelayWhatCame();
  CollectEnded();
  return true;
}

// Ends the reaper by the signal, as a program that has no handler of it.
[[noreturn]] void EndBy(int signal) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::signal(signal, SIG_DFL);
  sigset_t unblocked;
  ::sigemptyset(&unblocked);
  ::sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// Ends as the tests' process did: by the same signal (its core dumped
// already, if any), or with its exit code, made a failure where `failed`.
[[noreturn]] void EndAs(int status, bool failed) {
  if (WIFSIGNALED(status)) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  // The code of a skip is the reaper's alone to give: from the tests'
  // process (a test's exit, a tool's code at exit), it is a failure.
  ::_exit((code == 0 && failed) || code == kSkipped ? 1 : code);
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    return "by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  }
  return "with exit code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Ends every program still below the reaper once the run was asked to stop,
// those that do not end with the tests' process within a moment named;
// returns what it said.
std::string EndEverythingBelow() {
  std::string ended;
  std::vector<ProcessTree::Process> outlived;  // a kill, which none of them ends again
  for (int round = 0; round < 3; ++round) {
    std::vector<ProcessTree::Process> left;
    for (const ProcessTree::Process& process : ProcessTree::Below(::getpid())) {
      if (std::find(outlived.begin(), outlived.end(), process) == outlived.end()) left.push_back(process);
    }
    if (left.empty()) break;
    if (!ProcessTree::WaitForEnd(left, kEndingByThemselves)) {
      left = ProcessTree::StillRunning(left);
      ended += ProcessTree::Described(left);
      const std::vector<ProcessTree::Process> killed = ProcessTree::End(left);
      outlived.insert(outlived.end(), killed.begin(), killed.end());
    }
    gRelay->RelayWhatCame();
    CollectEnded();
  }
  const std::string said = (ended.empty() ? "" : "Programs of the run still running, ended now:\n" + ended) +
                           Outlived(outlived);
  if (!said.empty()) Say(said);
  return said;
}

// Removes what a run of the tests' process left once everything it started
// has ended: what its tests made of the system outside its folders (their
// freezer group, the file systems they mounted), its private home, whatever
// modes its tests left there, and the locks and sockets of the X displays
// its desktops took. Says what it could not undo or remove, which fails the
// run, and returns what it said ("" where it removed it all).
std::string CleanWhatItLeft(const TestProgress::Record& run) {
  std::string notUndone, notRemoved;
  for (const std::string& left : SystemState::Undo(run, gLastTests)) notUndone += "    " + left + "\n";
  for (const std::string& home : run.homes) {
    for (const std::string& left : StaleFiles::RemoveHome(home)) notRemoved += "    " + left + "\n";
  }
  DisplayLocks::RemoveWhatEndedServersLeft(DisplayLocks::ServersOfThisRun());
  const std::string said =
      (notUndone.empty() ? "" : "What the test program made outside its folders could not all be undone:\n" + notUndone) +
      (notRemoved.empty() ? "" : "What the test program left in its private home could not all be removed:\n" + notRemoved);
  if (!said.empty()) Say(said);
  return said;
}

// "1 test", "3 tests".
std::string Counted(const std::vector<std::string>& tests) {
  return std::to_string(tests.size()) + (tests.size() == 1 ? " test" : " tests");
}

std::string Listed(const std::vector<std::string>& tests) {
  std::string list;
  for (const std::string& test : tests) list += "    " + test + "\n";
  return list;
}

void WriteAll(int fd, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// The standard error of a process opened anew (a pipe, a terminal, a file
// written at its end), where a reader has it; -1 otherwise.
int OpenErrorOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/fd/2";
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Whether the reaper's standard error is the file open at fd.
bool IsOwnError(int fd) {
  struct stat own {}, other {};
  return ::fstat(2, &own) == 0 && ::fstat(fd, &other) == 0 && own.st_dev == other.st_dev &&
         own.st_ino == other.st_ino;
}

// Says the report of a stop where the reaper's own output may no longer be
// read: on the terminal, where the terminal stopped the run (a Ctrl-C, a
// hang-up) or its launcher has gone, and the reaper's standard error goes
// elsewhere (to CTest, which a Ctrl-C ends and which shows nothing of it
// then); and on the standard error of what started the test program, once
// that has ended (CTest stopped: the log of a CI job, a terminal), where it
// is not where the reaper said it already. Written even from a job in the
// background.
void TellThoseLeft(const std::string& report, bool fromTheTerminal) {
  ::signal(SIGTTOU, SIG_IGN);
  const bool toTheTerminal = fromTheTerminal && gTerminal >= 0 && !::isatty(2);
  if (toTheTerminal) WriteAll(gTerminal, report);
  if (gLaunchersError >= 0 && ::getppid() != gLauncher && !IsOwnError(gLaunchersError) &&
      !(toTheTerminal && gLaunchersErrorIsTheTerminal)) {
    WriteAll(gLaunchersError, report);
  }
}

// The test program's path.
std::string ThisProgram() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

// "shard 1 of 3" where CTest runs the program as shards, else "".
std::string TheShard() {
  const char* shard = std::getenv("GTEST_SHARD_INDEX");
  const char* shards = std::getenv("GTEST_TOTAL_SHARDS");
  return shard && shards ? "shard " + std::to_string(std::atoi(shard) + 1) + " of " + shards : "";
}

// Appends the report of a stop to the stop file, under a line that says
// when, of which program and which shard, in one write, so that the reports
// of shards stopped together stand apart.
void WriteTheStopFile(const std::string& report) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(gStopFile).parent_path(), ignored);
  const int file = ::open(gStopFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (file < 0) return;
  const std::time_t now = std::time(nullptr);
  char when[32] = {};
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  const std::string shard = TheShard();
  const std::string heading = "=== " + std::string(when) + ": " + ThisProgram() + ", pid " + std::to_string(::getpid()) +
                              (shard.empty() ? "" : ", " + shard);
  WriteAll(file, heading + "\n" + report + "\n");
  ::close(file);
}

// The summary of every run of the test program, once it ran its tests in
// more than one or a run ended in mid-run (whose own summary, if any, counts
// only its tests): the tests that passed, were skipped, failed (named),
// were cut short (each named on a line of its own above) and did not run.
std::string SummaryOfEveryRun(const std::vector<TestProgress::Record>& runs) {
  std::size_t passed = 0, skipped = 0, cutShort = 0;
  std::vector<std::string> failed, started;
  for (const TestProgress::Record& run : runs) {
    passed += run.passed.size();
    skipped += run.skipped.size();
    failed.insert(failed.end(), run.failed.begin(), run.failed.end());
    started.insert(started.end(), run.started.begin(), run.started.end());
    if (!run.running.empty()) ++cutShort;
  }
  std::size_t notRun = 0;
  for (const std::string& test : runs.front().planned) {
    if (std::find(started.begin(), started.end(), test) == started.end()) ++notRun;
  }
  const std::size_t tests = passed + skipped + failed.size() + cutShort + notRun;
  std::string summary = "[==========] " + std::to_string(tests) + (tests == 1 ? " test in " : " tests in ") +
                        std::to_string(runs.size()) + (runs.size() == 1 ? " run" : " runs") +
                        " of the test program: " + std::to_string(passed) + " passed";
  const std::pair<std::size_t, const char*> others[] = {
      {skipped, " skipped"}, {failed.size(), " failed"}, {cutShort, " cut short"}, {notRun, " not run"}};
  for (const auto& [count, what] : others) {
    if (count > 0) summary += ", " + std::to_string(count) + what;
  }
  summary += ".\n";
  for (const std::string& test : failed) summary += "[  FAILED  ] " + test + "\n";
  return summary;
}

// Ends a run that was asked to stop (a signal to the test program, to its
// process group, or to the tests' process from another) or whose launcher
// has ended: says the test it stopped in with its last lines, ends
// everything below the reaper, runs no test again, says it again where the
// reaper's output may no longer be read and in the stop file (with the
// tests not run), and ends by the signal that asked. `runs` are the runs of
// the tests' process so far, for the summary where it ran again.
[[noreturn]] void EndStopped(const TestProgress::Record& run, const std::vector<TestProgress::Record>& runs,
                             const std::vector<std::string>& cuts) {
  const int signal = gStopSignal != 0 ? static_cast<int>(gStopSignal) : run.sent.signal;
  const long sender = gStopSignal != 0 ? static_cast<long>(gStopSender) : run.sent.sender;
  const bool gone = gStopSignal != 0 ? gStopSenderGone != 0 : run.sent.gone;
  std::string how = "by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  if (gLauncherGone) {
    how = "as what started it, pid " + std::to_string(gLauncher) +
          (gLauncherName[0] == '\0' ? "" : " (" + std::string(gLauncherName) + ")") + ", has ended";
  } else if (gHungUp) {
    how = "as its terminal hung up";
  } else if (sender > 0) {
    char name[32];
    ProcessTree::NameOf(static_cast<pid_t>(sender), name);
    how += ", sent by pid " + std::to_string(sender) + (name[0] == '\0' ? "" : " (" + std::string(name) + ")");
    if (gone) {
      how += ", which had ended before it could be looked at: whether it was a program of the run cannot be told, "
             "and it is taken for a stop from outside";
    }
  } else {
    how += ", from its terminal";
  }
  std::string report = "\n[  STOPPED ] ";
  if (!run.running.empty()) {
    report += run.running + ": the run was stopped in it, " + how + ". Its last lines:\n";
    for (const std::string& line : gRelay->LastLines(kLinesShown)) report += "    " + line + "\n";
  } else if (run.cameToItsEnd) {
    report += "the run was stopped after its tests had run, " + how + ".\n";
  } else if (!run.started.empty()) {
    report += "the run was stopped after " + run.started.back() + ", between tests, " + how + ".\n";
  } else {
    report += "the run was stopped before its first test, " + how + ".\n";
  }
  Say(report);
  SystemState::Thaw(run, gLastTests);
  report += EndEverythingBelow();
  report += CleanWhatItLeft(run);
  const std::vector<std::string> rest = run.cameToItsEnd ? std::vector<std::string>{} : run.NotRun();
  std::string cutShort;
  for (const std::string& cut : cuts) cutShort += "[ CUT SHORT ] " + cut + "\n";
  const std::string notRun = rest.empty() ? "" : Counted(rest) + " of this run did not run, as the run was stopped";
  const std::string everyRun = cuts.empty() ? "" : SummaryOfEveryRun(runs);
  const std::string summary =
      cutShort + (rest.empty() ? "" : notRun + ".\n") + everyRun + "This stop is written to " + gStopFile + ".\n";
  Say(summary);
  TellThoseLeft(report + summary, sender == 0);
  // The file names each test not run, and starts under its heading.
  WriteTheStopFile(report.substr(1) + cutShort + (rest.empty() ? "" : notRun + ":\n" + Listed(rest)) + everyRun);
  EndBy(signal);
}

// The signal a program of the run sent, which ended the tests' process: the
// reaper's own (passed on) or one sent to the tests' process; none where
// none came from inside.
TestProgress::Sent SentFromInside(const TestProgress::Record& run) {
  if (gInsideSignal != 0) return {gInsideSignal, gInsideSender, gInsideName, true};
  return run.sent.fromInside ? run.sent : TestProgress::Sent{};
}

// How the tests' process ended, with the sender of the signal where a
// program of the run sent it.
std::string HowItEnded(int status, const TestProgress::Sent& inside, pid_t tests) {
  std::string how = HowItEnded(status);
  if (!WIFSIGNALED(status) || inside.signal != WTERMSIG(status)) return how;
  if (inside.sender == tests) return how + ", which the tests' process sent itself";
  return how + ", sent by pid " + std::to_string(inside.sender) + (inside.name.empty() ? "" : " (" + inside.name + ")") +
         ", a program of the run";
}

// Says where a run that did not come to its end ended, with the last lines
// of the test it ended in.
void ReportCut(const TestProgress::Record& run, const std::string& how, bool crashed) {
  std::string report = crashed ? "\n[  CRASHED ] " : "\n[  ENDED   ] ";
  if (!run.running.empty()) {
    report += run.running + ": the test program ended in it, " + how + ". Its last lines:\n";
    for (const std::string& line : gRelay->LastLines(kLinesShown)) report += "    " + line + "\n";
  } else if (!run.started.empty()) {
    report += "the test program ended after " + run.started.back() + ", between tests, " + how + ".\n";
  } else {
    report += "the test program ended before its first test, " + how + ".\n";
  }
  Say(report);
}

// What is left of the time CTest allows the shard (TOLV_SHARD_TIMEOUT), or
// none where no such time is set.
std::chrono::seconds ShardTimeLeft(Clock::time_point start) {
  const char* limit = std::getenv("TOLV_SHARD_TIMEOUT");
  const std::chrono::seconds shard(limit ? std::strtol(limit, nullptr, 10) : 0);
  if (shard.count() <= 0) return std::chrono::seconds::max();
  return shard - std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
}

// The tests a run that ended in mid-run kept from running, as a filter of the
// test framework that runs them; "" where they are not run again: there are
// none, none started when run again, or too little of the shard's time is
// left. The tests of a suite whose set-up hung (`hungSetUp`) are listed, not
// run again, as it would hang again. Says which, and what became of them,
// for the summary.
std::string TheRestToRun(const TestProgress::Record& run, const std::string& hungSetUp, std::chrono::seconds timeLeft,
                         std::string& became) {
  std::vector<std::string> rest, setUpHung;
  for (const std::string& test : run.NotRun()) {
    (!hungSetUp.empty() && test.rfind(hungSetUp + ".", 0) == 0 ? setUpHung : rest).push_back(test);
  }
  std::string ofItsSuite;
  if (!setUpHung.empty()) {
    ofItsSuite = "the " + Counted(setUpHung) + " of its suite did not run (listed above)";
    Say(Counted(setUpHung) + " of " + hungSetUp + " did not run, as its set-up hung:\n" + Listed(setUpHung));
  }
  const std::string count = Counted(rest);
  std::string why;
  if (rest.empty()) {
    became = !ofItsSuite.empty()     ? ofItsSuite
             : run.running.empty() ? "every test of its run had run"
                                   : "it was the last test of its run";
  } else if (run.started.empty() && !gRest.empty()) {
    why = "none of them started when run again";
  } else if (timeLeft < kLeastTimeForTheRest) {
    why = "the time CTest allows this shard is nearly up (" + std::to_string(timeLeft.count()) + " s left)";
  }
  const std::string andOfItsSuite = ofItsSuite.empty() ? "" : ofItsSuite + "; ";
  if (!why.empty()) {
    became = andOfItsSuite + "the " + count + " it kept from running did not run, as " + why + " (listed above)";
    Say(count + " of this run did not run, as " + why + ":\n" + Listed(rest));
  }
  if (rest.empty() || !why.empty()) return "";
  became = andOfItsSuite + "the " + count + " it kept from running ran after it, above";
  Say(count + " of this run had not run; they run now, in a new process of the test program:\n" + Listed(rest) + "\n");
  std::string filter;
  for (const std::string& test : rest) filter += (filter.empty() ? "" : ":") + test;
  return filter;
}

// Whether a run that came to its end and failed nothing is a skip: it
// skipped every test it ran, or a failed check skipped its tests and only
// the owners of other checks passed (the check's failure is the run's,
// which its owner's run names); the only run the reaper says is a skip,
// where nothing else went wrong.
bool IsASkip(const TestProgress::Record& run) {
  return run.cameToItsEnd && run.running.empty() && !run.skipped.empty() && run.failed.empty() &&
         (run.passed.empty() || !run.failedChecks.empty());
}

// Whether a run came to its end having had no test to run: its filter (or
// its shard) selected none, or only disabled ones.
bool RanNoTest(const TestProgress::Record& run) { return run.cameToItsEnd && run.planned.empty(); }

// Says that the run ran no test, with its filter, its shard and the
// program, so that a name mistyped, a test disabled or a list of cases
// that no longer matches the program fails rather than passes.
void SayRanNoTest(const TestProgress::Record& run) {
  const std::string shard = TheShard();
  Say("\n[ NO TEST  ] The run ran no test: no test of " + ThisProgram() + " that runs matches its filter \"" +
      run.filter + "\"" + (shard.empty() ? "" : " in " + shard) +
      ". A run that runs nothing fails: is a name mistyped, the test disabled, or its list of cases stale?\n");
}

// Ends the reaper once the runs are over: where none ended in mid-run, as
// the last run did, but with the code of a skip where it exited 0 as a
// skip (IsASkip) and left nothing (`left`: a program or a file),
// and with a failure where it ran no test; else as the first that ended in
// mid-run did, with a line for each and a summary of every run. A stop
// that came after the last run ended, while the reaper ended what it left
// and cleaned, is a stop, said as any other.
[[noreturn]] void EndAfterTheRuns(const std::vector<TestProgress::Record>& runs, int status, bool left,
                                  const std::vector<std::string>& cuts, int firstCut) {
  NoticeStopsWithoutASignal();
  if (gStopSignal != 0) {
    // Whatever the last run was in when it ended, the tests that were to
    // run have run or been listed.
    TestProgress::Record ended = runs.back();
    ended.running.clear();
    ended.cameToItsEnd = true;
    EndStopped(ended, runs, cuts);
  }
  if (cuts.empty()) {
    if (RanNoTest(runs.back())) {
      SayRanNoTest(runs.back());
      EndAs(status, true);
    }
    if (!left && WIFEXITED(status) && WEXITSTATUS(status) == 0 && IsASkip(runs.back())) ::_exit(kSkipped);
    EndAs(status, left);
  }
  std::string summary;
  for (const std::string& cut : cuts) summary += "[ CUT SHORT ] " + cut + "\n";
  Say("\n" + summary + SummaryOfEveryRun(runs));
  EndAs(firstCut, true);
}

// Whether the run was stopped from outside: the reaper was asked, or the
// tests' process was sent a stop by a process outside the run (not one the
// reaper passed on from a program of the run).
bool StoppedFromOutside(const TestProgress::Record& run) {
  return gStopSignal != 0 || (run.sent.signal != 0 && !run.sent.fromInside && gInsideSignal == 0);
}

// Runs the tests' process, and again for the tests it kept from running
// while it ends in mid-run (a crash, a signal a program of the run sent, a
// test past its limit), each time naming the test it ended in. Returns only
// in a tests' process started again.
void Reap(pid_t tests) {
  const Clock::time_point start = Clock::now();
  HandleStops(TakeStop, 0);
  Handle(SIGUSR1, PassOn);
  if (!WasIgnored(SIGTSTP)) Handle(SIGTSTP, TakeSuspend);
  Handle(SIGCONT, TakeContinue);
  Handle(SIGPIPE, SIG_IGN);  // a reader of the relayed output that went away ends no relay
  TestWatchdog watchdog = TestWatchdog::FromSetUp(start);
  std::vector<std::string> cuts;  // each run that ended in mid-run: where, how, and its rest
  std::vector<TestProgress::Record> runs;  // what each run of the tests' process wrote
  int firstCut = 0;
  for (;;) {
    const auto [status, pastItsLimit, where, hungSetUp] = WaitForTests(tests, watchdog);
    gTests = 0;
    runs.push_back(TestProgress::Read(gProgress));
    const TestProgress::Record& run = runs.back();
    if (StoppedFromOutside(run)) EndStopped(run, runs, cuts);
    // What its tests froze hears the signals that end it.
    SystemState::Thaw(run, tests);
    const bool programsLeft = !gLeavesToParent && EndLeftPrograms();
    const bool left = !CleanWhatItLeft(run).empty() || programsLeft;
    if (pastItsLimit.empty() && (run.cameToItsEnd || run.returned)) {
      if (run.cameToItsEnd && WIFSIGNALED(status)) {
        Say("\nThe test program ended " + HowItEnded(status) + " after its tests had run.\n");
      }
      EndAfterTheRuns(runs, status, left, cuts, firstCut);
    }
    if (pastItsLimit.empty() && run.planned.empty()) {
      // Whatever its exit code: a run passes only where it came to its end.
      ReportCut(run, HowItEnded(status, SentFromInside(run), tests), WIFSIGNALED(status));
      Say("It ended before it had written which tests it was to run: no test of its ran, and it fails.\n");
      EndAfterTheRuns(runs, status, true, cuts, firstCut);
    }
    std::string how = "ran past its limit, and the test program was ended with a failure";
    if (pastItsLimit.empty()) {
      how = HowItEnded(status, SentFromInside(run), tests);
      ReportCut(run, how, WIFSIGNALED(status));
      how = "ended the test program, " + how;
    }
    const int cut = pastItsLimit.empty() ? status : kFailedStatus;
    if (cuts.empty()) firstCut = cut;
    std::string became;
    gRest = TheRestToRun(run, hungSetUp, ShardTimeLeft(start), became);
    const std::string in = !run.running.empty() ? run.running
                           : where.empty()      ? "between tests"
                                                : "The test program, running " + where + ",";
    cuts.push_back(in + " " + how + ": " + became);
    if (gRest.empty()) EndAfterTheRuns(runs, cut, left, cuts, firstCut);
    ::ftruncate(gProgress, 0);
    ::lseek(gProgress, 0, SEEK_SET);
    // A request to stop that came meanwhile runs nothing again.
    NoticeStopsWithoutASignal();
    if (gStopSignal != 0) {
      TestProgress::Record pending;
      pending.planned = run.NotRun();
      EndStopped(pending, runs, cuts);
    }
    tests = ForkTests();
    if (tests == 0) return;
    if (tests < 0) {
      Say("The tests' process could not be started again for the rest (" + std::string(::strerror(errno)) +
          "): they did not run.\n");
      EndAfterTheRuns(runs, cut, true, cuts, firstCut);
    }
  }
}

}  // namespace

void Start() {
  const pid_t reaper = ::getpid();
  gRoot = reaper;
  gLauncher = ::getppid();
  ProcessTree::NameOf(gLauncher, gLauncherName);
  gLeavesToParent = std::getenv(kLeavesToParent) != nullptr;
  // Not passed on to a program the tests start.
  ::unsetenv(kLeavesToParent);
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) CannotStart("it cannot become a subreaper");
  DisplayLocks::KeepRecord();
  gProgress = ::memfd_create("test-progress", MFD_CLOEXEC);
  if (gProgress < 0) CannotStart("it has no file for the tests' progress");
  if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) CannotStart("it has no pipe to wake it");
  gToATerminal = ::isatty(1);
  gStopFile = StopFile();
  if (gLauncher > 1) gLaunchersError = OpenErrorOf(gLauncher);
  gTerminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  pid_t session = 0;
  // Only the controlling terminal tells its session.
  gLaunchersErrorIsTheTerminal = gLaunchersError >= 0 && ::ioctl(gLaunchersError, TIOCGSID, &session) == 0;
  gRelay = new OutputRelay;  // the process's own to its end
  if (!gRelay->Works()) CannotStart("it has no pipes for the tests' output");
  for (std::size_t i = 0; i < std::size(kTaken); ++i) ::sigaction(kTaken[i], nullptr, &gFormer[i]);
  Handle(SIGCHLD, Wake);
  const pid_t tests = ForkTests();
  if (tests < 0) CannotStart("the tests' process could not be started");
  if (tests > 0) Reap(tests);
  // The tests end with the reaper, should it be killed.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != reaper) ::_exit(1);
}

void TakeFlags() {
  // The tests keep their colours on a terminal, though their output comes
  // through the relay (in flags, not in an environment that the programs
  // the tests start would inherit).
  if (gToATerminal && GTEST_FLAG_GET(color) == "auto") GTEST_FLAG_SET(color, "yes");
  if (gRest.empty()) return;
  GTEST_FLAG_SET(filter, gRest);
  // The rest is the shard's own: no shard of it is taken again.
  ::unsetenv("GTEST_TOTAL_SHARDS");
  ::unsetenv("GTEST_SHARD_INDEX");
}

std::string StopFile() {
  const char* set = std::getenv(kStopFile);
  return set && *set != '\0' ? set : TOLV_TEST_OUTPUT_DIR "/stopped-runs.txt";
}

int ProgressFile() { return gProgress; }

pid_t Root() { return gRoot; }

bool LeavesToParent() { return gLeavesToParent; }

}  // namespace TestReaper
