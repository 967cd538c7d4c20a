#pragma once
#include <sys/types.h>

#include <memory>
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
// before it starts, in the one folder of the user's that every run of
// theirs finds whatever its environment (RecordsFolder), until nothing of
// it runs; a run that cannot keep that record starts nothing. A run does
// not start its program while a program of another run may still answer:
// another run that is open (waiting for its program, or for the person
// after its program answered), another run's keeper that runs (found by
// its arguments, whatever became of its record), or a process of an
// earlier run that could not be ended (the record says which). What
// carries the mark of a run that has ended (killed, quit, or after its
// program answered) it ends itself first, and nothing else.
class ProgramOfTheRun {
public:
  // The program's name as the setup gives it, for the messages.
  explicit ProgramOfTheRun(std::string name);
  // Ends the program unless it answered or was ended.
  ~ProgramOfTheRun();
  ProgramOfTheRun(const ProgramOfTheRun&) = delete;
  ProgramOfTheRun& operator=(const ProgramOfTheRun&) = delete;

  // "" where this run may start its program, else why not, to be shown: a
  // program of another run of the installer may still run, or this run
  // cannot keep its record. Records this run's program and holds the
  // records until Start, so that two runs never both start theirs.
  std::string WhyNotStart();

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
  bool Interrupted() const;

  // The program answered: it runs on, left alone; its record stays while
  // anything of it runs, so that no later run can take what it writes for
  // its own program's answer.
  void Answered();

  // Ends the program and what it started: "" once nothing of it runs and
  // the person left the wait, else a message that says what happened and
  // what still runs. Where this process was asked to end, it ends here,
  // once the program has.
  std::string End();

  // The folder of the records, made where missing; "" where no folder of
  // this user's alone can be had there. Chosen by the user's id, never by
  // the environment: /run/user/UID/setwell, the user's own runtime folder,
  // which no cleaner of old files touches, where it stands checked; else
  // /tmp/setwell-UID.
  static std::string RecordsFolder();

  // Test programs keep the records below a folder of their own ("": the
  // user's), in place of both; only another run's keeper given a record
  // there then counts, so that test programs side by side never meet.
  static void PlaceRecordsBelow(std::string parent);

private:
  std::string WhyNotAfterEarlierRuns();
  std::string WhyNotAfterRecord(const std::string& file);
  std::string WhyNotWhileKeepersRun();
  std::string WhyNotRecorded();
  void KeepRecord(bool answered, const std::vector<pid_t>& left, int notNamed);
  void ReleaseRecords();
  void RemoveRecord();

  std::string fName;
  KeptProgram fProgram;
  std::string fMark;      // what this run's program and all it starts carry
  std::string fRecord;    // the name of this run's record, once written
  int fFolder = -1;       // the records' folder, once opened and checked
  int fLock = -1;         // the records' lock, while held
  bool fWaiting = false;  // started, and neither answered nor ended
  bool fAnswered = false;     // it answered and runs on: the record stays while it runs
  bool fLeftRunning = false;  // ended, but something of it still runs: the record stays
  std::unique_ptr<EndSignals> fEndSignals;  // while it waits
};
