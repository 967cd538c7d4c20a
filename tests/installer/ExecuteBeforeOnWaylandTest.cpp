#include <gtest/gtest.h>

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellPlatform.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Clipboard.h"
#include "platform/Process.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/SetwellTestSeams.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"
#include "tests/installer/CarriedInTime.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/StrictFakeUI.h"

// The program run before the install, on a real Wayland desktop (weston with
// XWayland): it writes its answers with wl-copy, a Wayland client, or with
// xclip, an X11 client through XWayland. These tests run the desktop's
// clipboard and the installer's real clock, whose waits are the handshake's
// own seconds.

namespace {

using Startup = SetwellStubWindow::StartupResult;

const SetwellPlatform::Variables kWaylandWithXWayland = {
    {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};

// A bundle whose setup names a program to run before the install: a compiled
// one (tests/common/programs/AnsweringProgram) that writes the answers given.
struct AnsweringBundle {
  SetupBundleFolder bundle;
  std::string program = bundle.fResources + "/before";

  AnsweringBundle() {
    std::filesystem::copy_file(TOLV_ANSWERING_PROGRAM_PATH, program);
    bundle.PutData(SetupBundleFolder::SetupData({{1, "TS"}, {8, "before"}}));
    bundle.PutText("");
  }
  // Lines "MILLISECONDS TOOL TEXT", the time after the program's start.
  void Answers(const std::string& lines) const {
    std::filesystem::remove(program + ".written");
    std::filesystem::remove(program + ".carried");
    PutFile(program + ".answers", lines);
  }
};

std::vector<std::string> ShownMessages(FakeUIServices& fake) {
  std::vector<std::string> texts;
  for (const auto& shown : fake.fShown) texts.push_back(shown.text);
  return texts;
}

// Where the desktop never carries an answer across (a loaded KWin once
// failed to make a source for it), Setwell waits on, as it should, for the
// person to quit. Once the program has told that no answer came across in
// Setwell's time, the wait is quit as the person would, and the run is
// judged late (CarriedInTime) rather than held until the test's limit.
class QuitWhenCarriedLate {
public:
  explicit QuitWhenCarriedLate(const std::string& program) {
    QObject::connect(&fTimer, &QTimer::timeout, [program] {
      const std::string carried = program + ".carried";
      if (!std::filesystem::exists(carried)) return;
      std::string told = Slurp(carried);
      while (!told.empty() && told.back() == '\n') told.pop_back();
      if (told.empty() || CarriedInTime::InTime(told)) return;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wait = qobject_cast<ProgramWaitWindow*>(window); wait && wait->isVisible())
          QTest::mouseClick(wait->QuitBtn(), Qt::LeftButton);
      }
    });
    fTimer.start(200);
  }

private:
  QTimer fTimer;
};

}  // namespace

// The messages a fake UI had shown each time the watched widget was shown.
class MessagesAtShow : public QObject {
public:
  explicit MessagesAtShow(FakeUIServices& fake) : fFake(fake) {}
  std::vector<std::size_t> fCounts;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) fCounts.push_back(fFake.fShown.size());
    return false;
  }

private:
  FakeUIServices& fFake;
};

// Setwell runs where a user starts it on this desktop, under each compositor
// of the desktops (weston, GNOME's mutter, KDE's KWin): as the X11 client its
// platform choice makes it, its main window hidden and a wait window of its
// own active while the program works (KWin carries a Wayland program's text
// across to XWayland only while an X11 window is active). Each answer
// reaches it whichever tool wrote it, the main window showing only after
// the answer's message, and a program that writes nothing, after another
// answered an abort, lets it go on. Each run follows the one before once
// that run's program has ended, as a person's second run does: the tool
// that served the earlier answer has ended by itself (Setwell took the
// clipboard back from it), as the later run would otherwise ask about it.
class ExecuteBeforeOnWayland : public ::testing::TestWithParam<Compositor> {};

INSTANTIATE_TEST_SUITE_P(Compositors, ExecuteBeforeOnWayland,
                         ::testing::Values(Compositor::Weston, Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_P(ExecuteBeforeOnWayland, EveryAnswerReachesSetwellWhetherWrittenWithWlCopyOrXclip) {
  // The installer's code is the same under each compositor.
  if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
    GTEST_SKIP() << "the sanitizer's build hears the answers under KWin alone";
  if (!WaylandChild::InChild()) {
    const std::string platform = SetwellPlatform::Chosen(kWaylandWithXWayland, {"setwell"});
    ASSERT_EQ(platform, "xcb");
    const std::string why = WaylandChild::RunThisTest(GetParam(), platform);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  const std::string abort = "SetwellAbort:Close Tolv before installing.";
  const struct Case {
    std::string answers;
    bool stops;
    std::vector<std::string> messages;
    double leastSeconds;  // the first second, and another after the final answer
  } cases[] = {
      {"100 xclip " + abort, true, {"Close Tolv before installing."}, 2},
      {"", false, {}, 1},
      {"100 wl-copy " + abort, true, {"Close Tolv before installing."}, 2},
      {"100 xclip SetwellWait\n1300 wl-copy SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 xclip SetwellWait\n1300 xclip SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 wl-copy SetwellWait\n1300 wl-copy SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 wl-copy SetwellDone:Ready.", false, {"Ready."}, 2},
      {"100 wl-copy Ready", false, {}, 2},
  };
  AnsweringBundle bundle;
  std::vector<std::string> givenUp;
  for (const Case& c : cases) {
    CarriedInTime::Runs runs(c.answers.empty() ? "no answer" : c.answers);
    for (;;) {
      StrictFakeUI fake;
      bundle.Answers(c.answers);
      SetwellStubWindow window;
      MessagesAtShow shown(*fake);
      window.installEventFilter(&shown);
      const QuitWhenCarriedLate quitWhenLate(bundle.program);
      const auto start = std::chrono::steady_clock::now();
      const bool stopped = window.DoStartup() == Startup::Quit;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!runs.Judged(bundle.program)) {
        // What the late run's program left would be asked about.
        CarriedInTime::EndWhatTheRunsLeft();
        if (runs.Again()) continue;
        givenUp.push_back(runs.GivenUp());
        break;
      }
      EXPECT_EQ(stopped, c.stops) << c.answers;
      EXPECT_EQ(ShownMessages(*fake), c.messages) << c.answers;
      EXPECT_GE(took.count(), c.leastSeconds) << c.answers;
      EXPECT_EQ(shown.fCounts, std::vector<std::size_t>{c.messages.size()})
          << c.answers << ": the main window shows once, after the answer's message";
      EXPECT_TRUE(CarriedInTime::WaitForTheEndOf(bundle.program)) << c.answers << ": the program did not end";
      break;
    }
  }
  // The last answer is none of the handshake's texts (it could be the
  // person's copy), which Setwell leaves on the clipboard: its tool serves
  // it on.
  CarriedInTime::EndWhatTheRunsLeft();
  if (!givenUp.empty()) GTEST_SKIP() << CarriedInTime::SkipReason(givenUp);
}

// The program's time to answer counts from its own start, which its keeper
// reports: with the keeper made 1.5 s slow to start (as one loaded anew on
// a busy machine), an abort the program writes with wl-copy 4 s after its
// own start is heard under GNOME's compositor: its message shows, never the
// welcome window. A run in which the desktop carried the answer later than
// Setwell allows is said and run again (CarriedInTime). The keeper's pace is
// the same under every compositor: tried under mutter.
TEST_P(ExecuteBeforeOnWayland, AKeeperSlowToStartTakesNothingFromTheProgramsTime) {
  if (GetParam() != Compositor::Mutter) GTEST_SKIP() << "tried under mutter";
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "xcb");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ::setenv(SetwellTestSeams::kKeeperDelay, "1500", 1);
  AnsweringBundle bundle;
  CarriedInTime::Runs runs("4000 wl-copy SetwellAbort:, the keeper 1.5 s slow to start");
  for (;;) {
    StrictFakeUI fake;
    bundle.Answers("4000 wl-copy SetwellAbort:Heard.");
    SetwellStubWindow window;
    const bool stopped = window.DoStartup() == Startup::Quit;
    if (!runs.Judged(bundle.program)) {
      // What the late run's program left would be asked about.
      CarriedInTime::EndWhatTheRunsLeft();
      if (runs.Again()) continue;
      GTEST_SKIP() << CarriedInTime::SkipReason({runs.GivenUp()});
    }
    EXPECT_TRUE(stopped) << "the installer went on to its welcome window";
    EXPECT_EQ(ShownMessages(*fake), std::vector<std::string>{"Heard."});
    break;
  }
}

// Where Setwell is a native Wayland client (here the user chose so), its
// hidden window could not hear the answer: it says so before the program
// starts, and installs nothing.
TEST_P(ExecuteBeforeOnWayland, ANativeWaylandSetwellSaysSoBeforeRunningTheProgram) {
  if (!WaylandChild::InChild()) {
    SetwellPlatform::Variables chosen = kWaylandWithXWayland;
    chosen["QT_QPA_PLATFORM"] = "wayland";
    ASSERT_EQ(SetwellPlatform::Chosen(chosen, {"setwell"}), "");
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  StrictFakeUI fake;
  AnsweringBundle bundle;
  bundle.Answers("0 wl-copy SetwellDone:");
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  SetwellStubWindow window;
  EXPECT_EQ(window.DoStartup(), Startup::Quit);
  SetDetachedStartLog(nullptr);
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(ShownMessages(*fake).size(), 1u);
  EXPECT_NE(ShownMessages(*fake)[0].find("\"before\" must run before the install"), std::string::npos);
}

namespace {

// The desktop's clipboard, keeping each text Setwell read from it: its
// own, and another program's as its reader answered.
class ReadsKept : public Clipboard {
public:
  explicit ReadsKept(Clipboard& desktop) : fDesktop(desktop) {}
  std::string Text() override {
    fReads.push_back(fDesktop.Text());
    return fReads.back();
  }
  void SetText(const std::string& text) override { fDesktop.SetText(text); }
  PicturePtr GetPicture() override { return fDesktop.GetPicture(); }
  void SetPicture(const PicturePtr& picture) override { fDesktop.SetPicture(picture); }
  ClipboardHearing Hearing() override { return fDesktop.Hearing(); }
  bool HeldHere() override { return fDesktop.HeldHere(); }
  std::uint64_t OwnerChanges() override { return fDesktop.OwnerChanges(); }
  std::unique_ptr<ClipboardReader> Reader() override { return std::make_unique<Reading>(fDesktop.Reader(), fReads); }

  // Whether a read since the first n was that text.
  bool ReadSince(std::size_t n, const std::string& text) const {
    const auto since = std::next(fReads.begin(), static_cast<std::ptrdiff_t>(std::min(n, fReads.size())));
    return std::find(since, fReads.end(), text) != fReads.end();
  }

  std::vector<std::string> fReads;

private:
  class Reading : public ClipboardReader {
  public:
    Reading(std::unique_ptr<ClipboardReader> reader, std::vector<std::string>& reads)
        : fReader(std::move(reader)), fReads(reads) {}
    void Ask() override { fReader->Ask(); }
    std::optional<ClipboardRead> Answer() override {
      std::optional<ClipboardRead> answer = fReader->Answer();
      if (answer) fReads.push_back(answer->text);
      return answer;
    }

  private:
    std::unique_ptr<ClipboardReader> fReader;
    std::vector<std::string>& fReads;
  };

  Clipboard& fDesktop;
};

// The clipboard in force while this lives.
struct ScopedClipboard {
  explicit ScopedClipboard(std::unique_ptr<Clipboard> clipboard) : fPrevious(SetClipboard(std::move(clipboard))) {}
  ~ScopedClipboard() { SetClipboard(std::move(fPrevious)); }
  std::unique_ptr<Clipboard> fPrevious;
};

// Another program's window on the test's desktop, a native Wayland one, and
// the part of the output it covers: it covers the output's middle wherever
// the compositor put it, and the pointer there says where it lies.
struct OtherProgramWindow {
  DesktopProgram program{TOLV_OTHER_WINDOW_PROGRAM_PATH};
  QRect area;

  bool Found() {
    constexpr int kShownMs = 30000;
    if (!program.WaitForKeyboardOn("", kShownMs) || !WaylandChild::MovePointer(790, 590)) return false;
    const int before = program.Log().PointerEvents();
    if (!WaylandChild::MovePointer(800, 600) ||
        !QTest::qWaitFor([&] { return program.Log().PointerEvents() > before; }, kShownMs))
      return false;
    const WaylandProtocolLog log = program.Log();
    if (log.PointerToplevel() < 0) return false;
    area = QRect(800 - static_cast<int>(log.PointerX()), 600 - static_cast<int>(log.PointerY()), 800, 600);
    return true;
  }
};

// What a person does while Setwell waits, a step at a time: each step acts
// once what it waits for has come, looked for on the event passes of
// Setwell's wait. A step that does not come within a minute (a loaded
// machine's programs and desktop take seconds) ends the wait with
// the wait window's Quit button, so that the test fails, naming the step,
// rather than wait for ever.
class Person : public QObject {
public:
  struct Step {
    std::string awaited;
    std::function<bool()> come;
    std::function<void()> act;
  };

  explicit Person(std::vector<Step> steps) : fSteps(std::move(steps)) {
    connect(&fTimer, &QTimer::timeout, this, &Person::Look);
    fTimer.start(20);
    fSince.start();
  }

  // The step not reached, "" when each one was.
  std::string Missed() const {
    return fNext < fSteps.size() ? fSteps[fNext].awaited + " (not within " + std::to_string(kStepMs / 1000) + " s)" : "";
  }

  static ProgramWaitWindow* WaitWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<ProgramWaitWindow*>(window); wait && wait->isVisible()) return wait;
    return nullptr;
  }

private:
  static constexpr int kStepMs = 60000;

  void Look() {
    if (fActing || fNext >= fSteps.size()) return;
    fActing = true;
    if (fSteps[fNext].come()) {
      fSteps[fNext].act();
      ++fNext;
      fSince.restart();
    } else if (fSince.hasExpired(kStepMs)) {
      if (ProgramWaitWindow* wait = WaitWindow()) QTest::mouseClick(wait->QuitBtn(), Qt::LeftButton);
    }
    fActing = false;
  }

  std::vector<Step> fSteps;
  std::size_t fNext = 0;
  bool fActing = false;
  QTimer fTimer;
  QElapsedTimer fSince;
};

// Whether the desktop shows the window as one that asks for its person (the
// task bar marks it), as its window manager keeps it among its states.
bool DemandsAttention(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"});
  xprop.waitForFinished(5000);
  return xprop.readAllStandardOutput().contains("_NET_WM_STATE_DEMANDS_ATTENTION");
}

// Where the wait window stands clear of the other window: at the left, in
// the taller of the strips above and below it.
QPoint ClearOf(const QRect& other, const QSize& wait) {
  const int top = 20, bottom = 1200 - 20 - wait.height() - 40;
  return {20, other.top() >= 1200 - other.bottom() ? top : bottom};
}

}  // namespace

// The person clicks another program's window (a native Wayland one) while
// the program run before the install works, and comes back to the wait
// window; or comes back only after the program has answered. KWin takes the
// text from Setwell's side the moment the other window is active and
// carries it again a moment after the wait window is: what the program
// answers holds all the same. The wait window keeps its place, asks to be
// clicked while it is not active (and the desktop for attention, until it
// is active again), and the main window shows only after the
// answer's message. The program works as long as the test wants: its
// answer follows the wait text once the test says so.
TEST_P(ExecuteBeforeOnWayland, AClickOnAnotherWindowAndBackChangesNothingOfTheAnswer) {
  if (GetParam() != Compositor::KWin)
    GTEST_SKIP() << "clicked elsewhere under KWin alone, which carries the text only to an active X11 window";
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's build hears the answers in the test above";
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "xcb");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  OtherProgramWindow other;
  ASSERT_TRUE(other.Found()) << "the other program's window is not on the output's middle";
  const struct Case {
    const char* when;
    std::string answer;
    bool backBeforeTheAnswer;
    bool stops;
    std::vector<std::string> messages;
  } cases[] = {
      {"while it works", "SetwellAbort:Close Tolv first.", true, true, {"Close Tolv first."}},
      {"while it works", "SetwellDone:Ready.", true, false, {"Ready."}},
      {"after its answer", "SetwellAbort:Close Tolv first.", false, true, {"Close Tolv first."}},
  };
  AnsweringBundle bundle;
  const std::string finished = bundle.bundle.fResources + "/finished";
  std::vector<std::string> givenUp;
  for (const Case& c : cases) {
    const std::string described = std::string(c.when) + ", " + c.answer;
    CarriedInTime::Runs runs(described);
    for (;;) {
      std::filesystem::remove(finished);
      bundle.Answers("100 wl-copy SetwellWait\n@finished wl-copy " + c.answer);
      auto kept = std::make_unique<ReadsKept>(SystemClipboard());
      ReadsKept& reads = *kept;
      ScopedClipboard inForce(std::move(kept));
      StrictFakeUI fake;
      SetwellStubWindow window;
      MessagesAtShow shown(*fake);
      window.installEventFilter(&shown);

      QPointer<ProgramWaitWindow> waiting;
      QRect place;
      std::size_t readsWhenBack = 0;
      bool keptItsPlace = true;
      const auto active = [&] { return waiting && waiting->isActiveWindow(); };
      const auto finish = [&] { PutFile(finished, ""); };
      const auto comeBack = [&] {
        EXPECT_TRUE(WaylandChild::Click(place.center().x(), place.center().y()));
        readsWhenBack = reads.fReads.size();
      };
      std::vector<Person::Step> steps = {
          {"the wait heard",
           [&] {
             waiting = Person::WaitWindow();
             return active() && reads.ReadSince(0, "SetwellWait");
           },
           [&] { waiting->move(ClearOf(other.area, waiting->size())); }},
          {"the wait window clear of the other window",
           [&] { return active() && waiting->pos() == ClearOf(other.area, waiting->size()); },
           [&] {
             place = waiting->frameGeometry();
             EXPECT_TRUE(WaylandChild::Click(other.area.center().x(), other.area.center().y()));
           }},
          {"the wait window asking to be clicked, and the desktop for attention",
           [&] { return waiting && !active() && waiting->HintLabel()->isVisible() && DemandsAttention(*waiting); },
           c.backBeforeTheAnswer ? std::function<void()>(comeBack) : finish},
      };
      if (c.backBeforeTheAnswer) {
        // Setwell takes the wait text back once it has stood a while: what
        // it reads again may be its own.
        steps.push_back({"the clipboard read again, and attention no longer asked for",
                         [&] { return active() && reads.fReads.size() > readsWhenBack && !DemandsAttention(*waiting); },
                         finish});
      } else {
        steps.push_back({"the answer written", [&] { return std::filesystem::exists(bundle.program + ".written"); },
                         comeBack});
      }
      Person person(steps);
      // Where the wait window is and whether it shows, on every event pass.
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!waiting || !place.isValid()) return;
        const bool inSight = waiting->isVisible() && !waiting->isMinimized();
        keptItsPlace = keptItsPlace && inSight && waiting->frameGeometry() == place;
      });
      watch.start(20);
      const bool stopped = window.DoStartup() == Startup::Quit;
      // The program ends before the next run, whatever became of this one.
      finish();
      if (!runs.Judged(bundle.program)) {
        // What the late run's program left would be asked about.
        CarriedInTime::EndWhatTheRunsLeft();
        if (runs.Again()) continue;
        givenUp.push_back(runs.GivenUp());
        break;
      }
      EXPECT_TRUE(CarriedInTime::WaitForTheEndOf(bundle.program)) << described << ": the program did not end";
      EXPECT_EQ(person.Missed(), "") << described << ": the wait ended before";
      EXPECT_EQ(stopped, c.stops) << described;
      EXPECT_EQ(ShownMessages(*fake), c.messages) << described;
      EXPECT_EQ(shown.fCounts, std::vector<std::size_t>{c.messages.size()})
          << described << ": the main window shows once, after the answer's message";
      EXPECT_TRUE(keptItsPlace) << described << ": the wait window moved or went out of sight";
      break;
    }
  }
  if (!givenUp.empty()) GTEST_SKIP() << CarriedInTime::SkipReason(givenUp);
}

// GNOME's compositor gives a Wayland tool the clipboard only once it has the
// keyboard, and carries the text to XWayland a second or more after the
// program wrote it. A wait text written as late in the program's second as
// 0.1, 0.5 and 0.9 s after its start is heard all the same: no welcome
// window while the program works, then its abort, which it writes once
// Setwell has heard it wait, stops the install with its message.
TEST_P(ExecuteBeforeOnWayland, AWaitTextWrittenLateInItsSecondIsHeard) {
  if (GetParam() != Compositor::Mutter) GTEST_SKIP() << "written late under mutter alone, which carries it latest";
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's build hears the answers in the first test";
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "xcb");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  AnsweringBundle bundle;
  const std::string finished = bundle.bundle.fResources + "/finished";
  std::vector<std::string> givenUp;
  for (const int written : {100, 500, 900}) {
    const std::string described = "SetwellWait at " + std::to_string(written) + " ms";
    CarriedInTime::Runs runs(described);
    for (;;) {
      std::filesystem::remove(finished);
      bundle.Answers(std::to_string(written) + " wl-copy SetwellWait\n@finished wl-copy SetwellAbort:Close Tolv first.");
      auto kept = std::make_unique<ReadsKept>(SystemClipboard());
      ReadsKept& reads = *kept;
      ScopedClipboard inForce(std::move(kept));
      StrictFakeUI fake;
      SetwellStubWindow window;
      MessagesAtShow shown(*fake);
      window.installEventFilter(&shown);
      QTimer heard;
      QObject::connect(&heard, &QTimer::timeout, [&] {
        if (reads.ReadSince(0, "SetwellWait")) PutFile(finished, "");
      });
      heard.start(20);
      const bool stopped = window.DoStartup() == Startup::Quit;
      // The program ends before the next run, whatever became of this one.
      PutFile(finished, "");
      if (!runs.Judged(bundle.program)) {
        // What the late run's program left would be asked about.
        CarriedInTime::EndWhatTheRunsLeft();
        if (runs.Again()) continue;
        givenUp.push_back(runs.GivenUp());
        break;
      }
      EXPECT_TRUE(CarriedInTime::WaitForTheEndOf(bundle.program)) << described << ": the program did not end";
      EXPECT_TRUE(stopped) << described;
      EXPECT_EQ(ShownMessages(*fake), std::vector<std::string>{"Close Tolv first."}) << described;
      EXPECT_EQ(shown.fCounts, std::vector<std::size_t>{1})
          << described << ": the main window shows once, after the answer's message";
      break;
    }
  }
  if (!givenUp.empty()) GTEST_SKIP() << CarriedInTime::SkipReason(givenUp);
}
