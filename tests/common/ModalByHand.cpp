#include "tests/common/ModalByHand.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    QTimer::singleShot(60000, modal, [guard] { if (guard) guard->hide(); });
    // Under a window manager, once it manages the window: a minimise asked
    // for before is lost.
    if (!QTest::qWaitForWindowExposed(modal)) return;
    if (XServerChild::UnderX() && !XServerChild::WaitForFrame(*modal)) return;
    person(*modal);
  });
}

bool Minimise(QWidget& window) {
  // A window manager unmaps a minimised window: the screen no longer shows
  // it. One busy with the window may drop the request, which is made again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (attempt > 0) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.showMinimized();
    if (QTest::qWaitFor([&] {
          return window.isMinimized() && (!XServerChild::UnderX() || !window.windowHandle()->isExposed());
        }, 3000))
      return true;
  }
  return false;
}

bool RaiseApplication(QWidget& other, QWidget& modal) {
  // As with minimising, a window manager busy with the windows may drop the
  // request, which is made again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (other.isMinimized()) other.showNormal();  // minimised with the modal window
    other.raise();
    other.activateWindow();
    if (QTest::qWaitFor([&] { return !modal.isMinimized() && modal.isVisible() && modal.windowHandle()->isExposed(); },
                        3000))
      return true;
  }
  return false;
}

}  // namespace ModalByHand
