#include "installer/ProgramOfTheRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/Files.h"
#include "installer/ProgramLocation.h"
#include "platform/AtomicFile.h"

namespace {

// The longest wait for another run that holds the records (it holds them
// from its check to its program's start, a second or two), and for the
// keeper of an ended run that is still ending its program (3 s at most).
constexpr std::chrono::seconds kRecordsHeld{10};
constexpr std::chrono::seconds kKeeperEnding{4};
constexpr std::chrono::milliseconds kPause{50};

constexpr const char* kRecordPrefix = "run-";
constexpr std::size_t kMostRecordBytes = 4096;

// A process by its pid and start time.
struct Process {
  pid_t pid = 0;
  unsigned long long start = 0;
};

// What a record tells of a run and its program. Only the mark decides what
// is the run's; the pids name processes in messages, and the keeper's is
// waited for, never signalled; so are those its run could not end, which
// keep the record while they run.
struct Record {
  std::string boot;
  pid_t owner = 0;
  unsigned long long ownerStart = 0;
  std::string mark;
  pid_t keeper = 0;
  unsigned long long keeperStart = 0;
  pid_t program = 0;
  std::string name;
  std::vector<Process> left;
};

std::string Written(const Record& r) {
  std::string name = r.name;
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  std::ostringstream text;
  text << "boot " << r.boot << "\nowner " << r.owner << " " << r.ownerStart << "\nmark " << r.mark << "\nkeeper "
       << r.keeper << " " << r.keeperStart << "\nprogram " << r.program << "\nname " << name << "\n";
  for (const Process& process : r.left) text << "left " << process.pid << " " << process.start << "\n";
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
    Process process;
    if (key == "left" && fields >> process.pid >> process.start) r.left.push_back(process);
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

std::vector<Process> WithStarts(const std::vector<pid_t>& pids) {
  std::vector<Process> processes;
  for (const pid_t pid : pids)
    if (const unsigned long long start = KeptProcesses::StartOf(pid)) processes.push_back({pid, start});
  return processes;
}

// The folder the records' folder lies in: the system's shared temporary
// folder, the same for every run of the user's whatever its environment
// ($TMPDIR, $XDG_RUNTIME_DIR and $HOME may differ between a run from the
// desktop and one from a terminal or another login). A test program gives
// one of its own, so that test programs running side by side never meet.
std::string RecordsParent() {
  const char* test = std::getenv("TOLV_TEST_RECORDS_PARENT");
  return test && test[0] == '/' ? test : "/tmp";
}

std::string RecordsPath() { return RecordsParent() + "/setwell-" + std::to_string(::getuid()); }

std::string Why(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

// Opens the records' folder, made where missing, and checks what was opened:
// a folder (never through a link) of this user's alone, in a parent where
// no other user can put another in its place (one they may write into
// only where its sticky bit keeps them from others' names, as /tmp's).
// The descriptor, or -1 and why not.
int OpenRecords(std::string& why) {
  const std::string parent = RecordsParent();
  const int above = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (above < 0) {
    why = Why(("its parent folder \"" + parent + "\" cannot be opened").c_str(), errno);
    return -1;
  }
  struct stat status {};
  const bool othersWrite = ::fstat(above, &status) != 0 || (status.st_uid != 0 && status.st_uid != ::getuid()) ||
                           ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0);
  if (othersWrite) {
    ::close(above);
    why = "its parent folder \"" + parent + "\" is open to other users, who could put a folder of theirs in its place";
    return -1;
  }
  const std::string name = "setwell-" + std::to_string(::getuid());
  ::mkdirat(above, name.c_str(), 0700);
  const int folder = ::openat(above, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int error = errno;
  if (folder < 0) {
    const bool seen = ::fstatat(above, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    why = seen && S_ISLNK(status.st_mode)   ? "it is a link"
          : seen && !S_ISDIR(status.st_mode) ? "it is not a folder"
                                             : Why("it cannot be opened", error);
  }
  ::close(above);
  if (folder < 0) return -1;
  if (::fstat(folder, &status) != 0 || status.st_uid != ::getuid()) {
    why = "it belongs to another user";
  } else if ((status.st_mode & 077) != 0 && ::fchmod(folder, 0700) != 0) {
    // The user's own folder, open to others: closed, as it should have been.
    why = Why("it is open to other users and cannot be closed", errno);
  } else {
    return folder;
  }
  ::close(folder);
  return -1;
}

// The path of a file inside the open folder that reaches it through the
// descriptor, never again through the folder's own path.
std::string Inside(int folder, const std::string& name) {
  return "/proc/self/fd/" + std::to_string(folder) + "/" + name;
}

// The record of that name in the folder, a regular file read without
// following a link; "" where it is none.
std::string RecordText(int folder, const std::string& name) {
  std::string bytes, why;
  return ViewConst::ReadRegularFile(Inside(folder, name), kMostRecordBytes, bytes, why) ? bytes : "";
}

// The names of the records in the folder.
std::vector<std::string> RecordNames(int folder) {
  std::vector<std::string> names;
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!entries) {
    if (listed >= 0) ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(entries))
    if (std::strncmp(entry->d_name, kRecordPrefix, std::strlen(kRecordPrefix)) == 0) names.emplace_back(entry->d_name);
  ::closedir(entries);
  return names;
}

// Writes the record of that name inside the open folder; false and why not.
bool WriteRecord(int folder, const std::string& name, const Record& r, std::string& error) {
  const std::string path = Inside(folder, name);
  if (AtomicWriteFile(path, Written(r), error, true, AtomicFlush::kSkip)) return true;
  // Said by the folder's own path, not the descriptor's.
  for (std::size_t at; (at = error.find(path)) != std::string::npos;)
    error.replace(at, path.size(), RecordsPath() + "/" + name);
  return false;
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

std::string CouldNotBeEnded(const std::string& name, const std::vector<pid_t>& left) {
  return "The program " + Quoted(name) +
         " that an earlier run of the installer started before its install could not be ended and still runs: "
         "process " + KeptProcesses::Described(left) + ". ";
}

}  // namespace

ProgramOfTheRun::ProgramOfTheRun(std::string name) : fName(std::move(name)) {}

ProgramOfTheRun::~ProgramOfTheRun() {
  End();
  if (!fLeftRunning) RemoveRecord();
  ReleaseRecords();
  if (fFolder >= 0) ::close(fFolder);
}

std::string ProgramOfTheRun::RecordsFolder() {
  std::string why;
  const int folder = OpenRecords(why);
  if (folder < 0) return "";
  ::close(folder);
  return RecordsPath() + "/";
}

std::string ProgramOfTheRun::WhyNotStart() {
  if (fFolder < 0) {
    std::string why;
    fFolder = OpenRecords(why);
    if (fFolder < 0) return NotRecorded(fName, RecordsPath(), why);
  }
  if (fLock < 0) {
    fLock = ::openat(fFolder, "lock", O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fLock < 0) return NotRecorded(fName, RecordsPath(), Why("its lock cannot be opened", errno));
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
  std::string why = WhyNotAfterEarlierRuns();
  if (why.empty()) why = WhyNotRecorded();
  if (!why.empty()) ReleaseRecords();
  return why;
}

std::string ProgramOfTheRun::WhyNotAfterEarlierRuns() {
  const std::string boot = KeptProcesses::BootId();
  for (const std::string& file : RecordNames(fFolder)) {
    Record r;
    if (!Read(RecordText(fFolder, file), r) || r.boot != boot) {
      ::unlinkat(fFolder, file.c_str(), 0);
      continue;
    }
    // An earlier run of this very process has ended (a process runs one at
    // a time).
    if (Runs(r.owner, r.ownerStart) && r.owner != ::getpid()) {
      return "Another run of the installer is waiting for the answer of the program it ran before its install, " +
             Quoted(r.name) + " (process " + std::to_string(r.program) + "). " + NotStarted(fName) +
             " Finish or quit that run, then start the installer again.";
    }
    // The keeper of a run that has ended ends its program itself; one that
    // has not done so in its time could not, and it is left to go on.
    const auto start = std::chrono::steady_clock::now();
    while (Runs(r.keeper, r.keeperStart) && std::chrono::steady_clock::now() - start < kKeeperEnding)
      KeptProcesses::PauseKeepingWindowsPainted(kPause);
    if (Runs(r.keeper, r.keeperStart)) {
      std::vector<pid_t> named{r.keeper};
      for (const Process& process : r.left)
        if (Runs(process.pid, process.start)) named.push_back(process.pid);
      return "The program " + Quoted(r.name) +
             " that an earlier run of the installer started before its install may still run: that run's keeper "
             "is still ending it: process " + KeptProcesses::Described(named) + ". " + NotStarted(fName) +
             " Start the installer again once those have ended.";
    }
    // What still carries the run's mark is ended here, and nothing else;
    // what the run could not end keeps the record while it runs.
    std::vector<pid_t> left = KeptProcesses::EndMarked(r.mark);
    for (const Process& process : r.left)
      if (Runs(process.pid, process.start) && std::find(left.begin(), left.end(), process.pid) == left.end())
        left.push_back(process.pid);
    if (!left.empty()) {
      r.left = WithStarts(left);
      std::string error;
      WriteRecord(fFolder, file, r, error);
      return CouldNotBeEnded(r.name, left) + NotStarted(fName) + " End that program (for example with \"kill -KILL " +
             FirstPid(left) + "\"), then start the installer again.";
    }
    ::unlinkat(fFolder, file.c_str(), 0);
  }
  return "";
}

std::string ProgramOfTheRun::WhyNotRecorded() {
  fMark = KeptProcesses::NewMark();
  if (fMark.empty()) return NotRecorded(fName, RecordsPath(), "the system gave no random number to mark it with");
  const std::string record = kRecordPrefix + std::to_string(::getpid());
  std::string error;
  if (!WriteRecord(fFolder, record, ThisRun(fName, fMark, nullptr), error)) {
    fMark.clear();
    return NotRecorded(fName, RecordsPath(), error);
  }
  fRecord = record;
  return "";
}

bool ProgramOfTheRun::Start(const std::string& path) {
  const std::vector<std::string> command = ProgramLocation::CommandOf(path);
  bool started = false;
  if (!command.empty() && !fRecord.empty()) {
    started = fProgram.Start(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), fMark,
                             RecordsPath() + "/" + fRecord);
  }
  fWaiting = started;
  if (started) {
    // The pids, for the messages and a later run's wait for the keeper; the
    // record written before the start already holds what proves the run's.
    std::string error;
    WriteRecord(fFolder, fRecord, ThisRun(fName, fMark, &fProgram), error);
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
  if (ending.ended) {
    RemoveRecord();
    return "";
  }
  // The record stays, saying what still runs, until the keeper has ended it
  // all; where the keeper is gone, until it has ended.
  fLeftRunning = true;
  Record r = ThisRun(fName, fMark, &fProgram);
  r.left = WithStarts(ending.stillRunning);
  std::string error;
  if (!fRecord.empty() && (Runs(r.keeper, r.keeperStart) || !r.left.empty())) WriteRecord(fFolder, fRecord, r, error);
  if (ending.stillRunning.empty()) {
    return "The installer stopped waiting for " + Quoted(fName) +
           ", but could not yet end all it started; its keeper, process " + KeptProcesses::Described({r.keeper}) +
           ", goes on ending it. Nothing was installed. Until it has ended, no run of the installer starts the "
           "program it runs before its install.";
  }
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
  ::unlinkat(fFolder, fRecord.c_str(), 0);
  fRecord.clear();
}
