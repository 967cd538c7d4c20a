#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/KeptProcesses.h"
#include "platform/KeptProgramMessage.h"

// A program that belongs to the process that started it, with everything
// it starts in turn. It runs below a keeper: this program's own executable
// started anew in its keeper's part (KeepIfAsked), which leads a session of
// its own and takes in every process of the program whose parent has gone
// (a child subreaper), so that nothing the program starts, however it
// detaches, leaves its keeper's tree. The keeper and the program carry the
// run's mark in their environment (KeptProcesses::kMarkVariable), which
// everything the program starts inherits: where the keeper is gone too, a
// later run finds what is left by the mark. Neither inherits anything of
// this process's but a fresh /dev/null as its standard streams (and the
// keeper its connection).
//
// The keeper ends that whole tree (SIGTERM, then SIGKILL to what still runs
// a second later) when told to, when this process ends however it ends (its
// end of their connection closes: a crash or SIGKILL too), and when it is
// sent SIGTERM itself; told to leave the program, it goes and the program
// runs on on its own. It says the tree has ended only once it has no child
// left: as the tree's subreaper, nothing of the tree then remains. Where
// something of the tree cannot be ended, the keeper stays, trying again
// each second, until that holds.
class KeptProgram {
public:
  // What ending the program left running.
  struct Ending {
    bool told = false;                 // the keeper answered (false: it was gone or silent)
    bool ended = false;                // nothing of the program runs, for certain
    std::vector<pid_t> stillRunning;   // what could not be ended, as far as it is known
    int notNamed = 0;                  // how many more the keeper counted but did not name
  };

  // The first thing every executable that starts kept programs does in its
  // main: started as a keeper, it keeps its program and never returns.
  static void KeepIfAsked(int argc, char** argv);

  // A keeper of this user's that runs, found by its arguments, with the
  // record it was given ("" for none): while it runs, its program may.
  struct KeeperSeen {
    pid_t pid = 0;
    unsigned long long start = 0;
    std::string record;
  };
  static std::vector<KeeperSeen> RunningKeepers();

  KeptProgram() = default;
  // Ends the program unless it was left or ended before.
  ~KeptProgram();
  KeptProgram(const KeptProgram&) = delete;
  KeptProgram& operator=(const KeptProgram&) = delete;

  // Starts the program (an executable's path, never through a shell) with
  // the arguments, below a keeper of its own, both marked with `mark`.
  // `record` names a file the keeper removes once nothing of the program
  // runs after it was ended ("" for none). False when no program was
  // started.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& mark,
             const std::string& record = "");

  bool Started() const { return fKeeper > 0; }
  pid_t Keeper() const { return fKeeper; }
  unsigned long long KeeperStart() const { return fKeeperStart; }
  pid_t Program() const { return fProgram; }

  // Whether the keeper has ended, or is ending the program on its own (it
  // was sent SIGTERM), while the program was kept: nothing then keeps the
  // program but this process (End).
  bool KeeperGone();

  // Whether the keeper has said that nothing of the program runs any more:
  // the program and everything it started have ended, and nothing of them
  // can start again.
  bool ProgramEnded();

  // The program runs on on its own: the keeper goes.
  void Leave();

  // Ends the program and everything it started, waiting for that (a second
  // or two at most, where something ignores SIGTERM); this program's
  // windows keep painting meanwhile.
  Ending End();

private:
  void CollectKeeper(bool waitForIt);
  // Takes in what the keeper said of its own since the last look.
  void Listen();
  // The keeper's answer of one of those kinds within the time, what it
  // says of its own meanwhile taken in; false where it is gone or silent.
  bool Answer(const char* kinds, std::chrono::seconds time, KeptProgramMessage::Message& answer);

  int fConnection = -1;
  bool fKeeperGone = false;     // its end of the connection closed, or it said it ends the program on its own
  bool fProgramEnded = false;   // it said nothing of the program runs
  bool fEndingHeard = false;    // it said how ending the program went, unasked (fEnding)
  KeptProgramMessage::Message fEnding;
  int fKeeperPin = -1;  // a pidfd of the keeper, collected through it
  pid_t fKeeper = 0;
  unsigned long long fKeeperStart = 0;
  pid_t fProgram = 0;
  std::string fMark;
};
