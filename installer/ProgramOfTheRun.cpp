#include "installer/ProgramOfTheRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Files.h"
#include "installer/ProgramLocation.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

namespace {

// The longest wait for another run that holds the records (it holds them
// from its check to its program's start, a second or two), and for the
// keeper of an ended run that is still ending its program (3 s at most).
constexpr std::chrono::seconds kRecordsHeld{10};
constexpr std::chrono::seconds kKeeperEnding{4};
constexpr std::chrono::milliseconds kPause{50};

constexpr const char* kRecordPrefix = "run-";

// What a record tells of a run and its program. Only the mark decides what
// is the run's; the pids name processes in messages, and the keeper's is
// waited for, never signalled.
struct Record {
  std::string boot;
  pid_t owner = 0;
  unsigned long long ownerStart = 0;
  std::string mark;
  pid_t keeper = 0;
  unsigned long long keeperStart = 0;
  pid_t program = 0;
  std::string name;
};

std::string Written(const Record& r) {
  std::string name = r.name;
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  std::ostringstream text;
  text << "boot " << r.boot << "\nowner " << r.owner << " " << r.ownerStart << "\nmark " << r.mark << "\nkeeper "
       << r.keeper << " " << r.keeperStart << "\nprogram " << r.program << "\nname " << name << "\n";
  return text.str();
}

bool Read(const std::string& text, Record& r) {
  std::istringstream lines(text);
  bool boot = false, owner = false, mark = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "boot") boot = static_cast<bool>(fields >> r.boot);
    if (key == "owner") owner = static_cast<bool>(fields >> r.owner >> r.ownerStart);
    if (key == "mark") mark = static_cast<bool>(fields >> r.mark);
    if (key == "keeper") fields >> r.keeper >> r.keeperStart;
    if (key == "program") fields >> r.program;
    if (key == "name" && line.size() > 5) r.name = line.substr(5);
  }
  return boot && owner && mark && r.owner > 0 && !r.mark.empty();
}

// This process's record: its program's pids once it started.
Record ThisRun(const std::string& name, const std::string& mark, const KeptProgram* started) {
  Record r;
  r.boot = KeptProcesses::BootId();
  r.owner = ::getpid();
  r.ownerStart = KeptProcesses::StartOf(r.owner);
  r.mark = mark;
  r.name = name;
  if (started) {
    r.keeper = started->Keeper();
    r.keeperStart = started->KeeperStart();
    r.program = started->Program();
  }
  return r;
}

// Whether the process that the pid and start time name still runs.
bool Runs(pid_t pid, unsigned long long start) { return start != 0 && KeptProcesses::StartOf(pid) == start; }

// The folder the records' folder lies in: the user's runtime folder, else
// a folder of the user's home.
std::string RecordsParent() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && runtime[0] == '/' && fs::is_directory(runtime, ec)) return runtime;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return state;
  return Folders::Home() + ".cache";
}

// A folder of this user's alone, made where missing (its missing parents
// too, open to the user alone): "" where it is one, else why not.
std::string WhyNotPrivate(const std::string& path) {
  std::string made;
  for (const fs::path& part : fs::path(path)) {
    made = (fs::path(made) / part).string();
    ::mkdir(made.c_str(), 0700);
  }
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::string("it cannot be made (") + std::strerror(errno) + ")";
  if (S_ISLNK(status.st_mode)) return "it is a link";
  if (!S_ISDIR(status.st_mode)) return "it is not a folder";
  if (status.st_uid != ::getuid()) return "it belongs to another user";
  // The user's own folder, open to others: closed, as it should have been.
  if ((status.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
    return std::string("it is open to other users and cannot be closed (") + std::strerror(errno) + ")";
  return "";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string NotStarted(const std::string& name) {
  return "An answer of it could be taken for this run's, so " + Quoted(name) +
         " was not started and nothing was installed.";
}

std::string NotRecorded(const std::string& name, const std::string& folder, const std::string& why) {
  return "The installer could not keep the record of " + Quoted(name) +
         ", the program it runs before the install, in the folder " + Quoted(folder) + ": " + why +
         ". Without it another run of the installer could take that program's answer for its own, so " +
         Quoted(name) + " was not started and nothing was installed.";
}

std::string FirstPid(const std::vector<pid_t>& processes) {
  return processes.empty() ? std::string() : std::to_string(processes.front());
}

}  // namespace

ProgramOfTheRun::ProgramOfTheRun(std::string name) : fName(std::move(name)) {}

ProgramOfTheRun::~ProgramOfTheRun() {
  End();
  if (!fLeftRunning) RemoveRecord();
  ReleaseRecords();
}

std::string ProgramOfTheRun::RecordsFolder() {
  const std::string folder = RecordsParent() + "/setwell";
  return WhyNotPrivate(folder).empty() ? folder + "/" : std::string();
}

std::string ProgramOfTheRun::WhyNotStart() {
  const std::string folder = RecordsParent() + "/setwell";
  if (const std::string why = WhyNotPrivate(folder); !why.empty()) return NotRecorded(fName, folder, why);
  if (fLock < 0) {
    fLock = ::open((folder + "/lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fLock < 0) return NotRecorded(fName, folder, std::string("its lock cannot be opened (") + std::strerror(errno) + ")");
    const auto start = std::chrono::steady_clock::now();
    while (::flock(fLock, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() - start > kRecordsHeld) {
        ReleaseRecords();
        return "Another run of the installer is starting the program it runs before the install. " +
               NotStarted(fName) + " Start the installer again once that run has ended.";
      }
      KeptProcesses::PauseKeepingWindowsPainted(kPause);
    }
  }
  std::string why = WhyNotAfterEarlierRuns(folder + "/");
  if (why.empty()) why = WhyNotRecorded(folder + "/");
  if (!why.empty()) ReleaseRecords();
  return why;
}

std::string ProgramOfTheRun::WhyNotAfterEarlierRuns(const std::string& folder) {
  const std::string boot = KeptProcesses::BootId();
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind(kRecordPrefix, 0) != 0) continue;
    const std::string path = entry.path().string();
    std::string bytes, why;
    Record r;
    if (!ViewConst::ReadRegularFile(path, 4096, bytes, why) || !Read(bytes, r) || r.boot != boot) {
      fs::remove(path, ec);
      continue;
    }
    // An earlier run of this very process has ended (a process runs one at
    // a time).
    if (Runs(r.owner, r.ownerStart) && r.owner != ::getpid()) {
      return "Another run of the installer is waiting for the answer of the program it ran before its install, " +
             Quoted(r.name) + " (process " + std::to_string(r.program) + "). " + NotStarted(fName) +
             " Finish or quit that run, then start the installer again.";
    }
    // The keeper of a run that has ended ends its program itself; what
    // still carries the run's mark after that is ended here, a keeper that
    // could not end it too, and nothing else.
    const auto start = std::chrono::steady_clock::now();
    while (Runs(r.keeper, r.keeperStart) && std::chrono::steady_clock::now() - start < kKeeperEnding)
      KeptProcesses::PauseKeepingWindowsPainted(kPause);
    const std::vector<pid_t> left = KeptProcesses::EndMarked(r.mark);
    if (!left.empty()) {
      return "The program " + Quoted(r.name) +
             " that an earlier run of the installer started before its install could not be ended and still "
             "runs: process " + KeptProcesses::Described(left) + ". " + NotStarted(fName) +
             " End that program (for example with \"kill -KILL " + FirstPid(left) +
             "\"), then start the installer again.";
    }
    fs::remove(path, ec);
  }
  return "";
}

std::string ProgramOfTheRun::WhyNotRecorded(const std::string& folder) {
  fMark = KeptProcesses::NewMark();
  if (fMark.empty()) return NotRecorded(fName, folder, "the system gave no random number to mark it with");
  const std::string record = folder + kRecordPrefix + std::to_string(::getpid());
  std::string error;
  if (!AtomicWriteFile(record, Written(ThisRun(fName, fMark, nullptr)), error, true, AtomicFlush::kSkip)) {
    fMark.clear();
    return NotRecorded(fName, folder, error);
  }
  fRecord = record;
  return "";
}

bool ProgramOfTheRun::Start(const std::string& path) {
  const std::vector<std::string> command = ProgramLocation::CommandOf(path);
  bool started = false;
  if (!command.empty() && !fRecord.empty()) {
    started = fProgram.Start(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), fMark,
                             fRecord);
  }
  fWaiting = started;
  if (started) {
    // The pids, for the messages and a later run's wait for the keeper; the
    // record written before the start already holds what proves the run's.
    std::string error;
    AtomicWriteFile(fRecord, Written(ThisRun(fName, fMark, &fProgram)), error, true, AtomicFlush::kSkip);
  } else {
    RemoveRecord();
  }
  ReleaseRecords();
  return started;
}

void ProgramOfTheRun::Answered() {
  if (!fWaiting) return;
  fWaiting = false;
  fProgram.Leave();
  RemoveRecord();
}

std::string ProgramOfTheRun::End() {
  if (!fWaiting) return "";
  fWaiting = false;
  const KeptProgram::Ending ending = fProgram.End();
  if (ending.stillRunning.empty()) {
    RemoveRecord();
    return "";
  }
  fLeftRunning = true;
  return "The installer stopped waiting for " + Quoted(fName) + ", but could not end it: process " +
         KeptProcesses::Described(ending.stillRunning) +
         " still runs. Nothing was installed. Until it has ended, no run of the installer starts the program it runs "
         "before its install; end it (for example with \"kill -KILL " + FirstPid(ending.stillRunning) + "\").";
}

void ProgramOfTheRun::ReleaseRecords() {
  if (fLock < 0) return;
  ::close(fLock);
  fLock = -1;
}

void ProgramOfTheRun::RemoveRecord() {
  if (fRecord.empty()) return;
  std::error_code ec;
  fs::remove(fRecord, ec);
  fRecord.clear();
}
