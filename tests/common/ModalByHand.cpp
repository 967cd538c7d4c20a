#include "tests/common/ModalByHand.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/QtUIServices.h"
#include "tests/common/XServerChild.h"

namespace ModalByHand {

ScopedQtUI::ScopedQtUI() : fPrevious(SetUIServices(std::make_unique<QtUIServices>())) {}

ScopedQtUI::~ScopedQtUI() { SetUIServices(std::move(fPrevious)); }

void AtNextModal(std::function<void(QWidget& modal)> person) {
  QTimer::singleShot(0, [person] {
    QWidget* modal = nullptr;
    if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 10000)) return;
    QPointer<QWidget> guard(modal);
    QTimer::singleShot(kShownAtMostMs, modal, [guard] { if (guard) guard->hide(); });
    // Under a window manager, once it manages the window: a minimise asked
    // for before is lost.
    if (!QTest::qWaitForWindowExposed(modal)) return;
    if (XServerChild::UnderX() && !XServerChild::WaitForFrame(*modal)) return;
    person(*modal);
  });
}

bool Minimise(QWidget& window) {
  // A window manager unmaps a minimised window: the screen no longer shows
  // it. One busy with the window may drop the request, which is made again;
  // a loaded one may just be slow, so each ask waits twice as long.
  for (int attempt = 0; attempt < kAsks; ++attempt) {
    if (attempt > 0) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.showMinimized();
    if (QTest::qWaitFor([&] {
          return window.isMinimized() && (!XServerChild::UnderX() || !window.windowHandle()->isExposed());
        }, kFirstAskMs << attempt))
      return true;
  }
  return false;
}

bool RaiseApplication(QWidget& other, QWidget& modal) {
  // As with minimising, a window manager busy with the windows may drop the
  // request, which is made again, or be slow to carry it out.
  for (int attempt = 0; attempt < kAsks; ++attempt) {
    if (other.isMinimized()) other.showNormal();  // minimised with the modal window
    other.raise();
    other.activateWindow();
    if (QTest::qWaitFor([&] { return !modal.isMinimized() && modal.isVisible() && modal.windowHandle()->isExposed(); },
                        kFirstAskMs << attempt))
      return true;
  }
  return false;
}

std::string NotDone(const std::string& what) {
  return "the window manager did not " + what + " though asked " + std::to_string(kAsks) + " times over " +
         std::to_string(kFirstAskMs * ((1 << kAsks) - 1) / 1000) + " s, where a loaded one takes seconds: a hang";
}

}  // namespace ModalByHand
