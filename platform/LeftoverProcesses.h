#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/KeptProcesses.h"

// What carries the mark of a run that has ended, which may be the person's
// own by now (a document the run's program opened for them). It is listed
// with each process pinned as it is listed, and ended only as the person
// agreed: what was listed, and what those start meanwhile (their
// descendants that carry the mark), never a process that came since in
// another way. Each is asked to end (SIGTERM) and given its time to save
// what it holds; nothing is stopped (SIGSTOP), which a parent that waits
// for its stopped children would follow into the stop. What still runs
// once that time has passed, or once the person chose not to wait, is
// ended at once (SIGKILL).
class LeftoverProcesses {
public:
  // The time each is given to end once asked, which a program that saves
  // what it holds needs: at least half a minute.
  static constexpr std::chrono::seconds kTimeToSave{30};

  struct Process {
    pid_t pid = 0;
    std::vector<std::string> arguments;  // its command line as it was started
    std::string name;                    // its command's name
  };

  // Lists what of this user's carries the mark now, each pinned.
  explicit LeftoverProcesses(const std::string& mark);
  LeftoverProcesses(const LeftoverProcesses&) = delete;
  LeftoverProcesses& operator=(const LeftoverProcesses&) = delete;

  const std::vector<Process>& Listed() const { return fListed; }
  // What carried the mark but could not be pinned (no pidfds here, no
  // descriptor left): never signalled, and not listed.
  const std::vector<pid_t>& Unpinned() const { return fUnpinned; }

  // How the ending went, each process in one place.
  struct Account {
    std::vector<Process> endedBefore;    // had ended by itself before it was asked
    std::vector<Process> endedWhenAsked;
    std::vector<Process> endedAtOnce;    // still ran when the time had passed or the person chose not to wait
    bool atOnceAsChosen = false;         // the person chose not to wait
    std::vector<Process> stillRunning;   // not even SIGKILL ended it (frozen, waiting in the system)
  };

  // Shown, as they end, what was asked to end and still runs, and the time
  // left before it is ended at once; answers true to end it at once now.
  // Called once more with none once the ending is over.
  using Watch = std::function<bool(const std::vector<Process>& running, std::chrono::milliseconds left)>;

  // Ends what was listed and what it started since, giving it `patience`
  // to end when asked.
  Account End(std::chrono::milliseconds patience, const Watch& watch);

private:
  // Pins what those pinned have started since, where it carries the mark;
  // none of it is signalled here.
  void PinWhatTheyStarted();
  bool Runs(const Process& process) { return fPinned.Holds(process.pid); }

  std::string fMark;
  KeptProcesses::Pinned fPinned;
  std::vector<Process> fListed;
  std::vector<Process> fStartedSince;  // pinned after the listing
  std::vector<pid_t> fUnpinned;
};
