#pragma once
#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The processes of this machine as /proc tells them, for a program kept
// below a keeper (platform/KeptProgram) and for what an earlier run of it
// left. A process is taken for a run's only by proof: it descends from the
// run's keeper, or it carries the run's mark in the environment it was
// started with. A pid alone proves nothing (it is reused), so a process is
// pinned (a pidfd) before it is checked, and signalled only through the pin:
// whatever takes its pid afterwards is never signalled. A process that
// cannot be pinned (no pidfds on this system, or no descriptor left) is
// never signalled here and counts as still running.
namespace KeptProcesses {

// The environment variable that carries a run's mark into its program and
// everything the program starts, however it detaches (setsid, double forks).
// A process that drops it (a fresh environment) is not taken for the run's.
inline constexpr const char* kMarkVariable = "SETWELL_RUN_MARK";

// A new mark: 32 hexadecimal digits from the system's random source; ""
// where it gives none.
std::string NewMark();

// Whether some thread of the process has not ended: a process runs while
// any thread of it does, also after its main thread has ended (which /proc
// then shows as a zombie).
bool SomeThreadRuns(pid_t pid);

// When the process started, in clock ticks after the machine's boot; 0
// where it does not run (gone, or every thread of it ended and not yet
// collected).
unsigned long long StartOf(pid_t pid);

// The machine's boot: a text that differs after each boot.
std::string BootId();

// Whether the process belongs to this user and carries the mark in the
// environment it was started with (read through any thread of it that has
// not ended, where its main thread has).
bool CarriesMark(pid_t pid, const std::string& mark);

// The running processes of this user that carry the mark.
std::vector<pid_t> Marked(const std::string& mark);

// The running processes of this user that run a set-user-ID (or -group-ID)
// program and whose environment this process may not read, started at or
// after `since` (clock ticks after boot, as StartOf): whether one carries a
// mark cannot be told. None is ever signalled for a mark.
std::vector<pid_t> UnreadableSince(unsigned long long since);

// Ends every process of this user that carries the mark: each is pinned and
// stopped as it is found, until a look finds none that is not, so that none
// can start another meanwhile; then each is asked to end (SIGTERM) and given
// a few seconds to, and what still runs then, with whatever it started
// meanwhile, is killed. What still runs after that (a second or two more at
// most), by pid, those that could not be pinned included.
std::vector<pid_t> EndMarked(const std::string& mark);

// The process's command's name ("sleep"); "" once it is gone.
std::string NameOf(pid_t pid);

// "1234 (sleep), 1240 (wl-copy)": each with its command's name.
std::string Described(const std::vector<pid_t>& processes);

// How a process stands, as /proc tells now, for what is said to the person
// who must end it.
struct Standing {
  char state = 0;           // its main thread's ('S', 'D' waiting uninterruptibly, 'T' stopped, ...); 0: gone
  uid_t user = 0;           // the user it runs as
  bool signallable = true;  // whether this process may send it a signal
};
Standing StandingOf(pid_t pid);

// Whether the process belongs to this user: it runs with this user's real
// id, also where it runs a set-user-ID program as another.
bool OfThisUser(pid_t pid);

// The arguments the process was started with; none where it is gone.
std::vector<std::string> ArgumentsOf(pid_t pid);

// The process that holds a lock (flock) on the file the descriptor opens, as
// the system lists the locks held; 0 where none is listed.
pid_t LockHolder(int descriptor);

// A pause that keeps this program's windows painting: the events waiting
// run, but no input of the person's, where an application runs on this
// thread.
void PauseKeepingWindowsPainted(std::chrono::milliseconds pause);

// Spawn attributes that start a program with the signals of a new program:
// the defaults, none blocked, whatever the starter ignores or blocks.
class NewProgramSignals {
public:
  NewProgramSignals();
  ~NewProgramSignals();
  NewProgramSignals(const NewProgramSignals&) = delete;
  NewProgramSignals& operator=(const NewProgramSignals&) = delete;
  const posix_spawnattr_t* Attributes() const { return &fAttributes; }

private:
  posix_spawnattr_t fAttributes;
};

// A process of the machine, as its stat line tells it.
struct Seen {
  pid_t pid = 0;
  pid_t parent = 0;
  bool running = false;  // some thread of it has not ended
};

// Every process of the machine.
std::vector<Seen> LookAtProcesses();

// The process's parent; 0 where it is gone.
pid_t ParentOf(pid_t pid);

// How pinning a process went.
enum class Pinning {
  kPinned,      // pinned now, and the check holds
  kHeld,        // pinned before, and still running
  kNotTheOne,   // gone, or the check failed
  kCannot,      // no pin to be had (no pidfds here, no descriptor left)
};

// Processes held by a pidfd each: a signal sent through it reaches the
// process that was checked, never a later one given the same pid. The pin
// of a process that has ended is closed; its pid, given again, is pinned
// afresh.
class Pinned {
public:
  Pinned() = default;
  ~Pinned();
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;

  // Pins the process that has the pid now and keeps it when `check`, made
  // after the pin, still holds.
  template <typename Check>
  Pinning Pin(pid_t pid, Check check) {
    if (Holds(pid)) return Pinning::kHeld;
    bool gone = false;
    const int pin = Open(pid, gone);
    if (pin < 0) return gone ? Pinning::kNotTheOne : Pinning::kCannot;
    if (!check(pid)) {
      Close(pin);
      return Pinning::kNotTheOne;
    }
    fHeld[pid] = pin;
    return Pinning::kPinned;
  }

  // Whether a process of that pid is held and has not ended; the pin of one
  // that has is let go.
  bool Holds(pid_t pid);

  // Sends the signal to one process held, or to all.
  void Signal(pid_t pid, int signal) const;
  void SignalAll(int signal) const;

  // Those held that have not ended, by pid; the pins of those that have are
  // let go.
  std::vector<pid_t> Running();

  // Waits until all held have ended, or the time has passed; what still runs.
  std::vector<pid_t> WaitForEnd(std::chrono::milliseconds time);

  // How many pins are held.
  std::size_t Count() const { return fHeld.size(); }

private:
  static int Open(pid_t pid, bool& gone);
  static void Close(int pin);
  // Whether the pinned process has ended (collected, where it is a child).
  static bool HasEnded(int pin);
  std::map<pid_t, int> fHeld;
};

}  // namespace KeptProcesses
