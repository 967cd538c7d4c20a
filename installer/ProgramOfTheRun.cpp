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
#include "installer/ProcessNames.h"
#include "installer/ProgramLocation.h"
#include "platform/AtomicFile.h"
#include "platform/TextCut.h"

namespace {

// The longest wait for another run that holds the records (it holds them
// while it reads and writes them, moments, and while it waits for an ended
// run's keeper), and for the keeper of an ended run that is still ending its
// program (3 s at most).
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
  std::string doing;      // what its run does (Doing's word), while it runs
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
       << r.keeper << " " << r.keeperStart << "\nprogram " << r.program << "\nanswered " << r.answered << "\ndoing "
       << r.doing << "\nname " << name << "\n";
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
    if (key == "doing") fields >> r.doing;
    if (key == "name" && line.size() > 5) r.name = line.substr(5);
    if (key == "more") fields >> r.notNamed;
    Process process;
    if (key == "left" && fields >> process.pid >> process.start) r.left.push_back(process);
  }
  return boot && owner && mark && r.owner > 0 && !r.mark.empty();
}

constexpr const char* kDoingWords[] = {"starting", "waiting", "answered", "ended", "asking", "ending", "telling"};

// This process's record, saying what it does: its program's pids once it
// started.
Record ThisRun(const std::string& name, const std::string& mark, const KeptProgram* started,
               ProgramOfTheRun::Doing doing) {
  Record r;
  r.doing = kDoingWords[static_cast<int>(doing)];
  r.answered = doing == ProgramOfTheRun::Doing::kAnswered;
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

// The way out where the user's own records' folder is closed to them:
// they open it again to themselves alone.
std::string OpenedBy(const std::string& path) {
  return "; it is yours, and \"chmod 700 " + path + "\" opens it to you alone";
}

// Why what stands in the records' place cannot be opened as their folder.
std::string WhyNotOpened(int above, const std::string& name, const std::string& path, int error) {
  struct stat status {};
  if (::fstatat(above, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return Why("it cannot be opened", error);
  const char* kind = S_ISLNK(status.st_mode) ? "a link" : S_ISDIR(status.st_mode) ? "a folder" : "a file";
  if (status.st_uid != ::getuid()) return OfAnotherUser(kind, status.st_uid, path);
  if (S_ISLNK(status.st_mode)) return "it is a link";
  if (!S_ISDIR(status.st_mode)) return "it is not a folder";
  return Why("it cannot be opened", error) + (error == EACCES ? OpenedBy(path) : "");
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

// Holds the records' lock of the open folder, whose path is given for the
// messages, waiting while another run holds it (its windows keep painting);
// the lock's descriptor, or -1 and why not; where another run has held it
// for long, no why but the process that holds it (0: unknown).
int HoldLock(int folder, const std::string& path, std::string& why, pid_t& holder) {
  const int lock = ::openat(folder, "lock", O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) {
    const int error = errno;
    why = Why("its lock cannot be opened", error) + (error == EACCES ? OpenedBy(path) : "");
    return -1;
  }
  const auto start = std::chrono::steady_clock::now();
  while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() - start > kRecordsHeld) {
      why.clear();
      holder = KeptProcesses::LockHolder(lock);
      ::close(lock);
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

// Where another run is stopped: it does nothing, and keeps every later run
// from starting its program, until it is continued.
std::string ContinuedFirst(pid_t run) {
  return " That run is stopped: it does nothing until it is continued (for example with \"kill -CONT " +
         std::to_string(run) + "\"); then finish or quit it, and start the installer again.";
}

// Said of another run of the installer that is still open, as its record
// tells what it does, with the way out.
std::string AnotherRunIsOpen(const Record& r, const std::string& name) {
  const std::string run = "Another run of the installer, process " + DescribedAsTheyStand({r.owner});
  std::string does;
  if (r.answered) {
    does = ", is still open: the program it ran before its install, " + Quoted(r.name) +
           ", has answered, and that run waits for the person using it.";
  } else if (r.doing == "asking") {
    does = ", is asking the person using it whether to end what an earlier run's program left running.";
  } else if (r.doing == "ending") {
    does = ", is ending what an earlier run's program left running, as the person using it agreed.";
  } else if (r.doing == "telling") {
    does = ", has ended what an earlier run's program left running and is telling the person using it so; it "
           "then starts the program it runs before its install, " + Quoted(r.name) + ".";
  } else if (r.doing == "starting") {
    does = ", is starting the program it runs before its install, " + Quoted(r.name) + ".";
  } else if (r.doing == "ended") {
    does = ", is still open: it has ended the program it ran before its install, " + Quoted(r.name) +
           ", and shows the person using it why.";
  } else {
    // Its program's process is named only while it runs: one that has
    // ended waits for nothing, whatever it left.
    const unsigned long long programStart = KeptProcesses::StartOf(r.program);
    const bool programRuns = programStart != 0 && programStart >= r.keeperStart;
    does = ", is waiting for the answer of the program it ran before its install, " + Quoted(r.name) +
           (programRuns ? " (process " + std::to_string(r.program) + ")" : "") + ".";
  }
  const bool stopped = KeptProcesses::StandingOf(r.owner).state == 'T';
  return run + does + " " + NotStarted(name) +
         (stopped ? ContinuedFirst(r.owner) : " Finish or quit that run, then start the installer again.");
}

// Said where another run has held the records far longer than any run
// needs to read and write them.
std::string HeldTooLong(pid_t holder, const std::string& name) {
  const std::string who = holder > 0 ? ", process " + DescribedAsTheyStand({holder}) + "," : "";
  const bool stopped = holder > 0 && KeptProcesses::StandingOf(holder).state == 'T';
  return "Another run of the installer" + who + " holds the records of the installer's runs and has not let them "
         "go for " + std::to_string(kRecordsHeld.count()) + " s. " + NotStarted(name) +
         (stopped ? ContinuedFirst(holder) : " Start the installer again once that run has ended.");
}

// "1234 (sleep 600), 1240 (tolv Smith.tolv)": each with its command line.
std::string Whole(const std::vector<LeftoverProcesses::Process>& processes) {
  std::string described;
  for (const LeftoverProcesses::Process& process : processes) {
    described +=
        (described.empty() ? "" : ", ") + ProcessNames::Described(process.pid, process.arguments, process.name);
  }
  return described;
}

std::vector<pid_t> PidsOf(const std::vector<LeftoverProcesses::Process>& processes) {
  std::vector<pid_t> pids;
  for (const LeftoverProcesses::Process& process : processes) pids.push_back(process.pid);
  return pids;
}

// What became of what an earlier run's program left, as it was: ended when
// asked, ended at once once its time had passed or the person chose not to
// wait, ended by itself before, still running.
std::string Account(const std::string& program, const LeftoverProcesses::Account& a,
                    std::chrono::milliseconds patience) {
  std::string said = "The installer asked what an earlier run's program " + Quoted(program) + " left running to end.";
  const auto add = [&](const std::string& what, const std::vector<LeftoverProcesses::Process>& processes) {
    if (!processes.empty()) said += " " + what + ": process " + Whole(processes) + ".";
  };
  add("Ended when asked", a.endedWhenAsked);
  const std::string seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count());
  add(a.atOnceAsChosen ? "Ended at once, as you chose, without waiting longer"
                       : "Not ended within " + seconds + " s, and so ended at once",
      a.endedAtOnce);
  add("Had ended by itself before", a.endedBefore);
  add("Still runs", a.stillRunning);
  return said;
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

// What an earlier run left running that the person is to decide about:
// that run's record, and what carries its mark, pinned as it was listed.
struct ProgramOfTheRun::Left {
  std::size_t folder = 0;  // of fFolders
  std::string file;
  std::string program;
  std::unique_ptr<LeftoverProcesses> processes;
};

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
    if (fFolders.empty() || Removed(fFolders.front().descriptor)) KeepRecord(Doing::kAnswered);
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

ProgramOfTheRun::Verdict ProgramOfTheRun::MayStart(const Person& person) {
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
  for (;;) {
    std::unique_ptr<Left> left;
    std::optional<std::string> why = HoldRecords();
    if (!why) why = WhyNotAfterEarlierRuns(left);
    if (!why && left) {
      // The person decides with the records free: this run's record tells
      // every other run meanwhile that it asks, so that none starts its
      // program before this one has decided. Then it looks again.
      why = WhyNotRecorded(Doing::kAsking);
      ReleaseRecords();
      if (!why) why = AfterAskingThePerson(*left, person);
      if (!why) continue;
    }
    // Recorded before the locks go: every later run sees this one.
    if (!why) why = WhyNotRecorded(fAccount.empty() ? Doing::kStarting : Doing::kTelling);
    ReleaseRecords();
    if (!why) return {true, fAccount};
    RemoveRecord();
    return {false, *why};
  }
}

std::optional<std::string> ProgramOfTheRun::HoldRecords() {
  // Each place's lock in the one order of every run, so that two runs that
  // share a place never both start their programs, nor wait on each other.
  for (const Folder& folder : fFolders) {
    std::string why;
    pid_t holder = 0;
    const int lock = HoldLock(folder.descriptor, folder.path, why, holder);
    if (lock < 0) {
      ReleaseRecords();
      return why.empty() ? HeldTooLong(holder, fName) : NotRecorded(fName, folder.path, why);
    }
    fLocks.push_back(lock);
  }
  return std::nullopt;
}

std::optional<std::string> ProgramOfTheRun::WhyNotAfterEarlierRuns(std::unique_ptr<Left>& left) {
  for (std::size_t i = 0; i < fFolders.size(); ++i) {
    for (const std::string& file : RecordNames(fFolders[i].descriptor)) {
      if (i == 0 && file == fRecord) continue;
      std::unique_ptr<Left> found;
      if (std::optional<std::string> why = WhyNotAfterRecord(fFolders[i], file, found)) return why;
      if (found && !left) {
        found->folder = i;
        left = std::move(found);
      }
    }
  }
  // What an earlier run left is asked about only where no other run may
  // still answer.
  std::optional<std::string> why = WhyNotWhileKeepersRun();
  if (why) left.reset();
  return why;
}

std::optional<std::string> ProgramOfTheRun::WhyNotAfterRecord(const Folder& folder, const std::string& file,
                                                              std::unique_ptr<Left>& left) {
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
  if (Runs(r.owner, r.ownerStart) && r.owner != ::getpid()) return AnotherRunIsOpen(r, fName);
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
  // What the run could not end, and what carries its mark but cannot be
  // pinned, is never signalled: the person is asked about none of it, and
  // told of all that still runs of the run's.
  auto processes = std::make_unique<LeftoverProcesses>(r.mark);
  std::vector<pid_t> notEnded = processes->Unpinned();
  for (const Process& process : r.left)
    if (Runs(process.pid, process.start) && std::count(notEnded.begin(), notEnded.end(), process.pid) == 0)
      notEnded.push_back(process.pid);
  if (!notEnded.empty()) {
    for (const pid_t pid : PidsOf(processes->Listed()))
      if (std::count(notEnded.begin(), notEnded.end(), pid) == 0) notEnded.push_back(pid);
    return CouldNotBeEnded(r.name, notEnded, 0) + NotStarted(fName) + WayOut(notEnded, 0);
  }
  if (processes->Listed().empty()) {
    ::unlinkat(folder.descriptor, file.c_str(), 0);
    return std::nullopt;
  }
  // What still carries the run's mark may be the person's own now (a
  // document the program opened for them): it is ended only once the
  // person agreed, and nothing else is.
  left = std::make_unique<Left>();
  left->file = file;
  left->program = r.name;
  left->processes = std::move(processes);
  return std::nullopt;
}

std::optional<std::string> ProgramOfTheRun::AfterAskingThePerson(Left& left, const Person& person) {
  const Answer answer = person.ask(left.program, left.processes->Listed());
  // A quit says nothing more, but what this run ended before it.
  if (answer == Answer::kQuit) {
    return fAccount.empty() ? "" : fAccount + " Then you chose to quit: nothing was installed, and what the installer "
                                              "asked about last runs on.";
  }
  if (answer == Answer::kTryAgain) return std::nullopt;
  KeepRecord(Doing::kEnding);
  const LeftoverProcesses::Account account = left.processes->End(person.patience, person.whileEnding);
  fAccount += (fAccount.empty() ? "" : " ") + Account(left.program, account, person.patience);
  if (account.stillRunning.empty()) return std::nullopt;
  // What could not be ended keeps its run's record, written anew from what
  // runs now, for every later run to refuse on.
  const std::vector<pid_t> running = PidsOf(account.stillRunning);
  if (!HoldRecords()) {
    const Folder& folder = fFolders[left.folder];
    std::string text, why;
    Record r;
    if (ViewConst::ReadRegularFile(Inside(folder.descriptor, left.file), kMostRecordBytes, text, why) &&
        Read(text, r)) {
      r.left = WithStarts(running);
      r.notNamed = 0;
      WriteRecord(folder.descriptor, folder.path, left.file, r, why);
    }
    ReleaseRecords();
  }
  return fAccount + " " + CouldNotBeEnded(left.program, running, 0) + NotStarted(fName) + WayOut(running, 0);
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

std::optional<std::string> ProgramOfTheRun::WhyNotRecorded(Doing doing) {
  const Folder& folder = fFolders.front();
  if (fMark.empty()) fMark = KeptProcesses::NewMark();
  if (fMark.empty()) return NotRecorded(fName, folder.path, "the system gave no random number to mark it with");
  // Named by the mark too: a record of an ended run whose pid this process
  // has been given since stays whole.
  const std::string record = fRecord.empty() ? kRecordPrefix + std::to_string(::getpid()) + "-" + fMark : fRecord;
  std::string error;
  if (!WriteRecord(folder.descriptor, folder.path, record, ThisRun(fName, fMark, nullptr, doing), error))
    return NotRecorded(fName, folder.path, error);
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
    KeepRecord(Doing::kWaiting);
  } else {
    RemoveRecord();
    if (const int signal = EndSignals::Received(); signal != 0 && fEndSignals) fEndSignals->EndAsAsked(signal);
    fEndSignals.reset();
  }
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
  KeepRecord(Doing::kAnswered);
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
  // The record stays while the run is open, saying what still runs, where
  // anything does, for as long as it runs: until the keeper has ended it
  // all, or, where the keeper is gone, until it has ended.
  fLeftRunning = !ending.ended;
  KeepRecord(Doing::kEnded, ending.stillRunning, ending.notNamed);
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

void ProgramOfTheRun::KeepRecord(Doing doing, const std::vector<pid_t>& left, int notNamed) {
  if (fRecord.empty()) return;
  Record r = ThisRun(fName, fMark, &fProgram, doing);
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
  pid_t holder = 0;
  const int lock = HoldLock(folder, place.Path(), why, holder);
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
