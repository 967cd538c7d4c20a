#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// A program that belongs to the process that started it, with everything
// it starts in turn. It runs below a keeper: a small process of its own,
// forked from this one, that leads a session of its own and takes in every
// process of the program whose parent has gone (a child subreaper), so that
// nothing the program starts, however it detaches, leaves its keeper's tree.
// The keeper ends that whole tree (SIGTERM, then SIGKILL to what still runs
// a second later) when told to, when this process ends however it ends (its
// end of their connection closes: a crash or SIGKILL too), and when it is
// sent SIGTERM itself; told to leave the program, it goes and the program
// runs on on its own. Where something of the tree cannot be ended, the
// keeper stays, trying again each second, until nothing of it runs.
class KeptProgram {
public:
  // What ending the program left running.
  struct Ending {
    bool told = false;                 // the keeper answered (false: it was gone or silent)
    std::vector<pid_t> stillRunning;   // what could not be ended; empty once nothing runs
  };

  KeptProgram() = default;
  // Ends the program unless it was left or ended before.
  ~KeptProgram();
  KeptProgram(const KeptProgram&) = delete;
  KeptProgram& operator=(const KeptProgram&) = delete;

  // Starts the program (an executable's path, never through a shell) with
  // the arguments, below a keeper of its own. `record` names a file the
  // keeper removes once nothing of the program runs after it was ended (""
  // for none). False when no program was started.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& record = "");

  bool Started() const { return fKeeper > 0; }
  pid_t Keeper() const { return fKeeper; }
  unsigned long long KeeperStart() const { return fKeeperStart; }
  pid_t Program() const { return fProgram; }

  // The program runs on on its own: the keeper goes.
  void Leave();

  // Ends the program and everything it started, waiting for that (a second
  // or two at most, where something ignores SIGTERM).
  Ending End();

private:
  int fConnection = -1;
  pid_t fKeeper = 0;
  unsigned long long fKeeperStart = 0;
  pid_t fProgram = 0;
};

// The processes of this machine as /proc tells them, for a program whose
// keeper is gone (a run of an earlier process).
namespace KeptProcesses {

// When the process started, in clock ticks after the machine's boot; 0
// where it does not run (gone, or ended and not yet collected).
unsigned long long StartOf(pid_t pid);

// The machine's boot: a text that differs after each boot.
std::string BootId();

// The running processes of this user in that session that started no
// earlier than `since` (those of a session led by a keeper started then)
// and, where `before` is not 0, before that.
std::vector<pid_t> InSession(pid_t session, unsigned long long since, unsigned long long before = 0);

// Ends them as a keeper does (SIGTERM, SIGKILL a second later); what still
// runs after that.
std::vector<pid_t> End(const std::vector<pid_t>& processes);

// "1234 (sleep), 1240 (wl-copy)": each with its command's name.
std::string Described(const std::vector<pid_t>& processes);

}  // namespace KeptProcesses
