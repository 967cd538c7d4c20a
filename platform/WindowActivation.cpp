#include "platform/WindowActivation.h"

#include <functional>
#include <utility>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/WaylandPlatform.h"

namespace {

// The longest wait for the compositor to activate a window just shown.
constexpr int kActivationMs = 2000;

// Whether the modal window blocks that one: all others when it is modal to
// the application, its own ancestors when it is modal to its window; never
// itself or a window of its own (a menu, a dialog it opened).
bool Blocks(const QWindow& modal, const QWindow& window) {
  if (&window == &modal || modal.isAncestorOf(&window, QWindow::IncludeTransients)) return false;
  if (modal.modality() == Qt::ApplicationModal) return true;
  return window.isAncestorOf(&modal, QWindow::IncludeTransients);
}

// Runs its work once, from the event loop, when its window is active or the
// time has passed, whichever comes first; goes with its window.
class ActivationWait : public QObject {
public:
  ActivationWait(QWidget& window, std::function<void()> then) : QObject(&window), fWindow(window), fThen(std::move(then)) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
      if (focused && focused == fWindow.windowHandle()) Finish();
    });
    QTimer::singleShot(kActivationMs, this, &ActivationWait::Finish);
    if (fWindow.isActiveWindow()) QTimer::singleShot(0, this, &ActivationWait::Finish);
  }

private:
  void Finish() {
    if (!fThen) return;
    // From the event loop, once the activation's own handling is done.
    QTimer::singleShot(0, &fWindow, std::move(fThen));
    fThen = nullptr;
    deleteLater();
  }

  QWidget& fWindow;
  std::function<void()> fThen;
};

// Whether an activation can be asked now (WindowActivation::Activate): not
// while the focused window has no window-system window on Wayland.
bool CanAskForActivation() {
  const QWindow* focused = QGuiApplication::focusWindow();
  return !focused || focused->handle() || !IsWaylandPlatform();
}

void HandTheActivationBack(QWindow* focused) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (!focused || !modal || !Blocks(*modal, *focused) || !CanAskForActivation()) return;
  modal->requestActivate();
}

}  // namespace

namespace WindowActivation {

void KeepTheKeysWithModalWindows() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  if (IsWaylandPlatform()) QObject::disconnect(qApp, SIGNAL(focusObjectChanged(QObject*)), qApp, nullptr);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &HandTheActivationBack);
}

void Activate(QWidget& window) {
  if (CanAskForActivation()) window.activateWindow();
}

bool IsBlockedByAModalWindow(const QWidget& widget) {
  const QWindow* window = widget.window()->windowHandle();
  const QWindow* modal = QGuiApplication::modalWindow();
  return window && modal && Blocks(*modal, *window);
}

void AfterActivation(QWidget& window, std::function<void()> then) {
  if (!IsWaylandPlatform()) {
    QTimer::singleShot(0, &window, std::move(then));
    return;
  }
  new ActivationWait(window, std::move(then));
}

}  // namespace WindowActivation
