// The program run before the install belongs to its run: how runs of the
// installer keep their records, find each other's programs whatever became
// of the records, and end what an earlier run's program left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "installer/LeftoversQuestion.h"
#include "installer/ProgramOfTheRun.h"
#include "installer/ProgramWaitWindow.h"
#include "platform/AtomicFile.h"
#include "platform/KeptProcesses.h"
#include "platform/KeptProgram.h"
#include "tests/common/MainThreadEnds.h"
#include "tests/common/SetwellTestSeams.h"
#include "tests/common/SystemState.h"
#include "tests/common/TestChild.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"
#include "tests/installer/ExecuteBeforeFixtures.h"
#include "tests/installer/InstallerPicture.h"
#include "tests/installer/WorkingProgram.h"

namespace fs = std::filesystem;

namespace {

// A folder that the user nobody reaches (never below this test program's
// private home, which is closed to others), removed with this whatever the
// test's checks found; "" where none could be made.
struct FolderForNobody {
  std::string path;
  FolderForNobody() : path(SystemState::MakeSharedFolder("nobody")) {
    if (!path.empty()) fs::permissions(path, fs::perms(0755));
  }
  ~FolderForNobody() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  FolderForNobody(const FolderForNobody&) = delete;
  FolderForNobody& operator=(const FolderForNobody&) = delete;
};

}  // namespace

// A run that ends before its program answered ends the program and all it
// started, whichever way the person leaves the wait (the wait window's
// Quit, Escape, its close box) or an error ends the run, so that nothing
// of it can answer a later run. Nothing is said: it ended. Its record
// stands until the run has ended.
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
    std::optional<HandshakeOnWayland> open(std::in_place);
    HandshakeOnWayland& on = *open;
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
    EXPECT_TRUE(ARecordStands()) << way.name << ": the record went before its run";
    open.reset();
    EXPECT_FALSE(ARecordStands()) << way.name << ": the program's record is gone with its run";
  }
}

// A program that answered is left alone: it runs on, with all it started,
// while its run lasts, and its record stays while anything of it runs, also
// after its run has ended. What it left may be the person's own by then (a
// document it opened for them): the next run names it and asks before it
// starts its own program. Agreed, it asks each to end (SIGTERM) before it
// kills what is left, says what it ended, and starts its own, so that
// nothing the earlier one writes later, a child in a session of its own
// included, can be taken for that run's answer. Quit, the default, leaves
// them running, starts nothing and installs nothing. Where the person
// closed them all themselves, Try Again looks again, finds nothing, and
// starts its own with nothing to tell.
TEST(ExecuteBefore, WhatAProgramThatAnsweredLeftIsEndedOnlyOnceThePersonAgrees) {
  // The person ends them, quits, or closes them all themselves and looks
  // again.
  enum class Chose { kEndThem, kQuit, kClosedThemThenTryAgain };
  for (const Chose chose : {Chose::kEndThem, Chose::kQuit, Chose::kClosedThemThenTryAgain}) {
    const bool agreed = chose == Chose::kEndThem;
    const NoRecords noRecords;
    std::vector<pid_t> pids;
    const TempFolder notes;
    {
      Handshake earlier;
      const std::string folder = earlier.bundle.fResources;
      // One more, which notes that it was asked to end.
      WorkingProgram::Put(folder + "/before.sh", "",
                          "sh -c 'echo $$ > \"$1/asks.pid\"; trap \"echo > \\\"$1/asked-to-end\\\"; exit\" TERM; "
                          "while :; do sleep 0.05; done' sh '" + notes.Root().string() +
                              "' </dev/null >/dev/null 2>&1 &\n");
      earlier.clock->fAnswers = {{10, "SetwellWait"}};
      earlier.clock->fOnPass = [&] {
        if (!pids.empty()) return;
        pids = WorkingProgram::Pids(folder);
        if (!pids.empty()) earlier.clock->fAnswers = {{0, "SetwellAbort:No."}};
      };
      EXPECT_FALSE(earlier.window.DoExecuteBefore());
      EXPECT_EQ(earlier.Messages(), std::vector<std::string>{"No."});
      ASSERT_EQ(pids.size(), 4u);
      std::vector<pid_t> running;
      for (const pid_t pid : pids)
        if (KeptProcesses::StartOf(pid) != 0) running.push_back(pid);
      EXPECT_EQ(running, pids) << "each runs on";
    }
    EXPECT_TRUE(ARecordStands()) << "what the answered program left keeps its record after its run";
    Handshake next;
    std::string listed;
    int asked = 0;
    next.fake->Answer(kLeftRunningQuestion, [&](QWidget& question) {
      ++asked;
      listed = dynamic_cast<LeftoversQuestion&>(question).ProcessList()->toPlainText().toStdString();
      if (chose == Chose::kClosedThemThenTryAgain) {
        WorkingProgram::End(pids);
        WorkingProgram::End({static_cast<pid_t>(std::stol(Slurp(notes / "asks.pid")))});
        FakeUI::Press("TryAgainBtn")(question);
        return;
      }
      (agreed ? FakeUI::Press("EndBtn") : FakeUI::Key(Qt::Key_Return))(question);
    });
    const RunAfterAnother run = RunAfter(next, pids);
    const std::string how = agreed ? "agreed" : chose == Chose::kQuit ? "quit" : "closed them, then Try Again";
    ASSERT_FALSE(next.fake->fShown.empty()) << how;
    const FakeUIServices::Shown& question = next.fake->fShown.front();
    EXPECT_EQ(question.text, "Programs Left Running") << how;
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Try Again", "Quit", "End Them"})) << how;
    ASSERT_FALSE(question.labels.empty()) << how;
    EXPECT_NE(question.labels[0].find("started \"before.sh\" before its install"), std::string::npos)
        << question.labels[0];
    EXPECT_NE(listed.find(std::to_string(pids[0]) + "  sleep 600"), std::string::npos) << listed;
    if (agreed) {
      EXPECT_TRUE(run.result);
      EXPECT_EQ(run.runningAtItsStart, "") << "the earlier run's program ran when the next run's started";
      ASSERT_EQ(next.Messages().size(), 2u);
      EXPECT_EQ(next.Messages()[1].rfind("The installer asked what an earlier run's program \"before.sh\" left "
                                         "running to end. Ended when asked: process ", 0), 0u) << next.Messages()[1];
      EXPECT_TRUE(fs::exists(notes / "asked-to-end")) << "it was killed without being asked to end";
    } else if (chose == Chose::kClosedThemThenTryAgain) {
      EXPECT_TRUE(run.result);
      EXPECT_EQ(asked, 1) << "the look again found nothing left, and asked no more";
      EXPECT_FALSE(next.started.empty());
      EXPECT_EQ(next.Messages().size(), 1u) << "the installer ended nothing, and tells nothing of it";
    } else {
      EXPECT_FALSE(run.result);
      EXPECT_TRUE(next.started.empty());
      EXPECT_EQ(next.Messages().size(), 1u) << "the person's quit says nothing more";
      EXPECT_EQ(WorkingProgram::StillRunning(pids).empty(), false);
      EXPECT_TRUE(ARecordStands());
    }
    pids.push_back(static_cast<pid_t>(std::stol(Slurp(notes / "asks.pid"))));
    WorkingProgram::End(pids);
  }
}

// A run is known for as long as it is open, whatever its program did: here
// the program answers and ends at once, before DoExecuteBefore returns, and
// the run stands at its welcome window. A later run (in a child process)
// refuses while it is open, saying that it waits for its person; once the
// run has ended, its record is gone with it.
TEST(ExecuteBefore, ARunIsKnownForAsLongAsItIsOpen) {
  constexpr const char* kLaterRun = "TOLV_TEST_LATER_RUN";
  if (std::getenv(kLaterRun)) {
    ExpectARunRefusing("has answered, and that run waits for the person using it");
    return;
  }
  const NoRecords noRecords;
  {
    Handshake open;
    open.clock->fAnswers = {{10, "SetwellDone:"}};
    ASSERT_TRUE(open.window.DoExecuteBefore());
    const std::string pidFile = open.bundle.fResources + "/before.pid";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(pidFile); }, 60000)) << "the program never started";
    const pid_t program = static_cast<pid_t>(std::stol(Slurp(pidFile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeptProcesses::StartOf(program) == 0; }, 60000))
        << "the program did not end once its keeper let it go";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLaterRun, "1");
    EXPECT_EQ(TestChild::RunThisTest(environment), "");
  }
  EXPECT_FALSE(ARecordStands()) << "the record outlived its run, with nothing of its program running";
}

// A run does not begin its wait while a program of another run may still
// answer: another run that waits for its program; an ended run whose keeper
// still runs (it is left to end what it keeps, never ended); a program of
// an earlier run that could not be ended (here one frozen, which no signal
// ends); or a process that an earlier run's record names as not ended,
// which no longer carries the mark (never signalled). It says why, starts
// nothing, leaves the clipboard as it was, and installs nothing.
TEST(ExecuteBefore, NoWaitBeginsWhileAnotherRunsProgramMayStillAnswer) {
  enum class Standing { kOwner, kStoppedOwner, kOwnerAnswered, kKeeper, kStoppedKeeper, kStoppedAnsweredKeeper,
                        kFrozen, kNamedInTheRecord };
  const std::string notEnded = "The program \"other.sh\" that an earlier run of the installer started before its "
                               "install could not be ended and still runs: process ";
  const struct Case {
    const char* what;
    Standing standing;
    std::string said;
  } cases[] = {
      {"another run that waits", Standing::kOwner,
       ", is waiting for the answer of the program it ran before its install, \"other.sh\". An answer of it could be "
       "taken for this run's, so \"before.sh\" was not started and nothing was installed. Finish or quit that run"},
      // It cannot be finished or quit until it is continued.
      {"another run that is stopped", Standing::kStoppedOwner,
       ", stopped), is waiting for the answer of the program it ran before its install, \"other.sh\". An answer of "
       "it could be taken for this run's, so \"before.sh\" was not started and nothing was installed. That run is "
       "stopped: it does nothing until it is continued (for example with \"kill -CONT "},
      {"another run whose program answered, which waits for the person", Standing::kOwnerAnswered,
       "Another run of the installer, process "},
      {"an ended run whose keeper still runs", Standing::kKeeper,
       "The program \"other.sh\" that an earlier run of the installer started before its install may still run: "
       "that run's keeper is still ending it: process "},
      {"an ended run whose keeper is stopped", Standing::kStoppedKeeper, ", stopped). A stopped keeper ends nothing "
       "until it is continued (for example with \"kill -CONT "},
      // Continued, it lets the answered program go: it is never said to end it.
      {"an answered run whose keeper is stopped", Standing::kStoppedAnsweredKeeper,
       "has answered, and that run's keeper, process "},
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
    const bool owner = c.standing == Standing::kOwner || c.standing == Standing::kStoppedOwner ||
                       c.standing == Standing::kOwnerAnswered;
    const bool stopped = c.standing == Standing::kStoppedOwner || c.standing == Standing::kStoppedKeeper ||
                         c.standing == Standing::kStoppedAnsweredKeeper;
    const bool keeper = c.standing == Standing::kKeeper || stopped;
    if (stopped) StopAndSeeItStopped(standing.Pid());
    PutRecordOfAnotherRun(owner ? standing.Pid() : ::getpid(), owner ? standing.Start() : 1, mark,
                          keeper ? standing.Pid() : 0, keeper ? standing.Start() : 0, frozen ? named : 0,
                          c.standing == Standing::kNamedInTheRecord
                              ? "left " + std::to_string(named) + " " + std::to_string(standing.Start()) + "\n"
                          : c.standing == Standing::kOwnerAnswered || c.standing == Standing::kStoppedAnsweredKeeper
                              ? "answered 1\n"
                              : "");
    Handshake handshake;
    // The frozen one saves nothing: its time to is not waited for.
    handshake.window.fEndingPatience = std::chrono::milliseconds(0);
    AgreeToEndWhatWasLeft(handshake.fake);
    handshake.clipboard->SetText("the other run's");
    handshake.clock->fOnPass = [] {
      EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << "no wait window";
    };
    EXPECT_FALSE(handshake.window.DoExecuteBefore()) << c.what;
    EXPECT_TRUE(handshake.started.empty()) << c.what;
    EXPECT_EQ(handshake.clipboard->Text(), "the other run's") << c.what;
    // The frozen process carries the mark: the person is asked first.
    ASSERT_EQ(handshake.Messages().size(), c.standing == Standing::kFrozen ? 2u : 1u) << c.what;
    const std::string message = handshake.Messages().back();
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_NE(message.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(named) + " (sleep"), std::string::npos) << message;
    if (c.standing == Standing::kNamedInTheRecord) {
      EXPECT_NE(message.find("End it (for example with \"kill -KILL " + std::to_string(named) + "\")"),
                std::string::npos) << message;
    }
    if (c.standing == Standing::kOwnerAnswered) {
      EXPECT_NE(message.find("\"other.sh\", has answered, and that run waits for the person using it"),
                std::string::npos) << message;
    }
    if (c.standing == Standing::kStoppedAnsweredKeeper) {
      EXPECT_NE(message.find("stopped), has not yet let it go. A stopped keeper does nothing until it is continued"),
                std::string::npos) << message;
      EXPECT_EQ(message.find("ending it"), std::string::npos) << message;
    }
    // Asked of the system, never of QProcess's state, which follows an end
    // only once its events have run.
    EXPECT_NE(standing.Start(), 0u) << c.what << ": a process not proven the run's was ended";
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
    ExpectARunRefusing(", is waiting for the answer of the program it ran before its install, \"before.sh\"");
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
// left by its parent, one whose main thread has ended while another thread
// of it runs. Nothing else is ended: not a program of the user's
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
                                 "(sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$2\"); "
                                 "(\"$3\" \"$4\" </dev/null >/dev/null 2>&1 &)",
                           "sh", QString::fromStdString(folder / "own-session.pid"),
                           QString::fromStdString(folder / "detached.pid"), TOLV_MAIN_THREAD_ENDS_PATH,
                           QString::fromStdString(folder / "main-thread-ended.pid")});
  ASSERT_TRUE(earlierRuns.waitForFinished(60000));
  // One whose main thread has ended while another thread of it works on.
  const pid_t mainThreadEnded = MainThreadEnds::Pid(folder / "main-thread-ended.pid");
  ASSERT_NE(mainThreadEnded, 0) << "its main thread did not end within a minute";
  // The session's leader goes at once: what it started runs on in its
  // session, whose id is the pid the record names as the keeper's.
  QProcess stranger;
  stranger.start("setsid", {"sh", "-c", "echo $$ > \"$1\"; sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$2\"",
                            "sh", QString::fromStdString(folder / "keeper.pid"),
                            QString::fromStdString(folder / "stranger.pid")});
  ASSERT_TRUE(stranger.waitForFinished(60000));
  const auto pidIn = [&](const char* file) { return static_cast<pid_t>(std::stol(Slurp(folder / file))); };
  const std::vector<pid_t> left{pidIn("own-session.pid"), pidIn("detached.pid"), mainThreadEnded};
  const pid_t strangerPid = pidIn("stranger.pid");
  ASSERT_EQ(::getsid(strangerPid), pidIn("keeper.pid"));
  PutRecordOfAnotherRun(::getpid(), 1, mark, pidIn("keeper.pid"), 1, left[0]);
  Handshake handshake;
  AgreeToEndWhatWasLeft(handshake.fake);
  const RunAfterAnother run = RunAfter(handshake, left);
  EXPECT_TRUE(run.result);
  ASSERT_EQ(handshake.Messages().size(), 2u) << "the question, and what was ended";
  EXPECT_EQ(handshake.Messages()[1].find(std::to_string(strangerPid)), std::string::npos) << handshake.Messages()[1];
  EXPECT_EQ(handshake.started, std::vector<std::string>{handshake.bundle.fResources + "/before.sh"});
  EXPECT_EQ(run.runningAtItsStart, "") << "what the earlier run left ran when this run's program started";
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
  const ScopedRecordsParent inShared(shared.Root().string());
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
       "in the folder \"" + records.string() + "\": it belongs to another user: it is a folder of the user nobody "
       "(65534), which only an administrator can remove (for example with \"sudo rm -r " + records.string() + "\")"},
      {"a parent open to others",
       [&](const fs::path&) { fs::permissions(shared.Root(), fs::perms(0777)); return true; },
       "in the folder \"" + records.string() + "\": its parent folder \"" + shared.Root().string() +
           "\" is open to other users"},
      // The way out is named: the user may open their own folder again
      // (only where this test does not run as root, whom no mode stops).
      {"a folder of yours closed to you",
       [](const fs::path& at) {
         if (::geteuid() == 0) return false;
         fs::create_directory(at);
         fs::permissions(at, fs::perms::none);
         return true;
       },
       "in the folder \"" + records.string() + "\": it cannot be opened (Permission denied); it is yours, and \"chmod "
       "700 " + records.string() + "\" opens it to you alone"},
      {"a folder of yours you may not write in",
       [](const fs::path& at) {
         if (::geteuid() == 0) return false;
         fs::create_directory(at);
         fs::permissions(at, fs::perms(0500));
         return true;
       },
       "in the folder \"" + records.string() + "\": its lock cannot be opened (Permission denied); it is yours, and "
       "\"chmod 700 " + records.string() + "\" opens it to you alone"},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    fs::permissions(records, fs::perms::owner_all, ec);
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
    fs::permissions(records, fs::perms::owner_all, ec);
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
  ExpectARunWaitingForTheLock(ProgramOfTheRun::RecordsFolder() + "lock");
}

// A run holds the records only while it reads and writes them. One that
// holds them far longer (here a stopped process holds their lock, as a
// Setwell stopped there by Ctrl-Z would) is named by the run that waited,
// with the way out: a stopped one does nothing until it is continued.
TEST(ExecuteBefore, AProcessThatHoldsTheRecordsTooLongIsNamedWithTheWayOut) {
  const NoRecords noRecords;
  const std::string lock = ProgramOfTheRun::RecordsFolder() + "lock";
  struct Holding {
    QProcess process;
    ~Holding() {
      ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
      process.kill();
      process.waitForFinished();
    }
  } holding;
  holding.process.start(
      "perl", {"-e", "use Fcntl ':flock'; open(my $f, '>>', $ARGV[0]); flock($f, LOCK_EX); sleep 600;",
               QString::fromStdString(lock)});
  ASSERT_TRUE(holding.process.waitForStarted());
  const pid_t holder = static_cast<pid_t>(holding.process.processId());
  const int ours = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const auto held = [&] { return ::flock(ours, LOCK_EX | LOCK_NB) != 0 || (::flock(ours, LOCK_UN), false); };
  ASSERT_TRUE(QTest::qWaitFor(held, 10000)) << "no lock was held";
  ::close(ours);
  StopAndSeeItStopped(holder);
  std::string why;
  {
    ProgramOfTheRun program("before.sh");
    why = WhyNotStart(program);
  }
  EXPECT_NE(why.find("Another run of the installer, process " + std::to_string(holder) +
                     " (perl, stopped), holds the records of the installer's runs and has not let them go for 10 s."),
            std::string::npos)
      << why;
  EXPECT_NE(why.find("\"before.sh\" was not started and nothing was installed. That run is stopped: it does nothing "
                     "until it is continued (for example with \"kill -CONT " + std::to_string(holder) + "\")"),
            std::string::npos)
      << why;
}

// A run that waits is found by a later run by its keeper alone, whatever
// became of its record: here the records' folder is removed while it waits,
// as a person emptying /tmp or a cleaner of old files may. The later run,
// in a child process, refuses and starts nothing; the waiting run hears its
// own program's answer, and what its program left keeps a record in the
// folder made anew.
TEST(ExecuteBefore, ARunWhoseRecordsWereRemovedWhileItWaitsIsFoundByItsKeeper) {
  constexpr const char* kLaterRun = "TOLV_TEST_LATER_RUN";
  if (std::getenv(kLaterRun)) {
    ExpectARunRefusing("Another run of the installer may still be waiting for the answer of the program it ran "
                       "before its install: that run's keeper");
    return;
  }
  const NoRecords noRecords;
  Handshake handshake;
  const std::string folder = handshake.bundle.fResources;
  WorkingProgram::Put(folder + "/before.sh");
  handshake.clock->fAnswers = {{10, "SetwellWait"}};
  std::vector<pid_t> pids;
  bool laterRan = false;
  handshake.clock->fOnPass = [&] {
    if (laterRan || (pids.empty() && (pids = WorkingProgram::Pids(folder)).empty())) return;
    laterRan = true;
    std::error_code ec;
    fs::remove_all(ProgramOfTheRun::RecordsFolder(), ec);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLaterRun, "1");
    EXPECT_EQ(TestChild::RunThisTest(environment), "");
    handshake.clock->fAnswers = {{0, "SetwellAbort:The waiting run's own answer."}};
  };
  EXPECT_FALSE(handshake.window.DoExecuteBefore());
  EXPECT_TRUE(laterRan);
  EXPECT_EQ(handshake.Messages(), std::vector<std::string>{"The waiting run's own answer."});
  EXPECT_TRUE(ARecordStands()) << "what the answered program left has no record in the folder made anew";
  WorkingProgram::End(pids);
}

// Another run's keeper that runs is proof by itself that its program may
// still answer, whether or not any record of it can be found: a run
// refuses while one runs, and says of one that is stopped that it ends
// nothing until it is continued. A keeper whose record lies in another test
// program's folder is that program's affair.
TEST(ExecuteBefore, AKeeperThatRunsIsProofOfARunWithoutItsRecord) {
  const struct Case {
    const char* what;
    bool stopped;
    bool elsewhere;
    std::string said;  // "": it starts
  } cases[] = {
      {"a keeper that runs", false, false,
       "that run's keeper, which ends that program when its run ends, still runs: process "},
      {"a stopped keeper", true, false,
       ", stopped). A stopped keeper ends nothing until it is continued (for example with \"kill -CONT "},
      {"another test program's keeper", false, true, ""},
  };
  for (const Case& c : cases) {
    const NoRecords noRecords;
    const TempFolder elsewhere;
    KeptProgram kept;
    const std::string records = c.elsewhere ? elsewhere.Root().string() + "/" : ProgramOfTheRun::RecordsFolder();
    ASSERT_TRUE(kept.Start("/bin/sleep", {"600"}, KeptProcesses::NewMark(), records + "run-1")) << c.what;
    if (c.stopped) StopAndSeeItStopped(kept.Keeper());
    std::string why;
    {
      ProgramOfTheRun program("before.sh");
      why = WhyNotStart(program);
    }
    if (c.stopped) ::kill(kept.Keeper(), SIGCONT);
    if (c.said.empty()) {
      EXPECT_EQ(why, "") << c.what;
      continue;
    }
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
    EXPECT_NE(why.find(std::to_string(kept.Keeper()) + " (setwell-keeper"), std::string::npos) << why;
    EXPECT_NE(why.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << why;
  }
}

// A record that cannot be read is never taken for garbage, as it may name a
// program of an earlier run that still runs: the run refuses, naming the
// file and the way out, and the file stays. Longer than any record a run
// writes (300 processes named), damaged, or a FIFO in its place.
TEST(ExecuteBefore, ARecordThatCannotBeReadIsRefusedAndKept) {
  const struct Case {
    const char* what;
    std::function<std::string()> put;  // its path
    std::string why;
  } cases[] = {
      {"a record too long",
       [] {
         std::string left;
         for (int i = 0; i < 300; ++i) left += "left " + std::to_string(4000000 + i) + " 1234567890\n";
         PutRecordOfAnotherRun(::getpid(), 1, KeptProcesses::NewMark(), 0, 0, 0, left);
         return ProgramOfTheRun::RecordsFolder() + "run-" + std::to_string(::getpid()) + "0";
       },
       "it is larger than"},
      {"a damaged record",
       [] {
         PutFile(ProgramOfTheRun::RecordsFolder() + "run-damaged", "boot \x01\x02\nowner x\n");
         return ProgramOfTheRun::RecordsFolder() + "run-damaged";
       },
       "it is not a record of the installer's"},
      {"a FIFO",
       [] {
         const std::string path = ProgramOfTheRun::RecordsFolder() + "run-fifo";
         ::mkfifo(path.c_str(), 0600);
         return path;
       },
       ""},
  };
  for (const Case& c : cases) {
    const NoRecords noRecords;
    const std::string path = c.put();
    std::string why;
    {
      ProgramOfTheRun program("before.sh");
      why = WhyNotStart(program);
    }
    EXPECT_NE(why.find("The installer found a record of an earlier run that it cannot read, \"" + path + "\": " +
                       c.why),
              std::string::npos)
        << c.what << ": " << why;
    EXPECT_NE(why.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << why;
    EXPECT_NE(why.find("remove that file"), std::string::npos) << why;
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path, ec))) << c.what << ": the record was removed";
  }
}

// What a run writes of an earlier run's processes that could not be ended
// stays within what every run reads: beyond the first ones named, the rest
// are counted, and a later run reads it and refuses again. Here 80
// processes of a killed run's program, frozen so that no signal ends them
// (where this test may freeze them).
TEST(ExecuteBefore, ARecordOfManyProcessesLeftStaysWithinWhatIsRead) {
  const NoRecords noRecords;
  const std::string mark = KeptProcesses::NewMark();
  FrozenProcess frozen(mark, 79);
  if (!frozen.whyNot.empty()) GTEST_SKIP() << frozen.whyNot;
  PutRecordOfAnotherRun(::getpid(), 1, mark, 0, 0, frozen.sleeper->Pid());
  const std::string record = ProgramOfTheRun::RecordsFolder() + "run-" + std::to_string(::getpid()) + "0";
  for (int run = 1; run <= 2; ++run) {
    std::string why;
    {
      ProgramOfTheRun program("before.sh");
      why = WhyNotStart(program, true);
    }
    EXPECT_NE(why.find("could not be ended and still runs: process "), std::string::npos)
        << "run " << run << ": " << why;
    EXPECT_NE(why.find(std::to_string(frozen.others.back()->Pid()) + " (sleep"), std::string::npos) << why;
    EXPECT_LE(fs::file_size(record), 4096u) << "run " << run;
    EXPECT_NE(Slurp(record).find("\nmore 16\n"), std::string::npos) << Slurp(record);
  }
}

// Where the keeper ends while the run waits (killed, or told to end on its
// own), nothing keeps the program but the run: it ends the program and all
// it started itself, says so, and installs nothing. Its record stands
// while the run is open, showing that message, and goes with the run.
TEST(ExecuteBefore, ARunWhoseKeeperEndsWhileItWaitsEndsTheProgramItself) {
  for (const int signal : {SIGKILL, SIGTERM}) {
    const NoRecords noRecords;
    const std::string how = signal == SIGKILL ? "killed" : "told to end";
    {
      Handshake handshake;
      const std::string folder = handshake.bundle.fResources;
      WorkingProgram::Put(folder + "/before.sh");
      handshake.clock->fAnswers = {{10, "SetwellWait"}};
      std::vector<pid_t> pids;
      pid_t keeper = 0;
      handshake.clock->fOnPass = [&] {
        if (!pids.empty() || (pids = WorkingProgram::Pids(folder)).empty()) return;
        for (const KeptProgram::KeeperSeen& seen : KeptProgram::RunningKeepers())
          if (seen.record.rfind(ProgramOfTheRun::RecordsFolder(), 0) == 0) keeper = seen.pid;
        if (keeper != 0) ::kill(keeper, signal);
      };
      EXPECT_FALSE(handshake.window.DoExecuteBefore()) << how;
      ASSERT_EQ(pids.size(), 4u) << how;
      ASSERT_NE(keeper, 0) << how << ": no keeper of this run was found";
      EXPECT_EQ(WorkingProgram::StillRunning(pids), "") << how;
      ASSERT_EQ(handshake.Messages().size(), 1u) << how;
      EXPECT_NE(handshake.Messages()[0].find("The keeper of \"before.sh\", process " + std::to_string(keeper) +
                                             ", which ends that program should the installer end before its "
                                             "answer, ended while the installer waited for that answer. The installer "
                                             "ended the program and all it started itself, and installed nothing."),
                std::string::npos)
          << handshake.Messages()[0];
      EXPECT_TRUE(ARecordStands()) << how << ": the record went before its run";
    }
    EXPECT_FALSE(ARecordStands()) << how;
  }
}

// A signal that asks the installer to end while it waits (SIGTERM here),
// with no keeper left to end its program, ends the program and all it
// started before the installer ends as the signal asked.
TEST(ExecuteBefore, ASignalThatEndsTheRunWithNoKeeperLeftEndsItsProgramFirst) {
  constexpr const char* kPidsFile = "TOLV_TEST_PIDS_FILE";
  if (const char* pidsFile = std::getenv(kPidsFile)) {
    Handshake handshake;
    const std::string folder = handshake.bundle.fResources;
    WorkingProgram::Put(folder + "/before.sh");
    handshake.clock->fAnswers = {{10, "SetwellWait"}};
    std::vector<pid_t> pids;
    handshake.clock->fOnPass = [&] {
      if (!pids.empty() || (pids = WorkingProgram::Pids(folder)).empty()) return;
      std::string written;
      for (const pid_t pid : pids) written += std::to_string(pid) + "\n";
      PutFile(std::string(pidsFile) + ".new", written);
      fs::rename(std::string(pidsFile) + ".new", pidsFile);
      for (const KeptProgram::KeeperSeen& seen : KeptProgram::RunningKeepers())
        if (seen.record.rfind(ProgramOfTheRun::RecordsFolder(), 0) == 0) ::kill(seen.pid, SIGKILL);
      ::kill(::getpid(), SIGTERM);
    };
    handshake.window.DoExecuteBefore();
    ADD_FAILURE() << "the run went on after SIGTERM";
    return;
  }
  const TempFolder folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kPidsFile, QString::fromStdString(folder / "pids"));
  const TestChild::Run run = TestChild::RunThisTestAlone(environment);
  ASSERT_TRUE(run.finished) << run.output;
  EXPECT_TRUE(run.crashed || run.exitCode == 128 + SIGTERM) << "it did not end as SIGTERM asked:\n" << run.output;
  ASSERT_TRUE(fs::exists(folder / "pids")) << run.output;
  std::vector<pid_t> pids;
  std::istringstream written(Slurp(folder / "pids"));
  for (pid_t pid = 0; written >> pid;) pids.push_back(pid);
  EXPECT_EQ(pids.size(), 4u);
  EXPECT_EQ(WorkingProgram::StillRunning(pids), "") << run.output;
  WorkingProgram::End(pids);
}

// The program's time to answer counts from its own start, which its keeper
// reports: a keeper slow to start (1.5 s here, as one loaded anew on a busy
// machine) takes nothing from it. Where the desktop carries the clipboard to
// an active window, an answer written 4 s after the program's start is
// heard, however long the keeper took.
TEST(ExecuteBefore, AKeeperSlowToStartTakesNothingFromTheProgramsTime) {
  const ScopedVariable slow(SetwellTestSeams::kKeeperDelay, "1500");
  HandshakeOnWayland on;
  on.handshake.clock->fRealTime = true;
  constexpr std::int64_t kWritten = 240;
  bool answering = false;
  TicksFromTheProgramsStart(on.handshake, [&] {
    if (answering || on.handshake.started.empty()) return;
    answering = true;
    on.handshake.clock->fAnswers = {{kWritten, "SetwellAbort:Heard."}};
  });
  // The answer goes on the clipboard at the first pass after its time: a
  // machine too slow for a pass within the second left is no fault.
  const std::int64_t offered = on.handshake.clock->fLastOffered;
  if (offered > 60 + 240 - 10) {
    GTEST_SKIP() << "the test's clock offered the answer " << offered << " ticks after the program's start, not at "
                 << kWritten << ": too slow a machine to tell";
  }
  EXPECT_EQ(on.handshake.Messages(), std::vector<std::string>{"Heard."})
      << "the answer offered " << offered << " ticks after the program's start was not heard";
}

// Every run looks in both places of the records, the user's runtime folder
// where it stands (which holds its own record) and the shared temporary
// one, as the runtime folder may have come or gone between two runs: a
// run that waits, recorded in either, keeps a later run from starting,
// and a later run waits while either place's lock is held.
TEST(ExecuteBefore, EveryRunLooksInBothPlacesOfTheRecords) {
  const TempFolder parent;
  const ScopedRecordsParent below(parent.Root().string());
  const std::string user = std::to_string(::getuid());
  const std::string runtime = parent / ("run-user-" + user);
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const std::string ownPlace = runtime + "/setwell/";
  ASSERT_EQ(ProgramOfTheRun::RecordsFolder(), ownPlace);
  const std::string otherPlace = parent / ("setwell-" + user) + "/";
  fs::create_directory(otherPlace);
  fs::permissions(otherPlace, fs::perms::owner_all);
  for (const std::string& place : {ownPlace, otherPlace}) {
    Sleeper waiting;
    PutRecordOfAnotherRun(waiting.Pid(), waiting.Start(), KeptProcesses::NewMark(), 0, 0, waiting.Pid(), "", place);
    ExpectARunRefusing(", is waiting for the answer of the program it ran before its install, \"other.sh\"");
    fs::remove(place + "run-" + std::to_string(waiting.Pid()) + "0");
  }
  for (const std::string& place : {ownPlace, otherPlace}) ExpectARunWaitingForTheLock(place + "lock");
}

// A keeper that cannot end its program's tree (here the program frozen,
// which no signal ends while it stays so) tries again each second; asked
// to end (SIGTERM, as a refusal's message advises), it ends whatever it is
// doing, and the record it was given stays, as something of the program
// still runs.
TEST(ExecuteBefore, AKeeperThatCannotEndItsProgramEndsWhenAskedTo) {
  const TempFolder folder;
  const std::string record = folder / "run-1";
  PutFile(record, "");
  KeptProgram kept;
  ASSERT_TRUE(kept.Start("/bin/sleep", {"600"}, KeptProcesses::NewMark(), record));
  const pid_t keeper = kept.Keeper();
  std::optional<FrozenProcess> frozen(std::in_place, kept.Program());
  if (!frozen->whyNot.empty()) GTEST_SKIP() << frozen->whyNot;
  const KeptProgram::Ending ending = kept.End();
  EXPECT_FALSE(ending.ended);
  EXPECT_EQ(ending.stillRunning, std::vector<pid_t>{kept.Program()});
  ASSERT_NE(KeptProcesses::StartOf(keeper), 0u) << "the keeper left what it could not end";
  ::kill(keeper, SIGTERM);
  // Its pause between tries is a second: a keeper that heard its SIGTERM
  // ends at the latest then, whatever a loaded machine adds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return KeptProcesses::StartOf(keeper) == 0; }, 60000))
      << "the keeper did not end on SIGTERM while it tried again";
  EXPECT_TRUE(fs::exists(record)) << "the record of what still runs went with the keeper";
  frozen.reset();
  ::waitpid(keeper, nullptr, 0);
}

// A process of the user's that runs a set-user-ID program is the user's by
// its real id, though its files in /proc are shown as another's and no
// other program of the user's may read its environment: begun since an
// ended run's keeper started, it may be that run's program, and cannot be
// told apart; a later run names it and refuses, and never signals it. Here
// a set-user-ID copy of sleep, owned by root, run as the user nobody; only
// root can make one.
TEST(ExecuteBefore, AProgramOfTheUsersThatRunsASetUserIdProgramIsNamedNeverSignalled) {
  constexpr const char* kAsNobody = "TOLV_TEST_SET_ID_AS_NOBODY";
  const char* folder = std::getenv(kAsNobody);
  if (!folder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a set-user-ID program of another user's";
    const FolderForNobody made;
    ASSERT_FALSE(made.path.empty());
    fs::copy_file("/bin/sleep", made.path + "/sleep");
    fs::permissions(made.path + "/sleep", fs::perms(04755));
    fs::create_directory(made.path + "/records");
    ASSERT_EQ(::chown((made.path + "/records").c_str(), 65534, 65534), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kAsNobody, QString::fromStdString(made.path));
    const std::string skipped = TestChild::RunThisTest(environment);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    return;
  }
  ASSERT_EQ(::setgroups(0, nullptr), 0);
  ASSERT_EQ(::setresgid(65534, 65534, 65534), 0);
  ASSERT_EQ(::setresuid(65534, 65534, 65534), 0);
  const ScopedRecordsParent theirs(std::string(folder) + "/records");
  QProcess setId;
  setId.start(QString::fromStdString(std::string(folder) + "/sleep"), {"600"});
  ASSERT_TRUE(setId.waitForStarted());
  const pid_t pid = static_cast<pid_t>(setId.processId());
  if (KeptProcesses::StandingOf(pid).user != 0) {
    setId.kill();
    setId.waitForFinished();
    GTEST_SKIP() << "the set-user-ID bit has no effect in " << folder << " (a file system mounted nosuid)";
  }
  EXPECT_TRUE(KeptProcesses::OfThisUser(pid));
  const NoRecords noRecords;
  PutRecordOfAnotherRun(::getpid(), 1, KeptProcesses::NewMark(), 0, 0, 0);
  std::string why;
  {
    ProgramOfTheRun program("before.sh");
    why = WhyNotStart(program, true);
  }
  EXPECT_NE(why.find("a program of yours runs that the installer cannot tell apart from that program's: process " +
                     std::to_string(pid) + " (sleep"),
            std::string::npos)
      << why;
  EXPECT_NE(why.find("\"before.sh\" was not started and nothing was installed"), std::string::npos) << why;
  EXPECT_NE(KeptProcesses::StartOf(pid), 0u) << "a process not proven the run's was signalled";
  EXPECT_TRUE(ARecordStands());
  setId.kill();
  setId.waitForFinished();
}

// The records lie in the user's runtime folder (/run/user/UID/setwell)
// where it stands as the system makes it, whatever the environment says;
// elsewhere in the system's shared temporary folder. Where this test runs
// as root and the runtime folder is missing, it makes one for the test.
TEST(ExecuteBefore, TheRecordsLieInTheUsersRuntimeFolderWhereItStands) {
  const ScopedRecordsParent theUsers("");
  const std::string runtime = "/run/user/" + std::to_string(::getuid());
  std::error_code ec;
  std::string made;  // the first folder this test made, to be removed
  if (!fs::exists(runtime, ec) && ::geteuid() == 0) {
    made = fs::exists("/run/user", ec) ? runtime : "/run/user";
    if (fs::create_directories(runtime, ec)) {
      fs::permissions(runtime, fs::perms::owner_all, ec);
    } else {
      made.clear();
    }
  }
  const TempFolder elsewhere;
  const ScopedVariable noRuntime("XDG_RUNTIME_DIR", elsewhere.Root().string()),
      temporary("TMPDIR", elsewhere.Root().string());
  struct stat status {};
  const bool standing = ::lstat(runtime.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                        status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
  const std::string expected =
      standing ? runtime + "/setwell/" : "/tmp/setwell-" + std::to_string(::getuid()) + "/";
  const bool existed = fs::exists(expected, ec);
  EXPECT_EQ(ProgramOfTheRun::RecordsFolder(), expected);
  EXPECT_EQ(fs::status(expected, ec).permissions(), fs::perms::owner_all);
  if (!existed) fs::remove(expected, ec);
  if (!made.empty()) fs::remove_all(made, ec);
}

// A process of an earlier run that this user cannot end (it runs as
// another user, as after a set-user-ID program) is named with whose it is,
// and the way out is an administrator or a restart, never a kill the user
// cannot make. Here the system's first process stands for it; where this
// test runs as root, it runs again as the user nobody.
TEST(ExecuteBefore, AProcessTheUserCannotEndIsSaidToNeedAnAdministrator) {
  constexpr const char* kAsNobody = "TOLV_TEST_AS_NOBODY";
  const char* folder = std::getenv(kAsNobody);
  if (::geteuid() == 0 && !folder) {
    const FolderForNobody records;
    ASSERT_FALSE(records.path.empty());
    ASSERT_EQ(::chown(records.path.c_str(), 65534, 65534), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kAsNobody, QString::fromStdString(records.path));
    const std::string skipped = TestChild::RunThisTest(environment);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    return;
  }
  std::optional<ScopedRecordsParent> theirs;
  if (folder) {
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setresgid(65534, 65534, 65534), 0);
    ASSERT_EQ(::setresuid(65534, 65534, 65534), 0);
    theirs.emplace(folder);
  }
  if (KeptProcesses::StandingOf(1).signallable) GTEST_SKIP() << "this user may signal the system's first process";
  const NoRecords noRecords;
  PutRecordOfAnotherRun(::getpid(), 1, KeptProcesses::NewMark(), 0, 0, 0,
                        "left 1 " + std::to_string(KeptProcesses::StartOf(1)) + "\n");
  std::string why;
  {
    ProgramOfTheRun program("before.sh");
    why = WhyNotStart(program);
  }
  EXPECT_NE(why.find("could not be ended and still runs: process 1 ("), std::string::npos) << why;
  EXPECT_NE(why.find(", running as the user root (0))"), std::string::npos) << why;
  EXPECT_NE(why.find("Only an administrator can end process 1 (for example with \"sudo kill -KILL 1\"), or a "
                     "restart of the computer."),
            std::string::npos)
      << why;
  EXPECT_EQ(why.find("End it"), std::string::npos) << why;
}

// No variable of the environment moves the shipped installer's records or
// slows its keeper: the tests' seams are built into the installer the tests
// start alone, whose own bytes name them.
TEST(ExecuteBefore, TheShippedInstallerHasNoSeamOfTheTests) {
  for (const char* variable :
       {SetwellTestSeams::kRecordsParent, SetwellTestSeams::kKeeperDelay, SetwellTestSeams::kEndingPatience}) {
    EXPECT_EQ(Slurp(TOLV_SHIPPED_SETWELL_PATH).find(variable), std::string::npos) << variable;
    EXPECT_NE(Slurp(TOLV_SETWELL_PATH).find(variable), std::string::npos) << variable << ": the tests' installer";
  }
}
