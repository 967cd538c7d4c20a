#include "platform/ModalOpener.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget> gMainWindow;

// A shown window other than the one being opened.
QWidget* ShownOtherThan(QWidget* candidate, const QWidget* window) {
  return candidate && candidate != window && candidate->isVisible() ? candidate : nullptr;
}

}  // namespace

namespace ModalOpener {

void SetMainWindow(QWidget* window) { gMainWindow = window; }

QWidget* Of(const QWidget* window) {
  if (QWidget* modal = ShownOtherThan(QApplication::activeModalWidget(), window)) return modal;
  if (QWidget* active = ShownOtherThan(QApplication::activeWindow(), window)) return active;
  return ShownOtherThan(gMainWindow.data(), window);
}

void KeepWithOpener(QWidget& window) {
  if (window.parentWidget()) return;
  QWidget* opener = Of(&window);
  if (!opener) return;
  window.winId();  // makes its window-system window
  window.windowHandle()->setTransientParent(opener->windowHandle());
}

}  // namespace ModalOpener
