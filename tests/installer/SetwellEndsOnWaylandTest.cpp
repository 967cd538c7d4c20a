// Setwell as a native Wayland client (a user who sets QT_QPA_PLATFORM=wayland
// for every Qt program) on GNOME's compositor: driven by Return alone, its
// process ends after each refusal message and each install. Qt's Wayland
// client could wait for ever once its application object was destroyed
// (tests/platform/ProcessEndTest.cpp shows the guard alone). The hang is a
// race: the runs come many in a row, and a few with Qt's event threads
// delayed after each wake (tests/common/programs/WaylandEventDelay), which
// made nearly every run hang. And the real Setwell as GNOME's users run it,
// through XWayland, ends after a program's late wait and its abort, right
// after a run whose wait the person left. Skipped where mutter is missing.
// Last, on X11, the program of a Setwell whose process is ended while it
// waits ends with it.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "installer/PagesBeforeInstall.h"
#include "installer/ProgramOfTheRun.h"
#include "platform/KeptProcesses.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/MainThreadEnds.h"
#include "tests/common/NoPidfds.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/StopProcess.h"
#include "tests/common/TestReaper.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/common/WaylandProtocolLog.h"
#include "tests/common/XServerChild.h"
#include "tests/installer/CarriedInTime.h"
#include "tests/installer/InstallationFixture.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/WorkingProgram.h"

namespace fs = std::filesystem;

namespace {

// Limits that only a hang reaches, however loaded the machine: a window
// shows, and the process ends 3 s after its work at the latest
// (platform/ProcessEnd), or once its program has ended where a signal
// asked it to end while it waited (the keeper's 3 s, and the installer's
// own 20 s at most where the keeper does not answer).
constexpr int kShownMs = 60000;
constexpr int kEndedMs = 60000;
// The program's time to work before its abort, and the desktop's to carry
// its texts, on a loaded machine.
constexpr int kWorkedMs = 60000;

// The sanitizer's build runs its slower programs fewer times, and without
// the delay, whose wrapper its own would hide.
constexpr int kRefusals = kUnderAddressSanitizer ? 5 : 20;
constexpr int kInstalls = kUnderAddressSanitizer ? 3 : 10;
constexpr int kDelayedRefusals = kUnderAddressSanitizer ? 0 : 3;
constexpr int kDelayedInstalls = kUnderAddressSanitizer ? 0 : 1;

// A bundle with the real installer in it, whose setup is given.
struct RealBundle {
  TempFolder folder;
  std::string resources = folder / "Setwell.app/Contents/Resources/";
  std::string program = folder / "Setwell.app/Contents/MacOS/setwell";

  RealBundle(const std::vector<std::pair<int, std::string>>& data,
             const std::vector<std::pair<int, std::string>>& text) {
    fs::create_directories(resources);
    fs::create_directories(fs::path(program).parent_path());
    fs::copy_file(TOLV_SETWELL_PATH, program);
    fs::permissions(program, fs::perms(0755));
    PutFile(resources + "Data", ViewConst::Encrypt(SetupBundleFolder::SetupData(data)));
    PutFile(resources + "TextData", SetupBundleFolder::SetupText(text));
  }
};

// Titles, each quoted, for a message.
std::string Listed(const std::vector<std::string>& titles) {
  std::string listed;
  for (const std::string& title : titles) listed += " \"" + title + "\"";
  return listed;
}

// A run's watcher (platform/UnplannedEnd), its executable started anew,
// which says how a run ended that did not plan its end. It is no part of
// what a test tells of the runs it ends itself: where a test ends a run,
// its watcher is ended with it, before it could show its box.
bool IsWatcher(const ProcessTree::Process& process) { return process.commandLine.rfind("setwell-watcher", 0) == 0; }

std::vector<ProcessTree::Process> WatcherOf(pid_t setwell) {
  std::vector<ProcessTree::Process> watchers = ProcessTree::Below(setwell);
  watchers.erase(std::remove_if(watchers.begin(), watchers.end(), [](const auto& p) { return !IsWatcher(p); }),
                 watchers.end());
  return watchers;
}

std::vector<ProcessTree::Process> WithoutWatchers(std::vector<ProcessTree::Process> processes) {
  processes.erase(std::remove_if(processes.begin(), processes.end(), IsWatcher), processes.end());
  return processes;
}

// Ends the run, and its watcher with it.
void StopSetwell(QProcess& setwell) {
  const std::vector<ProcessTree::Process> watchers = WatcherOf(static_cast<pid_t>(setwell.processId()));
  StopProcess(setwell);
  ProcessTree::End(watchers);
}

// A run of the test's, ended however the test ends.
struct EndedWithTheTest {
  QProcess& process;
  ~EndedWithTheTest() { StopSetwell(process); }
};

// The most windows a run of it shows; a run that shows more goes round.
constexpr std::size_t kMostWindows = 12;

// Runs the installer on the desktop (the nth run: after the plain ones, with
// its event threads delayed) and presses Return on each window of it the
// keyboard comes to, as a person accepting every window would, until the
// process ends. Returns the windows' titles in turn.
std::vector<std::string> RunByReturn(const WaylandDesktop& desktop, const std::string& program, int run,
                                     int plainRuns, const std::string& what) {
  const bool delayed = run > plainRuns;
  const std::string name = what + " " + std::to_string(run) + (delayed ? " (event threads delayed)" : "");
  std::map<std::string, std::string> variables;
  if (delayed) variables["LD_PRELOAD"] = TOLV_WAYLAND_EVENT_DELAY_PATH;
  DesktopProgram setwell(desktop, program, variables);
  std::vector<std::string> titles;
  int pressed = -1;  // the toplevel Return was last pressed on
  while (titles.size() < kMostWindows) {
    // A window shown after the last one (the desktop numbers them as they
    // come), or the end.
    const bool next = QTest::qWaitFor(
        [&] { return setwell.Log().KeyboardToplevel() > pressed || setwell.WaitForEnd(0); }, kShownMs);
    if (setwell.WaitForEnd(0)) return titles;
    const std::string after = titles.empty() ? "its start" : "Return on \"" + titles.back() + "\"";
    EXPECT_TRUE(next) << name << ": no window of it took the keyboard within " << kShownMs / 1000 << " s after "
                      << after << ", and it did not end; where the keyboard went:\n" << setwell.KeyboardStory();
    if (!next) return titles;
    const WaylandProtocolLog log = setwell.Log();
    pressed = log.KeyboardToplevel();
    titles.push_back(log.KeyboardTitle());
    EXPECT_TRUE(desktop.PressKeys({"Return"})) << name;
  }
  EXPECT_TRUE(setwell.WaitForEnd(kEndedMs)) << name << ": the process did not end within " << kEndedMs / 1000
                                            << " s of Return on these windows:" << Listed(titles);
  return titles;
}

// Whether the titles are a welcome window's, then pages of the table before
// the install, then the release notes'.
bool AnInstallsWindows(const std::vector<std::string>& titles) {
  if (titles.size() < 2 || titles.front() != "Install" || titles.back() != "Release Notes") return false;
  return std::all_of(titles.begin() + 1, titles.end() - 1, [](const std::string& title) {
    const auto rows = PagesBeforeInstall();
    return std::any_of(rows.begin(), rows.end(), [&](const PageBeforeInstall& row) { return row.title == title; });
  });
}

}  // namespace

TEST(SetwellEndsOnWayland, AfterEachRefusalAndEachInstallDrivenByReturn) {
  const WaylandDesktop desktop(Compositor::Mutter);
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  ScopedHome home;
  const std::string installed = home / "Applications/Tolv";
  fs::create_directories(home / "Applications");

  // A program to run before the install, whose answer a native Wayland
  // client cannot hear: the installer refuses at once.
  RealBundle refusing({{2, "1"}, {8, "before"}}, {{7, "Tolv"}});
  PutStandInProgram(refusing.resources + "before");
  for (int run = 1; run <= kRefusals + kDelayedRefusals && !HasFailure(); ++run) {
    const std::vector<std::string> titles = RunByReturn(desktop, refusing.program, run, kRefusals, "refusal");
    EXPECT_EQ(titles.size(), 1u) << "refusal " << run << ": a window, the refusal's message; shown:" << Listed(titles);
    EXPECT_FALSE(fs::exists(installed));
  }

  RealBundle installing({{2, "1"}, {10, "1000"}}, {{7, "Tolv"}, {28, "Installed."}});
  WriteZip(installing.resources + "Data2", Payload("Tolv"));
  StoreAsPayload(installing.resources + "Data2", 1000);
  for (int run = 1; run <= kInstalls + kDelayedInstalls && !HasFailure(); ++run) {
    fs::remove_all(installed);
    const std::vector<std::string> titles = RunByReturn(desktop, installing.program, run, kInstalls, "install");
    EXPECT_TRUE(AnInstallsWindows(titles))
        << "install " << run << ": \"Install\", the pages of kPagesBeforeInstall (installer/PagesBeforeInstall.cpp) "
        << "this setup shows, and \"Release Notes\" were to take the keyboard in turn; these did:" << Listed(titles);
    EXPECT_TRUE(fs::exists(installed + "/readme.txt"));
  }
}

namespace {

// What an X11 tool prints for these arguments on the desktop's XWayland.
std::string ToolOutput(const WaylandDesktop& desktop, const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(desktop.Environment(""));
  process.start(tool, arguments);
  // A loaded machine may hold it up: it is given its time, then ended.
  if (!process.waitForFinished(20000)) StopProcess(process);
  return process.readAllStandardOutput().toStdString();
}

// The top-level windows the X server shows, each as its title and size
// ("Install 380x98"), as xwininfo lists them ("0x40000d "Install": ("setwell"
// "Setwell")  380x98+0+0  +0+0").
std::set<std::string> ShownWindows(const WaylandDesktop& desktop) {
  static const QRegularExpression line(R"re((0x[0-9a-f]+) "([^"]*)": \("setwell" [^)]*\)\s+(\d+x\d+))re");
  std::set<std::string> shown;
  auto windows = line.globalMatch(QString::fromStdString(ToolOutput(desktop, "xwininfo", {"-root", "-tree"})));
  while (windows.hasNext()) {
    const auto window = windows.next();
    if (ToolOutput(desktop, "xwininfo", {"-id", window.captured(1)}).find("IsViewable") != std::string::npos)
      shown.insert((window.captured(2) + " " + window.captured(3)).toStdString());
  }
  return shown;
}

// The title of the X11 window that holds the keyboard, as the X server says.
std::string KeyboardWindow(const WaylandDesktop& desktop) {
  const std::string focus = ToolOutput(desktop, "xdotool", {"getwindowfocus", "getwindowname"});
  return focus.empty() ? "none" : focus.substr(0, focus.find('\n'));
}

}  // namespace

namespace {

// Setwell started on the desktop as a user starts it there: it chooses
// XWayland itself.
void StartAsAUserDoes(QProcess& setwell, const WaylandDesktop& desktop, const std::string& program) {
  setwell.setProcessEnvironment(desktop.Environment(""));
  setwell.setProcessChannelMode(QProcess::MergedChannels);
  setwell.start(QString::fromStdString(program));
}

// Each process a run of Setwell started that runs now: below its process
// (its program's keeper and all below it), and the program that runs the
// file at that path, with all below it, wherever it is.
std::vector<ProcessTree::Process> StartedBy(pid_t setwell, const std::string& program) {
  std::vector<ProcessTree::Process> started = WithoutWatchers(ProcessTree::Below(setwell));
  const auto add = [&](const ProcessTree::Process& process) {
    if (std::find(started.begin(), started.end(), process) == started.end()) started.push_back(process);
  };
  for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root())) {
    if (process.commandLine.rfind(program, 0) != 0) continue;
    add(process);
    for (const ProcessTree::Process& below : ProcessTree::Below(process.pid)) add(below);
  }
  return started;
}

}  // namespace

namespace {

// The program of a first run that works on: it asks to wait at once and
// answers as `answers` says (the lines of tests/common/programs/
// AnsweringProgram), and starts a child in a session of its own that
// answers as `childAnswers` says, as a program that detaches its work might.
void PutDetachingProgram(const std::string& resources, const std::string& answers, const std::string& childAnswers) {
  for (const char* copy : {"answers", "child"}) fs::copy_file(TOLV_ANSWERING_PROGRAM_PATH, resources + copy);
  PutFile(resources + "answers.answers", answers);
  PutFile(resources + "child.answers", childAnswers);
  PutFile(resources + "before", "#!/bin/sh\n"
                                "d=$(dirname \"$0\")\n"
                                "setsid \"$d/child\" </dev/null >/dev/null 2>&1 &\n"
                                "exec \"$d/answers\"\n");
  fs::permissions(resources + "before", fs::perms(0755));
}

// How a first run ends: while its program works, the person leaves the wait
// by Escape, or Setwell and its keeper are killed at once (what "pkill -9
// setwell" does), which leaves what the program started to the next run; or
// its program answers an abort, whose message the person closes by Return,
// while the child it detached works on.
struct FirstRunsEnd {
  enum class How { kEscape, kKilled, kAnswered };
  const char* what;
  How how;
  const char* answers;       // the first run's program's
  const char* childAnswers;  // its detached child's
  int atMs;                  // after the first run's start (not where it answers)
  int nextAfterMs;           // the next run's start after the first ended
  bool endsByItself;         // nothing of the first run runs 2 s after it ended
};

}  // namespace

// Setwell as a GNOME user starts it, through XWayland, twice in a row. The
// first run's program would answer "SetwellDone:" 8 s after its start, and
// a child of it in a session of its own 5 s in, but the first run ends
// while it works (Escape, or killed); or its program answers "SetwellAbort:"
// 3 s in, and its child "SetwellDone:" 10 s in, after the first run ended
// the ordinary way (each way of FirstRunsEnd). The next run starts before a
// program that writes its wait text with wl-copy late in its second (mutter
// carries it across about a second later) and its abort at 9 s: nothing of
// the first run runs once its wait window shows, only that window shows
// until its program's abort, then the abort's message; Return closes it,
// the process ends and nothing is installed. Had anything of the first
// program run on, its answer would have reached the second run. A run in
// which the desktop carried the wait text later than Setwell allows is said
// and run again, the first run with it (CarriedInTime). What a first run
// killed or answered left runs on until the second run ends it, which it
// asks the person first (they agree).
TEST(SetwellEndsOnWayland, ARunAfterAnEndedOneHearsOnlyItsOwnProgramsAbort) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's build hears the answers in ExecuteBeforeOnWayland";
  const WaylandDesktop desktop(Compositor::Mutter);
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  const std::vector<std::pair<int, std::string>> data = {{2, "1"}, {8, "before"}, {10, "1000"}};
  const std::vector<std::pair<int, std::string>> text = {{7, "Tolv"}, {28, "Installed."}};
  const std::string waiting = "Install 380x98";
  const std::string welcome = "Install 396x257";
  const auto shown = [&] {
    std::string named;
    for (const std::string& window : ShownWindows(desktop)) named += " \"" + window + "\"";
    return named;
  };
  constexpr const char* kWorksOn = "100 wl-copy SetwellWait\n8000 wl-copy SetwellDone:The demo check passed.";
  constexpr const char* kDetachedDone = "5000 wl-copy SetwellDone:The detached check passed.";
  using How = FirstRunsEnd::How;
  const FirstRunsEnd ends[] = {
      {"Escape on its wait window", How::kEscape, kWorksOn, kDetachedDone, 3000, 1500, true},
      {"Setwell and its keeper killed by SIGKILL", How::kKilled, kWorksOn, kDetachedDone, 2500, 300, false},
      {"its program's abort answered, its detached child working on", How::kAnswered,
       "100 wl-copy SetwellWait\n3000 wl-copy SetwellAbort:The first run's check found a problem.",
       "10000 wl-copy SetwellDone:The detached check passed.", 0, 0, false},
  };
  for (const FirstRunsEnd& end : ends) {
    ScopedHome home;
    const std::string installed = home / "Applications/Tolv";
    fs::create_directories(home / "Applications");
    RealBundle quitted(data, text);
    WriteZip(quitted.resources + "Data2", Payload("Tolv"));
    StoreAsPayload(quitted.resources + "Data2", 1000);
    PutDetachingProgram(quitted.resources, end.answers, end.childAnswers);
    RealBundle bundle(data, text);
    WriteZip(bundle.resources + "Data2", Payload("Tolv"));
    StoreAsPayload(bundle.resources + "Data2", 1000);
    fs::copy_file(TOLV_ANSWERING_PROGRAM_PATH, bundle.resources + "before");
    PutFile(bundle.resources + "before.answers",
            "900 wl-copy SetwellWait\n9000 wl-copy SetwellAbort:The demo check found a problem.");
    const std::string program = bundle.resources + "before";
    CarriedInTime::Runs runs(std::string("SetwellWait at 900 ms with wl-copy, after ") + end.what);
    for (;;) {
      // What an earlier round's runs left would be asked about.
      CarriedInTime::EndWhatTheRunsLeft();
      // The first run, ended while its program works.
      QProcess first;
      QElapsedTimer sinceFirst;
      sinceFirst.start();
      StartAsAUserDoes(first, desktop, quitted.program);
      const EndedWithTheTest firstEnded{first};
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return ShownWindows(desktop) == std::set<std::string>{waiting} && KeyboardWindow(desktop) == "Install"; },
          kWorkedMs))
          << end.what << ": the first run's wait window never took the keyboard; shown:" << shown()
          << "; the keyboard is on \"" << KeyboardWindow(desktop) << "\"";
      // The program starts once the wait window shows, after a wait for
      // what an earlier round's runs left (a keeper still ending its
      // program), which a loaded machine stretches.
      const pid_t firstPid = static_cast<pid_t>(first.processId());
      const std::string working = quitted.resources + "answers";
      const auto works = [&](const std::vector<ProcessTree::Process>& processes) {
        return std::any_of(processes.begin(), processes.end(),
                           [&](const ProcessTree::Process& p) { return p.commandLine.rfind(working, 0) == 0; });
      };
      std::vector<ProcessTree::Process> startedByFirst;
      (void)QTest::qWaitFor([&] { return works(startedByFirst = StartedBy(firstPid, quitted.resources)); }, kShownMs);
      QTest::qWait(static_cast<int>(std::max<qint64>(0, end.atMs - sinceFirst.elapsed())));
      startedByFirst = StartedBy(firstPid, quitted.resources);
      ASSERT_TRUE(works(startedByFirst))
          << end.what << ": the first run's program is not running; Setwell says:\n"
          << first.readAll().toStdString() << "\nbelow the tests:\n"
          << ProcessTree::Described(ProcessTree::Below(TestReaper::Root()));
      // Where the desktop carried the first program's wait text later than
      // Setwell's time for it, Setwell rightly let the program be and went
      // on to its welcome window: such a run tells nothing of how the first
      // run ends, and is said and run again.
      std::optional<qint64> wentOnAtMs;
      std::optional<qint64> escapedAtMs;
      const auto wentOn = [&] {
        if (!wentOnAtMs && ShownWindows(desktop).count(welcome) != 0) wentOnAtMs = sinceFirst.elapsed();
        return wentOnAtMs.has_value();
      };
      if (end.how == How::kAnswered) {
        // The abort's message, titled by the program's own name, closed by
        // Return where the desktop gives it the keyboard.
        ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardWindow(desktop) == "Setwell" || wentOn(); }, kWorkedMs))
            << end.what << ": the keyboard never came to the first run's abort message; it is on \""
            << KeyboardWindow(desktop) << "\"; shown:" << shown();
        startedByFirst = StartedBy(firstPid, quitted.resources);
        if (!wentOn()) {
          ASSERT_TRUE(desktop.PressKeys({"Return"}));
        }
      } else if (end.how == How::kEscape) {
        // The person presses Escape where the keyboard is on the wait
        // window, as the desktop gives it there in its own time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardWindow(desktop) == "Install" || wentOn(); }, kShownMs))
            << end.what << ": the keyboard left the first run's wait window; it is on \"" << KeyboardWindow(desktop)
            << "\"; shown:" << shown();
        if (!wentOn()) {
          escapedAtMs = sinceFirst.elapsed();
          ASSERT_TRUE(desktop.PressKeys({"Escape"}));
        }
      } else {
        for (const ProcessTree::Process& process : startedByFirst)
          if (process.commandLine.rfind("setwell-keeper", 0) == 0) ::kill(process.pid, SIGKILL);
        const std::vector<ProcessTree::Process> watcher = WatcherOf(firstPid);
        ::kill(firstPid, SIGKILL);
        ASSERT_TRUE(first.waitForFinished(kEndedMs)) << end.what;
        ProcessTree::End(watcher);
      }
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return first.state() == QProcess::NotRunning || (end.how != How::kKilled && wentOn()); }, kEndedMs))
          << end.what << ": the first run did not end within " << kEndedMs / 1000 << " s; shown:" << shown()
          << "; the keyboard is on \"" << KeyboardWindow(desktop) << "\"; below it:\n"
          << ProcessTree::Described(ProcessTree::Below(firstPid)) << "Setwell says:\n"
          << first.readAll().toStdString();
      if (end.how != How::kKilled && wentOn()) {
        CarriedInTime::EndRunsOf(quitted.resources);
        runs.Late("the first run's wait text (wl-copy at 0.1 s) unheard in Setwell's time, its welcome window seen " +
                  std::to_string(*wentOnAtMs) + " ms after its start" +
                  (escapedAtMs ? ", the Escape pressed at " + std::to_string(*escapedAtMs) + " ms" : ""));
        if (runs.Again()) continue;
        GTEST_SKIP() << CarriedInTime::SkipReason({runs.GivenUp()});
      }
      QElapsedTimer sinceFirstEnded;
      sinceFirstEnded.start();
      if (end.how != How::kKilled) {
        EXPECT_NE(first.exitCode(), 0) << end.what << ": it installed nothing";
      }

      // The second, soon after the first ended.
      fs::remove(program + ".carried");
      fs::remove(program + ".begun");
      QTest::qWait(static_cast<int>(std::max<qint64>(0, end.nextAfterMs - sinceFirstEnded.elapsed())));
      QProcess setwell;
      StartAsAUserDoes(setwell, desktop, bundle.program);
      const EndedWithTheTest secondEnded{setwell};
      // What a first run killed or answered left runs on: the second asks
      // to end it, and the person agrees (Tab to "End Them", Space), then
      // closes the message that says what was ended.
      if (end.how != How::kEscape) {
        const struct Answer {
          const char* window;
          std::vector<std::string> keys;
        } answers[] = {{"Programs Left Running", {"Tab", "space"}}, {"Setwell", {"Return"}}};
        for (const Answer& answer : answers) {
          ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardWindow(desktop) == answer.window; }, kShownMs))
              << end.what << ": the keyboard never came to \"" << answer.window << "\"; it is on \""
              << KeyboardWindow(desktop) << "\"; shown:" << shown();
          ASSERT_TRUE(desktop.PressKeys(answer.keys));
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              const std::set<std::string> now = ShownWindows(desktop);
              return std::none_of(now.begin(), now.end(), [](const std::string& w) { return w.rfind("Setwell ", 0) == 0; });
            },
            kShownMs))
            << end.what << ": the message of what was ended stayed; shown:" << shown();
      }
      if (end.endsByItself) {
        QTest::qWait(static_cast<int>(std::max<qint64>(0, 2000 - sinceFirstEnded.elapsed())));
        EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(startedByFirst)), "")
            << end.what << ": these, which the first run started, still run 2 s after it ended";
      }
      // The windows shown until one other than the wait window shows, and
      // whether the program had begun to write its abort, its second answer,
      // by then: the desktop may carry the text, and Setwell show its box,
      // before the program hears its tool's end.
      std::set<std::string> whileItWorks;
      bool answered = false;
      std::string leftWhenWaiting = "(no wait window seen)";
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            const std::set<std::string> now = ShownWindows(desktop);
            int begun = 0;
            answered = static_cast<bool>(std::ifstream(program + ".begun") >> begun) && begun >= 2;
            if (now.count(waiting) != 0 && whileItWorks.count(waiting) == 0)
              leftWhenWaiting = ProcessTree::Described(ProcessTree::StillRunning(startedByFirst));
            if (now.size() > 1 || (now.size() == 1 && *now.begin() != waiting)) return true;
            whileItWorks.insert(now.begin(), now.end());
            return false;
          },
          kWorkedMs))
          << end.what << ": nothing but the wait window shows after " << kWorkedMs / 1000
          << " s; the program says:\n" << setwell.readAll().toStdString();
      if (!runs.Judged(program)) {
        CarriedInTime::EndRunsOf(quitted.resources);
        if (runs.Again()) continue;
        GTEST_SKIP() << CarriedInTime::SkipReason({runs.GivenUp()});
      }
      EXPECT_EQ(leftWhenWaiting, "") << end.what << ": these, which the first run started, still ran when the "
                                     << "second run's wait window showed";
      EXPECT_TRUE(answered) << end.what << ": a window other than the wait window showed before the program "
                            << "began to write its abort; shown:" << shown();
      EXPECT_EQ(whileItWorks, std::set<std::string>{waiting}) << end.what << ": shown while the program works";
      EXPECT_EQ(ShownWindows(desktop).count(welcome), 0u)
          << end.what << ": the welcome window came before the answer; shown:" << shown();
      // The abort's message: a box titled by the program's own name (its
      // pages are titled "Install"), which the desktop gives the keyboard.
      // Qt's boxes copy their text only on Windows, so its words cannot be
      // read back here; the run's end shows it was the abort's.
      ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardWindow(desktop) == "Setwell"; }, kShownMs))
          << end.what << ": the keyboard never came to the abort's message (\"Setwell\") in " << kShownMs / 1000
          << " s; it is on \"" << KeyboardWindow(desktop) << "\"; shown:" << shown();
      ASSERT_TRUE(desktop.PressKeys({"Return"}));
      EXPECT_TRUE(QTest::qWaitFor([&] { return setwell.state() == QProcess::NotRunning; }, kEndedMs))
          << end.what << ": the process did not end within " << kEndedMs / 1000 << " s";
      EXPECT_NE(setwell.exitCode(), 0) << end.what << ": it installed nothing";
      EXPECT_FALSE(fs::exists(installed)) << end.what;
      EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(startedByFirst)), "")
          << end.what << ": these, which the first run started, still run after the second ended";
      EXPECT_EQ(desktop.Log().find("Invalid WM_TRANSIENT_FOR"), std::string::npos) << desktop.Log();
      break;
    }
  }
}

namespace {

// One compositor's run of the test below; the figures of a case given up
// ("" where it was judged).
std::string AbortWhoseHolderEnded(const WaylandDesktop& desktop, const std::string& under) {
  const std::string welcome = "Install 396x257";
  CarriedInTime::Runs runs("SetwellAbort: at 100 ms with a wl-copy that serves it for 1.4 s" + under);
  for (;;) {
    CarriedInTime::EndWhatTheRunsLeft();
    ScopedHome home;
    const std::string installed = home / "Applications/Tolv";
    fs::create_directories(home / "Applications");
    RealBundle bundle({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}, {28, "Installed."}});
    WriteZip(bundle.resources + "Data2", Payload("Tolv"));
    StoreAsPayload(bundle.resources + "Data2", 1000);
    const std::string program = bundle.resources + "before";
    fs::copy_file(TOLV_ANSWERING_PROGRAM_PATH, program);
    PutFile(program + ".answers", "100 wl-copy/1400 SetwellAbort:The check found a problem.");
    QProcess setwell;
    StartAsAUserDoes(setwell, desktop, bundle.program);
    const EndedWithTheTest ended{setwell};
    QElapsedTimer since;
    since.start();
    bool welcomed = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          welcomed = welcomed || ShownWindows(desktop).count(welcome) != 0;
          return KeyboardWindow(desktop) == "Setwell" || welcomed;
        },
        kWorkedMs))
        << "no message came, and the wait did not end; the keyboard is on \"" << KeyboardWindow(desktop)
        << "\"; Setwell says:\n" << setwell.readAll().toStdString();
    const qint64 leftTheWaitMs = since.elapsed();
    if (!runs.Judged(program)) {
      if (runs.Again()) continue;
      return runs.GivenUp();
    }
    std::printf("[ figures  ] Setwell left its wait %.1f s after its start%s\n", leftTheWaitMs / 1000.0, under.c_str());
    std::fflush(stdout);
    EXPECT_FALSE(welcomed) << "the welcome window showed after an abort";
    // Copied by an X11 program, which needs no keyboard for it.
    ToolOutput(desktop, "sh", {"-c", "printf word | xclip -selection clipboard"});
    EXPECT_TRUE(desktop.PressKeys({"Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return setwell.state() == QProcess::NotRunning; }, kEndedMs))
        << "the process did not end within " << kEndedMs / 1000 << " s";
    EXPECT_NE(setwell.exitCode(), 0) << "it installed nothing";
    EXPECT_EQ(ShownWindows(desktop).count(welcome), 0u) << "the welcome window showed after the word was copied";
    EXPECT_FALSE(fs::exists(installed));
    CarriedInTime::EndRunsOf("xclip");  // serving the word
    break;
  }
  return "";
}

}  // namespace

// Setwell as GNOME's and KDE's users start it, through XWayland, whose
// program writes "SetwellAbort:" with a wl-copy that serves it for 1.4 s,
// and ends itself soon after: Setwell leaves its wait (its wait window
// goes) with the abort's message, however the clipboard stands once the
// holder has gone. A word copied then changes nothing: Return closes the
// message, the welcome window never shows, and the run installs nothing and
// exits with a status other than 0. A run in which the desktop carried the
// abort later than Setwell allows is said and run again (CarriedInTime).
TEST(SetwellEndsOnWayland, AnAbortWhoseHolderEndedInstallsNothing) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's build hears the answers in ExecuteBeforeOnWayland";
  std::vector<std::string> missing, givenUp;
  for (const Compositor compositor : {Compositor::Mutter, Compositor::KWin}) {
    const WaylandDesktop desktop(compositor);
    if (!desktop.Missing().empty()) {
      missing.push_back(desktop.Missing());
      continue;
    }
    ASSERT_FALSE(desktop.XWaylandDisplay().empty());
    const std::string under = std::string(" under ") + NameOf(compositor);
    if (const std::string given = AbortWhoseHolderEnded(desktop, under); !given.empty()) givenUp.push_back(given);
    if (HasFailure()) return;
  }
  if (missing.size() == 2) GTEST_SKIP() << missing[0] << "; " << missing[1];
  if (!givenUp.empty()) GTEST_SKIP() << CarriedInTime::SkipReason(givenUp);
}

namespace {

// A run of the real Setwell on X11 whose program asked it to wait with
// xclip and works on (WorkingProgram): its process, the pids the program
// and those it started wrote, and everything below Setwell then (the
// program's keeper, xclip serving the wait text, …).
struct WaitingRun {
  QProcess setwell;
  std::vector<pid_t> pids;
  std::vector<ProcessTree::Process> started;
  ~WaitingRun() { StopSetwell(setwell); }
  // Kills the run with the signal, and its watcher once the run has ended.
  void Kill(int signal) {
    const std::vector<ProcessTree::Process> watcher = WatcherOf(Pid());
    ::kill(Pid(), signal);
    EXPECT_TRUE(setwell.waitForFinished(kEndedMs));
    ProcessTree::End(watcher);
  }
  pid_t Pid() const { return static_cast<pid_t>(setwell.processId()); }
};

// Setwell's clipboard reader is no part of its program's tree: it ends
// with Setwell by itself (a signal from the kernel, or its own look at its
// parent where Setwell ended while it was still starting), in whatever
// time a loaded machine takes. Whether it has ended within a hang's limit.
bool ItsReaderEnds(const WaitingRun& run) {
  std::vector<ProcessTree::Process> reader;
  for (const ProcessTree::Process& process : run.started)
    if (process.commandLine.rfind("setwell-clipboard-reader", 0) == 0) reader.push_back(process);
  return ProcessTree::WaitForEnd(reader, std::chrono::milliseconds(kEndedMs));
}

// Starts the run, as the bundle's program (which also starts what the
// lines of the shell given start); false where it does not wait:
// Setwell reads the clipboard a second after the program's start, and a
// loaded machine may start the program's shell and xclip later than that,
// so that Setwell rightly takes the program for one that wrote nothing and
// leaves it to run on. Such a run tells nothing of Setwell's end: it is
// said (added to `late` with its figures), what it started is ended, and
// the caller runs again.
bool StartWaitingRun(WaitingRun& run, const RealBundle& bundle, const std::string& named, std::string& late,
                     const std::string& alsoStarted = "") {
  WorkingProgram::Put(bundle.resources + "before", "SetwellWait", alsoStarted);
  run.setwell.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer since;
  since.start();
  run.setwell.start(QString::fromStdString(bundle.program));
  [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(run.pids = WorkingProgram::Pids(bundle.resources)).empty(); },
                                kShownMs))
        << named << ": the program did not start; Setwell says:\n" << run.setwell.readAll().toStdString();
  }();
  if (run.pids.empty()) return false;
  const auto below = [&](pid_t pid) {
    return std::any_of(run.started.begin(), run.started.end(), [&](const ProcessTree::Process& p) { return p.pid == pid; });
  };
  const auto serving = [&] {
    return std::any_of(run.started.begin(), run.started.end(),
                       [](const ProcessTree::Process& p) { return p.commandLine.rfind("xclip", 0) == 0; });
  };
  // The wait text served below Setwell, or the program left to itself.
  const bool told = QTest::qWaitFor(
      [&] {
        run.started = WithoutWatchers(ProcessTree::Below(run.Pid()));
        return serving() || !below(run.pids[0]);
      },
      kShownMs);
  EXPECT_TRUE(told) << named << ": no xclip came to serve the wait text; below Setwell:\n"
                    << ProcessTree::Described(run.started);
  if (!told) return false;
  if (!below(run.pids[0])) {
    late += "\n  " + std::to_string(since.elapsed()) +
            " ms after its start Setwell had let the program be, its wait text not yet served";
    std::printf("[ late     ] %s: Setwell read the clipboard before the program's wait text came; run again\n",
                named.c_str());
    std::fflush(stdout);
    // The program left to itself, what it started and its xclip end here.
    std::vector<ProcessTree::Process> left;
    for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root()))
      if (process.commandLine.rfind("xclip", 0) == 0 || std::count(run.pids.begin(), run.pids.end(), process.pid) > 0)
        left.push_back(process);
    ProcessTree::End(left);
    return false;
  }
  const bool waits = KeptProcesses::StartOf(run.Pid()) != 0;
  EXPECT_TRUE(waits) << named << ": Setwell did not wait; it says:\n" << run.setwell.readAll().toStdString();
  return waits;
}

constexpr int kWaitingRuns = 3;

// A run of the real Setwell after another, whose program only says that it
// started; ended with this.
struct NextRun {
  RealBundle bundle{{{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}}};
  mutable QProcess setwell;
  NextRun() {
    PutFile(bundle.resources + "before", "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n");
    fs::permissions(bundle.resources + "before", fs::perms(0755));
    setwell.setProcessChannelMode(QProcess::MergedChannels);
    setwell.start(QString::fromStdString(bundle.program));
  }
  ~NextRun() { StopSetwell(setwell); }
  // Whether its program starts in the time a window has to show.
  bool ProgramStarted() const {
    return QTest::qWaitFor([&] { return fs::exists(bundle.resources + "started"); }, kShownMs);
  }
  std::string Said() const { return setwell.readAll().toStdString(); }
};


// The top-level windows of the X server, as xwininfo lists them
// ("0xa00006 "Setwell": ("setwell" "Setwell")  500x184+540+468 …").
std::string TopLevelWindows() {
  QProcess list;
  list.start("xwininfo", {"-root", "-children"});
  list.waitForFinished(10000);
  return list.readAllStandardOutput().toStdString();
}

// Whether Setwell has made a window of that title, as its messages are.
bool SetwellsWindowShows(const std::string& title) {
  return TopLevelWindows().find("\"" + title + "\": (\"setwell\" \"Setwell\")") != std::string::npos;
}

// The id of Setwell's window of that title as xwininfo lists it ("0xa00006"),
// which xdotool's search misses; "" where none shows.
std::string SetwellsWindowId(const std::string& title) {
  const std::string windows = TopLevelWindows();
  const std::size_t named = windows.find("\"" + title + "\": (\"setwell\" \"Setwell\")");
  const std::size_t id = named == std::string::npos ? named : windows.rfind("0x", named);
  return id == std::string::npos ? "" : windows.substr(id, windows.find(' ', id) - id);
}

// Presses the keys (as xdotool names them) on the X server's window of that
// title once it shows: focused first, as without a window manager only the
// focused window takes them (Qt focuses a modal window itself, so that a
// refused focus is no failure). "" once pressed, else why not.
std::string PressKeysOnWindow(const std::string& title, const QStringList& keys) {
  if (!QTest::qWaitFor([&] { return SetwellsWindowShows(title); }, kShownMs))
    return "no window \"" + title + "\" showed within " + std::to_string(kShownMs / 1000) + " s";
  const auto xdotool = [](const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(20000)) StopProcess(tool);
    const std::string said = tool.readAll().toStdString();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? std::string() : "xdotool " +
           arguments.join(' ').toStdString() + " failed: " + said;
  };
  const std::string id = SetwellsWindowId(title);
  if (id.empty()) return "the window \"" + title + "\" went";
  (void)xdotool({"windowfocus", QString::fromStdString(id)});
  return xdotool(QStringList{"key", "--clearmodifiers"} + keys);
}

// Agrees, as the person would, when a run asks to end what an earlier run's
// program left: Tab to "End Them" and Space, then Return on the message
// that says what was ended. "" once done, else why not.
std::string AgreeToEndWhatWasLeft() {
  const std::string asked = PressKeysOnWindow("Programs Left Running", {"Tab", "space"});
  return asked.empty() ? PressKeysOnWindow("Setwell", {"Return"}) : asked;
}

// A process with the pid given, if this machine lets this process choose
// the next pid (root); it leads a session of its own and leaves a program
// in it, then ends, as a program that double forks at its start does. The
// program's pid; 0 and why not where it cannot be made.
pid_t ProgramInTheSessionOf(pid_t session, const TempFolder& folder, std::string& whyNot) {
  for (int tries = 0; tries < 50; ++tries) {
    {
      std::ofstream next("/proc/sys/kernel/ns_last_pid");
      next << session - 1;
      next.flush();
      if (!next) {
        whyNot = "this process cannot choose the next pid (/proc/sys/kernel/ns_last_pid): not root";
        return 0;
      }
    }
    QProcess leader;
    leader.start("setsid", {"sh", "-c", "echo $$ > \"$1\"; sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$2\"",
                            "sh", QString::fromStdString(folder / "leader.pid"),
                            QString::fromStdString(folder / "program.pid")});
    if (!leader.waitForFinished(10000)) continue;
    const pid_t program = static_cast<pid_t>(std::stol(Slurp(folder / "program.pid")));
    if (::getsid(program) == session) return program;
    // Another process took the pid first, or it is not free yet.
    WorkingProgram::End({program});
    QTest::qWait(100);
  }
  whyNot = "another process took pid " + std::to_string(session) + " first, 50 times";
  return 0;
}

}  // namespace

// The real Setwell on X11 (a private X server), waiting for its program,
// which asked it to wait with xclip and works on; Setwell's process ends by
// a signal, SIGTERM as a desktop's logout sends it and SIGKILL, which it
// cannot catch: once its keeper has ended nothing of what it started runs,
// the program and what that started (xclip serving its text, a child, one in
// a session of its own, a detached one) included. A run that did not wait
// is said and run again, and given up, with its figures, after three
// (StartWaitingRun).
TEST(SetwellEndsOnX11, ItsProgramEndsWithItsProcessWhileItWaits) {
  RUN_UNDER_X_WITH_XCLIP();
  for (const int signal : {SIGTERM, SIGKILL}) {
    const std::string named = signal == SIGTERM ? "SIGTERM" : "SIGKILL";
    std::string late;
    for (int run = 1; run <= kWaitingRuns; ++run) {
      ScopedHome home;
      RealBundle bundle({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
      WaitingRun waiting;
      if (!StartWaitingRun(waiting, bundle, named, late)) {
        if (HasFailure()) return;
        continue;
      }
      waiting.Kill(signal);
      // The keeper ends the program's tree and then itself, only once
      // nothing of the tree runs, in whatever time a loaded machine takes:
      // its end is waited for, and anything of the program that outlives
      // it is the fault. A keeper that never ends could not end its tree.
      std::vector<ProcessTree::Process> keeper;
      for (const ProcessTree::Process& process : waiting.started)
        if (process.commandLine.rfind("setwell-keeper", 0) == 0) keeper.push_back(process);
      ASSERT_EQ(keeper.size(), 1u) << named << ": below Setwell:\n" << ProcessTree::Described(waiting.started);
      EXPECT_TRUE(ProcessTree::WaitForEnd(keeper, std::chrono::milliseconds(kWorkedMs)))
          << named << ": the keeper still runs " << kWorkedMs / 1000 << " s after Setwell ended, with these:\n"
          << ProcessTree::Described(ProcessTree::StillRunning(waiting.started));
      EXPECT_EQ(WorkingProgram::StillRunning(waiting.pids), "") << named << ": once Setwell and its keeper ended";
      EXPECT_TRUE(ItsReaderEnds(waiting)) << named;
      EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(waiting.started)), "")
          << named << ": once Setwell and its keeper ended";
      late.clear();
      break;
    }
    if (!late.empty()) GTEST_SKIP() << named << ": in every run the machine started the program later than Setwell's second:" << late;
  }
}

// The real Setwell on X11 where pidfd_open fails with ENOSYS for it and all
// it starts (a kernel before 5.3, a container's filter), waiting for its
// program, which has started a child in a session of its own and a
// detached one; Setwell ends by SIGTERM. Its keeper, with no pin to be had,
// signals each process once it is its own child: when a normal run started
// at once starts its program, nothing of the first run runs, and nothing of
// it can come back later.
TEST(SetwellEndsOnX11, WithoutPidfdsWhatItsProgramStartedEndsBeforeTheNextRunStarts) {
  RUN_UNDER_X_WITH_XCLIP();
  if (const std::string why = NoPidfds::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  std::string late;
  for (int run = 1; run <= kWaitingRuns; ++run) {
    ScopedHome home;
    RealBundle first({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
    WaitingRun waiting;
    waiting.setwell.setChildProcessModifier([] {
      if (!NoPidfds::Refuse()) ::_exit(126);
    });
    if (!StartWaitingRun(waiting, first, "without pidfds", late)) {
      if (HasFailure()) return;
      continue;
    }
    waiting.Kill(SIGTERM);

    const NextRun next;
    EXPECT_TRUE(next.ProgramStarted()) << "the next run's program did not start; Setwell says:\n" << next.Said();
    EXPECT_EQ(WorkingProgram::StillRunning(waiting.pids), "") << "when the next run started its program";
    EXPECT_TRUE(ItsReaderEnds(waiting));
    EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(waiting.started)), "")
        << "when the next run started its program";
    return;
  }
  GTEST_SKIP() << "in every run the machine started the program later than Setwell's second:" << late;
}

// The real Setwell on X11, waiting for its program, killed by SIGKILL with
// its program's keeper (what "pkill -9 setwell" does); what was left of its
// program is ended, and the pid of the dead keeper is taken by a program of
// the user's that leaves another in a session of its own, whose id is that
// pid. The next run starts its own program, and leaves that other program
// running: a pid and a session id prove nothing of a run. Skipped where
// this process cannot choose the next pid (not root).
TEST(SetwellEndsOnX11, ARunAfterAKilledOneEndsNoProgramOfAnotherRun) {
  RUN_UNDER_X_WITH_XCLIP();
  std::string late;
  for (int run = 1; run <= kWaitingRuns; ++run) {
    ScopedHome home;
    const TempFolder folder;
    RealBundle killed({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
    WaitingRun waiting;
    if (!StartWaitingRun(waiting, killed, "the killed run", late)) {
      if (HasFailure()) return;
      continue;
    }
    // The keeper, read again while it shows no command line: where the
    // machine served the wait text just after Setwell's second, Setwell lets
    // the program be and its keeper ends, which a read may meet mid-exit.
    // Such a run is said and run again, as StartWaitingRun says one.
    pid_t keeper = 0;
    bool letBe = false;
    (void)QTest::qWaitFor(
        [&] {
          waiting.started = WithoutWatchers(ProcessTree::Below(waiting.Pid()));
          for (const ProcessTree::Process& process : waiting.started)
            if (process.commandLine.rfind("setwell-keeper", 0) == 0) keeper = process.pid;
          letBe = std::none_of(waiting.started.begin(), waiting.started.end(),
                               [&](const ProcessTree::Process& p) { return p.pid == waiting.pids[0]; });
          return keeper != 0 || letBe;
        },
        kShownMs);
    if (keeper == 0 && letBe) {
      late += "\n  Setwell let the program be as its keeper was looked for";
      ProcessTree::End(ProcessTree::StillRunning(waiting.started));
      WorkingProgram::End(waiting.pids);
      continue;
    }
    ASSERT_NE(keeper, 0) << "no keeper below Setwell:\n" << ProcessTree::Described(waiting.started);
    ::kill(keeper, SIGKILL);
    waiting.Kill(SIGKILL);
    ProcessTree::End(ProcessTree::StillRunning(waiting.started));
    WorkingProgram::End(waiting.pids);
    std::string whyNot;
    const pid_t stranger = ProgramInTheSessionOf(keeper, folder, whyNot);
    if (stranger == 0) GTEST_SKIP() << whyNot;

    const NextRun next;
    EXPECT_TRUE(next.ProgramStarted()) << "the next run's program did not start; Setwell says:\n" << next.Said();
    EXPECT_NE(KeptProcesses::StartOf(stranger), 0u) << "the program in the session of the dead keeper's pid was ended";
    WorkingProgram::End({stranger});
    return;
  }
  GTEST_SKIP() << "in every run the machine started the program later than Setwell's second:" << late;
}

// The real Setwell on X11, waiting for its program, whose records' folder
// is removed 2 s into the wait (a person emptying /tmp, a cleaner of old
// files): a normal run started 1 s later finds the waiting run by its
// keeper, starts nothing and says why, while the waiting run's program
// works on.
TEST(SetwellEndsOnX11, AWaitingRunWhoseRecordsWereRemovedKeepsTheNextRunFromStarting) {
  RUN_UNDER_X_WITH_XCLIP();
  std::string late;
  for (int run = 1; run <= kWaitingRuns; ++run) {
    ScopedHome home;
    RealBundle first({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
    WaitingRun waiting;
    if (!StartWaitingRun(waiting, first, "the waiting run", late)) {
      if (HasFailure()) return;
      continue;
    }
    QTest::qWait(2000);
    std::error_code ec;
    fs::remove_all(ProgramOfTheRun::RecordsFolder(), ec);
    QTest::qWait(1000);
    const NextRun next;
    const bool said = QTest::qWaitFor(
        [&] { return SetwellsWindowShows("Setwell") || fs::exists(next.bundle.resources + "started"); }, kWorkedMs);
    EXPECT_FALSE(fs::exists(next.bundle.resources + "started")) << "the next run started its program; it says:\n"
                                                                 << next.Said();
    EXPECT_TRUE(said) << "the next run neither started its program nor said why not within " << kWorkedMs / 1000
                      << " s; it says:\n" << next.Said() << "\nthe windows of the X server:\n" << TopLevelWindows();
    EXPECT_EQ(WorkingProgram::StillRunning(waiting.pids).empty(), false) << "the waiting run's program was ended";
    return;
  }
  GTEST_SKIP() << "in every run the machine started the program later than Setwell's second:" << late;
}

// The real Setwell on X11, waiting for its program, which has started one
// whose main thread ends while another thread of it works on; Setwell and
// its keeper are killed by SIGKILL. A normal run started then does not
// start its program while that process runs: it ends it first, as all that
// carries the killed run's mark.
TEST(SetwellEndsOnX11, AProcessWhoseMainThreadEndedKeepsTheNextRunFromStartingWhileItRuns) {
  RUN_UNDER_X_WITH_XCLIP();
  std::string late;
  for (int run = 1; run <= kWaitingRuns; ++run) {
    ScopedHome home;
    RealBundle killed({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
    WaitingRun waiting;
    const std::string alsoStarted = std::string("\"") + TOLV_MAIN_THREAD_ENDS_PATH +
                                    "\" \"$d/main-thread-ended.pid\" </dev/null >/dev/null 2>&1 &\n";
    if (!StartWaitingRun(waiting, killed, "the killed run", late, alsoStarted)) {
      if (HasFailure()) return;
      continue;
    }
    const pid_t mainThreadEnded = MainThreadEnds::Pid(killed.resources + "main-thread-ended.pid");
    ASSERT_NE(mainThreadEnded, 0) << "its main thread did not end within a minute";
    for (const ProcessTree::Process& process : ProcessTree::Below(waiting.Pid()))
      if (process.commandLine.rfind("setwell-keeper", 0) == 0) ::kill(process.pid, SIGKILL);
    waiting.Kill(SIGKILL);
    ASSERT_TRUE(KeptProcesses::SomeThreadRuns(mainThreadEnded));

    const NextRun next;
    EXPECT_EQ(AgreeToEndWhatWasLeft(), "") << "the next run's question to end what the killed run left; it says:\n"
                                           << next.Said() << "\nthe windows of the X server:\n" << TopLevelWindows();
    const bool started = next.ProgramStarted();
    const bool ranAtItsStart = KeptProcesses::SomeThreadRuns(mainThreadEnded);
    EXPECT_TRUE(started) << "the next run's program did not start; Setwell says:\n" << next.Said();
    EXPECT_FALSE(ranAtItsStart) << "the next run started its program while process " << mainThreadEnded
                                << " of the killed run's program ran";
    EXPECT_EQ(WorkingProgram::StillRunning(waiting.pids), "") << "when the next run started its program";
    WorkingProgram::End(waiting.pids);
    ProcessTree::End(ProcessTree::StillRunning(waiting.started));
    return;
  }
  GTEST_SKIP() << "in every run the machine started the program later than Setwell's second:" << late;
}

// The real Setwell on X11, waiting for its program, which the X server
// drops (xkill, as a server that ends or drops a client does): the toolkit
// ends its process at once, and a box of its own, shown anew, says that the
// run ended before it could finish and installed nothing; the program and
// all it started end with the run.
TEST(SetwellEndsOnX11, ARunThatTheDisplayDroppedSaysSo) {
  RUN_UNDER_X_WITH_XCLIP();
  if (QStandardPaths::findExecutable("xkill").isEmpty()) GTEST_SKIP() << "xkill (package x11-utils) is not installed";
  std::string late;
  for (int run = 1; run <= kWaitingRuns; ++run) {
    ScopedHome home;
    RealBundle bundle({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
    WaitingRun waiting;
    if (!StartWaitingRun(waiting, bundle, "the dropped run", late)) {
      if (HasFailure()) return;
      continue;
    }
    // Any window of Setwell's names it to the server: its clipboard's.
    const std::string windows = TopLevelWindows();
    const std::size_t named = windows.find("\"Qt Selection Owner for setwell\"");
    ASSERT_NE(named, std::string::npos) << windows;
    const std::size_t id = windows.rfind("0x", named);
    QProcess xkill;
    xkill.start("xkill", {"-id", QString::fromStdString(windows.substr(id, windows.find(' ', id) - id))});
    ASSERT_TRUE(xkill.waitForFinished(20000));
    ASSERT_TRUE(waiting.setwell.waitForFinished(kEndedMs));
    EXPECT_NE(waiting.setwell.exitCode(), 0);
    EXPECT_EQ(PressKeysOnWindow("Setwell", {"Return"}), "") << "the run's end was said in no box; Setwell says:\n"
                                                            << waiting.setwell.readAll().toStdString();
    std::vector<ProcessTree::Process> saying;
    for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root()))
      if (process.commandLine.rfind("setwell-watcher", 0) == 0) saying.push_back(process);
    EXPECT_TRUE(ProcessTree::WaitForEnd(saying, std::chrono::milliseconds(kEndedMs))) << "the box's process stays";
    EXPECT_TRUE(ProcessTree::WaitForEnd(waiting.started, std::chrono::milliseconds(kEndedMs)))
        << "these, which the run started, still run:\n"
        << ProcessTree::Described(ProcessTree::StillRunning(waiting.started));
    return;
  }
  GTEST_SKIP() << "in every run the machine started the program later than Setwell's second:" << late;
}

// Setwell started with its standard input, output and error closed, as
// some launchers start a program: its own are /dev/null, and so are its
// program's, never its display's connection or another socket of Setwell's.
TEST(SetwellEndsOnX11, ItsProgramsStandardStreamsAreNeverSetwells) {
  RUN_UNDER_X_WITH_XCLIP();
  ScopedHome home;
  RealBundle bundle({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
  PutFile(bundle.resources + "before", "#!/bin/sh\n"
                                       "d=$(dirname \"$0\")\n"
                                       "streams=$(for fd in 0 1 2; do readlink /proc/$$/fd/$fd; done)\n"
                                       "echo \"$streams\" > \"$d/streams.new\"\n"
                                       "mv \"$d/streams.new\" \"$d/streams\"\n");
  fs::permissions(bundle.resources + "before", fs::perms(0755));
  posix_spawn_file_actions_t closed;
  posix_spawn_file_actions_init(&closed);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_addclose(&closed, stream);
  char* argv[] = {bundle.program.data(), nullptr};
  pid_t setwell = 0;
  ASSERT_EQ(::posix_spawn(&setwell, bundle.program.c_str(), &closed, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&closed);
  const std::vector<ProcessTree::Process> setwells{{setwell, KeptProcesses::StartOf(setwell), ""}};
  const struct Ended {
    const std::vector<ProcessTree::Process>& processes;
    ~Ended() {
      ProcessTree::End(processes);
      ::waitpid(processes[0].pid, nullptr, 0);
    }
  } ended{setwells};
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(bundle.resources + "streams"); }, kShownMs))
      << "the program did not start";
  EXPECT_EQ(Slurp(bundle.resources + "streams"), "/dev/null\n/dev/null\n/dev/null\n");
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    std::error_code ec;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(setwell) + "/fd/" + std::to_string(stream), ec), "/dev/null")
        << "Setwell's own stream " << stream;
  }
}

// A bundle of the real Setwell on X11 whose program runs the lines of the
// shell given ($d is its folder), with a payload that an install would put
// in the home's Applications folder.
struct InstallingBundle {
  ScopedHome home;
  RealBundle bundle{{{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}}};
  std::string installed = home / "Applications/Tolv";
  explicit InstallingBundle(const std::string& lines) {
    fs::create_directories(home / "Applications");
    WriteZip(bundle.resources + "Data2", Payload("Tolv"));
    StoreAsPayload(bundle.resources + "Data2", 1000);
    PutFile(bundle.resources + "before", "#!/bin/sh\nd=$(dirname \"$0\")\n" + lines);
    fs::permissions(bundle.resources + "before", fs::perms(0755));
  }
  // Whether Setwell read the text its program's xclip served, as that
  // xclip's log says (it counts each text it served): only Setwell reads
  // this private X server's clipboard.
  bool ServedToSetwell() const {
    return fs::exists(bundle.resources + "served") &&
           Slurp(bundle.resources + "served").find("selection request number 2") != std::string::npos;
  }
};

// The program's abort, served by an xclip whose log tells what it served.
constexpr const char* kServedAbort =
    "printf '%s' 'SetwellAbort:Stop.' | xclip -selection clipboard -quiet -verbose 2>\"$d/served\" &\nx=$!\n";

// The real Setwell on X11, whose program writes "SetwellAbort:" at once:
// once Setwell has read it, the abort is final, whatever the clipboard
// holds at its later read — nobody, where the xclip serving it ends 1.5 s
// after the program's start (as a tool serving a fixed count of reads, or
// a program that writes and exits, leaves it), or a word another program
// copied then (the person, or a clipboard keeper restoring an older text).
// The abort's message shows, while the welcome window does not; Return
// closes it, and the run installs nothing and exits with a status other
// than 0. A run in which the loaded machine kept Setwell from reading the
// abort before 1.5 s is said and run again.
TEST(SetwellEndsOnX11, AnAbortOnceReadStopsTheInstallWhateverFollows) {
  RUN_UNDER_X_WITH_XCLIP();
  const struct Case {
    const char* what;
    std::string lines;
  } cases[] = {
      {"its holder ended 1.5 s in", std::string(kServedAbort) + "sleep 1.5\nkill $x\nexec sleep 600\n"},
      {"a word copied 1.5 s in",
       std::string(kServedAbort) + "sleep 1.5\nprintf '%s' word | xclip -selection clipboard\nexec sleep 600\n"},
  };
  for (const Case& c : cases) {
    std::string late;
    for (int run = 1; run <= kWaitingRuns; ++run) {
      CarriedInTime::EndWhatTheRunsLeft();
      InstallingBundle installing(c.lines);
      QProcess setwell;
      setwell.setProcessChannelMode(QProcess::MergedChannels);
      setwell.start(QString::fromStdString(installing.bundle.program));
      const EndedWithTheTest ended{setwell};
      ASSERT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Setwell") || SetwellsWindowShows("Install"); },
                                  kWorkedMs))
          << c.what << ": no window showed; Setwell says:\n" << setwell.readAll().toStdString();
      const bool welcomed = SetwellsWindowShows("Install");
      if (welcomed && !installing.ServedToSetwell()) {
        late += std::string("\n  ") + c.what + ": Setwell had not read the abort when it was replaced";
        std::printf("[ late     ] %s: Setwell read the clipboard only after 1.5 s; run again\n", c.what);
        std::fflush(stdout);
        CarriedInTime::EndWhatTheRunsLeft();
        continue;
      }
      EXPECT_FALSE(welcomed) << c.what << ": the welcome window showed after the abort was read";
      EXPECT_EQ(PressKeysOnWindow("Setwell", {"Return"}), "") << c.what;
      EXPECT_TRUE(setwell.waitForFinished(kEndedMs)) << c.what;
      EXPECT_NE(setwell.exitCode(), 0) << c.what << ": Setwell says:\n" << setwell.readAll().toStdString();
      EXPECT_FALSE(fs::exists(installing.installed)) << c.what;
      CarriedInTime::EndWhatTheRunsLeft();
      late.clear();
      break;
    }
    if (!late.empty()) GTEST_SKIP() << "in every run the machine held Setwell's first read past 1.5 s:" << late;
  }
}

// The real Setwell on X11, whose program answers "SetwellDone:" and ends,
// with all it started, before the run stands at its welcome window: the run
// is known for as long as it is open, and a run started then refuses and
// starts nothing.
TEST(SetwellEndsOnX11, ARunAtItsWelcomeWindowKeepsTheNextRunFromStarting) {
  RUN_UNDER_X_WITH_XCLIP();
  InstallingBundle open("printf '%s' 'SetwellDone:' | xclip -selection clipboard -quiet &\nx=$!\nsleep 1.5\nkill $x\n");
  QProcess setwell;
  setwell.setProcessChannelMode(QProcess::MergedChannels);
  setwell.start(QString::fromStdString(open.bundle.program));
  const EndedWithTheTest ended{setwell};
  const pid_t pid = static_cast<pid_t>(setwell.processId());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return SetwellsWindowShows("Install") && WithoutWatchers(ProcessTree::Below(pid)).empty(); },
      kWorkedMs))
      << "the run did not come to its welcome window with nothing of its program left; below it:\n"
      << ProcessTree::Described(ProcessTree::Below(pid)) << "the windows of the X server:\n" << TopLevelWindows();
  const NextRun next;
  EXPECT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Setwell"); }, kShownMs))
      << "the next run said nothing; it says:\n" << next.Said();
  EXPECT_FALSE(fs::exists(next.bundle.resources + "started")) << "the next run started its program";
  EXPECT_EQ(PressKeysOnWindow("Setwell", {"Return"}), "");
  EXPECT_TRUE(next.setwell.waitForFinished(kEndedMs));
  EXPECT_NE(next.setwell.exitCode(), 0);
  EXPECT_FALSE(fs::exists(next.bundle.resources + "started")) << "the next run started its program";
}

namespace {

// A bundle of the real Setwell on X11 with no program before the install,
// whose payload (the folder "Tolv" in the home's Applications folder) holds
// that many bytes more that do not compress: its progress after the folder
// is in place is shown half a second per 3 MB.
struct PlainBundle {
  ScopedHome home;
  std::string installed = home / "Applications/Tolv";
  RealBundle bundle{{{2, "1"}, {10, "1000"}}, {{7, "Tolv"}}};
  explicit PlainBundle(std::size_t more = 0) {
    fs::create_directories(home / "Applications");
    std::vector<ZipEntry> payload = Payload("Tolv");
    if (more > 0) payload.push_back({"Tolv/more.bin", Noise(more)});
    WriteZip(bundle.resources + "Data2", payload);
    StoreAsPayload(bundle.resources + "Data2", 1000);
  }
};

// Starts Setwell with its standard error in the file (its watcher's too,
// which writes what it says there), leaving no core where it crashes.
void StartSaying(QProcess& setwell, const std::string& program, const std::string& errors) {
  setwell.setStandardErrorFile(QString::fromStdString(errors));
  setwell.setChildProcessModifier([] {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
  });
  setwell.start(QString::fromStdString(program));
}

// The text a watcher said on its standard error, once it has ended (its
// box closed by Return); "" where it never showed one.
std::string WatcherSaid(const std::vector<ProcessTree::Process>& watcher, const std::string& errors) {
  if (!PressKeysOnWindow("Setwell", {"Return"}).empty()) return "";
  EXPECT_TRUE(ProcessTree::WaitForEnd(watcher, std::chrono::milliseconds(kEndedMs))) << "the watcher stays";
  return Slurp(errors);
}

}  // namespace

// The real Setwell on X11 at its welcome window, crashed (SIGSEGV): a box
// of Setwell's, its watcher's, says so at once, and that nothing was
// installed; its standard error says the same. The run ends by the signal
// (the system tells its status), its watcher with 1.
TEST(SetwellEndsOnX11, ACrashAtTheWelcomeWindowIsSaid) {
  RUN_UNDER_X_WITH_XCLIP();
  const PlainBundle plain;
  const TempFolder folder;
  const std::string errors = folder / "errors";
  QProcess setwell;
  StartSaying(setwell, plain.bundle.program, errors);
  const EndedWithTheTest ended{setwell};
  ASSERT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Install"); }, kShownMs)) << "no welcome window";
  const std::vector<ProcessTree::Process> watcher = WatcherOf(static_cast<pid_t>(setwell.processId()));
  ASSERT_EQ(watcher.size(), 1u) << "no watcher of the run";
  QElapsedTimer since;
  since.start();
  ::kill(static_cast<pid_t>(setwell.processId()), SIGSEGV);
  ASSERT_TRUE(setwell.waitForFinished(kEndedMs));
  EXPECT_EQ(setwell.exitStatus(), QProcess::CrashExit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Setwell"); }, kShownMs)) << "no box said the crash";
  std::printf("[ figures  ] the crash was said in a box %.1f s after it\n", since.elapsed() / 1000.0);
  std::fflush(stdout);
  // The run's own words on its crash (a sanitizer's report) come first.
  const std::string said = WatcherSaid(watcher, errors);
  EXPECT_TRUE(said.ends_with("Installation Failed\n\nThe installer ended before it could finish: it crashed "
                             "(SIGSEGV). Nothing was installed.\n"))
      << "its standard error says:\n"
      << said;
  EXPECT_FALSE(fs::exists(plain.installed));
}

// The real Setwell on X11, which the X server drops (xkill, as a server
// that ends or drops a client does) at its welcome window, or right after
// its install folder appeared, while its progress shows: what its watcher
// says, in a box and on its standard error, follows what stands, and the
// run's status with it (docs/installer.md): nothing installed and 1, or
// the folder installed, with the steps after it not done, and 0. A run
// whose install ended before the drop could reach it is said and run
// again.
TEST(SetwellEndsOnX11, ARunThatTheDisplayDroppedSaysWhatItHadInstalled) {
  RUN_UNDER_X_WITH_XCLIP();
  if (QStandardPaths::findExecutable("xkill").isEmpty()) GTEST_SKIP() << "xkill (package x11-utils) is not installed";
  const struct Case {
    const char* what;
    bool installing;
    int status;
    std::string said;
  } cases[] = {
      {"at its welcome window", false, 1,
       "Installation Failed\n\nThe installer ended before it could finish (the last it heard: \"The X11 connection "
       "broke"},
      {"right after its install folder appeared", true, 0, "The installer ended before it could finish (the last"},
  };
  for (const Case& c : cases) {
    std::string late;
    for (int run = 1; run <= kWaitingRuns; ++run) {
      // Its progress shows for 2.5 s once the folder is in place.
      const PlainBundle plain(c.installing ? 12'000'000 : 0);
      const TempFolder folder;
      const std::string errors = folder / "errors";
      QProcess setwell;
      StartSaying(setwell, plain.bundle.program, errors);
      const EndedWithTheTest ended{setwell};
      ASSERT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Install"); }, kShownMs)) << c.what;
      const std::vector<ProcessTree::Process> watcher = WatcherOf(static_cast<pid_t>(setwell.processId()));
      const std::string window = SetwellsWindowId("Install");
      if (c.installing) {
        ASSERT_EQ(PressKeysOnWindow("Install", {"Return"}), "") << c.what;
        (void)QTest::qWaitFor([&] { return fs::exists(plain.installed) || setwell.state() == QProcess::NotRunning; },
                              kWorkedMs);
      }
      QProcess xkill;
      xkill.start("xkill", {"-id", QString::fromStdString(window)});
      ASSERT_TRUE(xkill.waitForFinished(20000));
      ASSERT_TRUE(setwell.waitForFinished(kEndedMs)) << c.what;
      // A watcher that heard a planned end ends at once; one that says an
      // unplanned one shows its box.
      (void)QTest::qWaitFor(
          [&] { return SetwellsWindowShows("Setwell") || ProcessTree::StillRunning(watcher).empty(); }, kShownMs);
      if (c.installing && !SetwellsWindowShows("Setwell") && ProcessTree::StillRunning(watcher).empty()) {
        late += "\n  the install had ended before the display dropped the run";
        std::printf("[ late     ] %s: the install ended before the drop reached it; run again\n", c.what);
        std::fflush(stdout);
        continue;
      }
      EXPECT_EQ(setwell.exitCode(), c.status) << c.what;
      const std::string said = WatcherSaid(watcher, errors);
      // After the toolkit's own warning, which the run wrote there itself.
      EXPECT_NE(said.find("\n" + c.said), std::string::npos) << c.what << ": " << said;
      if (c.installing) {
        EXPECT_NE(said.find(". \"Tolv\" was installed at \"" + plain.installed + "\""), std::string::npos) << said;
        EXPECT_EQ(said.find("Nothing was installed"), std::string::npos) << said;
        EXPECT_TRUE(fs::exists(plain.installed + "/readme.txt"));
      } else {
        EXPECT_NE(said.find(". Nothing was installed.\n"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(plain.installed));
      }
      late.clear();
      break;
    }
    if (!late.empty()) GTEST_SKIP() << c.what << ": in every run" << late;
  }
}

// The real Setwell on X11, twice. The first run's program leaves running a
// program of the person's that saves for 6 s when asked to end, and aborts.
// In the next run the person chooses End Them: the program is asked to
// end, and saves whole while a window shows that it still runs; then the
// run says what became of it, and starts its own program.
TEST(SetwellEndsOnX11, WhatAnEarlierRunLeftSavesBeforeItEndsWhenThePersonChoosesEndThem) {
  RUN_UNDER_X_WITH_XCLIP();
  ScopedHome home;
  RealBundle first({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
  PutFile(first.resources + "before",
          "#!/bin/sh\n"
          "d=$(dirname \"$0\")\n"
          "setsid sh -c 'trap \"sleep 6; echo saved > \\\"$1/saved\\\"; exit 0\" TERM; echo $$ > \"$1/saver.pid\"; "
          "while :; do sleep 1; done' sh \"$d\" </dev/null >/dev/null 2>&1 &\n"
          "printf '%s' 'SetwellAbort:Stop.' | xclip -selection clipboard\n");
  fs::permissions(first.resources + "before", fs::perms(0755));
  QProcess aborted;
  aborted.setProcessChannelMode(QProcess::MergedChannels);
  aborted.start(QString::fromStdString(first.program));
  const EndedWithTheTest firstEnded{aborted};
  ASSERT_EQ(PressKeysOnWindow("Setwell", {"Return"}), "") << "the abort's message; Setwell says:\n"
                                                           << aborted.readAll().toStdString();
  ASSERT_TRUE(aborted.waitForFinished(kEndedMs));
  EXPECT_NE(aborted.exitCode(), 0);
  const std::string saverPid = Slurp(first.resources + "saver.pid");
  ASSERT_FALSE(saverPid.empty());
  const pid_t saver = static_cast<pid_t>(std::stol(saverPid));
  ASSERT_NE(KeptProcesses::StartOf(saver), 0u) << "the program of the person's does not run on";

  const NextRun next;
  ASSERT_EQ(PressKeysOnWindow("Programs Left Running", {"Tab", "space"}), "") << next.Said();
  QElapsedTimer since;
  since.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return SetwellsWindowShows("Ending Programs Left Running"); }, kShownMs))
      << "no window showed what still runs";
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(first.resources + "saved"); }, kWorkedMs))
      << "the program did not save; the windows of the X server:\n" << TopLevelWindows();
  std::printf("[ figures  ] the program had saved %.1f s after End Them\n", since.elapsed() / 1000.0);
  std::fflush(stdout);
  EXPECT_EQ(Slurp(first.resources + "saved"), "saved\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return KeptProcesses::StartOf(saver) == 0; }, kEndedMs));
  EXPECT_EQ(PressKeysOnWindow("Setwell", {"Return"}), "") << "no message said what became of it";
  EXPECT_TRUE(next.ProgramStarted()) << next.Said();
}

#undef RUN_UNDER_X_WITH_XCLIP
