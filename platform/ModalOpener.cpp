#include "platform/ModalOpener.h"

#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget> gMainWindow;

// A shown window other than the one being opened.
QWidget* ShownOtherThan(QWidget* candidate, const QWidget* window) {
  return candidate && candidate != window && candidate->isVisible() ? candidate : nullptr;
}

// A window of its own kind, where it stood and as large: Qt makes its
// window anew for the new kind.
void StandAlone(QWidget& window) {
  const QRect where = window.geometry();
  const bool placed = window.testAttribute(Qt::WA_Moved);
  window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
  if (placed)
    window.setGeometry(where);
  else
    window.resize(where.size());
}

}  // namespace

namespace ModalOpener {

void SetMainWindow(QWidget* window) {
  gMainWindow = window;
  if (window && !window->parentWidget() && window->windowType() == Qt::Dialog) StandAlone(*window);
}

QWidget* Of(const QWidget* window) {
  if (QWidget* modal = ShownOtherThan(QApplication::activeModalWidget(), window)) return modal;
  if (QWidget* active = ShownOtherThan(QApplication::activeWindow(), window)) return active;
  return ShownOtherThan(gMainWindow.data(), window);
}

void KeepWithOpener(QWidget& window) {
  if (window.parentWidget()) return;
  QWidget* opener = Of(&window);
  if (!opener) {
    if (window.windowType() == Qt::Dialog) StandAlone(window);
    return;
  }
  window.winId();  // makes its window-system window
  window.windowHandle()->setTransientParent(opener->windowHandle());
}

}  // namespace ModalOpener
