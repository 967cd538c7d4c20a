#pragma once
// The fixtures of the tests of the program run before the install: a fake
// clock on which the program "writes" its answers, the handshake around a
// window of the installer, the clipboard of a desktop that carries texts to
// an active window alone, and what stands for other runs of the installer
// (their records, their programs, a process no signal ends).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "installer/ProgramOfTheRun.h"
#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellStubWindow.h"
#include "platform/KeptProcesses.h"
#include "platform/LeftoverProcesses.h"
#include "platform/KeptProgramMessage.h"
#include "platform/Process.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/SetwellTestSeams.h"
#include "tests/common/SystemState.h"
#include "tests/fakes/FakeClipboard.h"
#include "tests/files/TempFolder.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/WorkingProgram.h"

// What the clipboard offers from a moment on: the program's answer, or what
// a desktop may offer before it has carried one across; where given, the
// number of the tool that serves it (ServingTools, from 1).
struct Offered {
  Offered(const char* written) : text(written) {}
  Offered(std::string shown, ClipboardHolder heldBy) : text(std::move(shown)), holder(heldBy) {}
  Offered(std::string written, int servedBy) : text(std::move(written)), tool(servedBy) {}
  std::string text;
  ClipboardHolder holder = ClipboardHolder::AnotherProgram;
  int tool = 0;
};
inline const Offered kSetwellsOwnText{"", ClipboardHolder::ThisProgram};
// Nobody holds the clipboard: where the desktop carries texts across,
// before it has carried one; anywhere, once the holder of a text has ended.
inline const Offered kNothingCarried{"", ClipboardHolder::Nobody};
// An empty text that another program holds.
inline const Offered kAnEmptyText{"", ClipboardHolder::AnotherProgram};

// A fake clock on which the program run before the install "writes" its
// answers: at each event pass, the texts due by then go on the clipboard.
// Where it follows real time, its ticks are the time since it was made, so
// that what takes time outside the installer's waits (a keeper's start)
// shows on it.
class AnsweringClock : public FakeInstallerClock {
 public:
  std::map<std::int64_t, Offered> fAnswers;  // ticks after the start → what is offered
  std::function<void()> fOnPass;
  std::int64_t fStart = fNow;
  std::int64_t fLastOffered = -1;  // ticks after the start when the last answer was offered
  int fServing = 0;                 // the tool that serves what is offered now (0: none)
  bool fRealTime = false;

  std::int64_t Ticks() override {
    if (!fRealTime) return FakeInstallerClock::Ticks();
    const auto since = std::chrono::steady_clock::now() - fMade;
    return fNow = 1000 + std::chrono::duration_cast<std::chrono::milliseconds>(since).count() * 60 / 1000;
  }

  void RunPendingEvents() override {
    FakeInstallerClock::RunPendingEvents();
    if (fOnPass) fOnPass();
    while (!fAnswers.empty() && fAnswers.begin()->first <= fNow - fStart) {
      auto& clipboard = dynamic_cast<FakeClipboard&>(SystemClipboard());
      clipboard.Offer(fAnswers.begin()->second.text, fAnswers.begin()->second.holder);
      fServing = fAnswers.begin()->second.tool;
      fAnswers.erase(fAnswers.begin());
      fLastOffered = fNow - fStart;
    }
  }

 private:
  const std::chrono::steady_clock::time_point fMade = std::chrono::steady_clock::now();
};

// The program run before the install in these tests, whose answers the
// fake clock writes: it writes its pid beside it ("before.pid") and nothing
// else, and works on while its keeper keeps it (its parent is a keeper), so
// that its end never ends a wait; once the run heard its answer and its
// keeper let it go, it ends, also where that came before it first looked,
// as on a loaded machine; and so it does once its script has gone.
inline std::string WorkingStandIn() {
  return std::string("#!/bin/sh\n"
                     "echo $$ > \"$0.pid.new\" && mv \"$0.pid.new\" \"${0%.sh}.pid\"\n"
                     "while [ -e \"$0\" ] && grep -qa -- ") +
         KeptProgramMessage::kKeeperArgument +
         " \"/proc/$(sed -n 's/^PPid:[[:space:]]*//p' /proc/$$/status)/cmdline\"; do sleep 0.02; done\n";
}
inline void PutWorkingStandIn(const std::string& path) {
  PutFile(path, WorkingStandIn());
  std::filesystem::permissions(path, std::filesystem::perms(0755));
}

struct Handshake {
  StrictFakeUI fake;
  ScopedFakeClipboard clipboard;
  SetupBundleFolder bundle;
  AnsweringClock* clock;
  std::unique_ptr<InstallerClock> previousClock;
  SetwellStubWindow window;
  std::vector<std::string> started;

  Handshake() {
    auto answering = std::make_unique<AnsweringClock>();
    clock = answering.get();
    previousClock = SetInstallerClock(std::move(answering));
    PutWorkingStandIn(bundle.fResources + "/before.sh");
    window.fExecuteBeforeName = "before.sh";
    window.show();
    SetDetachedStartLog(&started);
  }
  ~Handshake() {
    SetDetachedStartLog(nullptr);
    SetInstallerClock(std::move(previousClock));
    EndTheStandIn();
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : fake->fShown) texts.push_back(shown.text);
    return texts;
  }

 private:
  // A stand-in that was answered ends by itself, but on a busy machine only
  // a while after the run returned: the next test's run would find it still
  // running and ask about it. Its script goes, so that it ends however far
  // it came, and it is given the time to end, then ended. A program a test
  // put in its place is the test's to end.
  void EndTheStandIn() {
    const std::string script = bundle.fResources + "/before.sh";
    std::error_code ec;
    if (!std::filesystem::exists(script, ec) || Slurp(script) != WorkingStandIn()) return;
    std::filesystem::remove(script, ec);
    std::vector<ProcessTree::Process> standIns;
    for (const ProcessTree::Process& process : ProcessTree::Below(1))
      if (process.commandLine.find(script) != std::string::npos) standIns.push_back(process);
    if (!ProcessTree::WaitForEnd(standIns, std::chrono::seconds(30))) ProcessTree::End(standIns);
  }
};

// Stops the process and returns once /proc says it is stopped: a signal
// takes effect only once the process is next scheduled, which on a busy
// machine comes after a run has already looked at it.
inline void StopAndSeeItStopped(pid_t pid) {
  ::kill(pid, SIGSTOP);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ProcessTree::Stopped(pid) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(ProcessTree::Stopped(pid)) << "process " << pid << " was not seen stopped";
}

// The person who answers the question about what an earlier run's program
// left running as given, and gives it no time to save: what these tests
// leave saves nothing, and one that no signal ends is seen at once.
inline ProgramOfTheRun::Person AnsweringPerson(ProgramOfTheRun::Answer answer) {
  ProgramOfTheRun::Person person;
  person.ask = [answer](const std::string&, const std::vector<LeftoverProcesses::Process>&) { return answer; };
  person.patience = std::chrono::milliseconds(0);
  return person;
}

// The program run before the install as one that writes each of its
// answers with a tool that serves it on the clipboard and ends only once
// another holds the clipboard (xclip, wl-copy): it starts its tools, one
// process each in its tree, numbered from 1, and ends, or works on while
// its keeper keeps it. What the fake clock offers names the tool serving
// it; where the clipboard is taken from that text, its tool ends, as such
// a tool does. Whatever of them still runs is ended with this (those whose
// pid was read: StillRunning reads them all, before the bundle goes).
class ServingTools {
public:
  ServingTools(Handshake& handshake, int count, bool worksOn) : fFolder(handshake.bundle.fResources), fCount(count) {
    std::string script = "#!/bin/sh\nd=$(dirname \"$0\")\n";
    for (int tool = 1; tool <= count; ++tool) {
      script += "sleep 600 </dev/null >/dev/null 2>&1 &\necho $! > \"$d/tool-" + std::to_string(tool) +
                ".pid.new\" && mv \"$d/tool-" + std::to_string(tool) + ".pid.new\" \"$d/tool-" +
                std::to_string(tool) + ".pid\"\n";
    }
    if (worksOn) script += WorkingStandIn().substr(std::string("#!/bin/sh\n").size());
    PutFile(fFolder + "/before.sh", script);
    std::filesystem::permissions(fFolder + "/before.sh", std::filesystem::perms(0755));
    AnsweringClock& clock = *handshake.clock;
    handshake.clipboard->fOnTaken = [this, &clock] {
      if (clock.fServing > 0) EndTool(clock.fServing);
    };
  }
  ~ServingTools() {
    for (const auto& [tool, pid] : fPids)
      if (const unsigned long long start = KeptProcesses::StartOf(pid)) ProcessTree::End({{pid, start, ""}});
  }
  ServingTools(const ServingTools&) = delete;
  ServingTools& operator=(const ServingTools&) = delete;

  // Those that still run, described; "" where none does.
  std::string StillRunning() {
    std::vector<pid_t> running;
    for (int tool = 1; tool <= fCount; ++tool)
      if (const pid_t pid = Pid(tool); pid > 0 && KeptProcesses::StartOf(pid) != 0) running.push_back(pid);
    return KeptProcesses::Described(running);
  }

private:
  // The tool's pid once the program has started it (30 s at most); 0 where
  // it did not.
  pid_t Pid(int tool) {
    if (const auto known = fPids.find(tool); known != fPids.end()) return known->second;
    const std::string file = fFolder + "/tool-" + std::to_string(tool) + ".pid";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (!std::filesystem::exists(file, ec) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!std::filesystem::exists(file, ec)) return 0;
    return fPids[tool] = static_cast<pid_t>(std::stol(Slurp(file)));
  }
  // Ends the tool and waits for its end, as one that lost the clipboard
  // ends at once.
  void EndTool(int tool) {
    const pid_t pid = Pid(tool);
    if (const unsigned long long start = pid > 0 ? KeptProcesses::StartOf(pid) : 0)
      ProcessTree::End({{pid, start, ""}});
  }

  std::string fFolder;
  int fCount;
  std::map<int, pid_t> fPids;  // those read so far
};

// Why a run may not start its program, as it says so ("" where it may);
// what an earlier run's program left is ended only where the person agrees.
inline std::string WhyNotStart(ProgramOfTheRun& program, bool agreeToEnd = false) {
  const ProgramOfTheRun::Verdict verdict = program.MayStart(
      AnsweringPerson(agreeToEnd ? ProgramOfTheRun::Answer::kEndThem : ProgramOfTheRun::Answer::kQuit));
  return verdict.mayStart ? "" : verdict.said;
}

// The question before what an earlier run's program left is ended, by its
// form and title, and the answers to it.
inline constexpr const char* kLeftRunningQuestion = "setwell-leftovers|Programs Left Running";
inline void AgreeToEndWhatWasLeft(StrictFakeUI& fake) { fake->Answer(kLeftRunningQuestion, FakeUI::Press("EndBtn")); }

// A run that waits while the lock at that path is held, its windows
// painting meanwhile (their events run), and goes on once it is released.
inline void ExpectARunWaitingForTheLock(const std::string& lock) {
  const int held = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  int passes = 0;
  QTimer painting;
  QObject::connect(&painting, &QTimer::timeout, [&] {
    if (++passes == 5) ::flock(held, LOCK_UN);
  });
  painting.start(20);
  ProgramOfTheRun program("before.sh");
  EXPECT_EQ(WhyNotStart(program), "") << lock;
  EXPECT_GE(passes, 5) << lock << ": the run did not wait for its lock";
  ::close(held);
}

// A run that refuses to start its program: it starts nothing, and its one
// message says what is given.
inline void ExpectARunRefusing(const std::string& said) {
  Handshake handshake;
  EXPECT_FALSE(handshake.window.DoExecuteBefore());
  EXPECT_TRUE(handshake.started.empty());
  ASSERT_EQ(handshake.Messages().size(), 1u);
  EXPECT_NE(handshake.Messages()[0].find(said), std::string::npos) << handshake.Messages()[0];
}

// A run after an earlier one: its result, and which of the earlier one's
// processes ran when its own program started (described; none where it
// started none).
struct RunAfterAnother {
  bool result = false;
  std::optional<std::string> runningAtItsStart;
};
inline RunAfterAnother RunAfter(Handshake& handshake, const std::vector<pid_t>& earlier) {
  RunAfterAnother run;
  handshake.clock->fOnPass = [&] {
    if (!run.runningAtItsStart && !handshake.started.empty())
      run.runningAtItsStart = WorkingProgram::StillRunning(earlier);
  };
  run.result = handshake.window.DoExecuteBefore();
  handshake.clock->fOnPass = nullptr;
  return run;
}

// The clipboard as KDE's compositor carries it to an X11 program on its
// Wayland desktop: another program's text reaches Setwell only while its wait
// window is active, and only a moment after that window became active.
// Until then Setwell's side offers its own emptied text, where the desktop
// never carried another program's text to it, else nothing.
class CarriedWhileActiveClipboard : public FakeClipboard {
public:
  CarriedWhileActiveClipboard() { fHearing = ClipboardHearing::WhileActive; }
  std::string Text() override {
    if (fBroken) throw std::runtime_error("the clipboard could not be read");
    return Carried() ? fText : std::string();
  }
  ClipboardHolder Holder() override {
    if (Carried()) return fHolder;
    return fCarriedBefore ? ClipboardHolder::Nobody : ClipboardHolder::ThisProgram;
  }

  std::int64_t fCarryTicks = 0;  // the moment, in ticks after the activation
  bool fBroken = false;          // a read fails, as on an error of the run

private:
  bool Carried() {
    if (fHolder != ClipboardHolder::AnotherProgram) return true;
    const auto* wait = qobject_cast<const ProgramWaitWindow*>(QApplication::activeWindow());
    const bool carried = wait && wait->ActiveFor(fCarryTicks);
    fCarriedBefore = fCarriedBefore || carried;
    return carried;
  }
  bool fCarriedBefore = false;
};

// The handshake on such a desktop: the fake clipboard of the fixture gives
// way to that one while this lives.
struct HandshakeOnWayland {
  Handshake handshake;
  CarriedWhileActiveClipboard* clipboard = new CarriedWhileActiveClipboard;
  std::unique_ptr<Clipboard> fixtures = SetClipboard(std::unique_ptr<Clipboard>(clipboard));
  QWidget elsewhere;  // another program's window, which can take the activation

  ~HandshakeOnWayland() { SetClipboard(std::move(fixtures)); }

  static ProgramWaitWindow* WaitWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<ProgramWaitWindow*>(window); wait && wait->isVisible()) return wait;
    return nullptr;
  }
  std::int64_t Elapsed() const { return handshake.clock->fNow - handshake.clock->fStart; }
};

// The records of the runs' programs are the test's own.
struct NoRecords {
  NoRecords() { Clear(); }
  ~NoRecords() { Clear(); }
  static void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramOfTheRun::RecordsFolder(), ec))
      if (entry.path().filename() != "lock") std::filesystem::remove(entry.path(), ec);
  }
};

// Whether the records hold a record of a run.
inline bool ARecordStands() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramOfTheRun::RecordsFolder(), ec))
    if (entry.path().filename().string().rfind("run-", 0) == 0) return true;
  return false;
}

// A record of a program that a run of another process started, as that run
// writes it (installer/ProgramOfTheRun).
inline void PutRecordOfAnotherRun(pid_t owner, unsigned long long ownerStart, const std::string& mark, pid_t keeper,
                                  unsigned long long keeperStart, pid_t program, const std::string& left = "",
                                  const std::string& folder = ProgramOfTheRun::RecordsFolder()) {
  PutFile(folder + "run-" + std::to_string(owner) + "0",
          "boot " + KeptProcesses::BootId() + "\nowner " + std::to_string(owner) + " " + std::to_string(ownerStart) +
              "\nmark " + mark + "\nkeeper " + std::to_string(keeper) + " " + std::to_string(keeperStart) +
              "\nprogram " + std::to_string(program) + "\nname other.sh\n" + left);
}

// A program of the test's that works on: its pid, once it runs. Given a
// mark, it carries it as a run's program does.
struct Sleeper {
  QProcess process;
  explicit Sleeper(const std::string& mark = "") {
    if (!mark.empty()) {
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(KeptProcesses::kMarkVariable, QString::fromStdString(mark));
      process.setProcessEnvironment(environment);
    }
    process.start("sleep", {"600"});
    process.waitForStarted();
  }
  ~Sleeper() {
    process.kill();
    process.waitForFinished();
  }
  pid_t Pid() const { return static_cast<pid_t>(process.processId()); }
  unsigned long long Start() const { return KeptProcesses::StartOf(Pid()); }
};

// An environment variable set ("" unset) while it lives.
struct ScopedVariable {
  const char* name;
  std::optional<std::string> previous;
  ScopedVariable(const char* variable, const std::string& value) : name(variable) {
    if (const char* was = std::getenv(name)) previous = was;
    value.empty() ? ::unsetenv(name) : ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }
};

// The runs' records below a folder of the test's own while it lives.
struct ScopedRecordsParent {
  explicit ScopedRecordsParent(const std::string& parent) { ProgramOfTheRun::PlaceRecordsBelow(parent); }
  ~ScopedRecordsParent() {
    const char* previous = std::getenv(SetwellTestSeams::kRecordsParent);
    ProgramOfTheRun::PlaceRecordsBelow(previous ? previous : "");
  }
};

// A process frozen in a freezer group of its own, which no signal ends
// while it stays frozen; where the machine has no such group this process
// may make (root, the first cgroup hierarchy's freezer), why not.
// Given a number of others, that many more are frozen with it; given a
// pid, that process is frozen in place of one of the test's.
struct FrozenProcess {
  const std::string group = SystemState::FreezerGroupOf(::getpid());
  std::unique_ptr<Sleeper> sleeper;
  std::vector<std::unique_ptr<Sleeper>> others;
  std::string whyNot;
  explicit FrozenProcess(const std::string& mark, int otherCount = 0) {
    if (!MakeGroup()) return;
    sleeper = std::make_unique<Sleeper>(mark);
    PutFile(group + "/cgroup.procs", std::to_string(sleeper->Pid()));
    for (int i = 0; i < otherCount; ++i) {
      others.push_back(std::make_unique<Sleeper>(mark));
      PutFile(group + "/cgroup.procs", std::to_string(others.back()->Pid()));
    }
    PutFile(group + "/freezer.state", "FROZEN");
  }
  explicit FrozenProcess(pid_t pid) {
    if (!MakeGroup()) return;
    PutFile(group + "/cgroup.procs", std::to_string(pid));
    PutFile(group + "/freezer.state", "FROZEN");
  }
  // Thawed: a process given by its pid hears what it was sent meanwhile,
  // and the group goes once that has ended it.
  ~FrozenProcess() {
    std::error_code ec;
    if (!whyNot.empty()) return;
    PutFile(group + "/freezer.state", "THAWED");
    sleeper.reset();
    others.clear();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Slurp(group + "/cgroup.procs").empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::filesystem::remove(group, ec);
  }

 private:
  bool MakeGroup() {
    std::error_code ec;
    // Known to the reaper before it stands: it thaws and removes the group
    // however this process ends.
    SystemState::NoteFreezerGroup(group);
    if (std::filesystem::create_directory(group, ec)) return true;
    whyNot = "no freezer group can be made here (" + group + ": " + ec.message() + ")";
    return false;
  }
};

// The ticks from the program's start to the end of the handshake, with the
// clock's answers timed from the program's start too.
// Where given, `result` takes what DoExecuteBefore returned.
inline std::int64_t TicksFromTheProgramsStart(Handshake& handshake, const std::function<void()>& onPass = {},
                                              bool* result = nullptr) {
  std::optional<std::int64_t> started;
  handshake.clock->fOnPass = [&] {
    QApplication::processEvents();
    if (!started && !handshake.started.empty()) handshake.clock->fStart = *(started = handshake.clock->fNow);
    if (onPass) onPass();
  };
  const bool returned = handshake.window.DoExecuteBefore();
  if (result) *result = returned;
  handshake.clock->fOnPass = nullptr;
  return started ? handshake.clock->fNow - *started : -1;
}
