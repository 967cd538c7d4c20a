#pragma once
#include <string>

#include "platform/KeptProgram.h"

// The program run before the install belongs to the run that started it:
// a run that ends before the program answered (the person left the wait,
// an error, the end of the process) ends the program and everything it
// started (platform/KeptProgram), so that nothing it writes later can be
// taken for another run's answer. A program that answered runs on, left
// alone.
//
// Each program is recorded, with the mark that it and all it starts carry,
// before it starts, in the one folder of the user's that every run of
// theirs finds whatever its environment (/tmp/setwell-UID, opened and
// checked by descriptor) until it answered or nothing of it runs; a run
// that cannot keep that record starts nothing. A run does not start its
// program while a recorded one of another run may still answer: another
// run that waits for its program, another run's keeper still ending its
// program, or a program that could not be ended (the record says which).
// What carries the mark of a run whose process and keeper are gone without
// ending it, it ends itself first, and nothing else.
class ProgramOfTheRun {
public:
  // The program's name as the setup gives it, for the messages.
  explicit ProgramOfTheRun(std::string name);
  // Ends the program unless it answered or was ended.
  ~ProgramOfTheRun();
  ProgramOfTheRun(const ProgramOfTheRun&) = delete;
  ProgramOfTheRun& operator=(const ProgramOfTheRun&) = delete;

  // "" where this run may start its program, else why not, to be shown: a
  // program of another run of the installer still runs, or this run cannot
  // keep its record. Records this run's program and holds the records until
  // Start, so that two runs never both start theirs.
  std::string WhyNotStart();

  // Starts the program at the path, an item of the bundle: an executable,
  // the executable of a bundle ("X.app/Contents/MacOS/X"), or anything else
  // given to the desktop's opener (xdg-open); and records it. False when
  // nothing was started.
  bool Start(const std::string& path);

  // The program answered: it runs on, left alone.
  void Answered();

  // Ends the program and what it started: "" once nothing of it runs, else
  // a message that says what still runs.
  std::string End();

  // The folder of the records, made where missing; "" where no folder of
  // this user's alone can be had there.
  static std::string RecordsFolder();

private:
  std::string WhyNotAfterEarlierRuns();
  std::string WhyNotRecorded();
  void ReleaseRecords();
  void RemoveRecord();

  std::string fName;
  KeptProgram fProgram;
  std::string fMark;      // what this run's program and all it starts carry
  std::string fRecord;    // the name of this run's record, once written
  int fFolder = -1;       // the records' folder, once opened and checked
  int fLock = -1;         // the records' lock, while held
  bool fWaiting = false;  // started, and neither answered nor ended
  bool fLeftRunning = false;  // ended, but something of it still runs: the record stays
};
