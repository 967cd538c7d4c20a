#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The programs running below a process, as /proc tells them, and their end:
// what the test programs' guard (LeftProgramsGuard, TestReaper) looks at.
namespace ProcessTree {

// A process that runs (an ended one whose parent has not yet collected it is
// left out). Its start time tells it from a later process given the same pid.
struct Process {
  pid_t pid = 0;
  unsigned long long started = 0;  // clock ticks after the machine's boot
  std::string commandLine;         // its arguments joined by spaces
  bool operator==(const Process& other) const { return pid == other.pid && started == other.started; }
};

// Every running process below root, at any depth, except `skipped` itself
// (its own descendants are counted). None below a root of 0, the id a
// QProcess gives once its program has ended: the system's own first
// processes have 0 for their parent, so everything would be below it.
std::vector<Process> Below(pid_t root, pid_t skipped = 0);

// Whether no process runs below root but `skipped` (and none below it),
// read from the kernel's lists of each thread's children, a few small
// files, where a look at every process of the machine takes milliseconds.
// False where it cannot tell (the lists are missing) or one may run.
bool NothingBelow(pid_t root, pid_t skipped);

// Those of the processes that still run.
std::vector<Process> StillRunning(const std::vector<Process>& processes);

// Waits until none of them runs; false when some still run after the time.
bool WaitForEnd(const std::vector<Process>& processes, std::chrono::milliseconds time);

// How long a killed process may take to end: the kernel ends it as soon as
// it runs, but for a process frozen (a freezer group) or held in the
// kernel's uninterruptible wait, which no signal ends; a large one's memory
// given back on a loaded core takes seconds.
inline constexpr std::chrono::seconds kKilledEnd{15};

// Asks each to end (SIGTERM) and kills those that have not after a short
// grace, each through a pidfd taken while it was still the process seen;
// returns once none runs, or once those killed have had kKilledEnd: those
// that still run then.
std::vector<Process> End(const std::vector<Process>& processes);

// Ends a program a test's harness started (a server, a compositor) with
// everything below it, whatever the machine's load: `asked` (the program
// itself where 0, or the one below it whose end ends the rest, as a nested
// compositor's ends its session bus) is asked to end (SIGTERM), and the
// program and all below it are given `grace` to end by themselves; what of
// them still runs then is stopped, so that it starts no other, and killed.
// Each is taken as it is first seen, and the calling process adopts what
// leaves the tree meanwhile (a subreaper), so that an orphan is taken too.
// Returns once each has ended, or once those killed have had kKilledEnd:
// those that still run then. A process that cannot be pinned (no pidfds
// here) is never signalled, and given only a short wait.
std::vector<Process> EndWhole(pid_t root, pid_t asked, std::chrono::milliseconds grace);

// "pid 123: sleep 600", one a line.
std::string Described(const std::vector<Process>& processes);

// Whether the process is stopped (by SIGSTOP, a terminal's Ctrl-Z, a
// debugger), as /proc tells now.
bool Stopped(pid_t pid);

// For a signal handler (system calls alone, no allocation): whether the
// process runs below `ancestor`, at any depth, as /proc tells now (one that
// has ended but is not yet collected still counts); false once it is gone.
bool IsBelow(pid_t pid, pid_t ancestor);

// For a signal handler: the process's name (/proc's comm), "" once it is
// gone.
void NameOf(pid_t pid, char (&name)[32]);

}  // namespace ProcessTree
