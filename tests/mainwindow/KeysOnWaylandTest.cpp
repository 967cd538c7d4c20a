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

#include <cstddef>
#include <string>

#include <QTest>

#include "tests/common/BusyCore.h"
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

}  // namespace

// Started many times in a row with a case in its folder, its core shared
// with a busy process, Tolv leaves the keyboard with the case file manager.
TEST_P(KeysOnWayland, AtEachStartTheKeyboardGoesToTheCaseManagerAndStays) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  const BusyCore busy(0);
  for (int start = 1; start <= kStarts && !HasFailure(); ++start) {
    DesktopProgram tolv(desktop, TOLV_TOLV_PATH, {}, busy.Core());
    ASSERT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs))
        << "start " << start << ": the keyboard never came to the manager; the program says:\n" << tolv.Errors();
    // The main window was activated after the manager, where it went wrong.
    QTest::qWait(1000);
    EXPECT_EQ(tolv.Log().KeyboardTitle(), kManagerTitle) << "start " << start << ": a second after it came";
    EXPECT_EQ(tolv.RefusedActivations(), "") << "start " << start << ": activation asked that the compositor refused";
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
  ASSERT_TRUE(tolv.FindPointOf(desktop, main, x, y)) << "no point of the main window outside the manager";
  for (int click = 1; click <= 3; ++click)
    EXPECT_EQ(tolv.ClickTheBlockedWindow(desktop, x, y, kManagerTitle, kShownMs), "") << "click " << click;
  EXPECT_EQ(tolv.RefusedActivations(), "") << "activation asked that the compositor refused";
}

