#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "installer/ProgramOfTheRun.h"
#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellStubWindow.h"
#include "platform/AtomicFile.h"
#include "platform/KeptProgram.h"
#include "platform/Process.h"
#include "tests/common/TestChild.h"
#include "tests/fakes/FakeClipboard.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/WorkingProgram.h"

namespace fs = std::filesystem;

namespace {

// What the clipboard offers from a moment on: the program's answer, or what
// a desktop may offer before it has carried one across.
struct Offered {
  Offered(const char* written) : text(written) {}
  Offered(std::string shown, ClipboardHolder heldBy) : text(std::move(shown)), holder(heldBy) {}
  std::string text;
  ClipboardHolder holder = ClipboardHolder::AnotherProgram;
};
const Offered kSetwellsOwnText{"", ClipboardHolder::ThisProgram};
const Offered kNothingCarried{"", ClipboardHolder::Nobody};

// A fake clock on which the program run before the install "writes" its
// answers: at each event pass, the texts due by then go on the clipboard.
class AnsweringClock : public FakeInstallerClock {
 public:
  std::map<std::int64_t, Offered> fAnswers;  // ticks after the start → what is offered
  std::function<void()> fOnPass;
  std::int64_t fStart = fNow;

  void RunPendingEvents() override {
    FakeInstallerClock::RunPendingEvents();
    if (fOnPass) fOnPass();
    while (!fAnswers.empty() && fAnswers.begin()->first <= fNow - fStart) {
      auto& clipboard = dynamic_cast<FakeClipboard&>(SystemClipboard());
      clipboard.SetTextOfAnotherProgram(fAnswers.begin()->second.text);
      clipboard.fHolder = fAnswers.begin()->second.holder;
      fAnswers.erase(fAnswers.begin());
    }
  }
};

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
    PutStandInProgram(bundle.fResources + "/before.sh");
    window.fExecuteBeforeName = "before.sh";
    window.show();
    SetDetachedStartLog(&started);
  }
  ~Handshake() {
    SetDetachedStartLog(nullptr);
    SetInstallerClock(std::move(previousClock));
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : fake->fShown) texts.push_back(shown.text);
    return texts;
  }
};

}  // namespace

TEST(ExecuteBefore, TheClipboardAnswerHoldsOrStopsTheInstall) {
  struct Case {
    std::map<std::int64_t, Offered> answers;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {{}, true, {}},
      {{{10, "setwellwait"}, {200, "SetwellAbort:Disk full"}}, false, {"Disk full"}},
      {{{10, "SETWELLWAIT"}, {500, "setwellabort:"}}, false, {}},
      {{{10, "SetwellDone:All set"}}, true, {"All set"}},
      {{{10, "SetwellWait"}, {90, "SetwellDone:"}}, true, {}},
      {{{10, "hello"}}, true, {}},
      // An answer that is not first in line is no answer.
      {{{10, "OK SetwellAbort:x"}}, true, {}},
  };
  for (const Case& c : cases) {
    Handshake handshake;
    handshake.clipboard->SetText("SetwellAbort:left from before");
    handshake.clock->fAnswers = c.answers;
    bool hiddenWhileWaiting = true;
    handshake.clock->fOnPass = [&] { hiddenWhileWaiting = hiddenWhileWaiting && !handshake.window.isVisible(); };
    const std::string first = c.answers.empty() ? "nothing" : c.answers.begin()->second.text;
    EXPECT_EQ(handshake.window.DoExecuteBefore(), c.result) << first;
    EXPECT_EQ(handshake.Messages(), c.messages) << first;
    EXPECT_EQ(handshake.started, std::vector<std::string>{handshake.bundle.fResources + "/before.sh"}) << first;
    EXPECT_TRUE(hiddenWhileWaiting) << first;
    EXPECT_TRUE(handshake.window.isVisible()) << first;
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 60) << first;
  }
}

// A read may come before the desktop has carried the program's text across:
// it then finds Setwell's own emptied text, nothing, or a text offered for a
// moment between two wait texts. None of them is the program's answer:
// Setwell's own text never ends the wait, and a wait text at the read after
// the answer's time means waiting again, so an answer written later holds.
TEST(ExecuteBefore, AReadTheDesktopMayNotHaveCarriedEndsNoWait) {
  const struct Case {
    std::map<std::int64_t, Offered> answers;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {{{10, "SetwellWait"}, {100, kSetwellsOwnText}, {200, "SetwellWait"}, {400, "SetwellAbort:No."}}, false, {"No."}},
      {{{10, "SetwellWait"}, {100, kNothingCarried}, {110, "SetwellWait"}, {400, "SetwellAbort:No."}}, false, {"No."}},
      {{{10, "SetwellWait"}, {100, "hello"}, {110, "SetwellWait"}, {400, "SetwellDone:Ready."}}, true, {"Ready."}},
  };
  for (const Case& c : cases) {
    Handshake handshake;
    handshake.clock->fAnswers = c.answers;
    bool hiddenWhileWaiting = true;
    handshake.clock->fOnPass = [&] { hiddenWhileWaiting = hiddenWhileWaiting && !handshake.window.isVisible(); };
    const std::string early = std::next(c.answers.begin())->second.text;
    EXPECT_EQ(handshake.window.DoExecuteBefore(), c.result) << "\"" << early << "\"";
    EXPECT_EQ(handshake.Messages(), c.messages) << "\"" << early << "\"";
    EXPECT_TRUE(hiddenWhileWaiting) << "\"" << early << "\"";
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 400) << "\"" << early << "\"";
  }
}

TEST(ExecuteBefore, WithoutAUsableProgramTheInstallGoesOn) {
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "";
    handshake.clipboard->SetText("kept");
    handshake.clock->fOnPass = [] { ADD_FAILURE() << "no wait without a program"; };
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    EXPECT_EQ(handshake.clipboard->Text(), "kept");
    EXPECT_TRUE(handshake.window.isVisible());
  }
  {
    // A missing program answers nothing: the install goes on after the wait.
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "missing.sh";
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    EXPECT_TRUE(handshake.Messages().empty());
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 60);
  }
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "../before.sh";
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    ASSERT_EQ(handshake.Messages().size(), 1u);
    EXPECT_EQ(handshake.Messages()[0].rfind("Installation Failed\n\n", 0), 0u);
  }
}

// A native Wayland client's hidden window never sees the answer: the program
// is not started, a message names it and what to do, and the install stops;
// a setup without such a program goes on as ever.
TEST(ExecuteBefore, WhereTheAnswerCannotBeHeardTheProgramIsNotStarted) {
  {
    Handshake handshake;
    handshake.clipboard->fHearing = ClipboardHearing::NotWhileHidden;
    handshake.clipboard->SetText("SetwellDone:");
    handshake.clock->fOnPass = [] { ADD_FAILURE() << "no wait for an answer that cannot come"; };
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    ASSERT_EQ(handshake.Messages().size(), 1u);
    const std::string message = handshake.Messages()[0];
    EXPECT_EQ(message.rfind("Installation Failed\n\n", 0), 0u) << message;
    for (const char* named : {"\"before.sh\"", "not started", "XWayland", "QT_QPA_PLATFORM"}) {
      EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
    }
    EXPECT_TRUE(handshake.window.isVisible());
  }
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "";
    handshake.clipboard->fHearing = ClipboardHearing::NotWhileHidden;
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.Messages().empty());
  }
}

namespace {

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

}  // namespace

// Where the desktop carries the clipboard to Setwell only while one of its
// windows is active, a window of its own waits with the program, named
// there, while the main window stays hidden; a read counts only while that
// window is active, so an answer is never lost to a window the person
// clicked away; and the person can leave the wait there.
TEST(ExecuteBefore, WhereOnlyAnActiveWindowHearsTheAnswerAWaitWindowWaitsForIt) {
  {
    HandshakeOnWayland on;
    on.handshake.clock->fAnswers = {{10, "SetwellWait"}, {200, "SetwellDone:Ready."}};
    int passesWithTheWaitWindowAlone = 0;
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      const ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (wait && !on.handshake.window.isVisible() && wait->WaitLabel()->text().contains("\"before.sh\""))
        ++passesWithTheWaitWindowAlone;
    };
    EXPECT_TRUE(on.handshake.window.DoExecuteBefore());
    EXPECT_EQ(on.handshake.Messages(), std::vector<std::string>{"Ready."});
    EXPECT_GT(passesWithTheWaitWindowAlone, 100);
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << "gone once the answer is heard";
    EXPECT_TRUE(on.handshake.window.isVisible());
  }
  {
    // A wait the person leaves: nothing more is shown, and the installer ends.
    HandshakeOnWayland on;
    on.handshake.clock->fAnswers = {{10, "SetwellWait"}};
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (wait && on.Elapsed() > 500) QTest::mouseClick(wait->QuitBtn(), Qt::LeftButton);
    };
    EXPECT_FALSE(on.handshake.window.DoExecuteBefore());
    EXPECT_TRUE(on.handshake.Messages().empty());
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr);
  }
}

// The person clicks another program's window while the program works and
// comes back, whenever that is: what the program wrote holds, as the desktop
// carries it across a moment after the wait window is active again, the
// wait window asks to be clicked meanwhile, and the main window stays
// hidden until the answer has been heard.
TEST(ExecuteBefore, WhereOnlyAnActiveWindowHearsTheAnswerAClickElsewhereChangesNothing) {
  const struct Case {
    const char* when;
    std::map<std::int64_t, Offered> answers;
    std::int64_t away, back;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {"before the first read", {{10, "SetwellAbort:Close Tolv first."}}, 20, 300, false, {"Close Tolv first."}},
      {"as the first read comes", {{20, "SetwellAbort:No."}}, 30, 80, false, {"No."}},
      {"while it works", {{10, "SetwellWait"}, {400, "SetwellAbort:No."}}, 100, 200, false, {"No."}},
      {"while it works", {{10, "SetwellWait"}, {400, "SetwellDone:Ready."}}, 100, 200, true, {"Ready."}},
      {"after its answer", {{10, "SetwellWait"}, {200, "SetwellAbort:No."}}, 150, 300, false, {"No."}},
  };
  for (const Case& c : cases) {
    HandshakeOnWayland on;
    on.clipboard->fCarryTicks = 30;
    on.handshake.clock->fAnswers = c.answers;
    bool askedToComeBack = false, away = false, back = false, hiddenWhileWaiting = true;
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      hiddenWhileWaiting = hiddenWhileWaiting && !on.handshake.window.isVisible();
      ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (!wait) return;
      if (on.Elapsed() >= c.away && !away) {
        away = true;
        on.elsewhere.show();
        on.elsewhere.activateWindow();
      }
      askedToComeBack = askedToComeBack || wait->HintLabel()->isVisible();
      if (on.Elapsed() >= c.back && !back) {
        back = true;
        wait->activateWindow();
      }
    };
    const std::string last = std::prev(c.answers.end())->second.text;
    EXPECT_EQ(on.handshake.window.DoExecuteBefore(), c.result) << c.when << ", " << last;
    EXPECT_EQ(on.handshake.Messages(), c.messages) << c.when << ", " << last;
    EXPECT_TRUE(askedToComeBack) << c.when << ", " << last;
    EXPECT_TRUE(hiddenWhileWaiting) << c.when << ", " << last;
    EXPECT_GT(on.Elapsed(), std::max(c.back, std::prev(c.answers.end())->first)) << c.when << ", " << last;
  }
}

namespace {

// The records of the runs' programs are the test's own.
struct NoRecords {
  NoRecords() { Clear(); }
  ~NoRecords() { Clear(); }
  static void Clear() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ProgramOfTheRun::RecordsFolder(), ec))
      if (entry.path().filename() != "lock") fs::remove(entry.path(), ec);
  }
};

}  // namespace

// A run that ends before its program answered ends the program and all it
// started, whichever way the person leaves the wait (the wait window's
// Quit, Escape, its close box) or an error ends the run, so that nothing
// of it can answer a later run. Nothing is said: it ended.
TEST(ExecuteBefore, EveryWayOfLeavingTheWaitEndsTheProgramAndWhatItStarted) {
  const struct Way {
    const char* name;
    std::function<void(ProgramWaitWindow&, CarriedWhileActiveClipboard&)> leave;
  } ways[] = {
      {"Quit", [](ProgramWaitWindow& wait, auto&) { QTest::mouseClick(wait.QuitBtn(), Qt::LeftButton); }},
      {"Escape", [](ProgramWaitWindow& wait, auto&) { FakeUI::PressKey(wait, Qt::Key_Escape); }},
      {"the close box", [](ProgramWaitWindow& wait, auto&) { wait.close(); }},
      {"an error", [](ProgramWaitWindow&, CarriedWhileActiveClipboard& clipboard) { clipboard.fBroken = true; }},
  };
  const NoRecords noRecords;
  for (const Way& way : ways) {
    HandshakeOnWayland on;
    const std::string folder = on.handshake.bundle.fResources;
    WorkingProgram::Put(folder + "/before.sh");
    on.handshake.clock->fAnswers = {{10, "SetwellWait"}};
    std::vector<pid_t> pids;
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (!wait || !pids.empty()) return;
      pids = WorkingProgram::Pids(folder);
      if (!pids.empty()) way.leave(*wait, *on.clipboard);
    };
    if (std::string(way.name) == "an error") {
      EXPECT_THROW(on.handshake.window.DoExecuteBefore(), std::runtime_error);
    } else {
      EXPECT_FALSE(on.handshake.window.DoExecuteBefore()) << way.name;
    }
    ASSERT_EQ(pids.size(), 4u) << way.name << ": the program and those it started wrote their pids";
    EXPECT_EQ(WorkingProgram::StillRunning(pids), "") << way.name << ": still running when the run had ended";
    EXPECT_TRUE(on.handshake.Messages().empty()) << way.name;
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << way.name;
    EXPECT_TRUE(fs::is_empty(ProgramOfTheRun::RecordsFolder() + "/") ||
                fs::directory_iterator(ProgramOfTheRun::RecordsFolder())->path().filename() == "lock")
        << way.name << ": the program's record is gone with it";
  }
}

// A program that answered is left alone: it runs on after the run goes on.
TEST(ExecuteBefore, AProgramThatAnsweredRunsOn) {
  const NoRecords noRecords;
  Handshake handshake;
  const std::string folder = handshake.bundle.fResources;
  WorkingProgram::Put(folder + "/before.sh");
  std::vector<pid_t> pids;
  handshake.clock->fAnswers = {{10, "SetwellWait"}};
  handshake.clock->fOnPass = [&] {
    if (!pids.empty()) return;
    pids = WorkingProgram::Pids(folder);
    if (!pids.empty()) handshake.clock->fAnswers = {{0, "SetwellDone:Ready."}};
  };
  EXPECT_TRUE(handshake.window.DoExecuteBefore());
  ASSERT_EQ(pids.size(), 4u);
  std::vector<pid_t> running;
  for (const pid_t pid : pids)
    if (KeptProcesses::StartOf(pid) != 0) running.push_back(pid);
  EXPECT_EQ(running, pids) << "each runs on";
  WorkingProgram::End(pids);
}

namespace {

// Whether the records hold a record of a run.
bool ARecordStands() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ProgramOfTheRun::RecordsFolder(), ec))
    if (entry.path().filename().string().rfind("run-", 0) == 0) return true;
  return false;
}

// A record of a program that a run of another process started, as that run
// writes it (installer/ProgramOfTheRun).
void PutRecordOfAnotherRun(pid_t owner, unsigned long long ownerStart, const std::string& mark, pid_t keeper,
                           unsigned long long keeperStart, pid_t program, const std::string& left = "") {
  PutFile(ProgramOfTheRun::RecordsFolder() + "run-" + std::to_string(owner) + "0",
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

// A process frozen in a freezer group of its own, which no signal ends
// while it stays frozen; where the machine has no such group this process
// may make (root, the first cgroup hierarchy's freezer), why not.
struct FrozenProcess {
  const std::string group = "/sys/fs/cgroup/freezer/tolv-test-" + std::to_string(::getpid());
  std::unique_ptr<Sleeper> sleeper;
  std::string whyNot;
  explicit FrozenProcess(const std::string& mark) {
    std::error_code ec;
    if (!fs::create_directory(group, ec)) {
      whyNot = "no freezer group can be made here (" + group + ": " + ec.message() + ")";
      return;
    }
    sleeper = std::make_unique<Sleeper>(mark);
    PutFile(group + "/cgroup.procs", std::to_string(sleeper->Pid()));
    PutFile(group + "/freezer.state", "FROZEN");
  }
  ~FrozenProcess() {
    std::error_code ec;
    if (sleeper) PutFile(group + "/freezer.state", "THAWED");
    sleeper.reset();
    fs::remove(group, ec);
  }
};

}  // namespace

// A run does not begin its wait while a program of another run may still
// answer: another run that waits for its program; an ended run whose keeper
// still runs (it is left to end what it keeps, never ended); a program of
// an earlier run that could not be ended (here one frozen, which no signal
// ends); or a process that an earlier run's record names as not ended,
// which no longer carries the mark (never signalled). It says why, starts
// nothing, leaves the clipboard as it was, and installs nothing.
TEST(ExecuteBefore, NoWaitBeginsWhileAnotherRunsProgramMayStillAnswer) {
  enum class Standing { kOwner, kKeeper, kFrozen, kNamedInTheRecord };
  const std::string notEnded = "The program \"other.sh\" that an earlier run of the installer started before its "
                               "install could not be ended and still runs: process ";
  const struct Case {
    const char* what;
    Standing standing;
    std::string said;
  } cases[] = {
      {"another run that waits", Standing::kOwner,
       "Another run of the installer is waiting for the answer of the program it ran before its install, "
       "\"other.sh\""},
      {"an ended run whose keeper still runs", Standing::kKeeper,
       "The program \"other.sh\" that an earlier run of the installer started before its install may still run: "
       "that run's keeper is still ending it: process "},
      {"an earlier run's program that could not be ended", Standing::kFrozen, notEnded},
      {"a process the record names as not ended", Standing::kNamedInTheRecord, notEnded},
  };
  for (const Case& c : cases) {
    const NoRecords noRecords;
    const std::string mark = KeptProcesses::NewMark();
    Sleeper standing;
    std::optional<FrozenProcess> frozen;
    if (c.standing == Standing::kFrozen) {
      frozen.emplace(mark);
      if (!frozen->whyNot.empty()) {
        std::printf("[ skipped  ] %s: %s\n", c.what, frozen->whyNot.c_str());
        continue;
      }
    }
    const pid_t named = frozen ? frozen->sleeper->Pid() : standing.Pid();
    const bool owner = c.standing == Standing::kOwner, keeper = c.standing == Standing::kKeeper;
    PutRecordOfAnotherRun(owner ? standing.Pid() : ::getpid(), owner ? standing.Start() : 1, mark,
                          keeper ? standing.Pid() : 0, keeper ? standing.Start() : 0, frozen ? named : 0,
                          c.standing == Standing::kNamedInTheRecord
                              ? "left " + std::to_string(named) + " " + std::to_string(standing.Start()) + "\n"
                              : "");
    Handshake handshake;
    handshake.clipboard->SetText("the other run's");
    handshake.clock->fOnPass = [] {
      EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << "no wait window";
    };
    EXPECT_FALSE(handshake.window.DoExecuteBefore()) << c.what;
    EXPECT_TRUE(handshake.started.empty()) << c.what;
    EXPECT_EQ(handshake.clipboard->Text(), "the other run's") << c.what;
    ASSERT_EQ(handshake.Messages().size(), 1u) << c.what;
    const std::string message = handshake.Messages()[0];
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_NE(message.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << message;
    if (!owner) {
      EXPECT_NE(message.find(std::to_string(named) + " (sleep)"), std::string::npos) << message;
    }
    EXPECT_EQ(standing.process.state(), QProcess::Running) << c.what << ": a process not proven the run's was ended";
    EXPECT_TRUE(ARecordStands()) << c.what << ": the record stays";
  }
}

// A run that waits for its program is found by a run started 2 s later
// whatever the environment of either, each with a home of its own: one
// without XDG_RUNTIME_DIR (as from a terminal or another login) while one
// with it waits, and the reverse. The later run, in a child process,
// refuses with the waiting run's program and starts nothing; the waiting
// run then hears its own program's answer.
TEST(ExecuteBefore, ARunThatWaitsIsFoundWhateverEitherRunsEnvironment) {
  constexpr const char* kLaterRun = "TOLV_TEST_LATER_RUN";
  if (const char* later = std::getenv(kLaterRun)) {
    // The later run: TestMain gave this child a home of its own.
    std::optional<ScopedVariable> runtime;
    if (std::string(later) == "without runtime") runtime.emplace("XDG_RUNTIME_DIR", "");
    Handshake handshake;
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    ASSERT_EQ(handshake.Messages().size(), 1u);
    EXPECT_NE(handshake.Messages()[0].find("Another run of the installer is waiting for the answer of the program it "
                                           "ran before its install, \"before.sh\""),
              std::string::npos)
        << handshake.Messages()[0];
    return;
  }
  const std::string runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  for (const bool waitingHasRuntime : {true, false}) {
    const NoRecords noRecords;
    const ScopedVariable runtime("XDG_RUNTIME_DIR", waitingHasRuntime ? runtimeFolder : "");
    Handshake handshake;
    handshake.clock->fAnswers = {{10, "SetwellWait"}};
    bool laterRan = false;
    handshake.clock->fOnPass = [&] {
      if (laterRan || handshake.started.empty() || handshake.clock->fNow - handshake.clock->fStart < 120) return;
      laterRan = true;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(kLaterRun, waitingHasRuntime ? "without runtime" : "with runtime");
      const std::string skipped = TestChild::RunThisTest(environment);
      EXPECT_EQ(skipped, "");
      handshake.clock->fAnswers = {{0, "SetwellAbort:The waiting run's own answer."}};
    };
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(handshake.Messages(), std::vector<std::string>{"The waiting run's own answer."})
        << (waitingHasRuntime ? "the waiting run with XDG_RUNTIME_DIR" : "the waiting run without it");
  }
}

// A program of an earlier run whose process and keeper are gone without
// ending it (both killed) is ended by the next run before it starts its
// own: everything that carries that run's mark, in a session of its own or
// left by its parent. Nothing else is ended: not a program of the user's
// in a session whose id is the dead keeper's pid, as a program whose
// start-up took that pid leaves one.
TEST(ExecuteBefore, AnEarlierRunsProgramLeftRunningIsEndedByTheNextRunAndNothingElse) {
  const NoRecords noRecords;
  const TempFolder folder;
  const std::string mark = KeptProcesses::NewMark();
  QProcess earlierRuns;
  QProcessEnvironment marked = QProcessEnvironment::systemEnvironment();
  marked.insert(KeptProcesses::kMarkVariable, QString::fromStdString(mark));
  earlierRuns.setProcessEnvironment(marked);
  earlierRuns.start("sh", {"-c", "setsid sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$1\"; "
                                 "(sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$2\")",
                           "sh", QString::fromStdString(folder / "own-session.pid"),
                           QString::fromStdString(folder / "detached.pid")});
  ASSERT_TRUE(earlierRuns.waitForFinished(10000));
  // The session's leader goes at once: what it started runs on in its
  // session, whose id is the pid the record names as the keeper's.
  QProcess stranger;
  stranger.start("setsid", {"sh", "-c", "echo $$ > \"$1\"; sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$2\"",
                            "sh", QString::fromStdString(folder / "keeper.pid"),
                            QString::fromStdString(folder / "stranger.pid")});
  ASSERT_TRUE(stranger.waitForFinished(10000));
  const auto pidIn = [&](const char* file) { return static_cast<pid_t>(std::stol(Slurp(folder / file))); };
  const std::vector<pid_t> left{pidIn("own-session.pid"), pidIn("detached.pid")};
  const pid_t strangerPid = pidIn("stranger.pid");
  ASSERT_EQ(::getsid(strangerPid), pidIn("keeper.pid"));
  PutRecordOfAnotherRun(::getpid(), 1, mark, pidIn("keeper.pid"), 1, left[0]);
  Handshake handshake;
  EXPECT_TRUE(handshake.window.DoExecuteBefore());
  EXPECT_TRUE(handshake.Messages().empty());
  EXPECT_EQ(handshake.started, std::vector<std::string>{handshake.bundle.fResources + "/before.sh"});
  EXPECT_EQ(WorkingProgram::StillRunning(left), "");
  EXPECT_NE(KeptProcesses::StartOf(strangerPid), 0u) << "the program in the dead keeper's session was ended";
  WorkingProgram::End({strangerPid});
}

// A run keeps the record of its program in the one folder of the user's
// that no environment variable moves (a folder of its own below the
// system's shared temporary folder, which the tests' own stands in for).
// Where the folder is not the user's alone, the run says so and starts
// nothing, however it stands there: a link, a file, another user's folder
// (made so only where this test runs as root), or below a parent folder
// that others may write into without the sticky bit that keeps their names
// from others'.
TEST(ExecuteBefore, ARunThatCannotKeepItsRecordStartsNothing) {
  const TempFolder shared;
  const ScopedVariable inShared("TOLV_TEST_RECORDS_PARENT", shared.Root().string());
  const fs::path records = shared / ("setwell-" + std::to_string(::getuid()));
  const struct Case {
    const char* what;
    std::function<bool(const fs::path&)> put;  // false: not here
    std::string said;
  } cases[] = {
      {"a link", [&](const fs::path& at) { fs::create_directory_symlink(shared.Root(), at); return true; },
       "in the folder \"" + records.string() + "\": it is a link"},
      {"a file", [](const fs::path& at) { PutFile(at, ""); return true; },
       "in the folder \"" + records.string() + "\": it is not a folder"},
      {"another user's folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         return ::geteuid() == 0 && ::chown(at.c_str(), 65534, 65534) == 0;
       },
       "in the folder \"" + records.string() + "\": it belongs to another user"},
      {"a parent open to others",
       [&](const fs::path&) { fs::permissions(shared.Root(), fs::perms(0777)); return true; },
       "in the folder \"" + records.string() + "\": its parent folder \"" + shared.Root().string() +
           "\" is open to other users"},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    fs::remove_all(records, ec);
    fs::permissions(shared.Root(), fs::perms(0700));
    if (!c.put(records)) continue;
    Handshake handshake;
    EXPECT_FALSE(handshake.window.DoExecuteBefore()) << c.what;
    EXPECT_TRUE(handshake.started.empty()) << c.what;
    ASSERT_EQ(handshake.Messages().size(), 1u) << c.what;
    const std::string message = handshake.Messages()[0];
    EXPECT_NE(message.find("could not keep the record of \"before.sh\", the program it runs before the install, " +
                           c.said),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << message;
    fs::remove_all(records, ec);
  }
  // A parent open to all whose sticky bit keeps each one's names from the
  // others' (as /tmp) holds it, open to the user alone, whatever the
  // environment says of the user's folders.
  fs::permissions(shared.Root(), fs::perms(01777));
  const std::string folder = ProgramOfTheRun::RecordsFolder();
  EXPECT_EQ(folder, records.string() + "/");
  EXPECT_EQ(fs::status(records).permissions(), fs::perms::owner_all);
  const TempFolder elsewhere;
  const ScopedVariable noRuntime("XDG_RUNTIME_DIR", ""), state("XDG_STATE_HOME", elsewhere.Root().string()),
      home("HOME", elsewhere.Root().string()), temporary("TMPDIR", elsewhere.Root().string());
  EXPECT_EQ(ProgramOfTheRun::RecordsFolder(), folder);
}

// A record that cannot be written (a full disk) starts nothing either.
TEST(ExecuteBefore, ARecordThatCannotBeWrittenStartsNothing) {
  const NoRecords noRecords;
  Handshake handshake;
  SetAtomicWriteFaults({.failAfterBytes = 0});
  EXPECT_FALSE(handshake.window.DoExecuteBefore());
  SetAtomicWriteFaults({});
  EXPECT_TRUE(handshake.started.empty());
  ASSERT_EQ(handshake.Messages().size(), 1u);
  EXPECT_NE(handshake.Messages()[0].find("could not keep the record of \"before.sh\""), std::string::npos)
      << handshake.Messages()[0];
}

// While a run waits for another to release the records, its windows keep
// painting (their events run), and it goes on once they are released.
TEST(ExecuteBefore, WhileARunWaitsForTheRecordsItsWindowsKeepPainting) {
  const NoRecords noRecords;
  const int held = ::open((ProgramOfTheRun::RecordsFolder() + "lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  int passes = 0;
  QTimer painting;
  QObject::connect(&painting, &QTimer::timeout, [&] {
    if (++passes == 5) ::flock(held, LOCK_UN);
  });
  painting.start(20);
  ProgramOfTheRun program("before.sh");
  EXPECT_EQ(program.WhyNotStart(), "");
  EXPECT_GE(passes, 5);
  ::close(held);
}

namespace {

// The ticks from the program's start to the end of the handshake, with the
// clock's answers timed from the program's start too.
std::int64_t TicksFromTheProgramsStart(Handshake& handshake, const std::function<void()>& onPass = {}) {
  std::optional<std::int64_t> started;
  handshake.clock->fOnPass = [&] {
    QApplication::processEvents();
    if (!started && !handshake.started.empty()) handshake.clock->fStart = *(started = handshake.clock->fNow);
    if (onPass) onPass();
  };
  handshake.window.DoExecuteBefore();
  handshake.clock->fOnPass = nullptr;
  return started ? handshake.clock->fNow - *started : -1;
}

}  // namespace

// Where the desktop carries the clipboard between Wayland and X11 it may
// bring a text across a second or more after it was written (GNOME's
// compositor gives wl-copy the clipboard only once it has the keyboard).
// An answer written within the program's second is heard however late it
// comes within the desktop's carrying time (4 s): until then Setwell's own
// emptied text does not mean "nothing written". Each carries the wait text
// written at 0.1, 0.5 and 0.9 s; then the program answers at 10 s.
TEST(ExecuteBefore, AWaitTextTheDesktopCarriesLateIsStillHeard) {
  for (const std::int64_t written : {6, 30, 54}) {
    for (const std::int64_t carrying : {66, 120, 240}) {
      HandshakeOnWayland on;
      on.handshake.clock->fAnswers = {{written + carrying, "SetwellWait"}, {written + 600, "SetwellAbort:No."}};
      bool hiddenWhileWaiting = true;
      const std::int64_t ticks = TicksFromTheProgramsStart(on.handshake, [&] {
        hiddenWhileWaiting = hiddenWhileWaiting && !on.handshake.window.isVisible();
      });
      const std::string described = "written at " + std::to_string(written) + ", carried " + std::to_string(carrying);
      EXPECT_EQ(on.handshake.Messages(), std::vector<std::string>{"No."}) << described;
      EXPECT_TRUE(hiddenWhileWaiting) << described;
      EXPECT_GT(ticks, written + 600) << described;
    }
  }
}

// A program that writes nothing lets the install go on once its second has
// passed, and where the desktop carries the clipboard across, once an
// answer written in that second would have come too.
TEST(ExecuteBefore, AProgramThatWritesNothingLetsTheInstallGoOnOnceNoAnswerCanCome) {
  {
    Handshake handshake;
    const std::int64_t ticks = TicksFromTheProgramsStart(handshake);
    EXPECT_TRUE(handshake.window.isVisible());
    EXPECT_GT(ticks, 60);
    EXPECT_LT(ticks, 70) << "on X11, the program's second alone";
  }
  {
    HandshakeOnWayland on;
    const std::int64_t ticks = TicksFromTheProgramsStart(on.handshake);
    EXPECT_TRUE(on.handshake.window.isVisible());
    EXPECT_TRUE(on.handshake.Messages().empty());
    EXPECT_GE(ticks, 60 + 240);
    EXPECT_LT(ticks, 60 + 240 + 10);
  }
}

namespace {

// An installed folder with the alias target inside and a Desktop folder.
struct AliasSetup {
  ScopedHome home;
  StrictFakeUI fake;
  ScopedFakeClock clock;
  SetwellStubWindow window;
  std::string installed = home / "Applications/Tolv";
  std::string desktop = home / "Desktop";
  std::string link = desktop + "/Tolv";

  AliasSetup() {
    fs::create_directories(installed + "/Tolv.app/Contents");
    fs::create_directories(desktop);
    window.fTargetFolder = installed;
    window.fAliasTarget = "Tolv.app";
    window.fAliasName = "Tolv";
    window.fDesktopAlias = 2;
  }
  std::int64_t TicksOfAlias() {
    const std::int64_t start = clock->fNow;
    window.CreateAlias();
    return clock->fNow - start;
  }
  bool LinkMade() const {
    std::error_code ec;
    return fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == fs::path(installed + "/Tolv.app");
  }
};

}  // namespace

TEST(DesktopAlias, TheSettingAndTheCheckBoxDecide) {
  struct Case {
    std::int64_t setting;
    bool ticked;
    bool made;
  } cases[] = {{2, false, true}, {1, true, true}, {1, false, false}, {0, true, false}, {3, true, false}};
  for (const Case& c : cases) {
    AliasSetup alias;
    alias.window.fDesktopAlias = c.setting;
    alias.window.AliasCheckBox()->setChecked(c.ticked);
    const std::int64_t ticks = alias.TicksOfAlias();
    EXPECT_EQ(alias.LinkMade(), c.made) << c.setting << " " << c.ticked;
    if (c.made) {
      EXPECT_GE(ticks, 120) << c.setting;
      EXPECT_LT(ticks, 130) << c.setting;
    } else {
      EXPECT_EQ(ticks, 0) << c.setting << " " << c.ticked;
    }
  }
}

TEST(DesktopAlias, NamesFromTheSetupStayInTheirFolders) {
  struct Case {
    std::string target, name;
  } cases[] = {{"../x", "Tolv"}, {"/etc", "Tolv"}, {"a/../../x", "Tolv"}, {"Tolv.app", "a/b"}, {"Tolv.app", ".."},
               {"Tolv.app", ""}};
  for (const Case& c : cases) {
    AliasSetup alias;
    fs::create_directories(alias.home / "Applications/x");
    alias.window.fAliasTarget = c.target;
    alias.window.fAliasName = c.name;
    alias.window.CreateAlias();
    EXPECT_TRUE(Listing(alias.desktop).empty()) << c.target << " " << c.name;
  }
}

TEST(DesktopAlias, OnlyAnEarlierLinkIsReplaced) {
  {
    AliasSetup alias;
    PutFile(alias.link, "the user's own file");
    alias.window.CreateAlias();
    EXPECT_EQ(Slurp(alias.link), "the user's own file");
    EXPECT_EQ(alias.window.AliasProblem(), "a file of that name is on the Desktop");
  }
  {
    AliasSetup alias;
    fs::create_directories(alias.link + "/inside");
    alias.window.CreateAlias();
    EXPECT_EQ(Listing(alias.link), std::vector<std::string>{"inside"});
    EXPECT_EQ(alias.window.AliasProblem(), "a folder of that name is on the Desktop");
  }
  {
    AliasSetup alias;
    fs::create_symlink("/elsewhere", alias.link);
    alias.window.CreateAlias();
    EXPECT_TRUE(alias.LinkMade());
    EXPECT_EQ(alias.window.AliasProblem(), "");
  }
  {
    AliasSetup alias;
    fs::remove(alias.desktop);
    alias.window.CreateAlias();
    EXPECT_FALSE(fs::exists(alias.desktop));
    EXPECT_EQ(alias.window.AliasProblem(), "there is no Desktop folder \"" + alias.desktop + "\"");
  }
  {
    AliasSetup alias;
    fs::remove_all(alias.installed + "/Tolv.app");
    alias.window.CreateAlias();
    EXPECT_TRUE(Listing(alias.desktop).empty());
    EXPECT_EQ(alias.window.AliasProblem(), "\"Tolv.app\" is not in the installed folder");
  }
}

TEST(DesktopAlias, InPatchModeTheAliasPointsIntoTheInstalledFolder) {
  AliasSetup alias;
  alias.window.fInstallationPatch = true;
  alias.window.fTargetFolder = alias.installed + "Patch";
  alias.window.CreateAlias();
  EXPECT_TRUE(alias.LinkMade());
}
