#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/WindowActivation.h"
#include "tests/common/WindowWaits.h"

// A window that a modal one blocks and that the desktop activates (on a
// Wayland desktop a click on it does) hands the activation back to the
// modal window at once; a window the modal one does not block keeps it.
TEST(WindowActivation, AWindowThatAModalOneBlocksHandsTheActivationBack) {
  WindowActivation::KeepTheKeysWithModalWindows();
  QWidget main;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main)) << WindowWaits::NotActive(&main);
  QWidget modal(&main, Qt::Dialog);
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  modal.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&modal)) << WindowWaits::NotActive(&modal);
  EXPECT_TRUE(WindowActivation::IsBlockedByAModalWindow(main));
  EXPECT_FALSE(WindowActivation::IsBlockedByAModalWindow(modal));

  main.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return modal.isActiveWindow(); }, 5000))
      << "the modal window did not have the keys again within 5 s, where an offscreen window takes a moment";

  modal.hide();
  EXPECT_FALSE(WindowActivation::IsBlockedByAModalWindow(main));
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main)) << WindowWaits::NotActive(&main);
  QTest::qWait(50);
  EXPECT_TRUE(main.isActiveWindow()) << "no modal window: the activation stays";
}
