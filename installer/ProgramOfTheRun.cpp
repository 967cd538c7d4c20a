#include "installer/ProgramOfTheRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>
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

constexpr const char* kRecordPrefix = "run-";

// What a record tells of a run and its program.
struct Record {
  std::string boot;
  pid_t owner = 0;
  unsigned long long ownerStart = 0;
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
  text << "boot " << r.boot << "\nowner " << r.owner << " " << r.ownerStart << "\nkeeper " << r.keeper << " "
       << r.keeperStart << "\nprogram " << r.program << "\nname " << name << "\n";
  return text.str();
}

bool Read(const std::string& text, Record& r) {
  std::istringstream lines(text);
  bool boot = false, owner = false, keeper = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "boot") boot = static_cast<bool>(fields >> r.boot);
    if (key == "owner") owner = static_cast<bool>(fields >> r.owner >> r.ownerStart);
    if (key == "keeper") keeper = static_cast<bool>(fields >> r.keeper >> r.keeperStart);
    if (key == "program") fields >> r.program;
    if (key == "name" && line.size() > 5) r.name = line.substr(5);
  }
  return boot && owner && keeper && r.owner > 0 && r.keeper > 0;
}

// Whether the process that the pid and start time name still runs.
bool Runs(pid_t pid, unsigned long long start) { return start != 0 && KeptProcesses::StartOf(pid) == start; }

// A folder of this user's alone, made where missing; false where the path
// holds anything else.
bool PrivateFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & 077) == 0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string NotStarted(const std::string& name) {
  return "An answer of it could be taken for this run's, so " + Quoted(name) +
         " was not started and nothing was installed.";
}

std::string FirstPid(const std::vector<pid_t>& processes) {
  return processes.empty() ? std::string() : std::to_string(processes.front());
}

}  // namespace

ProgramOfTheRun::ProgramOfTheRun(std::string name) : fName(std::move(name)) {}

ProgramOfTheRun::~ProgramOfTheRun() {
  End();
  ReleaseRecords();
}

std::string ProgramOfTheRun::RecordsFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  std::string folder;
  if (runtime && runtime[0] == '/' && fs::is_directory(runtime, ec)) {
    folder = std::string(runtime) + "/setwell";
  } else {
    folder = Folders::Temporary() + "setwell-" + std::to_string(::getuid());
  }
  return PrivateFolder(folder) ? folder + "/" : std::string();
}

std::string ProgramOfTheRun::WhyNotStart() {
  const std::string folder = RecordsFolder();
  if (folder.empty()) return "";
  if (fLock < 0) {
    fLock = ::open((folder + "lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fLock < 0) return "";
    const auto start = std::chrono::steady_clock::now();
    while (::flock(fLock, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() - start > kRecordsHeld) {
        ReleaseRecords();
        return "Another run of the installer is starting the program it runs before the install. " +
               NotStarted(fName) + " Start the installer again once that run has ended.";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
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
    const bool ownerRuns = Runs(r.owner, r.ownerStart) && r.owner != ::getpid();
    if (ownerRuns) {
      return "Another run of the installer is waiting for the answer of the program it ran before its install, " +
             Quoted(r.name) + " (process " + std::to_string(r.program) + "). " + NotStarted(fName) +
             " Finish or quit that run, then start the installer again.";
    }
    // The keeper of a run that has ended is ending its program, or could
    // not: it stays while anything of the program runs.
    const auto start = std::chrono::steady_clock::now();
    while (Runs(r.keeper, r.keeperStart) && std::chrono::steady_clock::now() - start < kKeeperEnding)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A keeper's pid that another process has since taken: only what ran
    // before that one can be of the keeper's session.
    const unsigned long long taken = KeptProcesses::StartOf(r.keeper);
    std::vector<pid_t> left =
        KeptProcesses::InSession(r.keeper, r.keeperStart, taken != 0 && taken != r.keeperStart ? taken : 0);
    if (!Runs(r.keeper, r.keeperStart) && !left.empty()) left = KeptProcesses::End(left);
    std::erase(left, r.keeper);
    if (Runs(r.keeper, r.keeperStart) && left.empty()) left.push_back(r.keeper);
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

bool ProgramOfTheRun::Start(const std::string& path) {
  const std::vector<std::string> command = ProgramLocation::CommandOf(path);
  const std::string folder = fLock >= 0 ? RecordsFolder() : std::string();
  const std::string record = folder.empty() ? std::string() : folder + kRecordPrefix + std::to_string(::getpid());
  bool started = false;
  if (!command.empty()) {
    started = fProgram.Start(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), record);
  }
  fWaiting = started;
  if (started && !record.empty()) {
    Record r;
    r.boot = KeptProcesses::BootId();
    r.owner = ::getpid();
    r.ownerStart = KeptProcesses::StartOf(r.owner);
    r.keeper = fProgram.Keeper();
    r.keeperStart = fProgram.KeeperStart();
    r.program = fProgram.Program();
    r.name = fName;
    std::string error;
    if (AtomicWriteFile(record, Written(r), error, true, AtomicFlush::kSkip)) fRecord = record;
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
