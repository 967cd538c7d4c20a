// A modal dialog minimised by the window system: it stays open and modal
// with what was typed, comes back when the application is raised, and ends
// only by its own buttons. Offscreen, and on an X server with a window
// manager that minimises it as a person's click would.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CaseOnWindow.h"
#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "tests/common/ModalByHand.h"
#include "tests/common/WindowWaits.h"
#include "tests/common/XServerChild.h"

namespace {

void MinimisedClientDataKeepsItsEntries() {
  using namespace GlobalModule;
  SetAnnAndCarlCase();
  fTotalIncomeGoal = 80000;
  PutCaseOnTheWindow("Minimised.tolv");
  TolvWindow& window = TheTolvWindow();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << WindowWaits::NotExposed(&window);
  if (XServerChild::UnderX()) {
    ASSERT_TRUE(XServerChild::WaitForFrame(window))
        << "the window manager framed no window within 10 s, where it takes a moment: none runs, or a hang";
  }

  ModalByHand::ScopedQtUI qtUI;
  bool ended = false, cameBack = false;
  ModalByHand::AtNextModal([&](QWidget& dialog) {
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                         Qt::WindowCloseButtonHint));
    auto* goal = dialog.findChild<QLineEdit*>("TotalIncomeGoalEdit");
    QTest::mouseClick(goal, Qt::LeftButton, {}, goal->rect().center());
    goal->selectAll();
    QTest::keyClicks(goal, "99000");
    ASSERT_TRUE(ModalByHand::Minimise(dialog)) << ModalByHand::NotDone("minimise the dialog");
    // Back in the dialog's event loop for a while, then the application is raised.
    QTimer::singleShot(300, &dialog, [&, goal, modal = &dialog] {
      EXPECT_FALSE(ended) << "the minimise ended the dialog";
      QWidget& dialog = *modal;
      ASSERT_TRUE(ModalByHand::RaiseApplication(window, dialog))
          << ModalByHand::NotDone("bring the dialog back");
      cameBack = true;
      EXPECT_EQ(goal->text(), "99000");
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << "still modal";
      auto* ok = dialog.findChild<QPushButton*>("OKBtn");
      QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
  });
  window.doClientInfo();
  ended = true;
  EXPECT_TRUE(cameBack);
  EXPECT_EQ(fTotalIncomeGoal, 99000);
  window.hide();
  TakeCaseOffTheWindow();
}

TEST(ModalMinimise, AMinimisedClientDataDialogStaysOpenAndComesBackWithItsEntries) {
  MinimisedClientDataKeepsItsEntries();
}

TEST(ModalMinimise, UnderAWindowManagerTheMinimisedClientDataDialogComesBack) {
  if (XServerChild::UnderX()) return MinimisedClientDataKeepsItsEntries();
  const std::string why = XServerChild::RunThisTest(true);
  if (!why.empty()) GTEST_SKIP() << why;
}

}  // namespace
