#pragma once
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EndSignals.h"
#include "platform/KeptProgram.h"

// The program run before the install belongs to the run that started it:
// a run that ends before the program answered (the person left the wait,
// an error, its keeper's end, a signal that ends the process, the end of
// the process however it ends) ends the program and everything it started
// (platform/KeptProgram), so that nothing it writes later can be taken for
// another run's answer. A program that answered runs on, left alone, while
// its run lasts.
//
// Each program is recorded, with the mark that it and all it starts carry,
// before it starts, in the folders of the user's that every run of theirs
// finds whatever its environment (RecordsFolder), and the record stands for
// as long as the run is open (the object lives until the run's end) and
// after it while anything of the program runs; a run that cannot keep that
// record starts nothing. A run does not start its program while a program
// of another run may still answer: another run that is open (waiting for
// its program, or for the person after its program answered), another
// run's keeper that runs (found by its arguments, whatever became of its
// record), or a process of an earlier run that could not be ended, or that
// may be the run's and cannot be told apart (the record says which). What
// carries the mark of a run that has ended (killed, quit, or after its
// program answered) it ends itself first, once the person has agreed, and
// nothing else.
class ProgramOfTheRun {
public:
  // The program's name as the setup gives it, for the messages.
  explicit ProgramOfTheRun(std::string name);
  // Ends the program unless it answered or was ended.
  ~ProgramOfTheRun();
  ProgramOfTheRun(const ProgramOfTheRun&) = delete;
  ProgramOfTheRun& operator=(const ProgramOfTheRun&) = delete;

  // Asks the person whether to end what an earlier run's program left
  // running (that program's name, those processes described): true to end
  // them, false to quit with nothing installed.
  using AskToEnd = std::function<bool(const std::string& program, const std::string& processes)>;

  // Whether this run may start its program, and what to say first.
  struct Verdict {
    bool mayStart = false;
    // Where it may: what it ended of an earlier run's, to be said ("" for
    // nothing). Where it may not: why not, to be shown ("" where the
    // person chose to quit).
    std::string said;
  };

  // Whether this run may start its program: not while a program of another
  // run of the installer may still run, nor where this run cannot keep its
  // record. Records this run's program and holds the records until Start,
  // so that two runs never both start theirs.
  Verdict MayStart(const AskToEnd& ask);

  // Starts the program at the path, an item of the bundle: an executable,
  // the executable of a bundle ("X.app/Contents/MacOS/X"), or anything else
  // given to the desktop's opener (xdg-open); and records it. False when
  // nothing was started. Once it returns true the program runs: its time
  // to answer counts from then.
  bool Start(const std::string& path);

  // Whether the wait for the program's answer must stop although the
  // person did not leave it: its keeper has ended, or this process was
  // asked to end (SIGTERM, SIGHUP, SIGINT). End then ends the program and
  // says why (or ends the process, as the signal asked).
  bool Interrupted();

  // Whether the program and everything it started have ended, so that
  // nothing of it can answer any more.
  bool ProgramEnded();

  // The program answered: it runs on, left alone; its record stays while
  // the run is open and after it while anything of it runs, so that no
  // later run can take what it writes for its own program's answer.
  void Answered();

  // Ends the program and what it started: "" once nothing of it runs and
  // the person left the wait, else a message that says what happened and
  // what still runs. Where this process was asked to end, it ends here,
  // once the program has.
  std::string End();

  // The folder of this run's record, made where missing; "" where no folder
  // of this user's alone can be had there. Chosen by the user's id, never by
  // the environment: /run/user/UID/setwell, the user's own runtime folder,
  // which no cleaner of old files touches, where it stands checked; else
  // /tmp/setwell-UID. Every run looks in both.
  static std::string RecordsFolder();

  // Test programs keep the records below a folder of their own ("": the
  // user's), in place of both (the runtime folder's stand-in is
  // "run-user-UID" there, where the test makes it); only another run's
  // keeper given a record there then counts, so that test programs side by
  // side never meet.
  static void PlaceRecordsBelow(std::string parent);

private:
  // A records' folder, open, with its path for the messages.
  struct Folder {
    std::string path;
    int descriptor = -1;
  };

  std::optional<std::string> WhyNotAfterEarlierRuns(const AskToEnd& ask);
  std::optional<std::string> WhyNotAfterRecord(const Folder& folder, const std::string& file, const AskToEnd& ask);
  std::optional<std::string> WhyNotWhileKeepersRun();
  std::optional<std::string> WhyNotRecorded();
  void KeepRecord(bool answered, const std::vector<pid_t>& left, int notNamed);
  void CloseFolders();
  void ReleaseRecords();
  void RemoveRecord();

  std::string fName;
  KeptProgram fProgram;
  std::string fMark;              // what this run's program and all it starts carry
  std::string fRecord;            // the name of this run's record, once written
  std::vector<Folder> fFolders;   // the records' folders, in their order; this run's record is in the first
  std::vector<int> fLocks;        // their locks, while held
  std::string fEndedEarlier;      // what this run ended of earlier runs', described
  bool fWaiting = false;          // started, and neither answered nor ended
  bool fAnswered = false;         // it answered and runs on: the record stays while it runs
  bool fLeftRunning = false;      // ended, but something of it still runs: the record stays
  std::unique_ptr<EndSignals> fEndSignals;  // while it waits
};
