#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EndSignals.h"
#include "platform/KeptProgram.h"
#include "platform/LeftoverProcesses.h"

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
// of another run may still answer: another run that is open (whatever it
// does: asking its person, waiting for its program, or for the person after
// its program answered, each said as it is), another run's keeper that runs
// (found by its arguments, whatever became of its record), or a process of
// an earlier run that could not be ended, or that may be the run's and
// cannot be told apart (the record says which). What carries the mark of a
// run that has ended (killed, quit, or after its program answered) may be
// the person's own by now: the person is shown it, each process whole, and
// decides; what they agree to is ended as platform/LeftoverProcesses ends
// it, and nothing else. A run holds the records' locks only while it reads
// and writes them, never while the person decides.
class ProgramOfTheRun {
public:
  // The program's name as the setup gives it, for the messages.
  explicit ProgramOfTheRun(std::string name);
  // Ends the program unless it answered or was ended.
  ~ProgramOfTheRun();
  ProgramOfTheRun(const ProgramOfTheRun&) = delete;
  ProgramOfTheRun& operator=(const ProgramOfTheRun&) = delete;

  // What the person answers about what an earlier run's program left
  // running: quit with nothing installed, look again once they have closed
  // it themselves, or end it.
  enum class Answer { kQuit, kTryAgain, kEndThem };

  // The person's part where an earlier run's program left something
  // running: the question (that program's name, what runs), what they are
  // shown while what they agreed to end ends (LeftoverProcesses::Watch),
  // and the time it is given to end once asked.
  struct Person {
    std::function<Answer(const std::string& program, const std::vector<LeftoverProcesses::Process>& running)> ask;
    LeftoverProcesses::Watch whileEnding;
    std::chrono::milliseconds patience{LeftoverProcesses::kTimeToSave};
  };

  // Whether this run may start its program, and what to say first.
  struct Verdict {
    bool mayStart = false;
    // Where it may: what it did of what an earlier run left, to be said (""
    // for nothing). Where it may not: why not, to be shown ("" where the
    // person chose to quit).
    std::string said;
  };

  // Whether this run may start its program: not while a program of another
  // run of the installer may still run, nor where this run cannot keep its
  // record. Records this run's program, so that no other run starts its own
  // before this one has started and ended.
  Verdict MayStart(const Person& person);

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
  // once the program has. The record stays until the run's end.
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

  // What a run does, as its record tells every other run: it starts its
  // program, waits for its answer, or for its person after it answered, or
  // says it has ended it; or it asks its person about what an earlier run
  // left running, ends that, or tells what it did of it.
  enum class Doing { kStarting, kWaiting, kAnswered, kEnded, kAsking, kEnding, kTelling };

private:
  // A records' folder, open, with its path for the messages.
  struct Folder {
    std::string path;
    int descriptor = -1;
  };
  // What an earlier run left running that the person is to decide about.
  struct Left;

  std::optional<std::string> HoldRecords();
  std::optional<std::string> WhyNotAfterEarlierRuns(std::unique_ptr<Left>& left);
  std::optional<std::string> WhyNotAfterRecord(const Folder& folder, const std::string& file,
                                               std::unique_ptr<Left>& left);
  std::optional<std::string> WhyNotWhileKeepersRun();
  // Asks the person about what was left, and ends it where they agree;
  // why the run may not start (its message; "" where the person quit), or
  // none to look again.
  std::optional<std::string> AfterAskingThePerson(Left& left, const Person& person);
  std::optional<std::string> WhyNotRecorded(Doing doing);
  void KeepRecord(Doing doing, const std::vector<pid_t>& left = {}, int notNamed = 0);
  void CloseFolders();
  void ReleaseRecords();
  void RemoveRecord();

  std::string fName;
  KeptProgram fProgram;
  std::string fMark;              // what this run's program and all it starts carry
  std::string fRecord;            // the name of this run's record, once written
  std::vector<Folder> fFolders;   // the records' folders, in their order; this run's record is in the first
  std::vector<int> fLocks;        // their locks, while held
  std::string fAccount;           // what this run did of what earlier runs left, said
  bool fWaiting = false;          // started, and neither answered nor ended
  bool fAnswered = false;         // it answered and runs on: the record stays while it runs
  bool fLeftRunning = false;      // ended, but something of it still runs: the record stays
  std::unique_ptr<EndSignals> fEndSignals;  // while it waits
};
