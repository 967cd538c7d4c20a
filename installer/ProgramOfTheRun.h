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
// Each started program is recorded in the user's runtime folder
// ($XDG_RUNTIME_DIR/setwell, else a private "setwell-UID" folder of the
// temporary folder) until it answered or nothing of it runs. A run does not
// start its program while a recorded one of another run may still answer:
// another run that waits for its program, or a program that could not be
// ended; one whose run and keeper are gone without ending it, it ends
// itself first.
class ProgramOfTheRun {
public:
  // The program's name as the setup gives it, for the messages.
  explicit ProgramOfTheRun(std::string name);
  // Ends the program unless it answered or was ended.
  ~ProgramOfTheRun();
  ProgramOfTheRun(const ProgramOfTheRun&) = delete;
  ProgramOfTheRun& operator=(const ProgramOfTheRun&) = delete;

  // "" where this run may start its program, else why not, to be shown: a
  // program of another run of the installer still runs. Holds the records
  // until Start, so that two runs never both start theirs.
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

  // The folder of the records ("" where none can be had).
  static std::string RecordsFolder();

private:
  void ReleaseRecords();
  void RemoveRecord();

  std::string fName;
  KeptProgram fProgram;
  std::string fRecord;  // this run's record, once written
  int fLock = -1;       // the records' lock, while held
  bool fWaiting = false;  // started, and neither answered nor ended
};
