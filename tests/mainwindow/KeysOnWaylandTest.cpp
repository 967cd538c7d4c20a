// Tolv as a native Wayland client under the compositors of GNOME's and KDE's
// desktops (mutter, KWin), which are not told which window is modal: the
// keys are with the window the person must answer. At start-up the case
// file manager keeps the keyboard (mutter gave it to the main window the
// manager blocks, after the manager, now and then); a click on the blocked
// main window hands it back to the manager at once; and no activation is
// asked that the compositor refuses. The protocol log (WAYLAND_DEBUG=client)
// tells where the keyboard is; clicks go through the compositor as a
// person's do. Skipped where a compositor is missing.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstddef>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QTest>

#include "tests/common/DesktopProgram.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

constexpr int kShownMs = 20000;

// The sanitizer's build starts its slower program fewer times.
constexpr int kStarts = kUnderAddressSanitizer ? 2 : 5;

class KeysOnWayland : public ::testing::TestWithParam<Compositor> {
protected:
  // Tolv's code is the same under each compositor.
  void SetUp() override {
    if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
      GTEST_SKIP() << "the sanitizer's build runs Tolv's keys under KWin alone";
  }
};

INSTANTIATE_TEST_SUITE_P(Compositors, KeysOnWayland, ::testing::Values(Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A busy loop on one core of the machine, while this lives.
class BusyCore {
public:
  static constexpr int kCore = 0;

  BusyCore() {
    fThread = std::thread([this] {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(kCore, &set);
      pthread_setaffinity_np(pthread_self(), sizeof set, &set);
      while (!fStop.load(std::memory_order_relaxed)) {
      }
    });
  }
  ~BusyCore() {
    fStop = true;
    fThread.join();
  }
  BusyCore(const BusyCore&) = delete;
  BusyCore& operator=(const BusyCore&) = delete;

private:
  std::atomic<bool> fStop{false};
  std::thread fThread;
};

// A place on the desktop's output over the program's toplevel: the pointer
// is moved until the log says it is over that toplevel (the compositor
// places windows as it likes and tells no client where). First just beside
// the window under the output's middle, which is where a dialog stands over
// the window it blocks; then over the whole output.
bool FindPointOf(const WaylandDesktop& desktop, DesktopProgram& program, int toplevel, int& x, int& y) {
  // Only what the log says after the move counts.
  const auto over = [&](int px, int py) {
    const WaylandProtocolLog before = program.Log();
    if (!desktop.MovePointer(px, py)) return false;
    // The pointer's leave and enter on its way come in one group.
    if (!QTest::qWaitFor(
            [&] {
              const WaylandProtocolLog now = program.Log();
              return now.PointerEvents() > before.PointerEvents() && now.PointerFrames() > before.PointerFrames();
            },
            2000))
      return false;
    const bool found = program.Log().PointerToplevel() == toplevel;
    if (found) {
      x = px;
      y = py;
    }
    return found;
  };
  constexpr int kMiddleX = 800, kMiddleY = 600;
  if (over(kMiddleX, kMiddleY)) return true;
  const WaylandProtocolLog log = program.Log();
  if (log.PointerToplevel() >= 0) {
    const int left = kMiddleX - static_cast<int>(log.PointerX());
    const int top = kMiddleY - static_cast<int>(log.PointerY());
    if (over(left - 30, kMiddleY) || over(kMiddleX, top - 30)) return true;
  }
  for (int py = 60; py < 1200; py += 90) {
    for (int px = 40; px < 1600; px += 120) {
      if (over(px, py)) return true;
    }
  }
  return false;
}

// The lines of the protocol log that tell where the keyboard went and why:
// its enters and leaves, the clicks and keys, and the activations asked.
std::string KeyboardStory(DesktopProgram& program) {
  std::string story;
  for (const std::string& line : program.Log().Lines(
           R"(wl_keyboard@\d+\.(enter|leave|key)\(|wl_pointer@\d+\.button|xdg_activation|activation_token_v1@\d+\.done)"))
    story += line + "\n";
  return story;
}

// Whether the program has heard that the keyboard went to the toplevel of
// that title: Qt makes a window active once a round trip to the compositor
// (wl_display.sync), asked with or before the keyboard's coming, is back.
bool HeardKeyboardOn(DesktopProgram& program, const std::string& title) {
  const WaylandProtocolLog log = program.Log();
  if (log.KeyboardTitle() != title) return false;
  static const QRegularExpression entered(R"(wl_keyboard@\d+\.enter\()");
  static const QRegularExpression asked(R"(-> wl_display@\d+\.sync\(new id wl_callback@(\d+)\))");
  static const QRegularExpression back(R"(^\[[ 0-9.]*\] wl_callback@(\d+)\.done\()");
  std::set<QString> syncs;
  bool heard = false;
  for (const std::string& text : log.Lines(R"(wl_keyboard@\d+\.enter\(|wl_display@\d+\.sync\(|wl_callback@\d+\.done\()")) {
    const QString line = QString::fromStdString(text);
    if (entered.match(line).hasMatch()) heard = false;
    if (const auto sync = asked.match(line); sync.hasMatch()) syncs.insert(sync.captured(1));
    if (const auto done = back.match(line); done.hasMatch() && syncs.erase(done.captured(1))) heard = true;
  }
  return heard;
}

// How many activations the program has asked for so far.
std::size_t AskedActivations(DesktopProgram& program) {
  return program.Log().Lines(R"(xdg_activation_token_v1@\d+\.commit\()").size();
}

std::string Refused(DesktopProgram& program) {
  std::string refused;
  for (const std::string& line : program.Log().Lines(R"(xdg_activation_token_v1@\d+\.done\("not-granted)"))
    refused += line + "\n";
  return refused;
}

}  // namespace

// Started many times in a row with a case in its folder, its core shared
// with a busy process, Tolv leaves the keyboard with the case file manager.
TEST_P(KeysOnWayland, AtEachStartTheKeyboardGoesToTheCaseManagerAndStays) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  const BusyCore busy;
  for (int start = 1; start <= kStarts && !HasFailure(); ++start) {
    DesktopProgram tolv(desktop, TOLV_TOLV_PATH, {}, BusyCore::kCore);
    ASSERT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs))
        << "start " << start << ": the keyboard never came to the manager; the program says:\n" << tolv.Errors();
    // The main window was activated after the manager, where it went wrong.
    QTest::qWait(1000);
    EXPECT_EQ(tolv.Log().KeyboardTitle(), kManagerTitle) << "start " << start << ": a second after it came";
    EXPECT_EQ(Refused(tolv), "") << "start " << start << ": activation asked that the compositor refused";
  }
}

// A click on the main window that the manager blocks leaves the keys with the
// manager: the compositor activates the main window, and Tolv hands the
// activation back to the manager with the click's own serial, which the
// compositor grants.
TEST_P(KeysOnWayland, AClickOnTheBlockedMainWindowLeavesTheKeysWithTheManager) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  DesktopProgram tolv(desktop, TOLV_TOLV_PATH);
  ASSERT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs)) << tolv.Errors();
  const WaylandProtocolLog log = tolv.Log();
  const int main = static_cast<int>(log.Titled(kMainTitle) - log.Toplevels().data());
  int x = 0, y = 0;
  ASSERT_TRUE(FindPointOf(desktop, tolv, main, x, y)) << "no point of the main window outside the manager";
  // Held down until the program has asked for the activation back, as a
  // person holds a click while a busy program takes its press: GNOME's
  // compositor grants it only for the press, which a program that has heard
  // the release no longer names.
  for (int click = 1; click <= 3; ++click) {
    // A click that comes before the program has heard the last one's
    // outcome finds a window active that it never left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardKeyboardOn(tolv, kManagerTitle); }, kShownMs))
        << "click " << click << ": the program never heard the keyboard come to the manager:\n" << KeyboardStory(tolv);
    const std::size_t asked = AskedActivations(tolv);
    ASSERT_TRUE(desktop.PressButton(x, y));
    const bool handedBack = QTest::qWaitFor([&] { return AskedActivations(tolv) > asked; }, kShownMs);
    ASSERT_TRUE(desktop.ReleaseButton());
    EXPECT_TRUE(handedBack) << "click " << click << ": the activation was not handed back:\n" << KeyboardStory(tolv);
    EXPECT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs))
        << "click " << click << ": the keyboard is with \"" << tolv.Log().KeyboardTitle() << "\":\n"
        << KeyboardStory(tolv);
  }
  EXPECT_EQ(Refused(tolv), "") << "activation asked that the compositor refused";
}

