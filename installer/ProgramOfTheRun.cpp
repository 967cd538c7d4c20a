#include "installer/ProgramOfTheRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/Files.h"
#include "installer/ProgramLocation.h"
#include "platform/AtomicFile.h"
#include "platform/TextCut.h"

namespace {

// The longest wait for another run that holds the records (it holds them
// from its check to its program's start, a second or two, or while it ends
// what an earlier run left), and for the keeper of an ended run that is
// still ending its program (3 s at most).
constexpr std::chrono::seconds kRecordsHeld{10};
constexpr std::chrono::seconds kKeeperEnding{4};
constexpr std::chrono::milliseconds kPause{50};

constexpr const char* kRecordPrefix = "run-";
// What a record may hold: what is written stays within what is read, so
// that no record is ever taken for another's garbage. The processes it
// names that could not be ended are capped, the rest counted; so is the
// program's name.
constexpr std::size_t kMostRecordBytes = 4096;
constexpr std::size_t kMostNamedLeft = 64;
constexpr std::size_t kMostNameBytes = 255;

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
  bool answered = false;  // the program answered and was left to run on
  std::string name;
  std::vector<Process> left;
  std::size_t notNamed = 0;  // how many more could not be ended
};

std::string Written(const Record& r) {
  std::string name = CutToBytes(r.name, kMostNameBytes);
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  std::ostringstream text;
  text << "boot " << r.boot << "\nowner " << r.owner << " " << r.ownerStart << "\nmark " << r.mark << "\nkeeper "
       << r.keeper << " " << r.keeperStart << "\nprogram " << r.program << "\nanswered " << r.answered << "\nname "
       << name << "\n";
  const std::size_t named = std::min(r.left.size(), kMostNamedLeft);
  for (std::size_t i = 0; i < named; ++i) text << "left " << r.left[i].pid << " " << r.left[i].start << "\n";
  if (const std::size_t more = r.notNamed + (r.left.size() - named)) text << "more " << more << "\n";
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
    if (key == "answered") fields >> r.answered;
    if (key == "name" && line.size() > 5) r.name = line.substr(5);
    if (key == "more") fields >> r.notNamed;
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

// Where a records' folder lies: its parent and its name.
struct Place {
  std::string parent;
  std::string name;
  std::string Path() const { return parent + "/" + name; }
};

std::string& TestParent() {
  static std::string parent;
  return parent;
}

// Whether the user's runtime folder stands as the system makes it: a folder
// of the user's alone, not a link.
bool StandsAsTheSystemMakesIt(const std::string& runtime) {
  struct stat status {};
  return ::lstat(runtime.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & 077) == 0;
}

// The records' places, chosen by the user's id alone, the same for every
// run of the user's whatever its environment ($XDG_RUNTIME_DIR, $TMPDIR and
// $HOME may differ between a run from the desktop and one from a terminal
// or another login), in the one order every run opens and locks them: the
// user's runtime folder, which only the system makes and removes and no
// cleaner of old files touches, where it stands as the system makes it;
// then the system's shared temporary folder. A run keeps its record in the
// first and looks in both, as the runtime folder may have come or gone
// since an earlier run kept its record.
std::vector<Place> RecordsPlaces() {
  const std::string user = std::to_string(::getuid());
  const bool tests = !TestParent().empty();
  const std::string runtime = tests ? TestParent() + "/run-user-" + user : "/run/user/" + user;
  std::vector<Place> places;
  if (StandsAsTheSystemMakesIt(runtime)) places.push_back({runtime, "setwell"});
  places.push_back({tests ? TestParent() : "/tmp", "setwell-" + user});
  return places;
}

std::string Why(const std::string& what, int error) { return what + " (" + std::strerror(error) + ")"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "the user nobody (65534)"; "the user 1234" where it has no name.
std::string UserNamed(uid_t user) {
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  const std::string id = std::to_string(user);
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "the user " + id;
  return "the user " + std::string(found->pw_name) + " (" + id + ")";
}

// Why an item of another user's in the records' place keeps the user's
// runs from keeping their records, and the way out: only an administrator
// can remove it.
std::string OfAnotherUser(const char* kind, uid_t owner, const std::string& path) {
  return std::string("it belongs to another user: it is ") + kind + " of " + UserNamed(owner) +
         ", which only an administrator can remove (for example with \"sudo rm -r " + path + "\")";
}

// Why what stands in the records' place cannot be opened as their folder.
std::string WhyNotOpened(int above, const std::string& name, const std::string& path, int error) {
  struct stat status {};
  if (::fstatat(above, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return Why("it cannot be opened", error);
  const char* kind = S_ISLNK(status.st_mode) ? "a link" : S_ISDIR(status.st_mode) ? "a folder" : "a file";
  if (status.st_uid != ::getuid()) return OfAnotherUser(kind, status.st_uid, path);
  if (S_ISLNK(status.st_mode)) return "it is a link";
  if (!S_ISDIR(status.st_mode)) return "it is not a folder";
  return Why("it cannot be opened", error);
}

// Opens a records' folder, made where missing, and checks what was opened:
// a folder (never through a link) of this user's alone, in a parent where
// no other user can put another in its place (one they may write into
// only where its sticky bit keeps them from others' names, as /tmp's).
// The descriptor, or -1 and why not.
int OpenRecords(const Place& place, std::string& why) {
  const std::string path = place.Path();
  const int above = ::open(place.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (above < 0) {
    why = Why("its parent folder \"" + place.parent + "\" cannot be opened", errno);
    return -1;
  }
  struct stat status {};
  const bool othersWrite = ::fstat(above, &status) != 0 || (status.st_uid != 0 && status.st_uid != ::getuid()) ||
                           ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0);
  if (othersWrite) {
    ::close(above);
    why = "its parent folder \"" + place.parent + "\" is open to other users, who could put a folder of theirs in "
          "its place";
    return -1;
  }
  ::mkdirat(above, place.name.c_str(), 0700);
  const int folder = ::openat(above, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) why = WhyNotOpened(above, place.name, path, errno);
  ::close(above);
  if (folder < 0) return -1;
  if (::fstat(folder, &status) != 0 || status.st_uid != ::getuid()) {
    why = OfAnotherUser("a folder", status.st_uid, path);
  } else if ((status.st_mode & 077) != 0 && ::fchmod(folder, 0700) != 0) {
    // The user's own folder, open to others: closed, as it should have been.
    why = Why("it is open to other users and cannot be closed", errno);
  } else {
    return folder;
  }
  ::close(folder);
  return -1;
}

// Whether the open folder was removed (a person emptying /tmp, a cleaner of
// old files): what is written into it then reaches no later run.
bool Removed(int folder) {
  struct stat status {};
  return ::fstat(folder, &status) != 0 || status.st_nlink == 0;
}

// The path of a file inside the open folder that reaches it through the
// descriptor, never again through the folder's own path.
std::string Inside(int folder, const std::string& name) {
  return "/proc/self/fd/" + std::to_string(folder) + "/" + name;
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

// Writes the record of that name inside the open folder, whose path is
// given for the messages; false and why not.
bool WriteRecord(int folder, const std::string& folderPath, const std::string& name, const Record& r,
                 std::string& error) {
  const std::string path = Inside(folder, name);
  if (AtomicWriteFile(path, Written(r), error, true, AtomicFlush::kSkip)) return true;
  // Said by the folder's own path, not the descriptor's.
  for (std::size_t at; (at = error.find(path)) != std::string::npos;)
    error.replace(at, path.size(), folderPath + "/" + name);
  return false;
}

// Holds the records' lock of the open folder, waiting while another run
// holds it (its windows keep painting); the lock's descriptor, or -1 and why
// not.
int HoldRecords(int folder, std::string& why) {
  const int lock = ::openat(folder, "lock", O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) {
    why = Why("its lock cannot be opened", errno);
    return -1;
  }
  const auto start = std::chrono::steady_clock::now();
  while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() - start > kRecordsHeld) {
      ::close(lock);
      why.clear();
      return -1;
    }
    KeptProcesses::PauseKeepingWindowsPainted(kPause);
  }
  return lock;
}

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

std::string Pids(const std::vector<pid_t>& processes) {
  std::string pids;
  for (const pid_t pid : processes) pids += (pids.empty() ? "" : " ") + std::to_string(pid);
  return pids;
}

// "1234 (sleep), 1240 (passwd, running as the user root)": each with its
// command's name and what keeps it from being ended.
std::string DescribedAsTheyStand(const std::vector<pid_t>& processes) {
  std::string described;
  for (const pid_t pid : processes) {
    const KeptProcesses::Standing standing = KeptProcesses::StandingOf(pid);
    std::vector<std::string> notes{KeptProcesses::NameOf(pid)};
    if (!standing.signallable) notes.push_back("running as " + UserNamed(standing.user));
    if (standing.state == 'D') notes.push_back("waiting uninterruptibly in the system");
    if (standing.state == 'T') notes.push_back("stopped");
    std::string noted;
    for (const std::string& note : notes)
      if (!note.empty()) noted += (noted.empty() ? "" : ", ") + note;
    described += (described.empty() ? "" : ", ") + std::to_string(pid) + (noted.empty() ? "" : " (" + noted + ")");
  }
  return described;
}

// The way out for the person where those processes still run: an
// administrator for one of another user's, a restart for one that waits
// uninterruptibly, a kill of their own for the rest, each named.
std::string WayOut(const std::vector<pid_t>& left, std::size_t notNamed) {
  std::vector<pid_t> theirs, waiting, own;
  for (const pid_t pid : left) {
    const KeptProcesses::Standing standing = KeptProcesses::StandingOf(pid);
    (!standing.signallable ? theirs : standing.state == 'D' ? waiting : own).push_back(pid);
  }
  std::string way;
  if (!theirs.empty()) {
    way += " Only an administrator can end process " + Pids(theirs) + " (for example with \"sudo kill -KILL " +
           Pids(theirs) + "\"), or a restart of the computer.";
  }
  if (!waiting.empty()) {
    way += " Process " + Pids(waiting) +
           " cannot be ended while it waits in the system; a restart of the computer ends it if it does not end on "
           "its own.";
  }
  if (!own.empty()) {
    way += std::string(" End ") + (own.size() + notNamed > 1 ? "them" : "it") + " (for example with \"kill -KILL " +
           Pids(own) + "\")" + (notNamed > 0 ? ", and the " + std::to_string(notNamed) + " more of that program" : "") +
           ".";
  }
  return way + " Then start the installer again.";
}

std::string AndMore(std::size_t notNamed) {
  return notNamed == 0 ? "" : ", and " + std::to_string(notNamed) + " more";
}

std::string CouldNotBeEnded(const std::string& name, const std::vector<pid_t>& left, std::size_t notNamed) {
  return "The program " + Quoted(name) +
         " that an earlier run of the installer started before its install could not be ended and still runs: "
         "process " + DescribedAsTheyStand(left) + AndMore(notNamed) + ". ";
}

std::string UnreadableRecord(const std::string& path, const std::string& why, const std::string& name) {
  return "The installer found a record of an earlier run that it cannot read, " + Quoted(path) + ": " + why +
         ". It may name a program of that run that still runs. " + NotStarted(name) +
         " Once no program that an earlier run of the installer started still runs, remove that file, then start "
         "the installer again.";
}

// Said of the keepers another run left running, and of processes of its
// program: a stopped keeper ends nothing until it is continued.
std::string KeepersRun(const std::vector<pid_t>& keepers, const std::vector<pid_t>& others = {}) {
  std::vector<pid_t> named = keepers, stopped;
  named.insert(named.end(), others.begin(), others.end());
  for (const pid_t pid : keepers)
    if (KeptProcesses::StandingOf(pid).state == 'T') stopped.push_back(pid);
  std::string said = "process " + DescribedAsTheyStand(named) + ".";
  if (!stopped.empty()) {
    said += " A stopped keeper ends nothing until it is continued (for example with \"kill -CONT " + Pids(stopped) +
            "\").";
  }
  return said;
}

// Said of the keeper of an ended run whose program had answered: it lets
// the program go as it goes itself, which a stopped one has not yet done.
std::string AnsweredKeeperRuns(const std::string& name, pid_t keeper) {
  std::string said = "The program " + Quoted(name) +
                     " that an earlier run of the installer started before its install has answered, and that run's "
                     "keeper, process " + DescribedAsTheyStand({keeper}) + ", has not yet let it go.";
  if (KeptProcesses::StandingOf(keeper).state == 'T') {
    said += " A stopped keeper does nothing until it is continued (for example with \"kill -CONT " +
            std::to_string(keeper) + "\"); it then goes, and the program runs on until a later run of the "
            "installer ends it, once the person using it agrees.";
  }
  return said;
}

// The processes for a question or a message: at most a few named, the rest
// counted.
std::string NamedBriefly(const std::vector<pid_t>& processes) {
  constexpr std::size_t kMostNamed = 6;
  const std::vector<pid_t> named(processes.begin(), processes.begin() + std::min(processes.size(), kMostNamed));
  return KeptProcesses::Described(named) + AndMore(processes.size() - named.size());
}

// Said of processes that may be an earlier run's but whose environment this
// user may not read: they are never signalled for a mark they may not bear.
std::string CannotBeToldApart(const std::string& name, const std::vector<pid_t>& processes) {
  return "Since an earlier run of the installer started " + Quoted(name) +
         " before its install, a program of yours runs that the installer cannot tell apart from that program's: "
         "process " + DescribedAsTheyStand(processes) +
         ". It runs a set-user-ID program, whose environment, which tells what started it, only its owner may "
         "read. ";
}

}  // namespace

ProgramOfTheRun::ProgramOfTheRun(std::string name) : fName(std::move(name)) {}

ProgramOfTheRun::~ProgramOfTheRun() {
  End();
  // What may be the program's, proven by its mark or not to be told apart.
  const auto mayRun = [this] {
    return !KeptProcesses::Marked(fMark).empty() || !KeptProcesses::UnreadableSince(fProgram.KeeperStart()).empty();
  };
  if (fAnswered && mayRun()) {
    // What the program left keeps the record for every later run, even
    // where its folder was removed meanwhile.
    if (fFolders.empty() || Removed(fFolders.front().descriptor)) KeepRecord(true, {}, 0);
  } else if (!fLeftRunning) {
    RemoveRecord();
  }
  ReleaseRecords();
  CloseFolders();
}

void ProgramOfTheRun::PlaceRecordsBelow(std::string parent) { TestParent() = std::move(parent); }

std::string ProgramOfTheRun::RecordsFolder() {
  const Place place = RecordsPlaces().front();
  std::string why;
  const int folder = OpenRecords(place, why);
  if (folder < 0) return "";
  ::close(folder);
  return place.Path() + "/";
}

ProgramOfTheRun::Verdict ProgramOfTheRun::MayStart(const AskToEnd& ask) {
  if (fFolders.empty()) {
    for (const Place& place : RecordsPlaces()) {
      std::string why;
      const int folder = OpenRecords(place, why);
      if (folder < 0) {
        CloseFolders();
        return {false, NotRecorded(fName, place.Path(), why)};
      }
      fFolders.push_back({place.Path(), folder});
    }
  }
  // Each place's lock in the one order of every run, so that two runs that
  // share a place never both start their programs, nor wait on each other.
  for (const Folder& folder : fFolders) {
    if (fLocks.size() == fFolders.size()) break;
    std::string why;
    const int lock = HoldRecords(folder.descriptor, why);
    if (lock < 0) {
      ReleaseRecords();
      if (!why.empty()) return {false, NotRecorded(fName, folder.path, why)};
      return {false, "Another run of the installer is starting the program it runs before the install. " +
                         NotStarted(fName) + " Start the installer again once that run has ended."};
    }
    fLocks.push_back(lock);
  }
  std::optional<std::string> why = WhyNotAfterEarlierRuns(ask);
  if (!why) why = WhyNotRecorded();
  if (why) {
    ReleaseRecords();
    return {false, *why};
  }
  return {true, fEndedEarlier.empty() ? "" : "The installer ended what " + fEndedEarlier + "."};
}

std::optional<std::string> ProgramOfTheRun::WhyNotAfterEarlierRuns(const AskToEnd& ask) {
  for (const Folder& folder : fFolders)
    for (const std::string& file : RecordNames(folder.descriptor))
      if (std::optional<std::string> why = WhyNotAfterRecord(folder, file, ask)) return why;
  return WhyNotWhileKeepersRun();
}

std::optional<std::string> ProgramOfTheRun::WhyNotAfterRecord(const Folder& folder, const std::string& file,
                                                              const AskToEnd& ask) {
  std::string text, why;
  const std::string path = folder.path + "/" + file;
  if (!ViewConst::ReadRegularFile(Inside(folder.descriptor, file), kMostRecordBytes, text, why)) {
    // One removed meanwhile was its run's to remove.
    struct stat status {};
    if (::fstatat(folder.descriptor, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
      return std::nullopt;
    return UnreadableRecord(path, why, fName);
  }
  Record r;
  if (!Read(text, r)) return UnreadableRecord(path, "it is not a record of the installer's", fName);
  // Nothing of a run of an earlier boot of the machine runs.
  if (r.boot != KeptProcesses::BootId()) {
    ::unlinkat(folder.descriptor, file.c_str(), 0);
    return std::nullopt;
  }
  // An earlier run of this very process has ended (a process runs one at a
  // time).
  if (Runs(r.owner, r.ownerStart) && r.owner != ::getpid()) {
    if (r.answered) {
      return "Another run of the installer, process " + KeptProcesses::Described({r.owner}) +
             ", is still open: the program it ran before its install, " + Quoted(r.name) +
             ", has answered, and that run waits for the person using it. " + NotStarted(fName) +
             " Finish or quit that run, then start the installer again.";
    }
    // Its program's process is named only while it runs: one that has ended
    // waits for nothing, whatever it left.
    const unsigned long long programStart = KeptProcesses::StartOf(r.program);
    const bool programRuns = programStart != 0 && programStart >= r.keeperStart;
    return "Another run of the installer is waiting for the answer of the program it ran before its install, " +
           Quoted(r.name) + (programRuns ? " (process " + std::to_string(r.program) + ")" : "") + ". " +
           NotStarted(fName) + " Finish or quit that run, then start the installer again.";
  }
  // The keeper of a run that has ended ends its program itself, or lets an
  // answered one go; one that has not done so in its time could not, and
  // it is left to go on.
  const auto start = std::chrono::steady_clock::now();
  while (Runs(r.keeper, r.keeperStart) && std::chrono::steady_clock::now() - start < kKeeperEnding)
    KeptProcesses::PauseKeepingWindowsPainted(kPause);
  if (Runs(r.keeper, r.keeperStart)) {
    if (r.answered) {
      return AnsweredKeeperRuns(r.name, r.keeper) + " " + NotStarted(fName) +
             " Start the installer again once that keeper has ended.";
    }
    std::vector<pid_t> others;
    for (const Process& process : r.left)
      if (Runs(process.pid, process.start)) others.push_back(process.pid);
    return "The program " + Quoted(r.name) +
           " that an earlier run of the installer started before its install may still run: that run's keeper "
           "is still ending it: " + KeepersRun({r.keeper}, others) + " " + NotStarted(fName) +
           " Start the installer again once those have ended.";
  }
  // A program of the user's that may be the run's but cannot be told apart
  // is never ended for it: it keeps the record while it runs.
  const std::vector<pid_t> inDoubt = KeptProcesses::UnreadableSince(r.keeperStart ? r.keeperStart : r.ownerStart);
  if (!inDoubt.empty()) {
    return CannotBeToldApart(r.name, inDoubt) + NotStarted(fName) + " Once it has ended (for example with \"kill " +
           Pids(inDoubt) + "\"), start the installer again.";
  }
  // What still carries the run's mark may be the person's own now (a
  // document the program opened for them): it is ended only once the
  // person agreed, and nothing else is. What the run could not end keeps
  // the record while it runs.
  const std::vector<pid_t> marked = KeptProcesses::Marked(r.mark);
  if (!marked.empty() && !ask(r.name, NamedBriefly(marked))) return std::string();
  std::vector<pid_t> left = marked.empty() ? marked : KeptProcesses::EndMarked(r.mark);
  for (const Process& process : r.left)
    if (Runs(process.pid, process.start) && std::find(left.begin(), left.end(), process.pid) == left.end())
      left.push_back(process.pid);
  if (left.empty()) {
    if (!marked.empty()) {
      fEndedEarlier += (fEndedEarlier.empty() ? "" : "; and what ") + std::string("an earlier run's program ") +
                       Quoted(r.name) + " left running: process " + NamedBriefly(marked);
    }
    ::unlinkat(folder.descriptor, file.c_str(), 0);
    return std::nullopt;
  }
  // Written anew from what runs now, which the look by the mark found
  // whole: what the record counted without naming is among it.
  r.left = WithStarts(left);
  r.notNamed = 0;
  std::string error;
  WriteRecord(folder.descriptor, folder.path, file, r, error);
  return CouldNotBeEnded(r.name, left, 0) + NotStarted(fName) + WayOut(left, 0);
}

std::optional<std::string> ProgramOfTheRun::WhyNotWhileKeepersRun() {
  // A keeper whose record lies elsewhere (its folder removed, or another
  // /tmp) still keeps a program that may answer; test programs count only
  // their own.
  const auto ours = [&](const std::string& record) {
    if (TestParent().empty()) return true;
    for (const Place& place : RecordsPlaces())
      if (record.rfind(place.Path() + "/", 0) == 0) return true;
    return false;
  };
  const auto keepers = [&] {
    std::vector<pid_t> found;
    for (const KeptProgram::KeeperSeen& keeper : KeptProgram::RunningKeepers())
      if (ours(keeper.record)) found.push_back(keeper.pid);
    return found;
  };
  // One whose run has just ended is still ending its program.
  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> running = keepers();
  while (!running.empty() && std::chrono::steady_clock::now() - start < kKeeperEnding) {
    KeptProcesses::PauseKeepingWindowsPainted(kPause);
    running = keepers();
  }
  if (running.empty()) return std::nullopt;
  return "Another run of the installer may still be waiting for the answer of the program it ran before its install: "
         "that run's keeper, which ends that program when its run ends, still runs: " + KeepersRun(running) + " " +
         NotStarted(fName) + " Finish or quit that run, or end its keeper, which ends that program too (for example "
         "with \"kill -TERM " + Pids(running) + "\"), then start the installer again.";
}

std::optional<std::string> ProgramOfTheRun::WhyNotRecorded() {
  const Folder& folder = fFolders.front();
  fMark = KeptProcesses::NewMark();
  if (fMark.empty()) return NotRecorded(fName, folder.path, "the system gave no random number to mark it with");
  const std::string record = kRecordPrefix + std::to_string(::getpid());
  std::string error;
  if (!WriteRecord(folder.descriptor, folder.path, record, ThisRun(fName, fMark, nullptr), error)) {
    fMark.clear();
    return NotRecorded(fName, folder.path, error);
  }
  fRecord = record;
  return std::nullopt;
}

bool ProgramOfTheRun::Start(const std::string& path) {
  const std::vector<std::string> command = ProgramLocation::CommandOf(path);
  bool started = false;
  if (!command.empty() && !fRecord.empty()) {
    // A signal that ends the process while the program starts is heard at
    // the wait's first look, and ends the program first.
    fEndSignals = std::make_unique<EndSignals>();
    started = fProgram.Start(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), fMark,
                             fFolders.front().path + "/" + fRecord);
  }
  fWaiting = started;
  if (started) {
    // The pids, for the messages and a later run's wait for the keeper; the
    // record written before the start already holds what proves the run's.
    std::string error;
    WriteRecord(fFolders.front().descriptor, fFolders.front().path, fRecord, ThisRun(fName, fMark, &fProgram), error);
  } else {
    RemoveRecord();
    if (const int signal = EndSignals::Received(); signal != 0 && fEndSignals) fEndSignals->EndAsAsked(signal);
    fEndSignals.reset();
  }
  ReleaseRecords();
  return started;
}

bool ProgramOfTheRun::Interrupted() {
  return fWaiting && (EndSignals::Received() != 0 || fProgram.KeeperGone());
}

bool ProgramOfTheRun::ProgramEnded() { return fWaiting && fProgram.ProgramEnded(); }

void ProgramOfTheRun::Answered() {
  if (!fWaiting) return;
  fWaiting = false;
  fAnswered = true;
  // Recorded as answered before the keeper is told to go, so that a later
  // run never says a keeper that goes ends the program.
  KeepRecord(true, {}, 0);
  fProgram.Leave();
  if (const int signal = EndSignals::Received()) {
    // Asked to end as it answered: what it answered is left to run on.
    fEndSignals->EndAsAsked(signal);
  }
  fEndSignals.reset();
}

std::string ProgramOfTheRun::End() {
  if (!fWaiting) return "";
  fWaiting = false;
  const bool keeperGone = fProgram.KeeperGone();
  const pid_t keeper = fProgram.Keeper();
  const KeptProgram::Ending ending = fProgram.End();
  std::string said;
  if (ending.ended) {
    RemoveRecord();
  } else {
    // The record stays, saying what still runs, until the keeper has ended
    // it all; where the keeper is gone, until it has ended.
    fLeftRunning = true;
    KeepRecord(false, ending.stillRunning, ending.notNamed);
  }
  if (const int signal = EndSignals::Received()) fEndSignals->EndAsAsked(signal);
  fEndSignals.reset();
  if (keeperGone) {
    said = "The keeper of " + Quoted(fName) + ", process " + std::to_string(keeper) +
           ", which ends that program should the installer end before its answer, ended while the installer waited "
           "for that answer. The installer ended the program and all it started itself, and installed nothing.";
    if (ending.ended) return said;
    said += " ";
  }
  if (ending.ended) return "";
  if (ending.stillRunning.empty()) {
    return said + "The installer stopped waiting for " + Quoted(fName) +
           ", but could not yet end all it started; its keeper, process " + KeptProcesses::Described({keeper}) +
           ", goes on ending it. Nothing was installed. Until it has ended, no run of the installer starts the "
           "program it runs before its install.";
  }
  return said + "The installer stopped waiting for " + Quoted(fName) + ", but could not end it: process " +
         DescribedAsTheyStand(ending.stillRunning) + AndMore(ending.notNamed) +
         " still runs. Nothing was installed. Until it has ended, no run of the installer starts the program it runs "
         "before its install." + WayOut(ending.stillRunning, ending.notNamed);
}

void ProgramOfTheRun::KeepRecord(bool answered, const std::vector<pid_t>& left, int notNamed) {
  if (fRecord.empty()) return;
  Record r = ThisRun(fName, fMark, &fProgram);
  r.answered = answered;
  r.left = WithStarts(left);
  r.notNamed = static_cast<std::size_t>(std::max(notNamed, 0));
  std::string error;
  if (!fFolders.empty() && !Removed(fFolders.front().descriptor) &&
      WriteRecord(fFolders.front().descriptor, fFolders.front().path, fRecord, r, error)) {
    return;
  }
  // Its folder was removed meanwhile: the record goes into the folder every
  // later run finds first now, under its lock, so that no later run's check
  // can miss it.
  const Place place = RecordsPlaces().front();
  std::string why;
  const int folder = OpenRecords(place, why);
  if (folder < 0) return;
  CloseFolders();
  fFolders.push_back({place.Path(), folder});
  const int lock = HoldRecords(folder, why);
  WriteRecord(folder, place.Path(), fRecord, r, error);
  if (lock >= 0) ::close(lock);
}

void ProgramOfTheRun::CloseFolders() {
  for (const Folder& folder : fFolders) ::close(folder.descriptor);
  fFolders.clear();
}

void ProgramOfTheRun::ReleaseRecords() {
  for (const int lock : fLocks) ::close(lock);
  fLocks.clear();
}

void ProgramOfTheRun::RemoveRecord() {
  if (fRecord.empty() || fFolders.empty()) return;
  ::unlinkat(fFolders.front().descriptor, fRecord.c_str(), 0);
  fRecord.clear();
}
