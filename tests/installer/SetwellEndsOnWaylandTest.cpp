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

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "installer/PagesBeforeInstall.h"
#include "tests/common/DesktopProgram.h"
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

constexpr int kShownMs = 20000;
// The process ends 3 s after its work at the latest (platform/ProcessEnd),
// which a loaded machine may stretch; one that hangs never ends.
constexpr int kEndedMs = 20000;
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
  std::vector<ProcessTree::Process> started = ProcessTree::Below(setwell);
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

// Setwell as a GNOME user starts it, through XWayland, twice in a row. The
// first run's program would answer "SetwellDone:" 8 s after its start, but
// the person leaves the wait at 3 s (Escape); nothing that run started runs
// 2 s after it ended. The next run starts 1.5 s after it ended, before a
// program that writes its wait text with wl-copy late in its second (mutter
// carries it across about a second later) and its abort at 9 s: only the
// wait window shows until that program's abort, then the abort's message;
// Return closes it, the process ends and nothing is installed. Had the first
// program run on, its answer would have reached the second run. A run in
// which the desktop carried the wait text later than Setwell allows is said
// and run again, the quit run with it (CarriedInTime).
TEST(SetwellEndsOnWayland, ARunAfterAQuitOneHearsOnlyItsOwnProgramsAbort) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's build hears the answers in ExecuteBeforeOnWayland";
  const WaylandDesktop desktop(Compositor::Mutter);
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  ScopedHome home;
  const std::string installed = home / "Applications/Tolv";
  fs::create_directories(home / "Applications");
  const auto putBundle = [](RealBundle& bundle, const std::string& answers) {
    WriteZip(bundle.resources + "Data2", Payload("Tolv"));
    StoreAsPayload(bundle.resources + "Data2", 1000);
    fs::copy_file(TOLV_ANSWERING_PROGRAM_PATH, bundle.resources + "before");
    PutFile(bundle.resources + "before.answers", answers);
  };
  const std::vector<std::pair<int, std::string>> data = {{2, "1"}, {8, "before"}, {10, "1000"}};
  const std::vector<std::pair<int, std::string>> text = {{7, "Tolv"}, {28, "Installed."}};
  RealBundle quitted(data, text);
  putBundle(quitted, "100 wl-copy SetwellWait\n8000 wl-copy SetwellDone:The demo check passed.");
  RealBundle bundle(data, text);
  putBundle(bundle, "900 wl-copy SetwellWait\n9000 wl-copy SetwellAbort:The demo check found a problem.");
  const std::string program = bundle.resources + "before";
  const std::string waiting = "Install 380x98";
  const std::string welcome = "Install 396x257";
  const auto shown = [&] {
    std::string named;
    for (const std::string& window : ShownWindows(desktop)) named += " \"" + window + "\"";
    return named;
  };
  CarriedInTime::Runs runs("SetwellWait at 900 ms with wl-copy, after a quit run");
  for (;;) {
    // The first run, left at 3 s while its program works.
    QProcess first;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    StartAsAUserDoes(first, desktop, quitted.program);
    const struct Ended {
      QProcess& process;
      ~Ended() { StopProcess(process); }
    } firstEnded{first};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ShownWindows(desktop) == std::set<std::string>{waiting} && KeyboardWindow(desktop) == "Install"; },
        kWorkedMs))
        << "the first run's wait window never took the keyboard; shown:" << shown() << "; the keyboard is on \""
        << KeyboardWindow(desktop) << "\"";
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 3000 - sinceFirst.elapsed())));
    const std::vector<ProcessTree::Process> startedByFirst = StartedBy(static_cast<pid_t>(first.processId()),
                                                                       quitted.resources + "before");
    ASSERT_FALSE(startedByFirst.empty()) << "the first run's program is not running at 3 s";
    ASSERT_TRUE(desktop.PressKeys({"Escape"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QProcess::NotRunning; }, kEndedMs))
        << "the first run did not end within " << kEndedMs / 1000 << " s of Escape on its wait window";
    QElapsedTimer sinceFirstEnded;
    sinceFirstEnded.start();
    EXPECT_EQ(first.exitCode(), 0);

    // The second, 1.5 s after the first ended.
    fs::remove(program + ".carried");
    fs::remove(program + ".written");
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 1500 - sinceFirstEnded.elapsed())));
    QProcess setwell;
    StartAsAUserDoes(setwell, desktop, bundle.program);
    const struct Ended secondEnded{setwell};
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 2000 - sinceFirstEnded.elapsed())));
    EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(startedByFirst)), "")
        << "these, which the first run started, still run 2 s after it ended";
    // The windows shown until one other than the wait window shows, and
    // whether the program's abort had been written by then.
    std::set<std::string> whileItWorks;
    bool answered = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::set<std::string> now = ShownWindows(desktop);
          answered = fs::exists(program + ".written");
          if (now.size() > 1 || (now.size() == 1 && *now.begin() != waiting)) return true;
          whileItWorks.insert(now.begin(), now.end());
          return false;
        },
        kWorkedMs))
        << "nothing but the wait window shows after " << kWorkedMs / 1000 << " s; the program says:\n"
        << setwell.readAll().toStdString();
    if (!runs.Judged(program)) {
      if (runs.Again()) continue;
      GTEST_SKIP() << CarriedInTime::SkipReason({runs.GivenUp()});
    }
    EXPECT_TRUE(answered) << "a window other than the wait window showed before the program's abort was written;"
                          << " shown:" << shown();
    EXPECT_EQ(whileItWorks, std::set<std::string>{waiting}) << "shown while the program works";
    EXPECT_EQ(ShownWindows(desktop).count(welcome), 0u)
        << "the welcome window came before the answer; shown:" << shown();
    // The abort's message: a box titled by the program's own name (its
    // pages are titled "Install"), which the desktop gives the keyboard.
    // Qt's boxes copy their text only on Windows, so its words cannot be read
    // back here; the run's end shows it was the abort's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardWindow(desktop) == "Setwell"; }, kShownMs))
        << "the keyboard never came to the abort's message (\"Setwell\") in " << kShownMs / 1000
        << " s; it is on \"" << KeyboardWindow(desktop) << "\"; shown:" << shown();
    ASSERT_TRUE(desktop.PressKeys({"Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return setwell.state() == QProcess::NotRunning; }, kEndedMs))
        << "the process did not end within " << kEndedMs / 1000 << " s";
    EXPECT_EQ(setwell.exitCode(), 0);
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_EQ(desktop.Log().find("Invalid WM_TRANSIENT_FOR"), std::string::npos) << desktop.Log();
    return;
  }
}

// The real Setwell on X11 (a private X server), waiting for its program,
// which asked it to wait with xclip and works on; Setwell's process ends by
// a signal, SIGTERM as a desktop's logout sends it and SIGKILL, which it
// cannot catch: within 2 s nothing of what it started runs, the program and
// what that started (xclip serving its text, a child, one in a session of
// its own, a detached one) included. Skipped where Xvfb or xclip is missing.
//
// Setwell reads the clipboard a second after the program's start; a loaded
// machine may start the program's shell and xclip later than that, and
// Setwell then rightly takes the program for one that wrote nothing and
// leaves it to run on. Such a run tells nothing of Setwell's end: it is
// said and run again, and given up, with its figures, after three.
TEST(SetwellEndsOnX11, ItsProgramEndsWithItsProcessWhileItWaits) {
  if (!XServerChild::UnderX()) {
    if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip (package xclip) is not installed";
    const std::string why = XServerChild::RunThisTest(false);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  constexpr int kRuns = 3;
  for (const int signal : {SIGTERM, SIGKILL}) {
    const std::string named = signal == SIGTERM ? "SIGTERM" : "SIGKILL";
    std::string late;
    for (int run = 1; run <= kRuns; ++run) {
      ScopedHome home;
      RealBundle bundle({{2, "1"}, {8, "before"}, {10, "1000"}}, {{7, "Tolv"}});
      WorkingProgram::Put(bundle.resources + "before", "SetwellWait");
      QProcess setwell;
      setwell.setProcessChannelMode(QProcess::MergedChannels);
      QElapsedTimer since;
      since.start();
      setwell.start(QString::fromStdString(bundle.program));
      const struct Ended {
        QProcess& process;
        ~Ended() { StopProcess(process); }
      } ended{setwell};
      std::vector<pid_t> pids;
      ASSERT_TRUE(QTest::qWaitFor([&] { return !(pids = WorkingProgram::Pids(bundle.resources)).empty(); }, kShownMs))
          << named << ": the program did not start; Setwell says:\n" << setwell.readAll().toStdString();
      const pid_t setwellPid = static_cast<pid_t>(setwell.processId());
      const auto below = [&](pid_t pid, const std::vector<ProcessTree::Process>& processes) {
        return std::any_of(processes.begin(), processes.end(), [&](const ProcessTree::Process& p) { return p.pid == pid; });
      };
      const auto serving = [](const std::vector<ProcessTree::Process>& processes) {
        return std::any_of(processes.begin(), processes.end(),
                           [](const ProcessTree::Process& p) { return p.commandLine.rfind("xclip", 0) == 0; });
      };
      // The wait text served below Setwell, or the program left to itself.
      std::vector<ProcessTree::Process> started;
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            started = ProcessTree::Below(setwellPid);
            return serving(started) || !below(pids[0], started);
          },
          kShownMs))
          << named << ": no xclip came to serve the wait text; below Setwell:\n" << ProcessTree::Described(started);
      if (!below(pids[0], started)) {
        late += "\n  run " + std::to_string(run) + ": " + std::to_string(since.elapsed()) +
                " ms after its start Setwell had let the program be, its wait text not yet served";
        std::printf("[ late     ] %s: Setwell read the clipboard before the program's wait text came; run again\n",
                    named.c_str());
        std::fflush(stdout);
        // The program left to itself, what it started and its xclip end here.
        std::vector<ProcessTree::Process> left;
        for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root()))
          if (process.commandLine.rfind("xclip", 0) == 0 || std::count(pids.begin(), pids.end(), process.pid) > 0)
            left.push_back(process);
        ProcessTree::End(left);
        continue;
      }
      ASSERT_EQ(setwell.state(), QProcess::Running) << named << ": Setwell did not wait; it says:\n"
                                                    << setwell.readAll().toStdString();
      ::kill(setwellPid, signal);
      ASSERT_TRUE(setwell.waitForFinished(kEndedMs)) << named;
      (void)QTest::qWaitFor([&] { return ProcessTree::StillRunning(started).empty(); }, 2000);
      EXPECT_EQ(WorkingProgram::StillRunning(pids), "") << named << ": 2 s after Setwell ended";
      EXPECT_EQ(ProcessTree::Described(ProcessTree::StillRunning(started)), "") << named << ": 2 s after Setwell ended";
      late.clear();
      break;
    }
    if (!late.empty()) GTEST_SKIP() << named << ": in every run the machine started the program later than Setwell's second:" << late;
  }
}
