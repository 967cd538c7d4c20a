#include "platform/KeyboardFocus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/WaylandPlatform.h"
#include "platform/WindowActivation.h"

namespace {

// The window a key of the desktop's made active while Qt held another, or
// none; forgotten when Qt hears of its next focused window.
QPointer<QWindow> gMadeActiveByAKey;

// A key as the window system hands it to a window: the check for a
// shortcut that comes before the key, the key, and the Menu key's menu,
// which comes before its key.
bool IsTheDesktopsKey(const QEvent& event) {
  if (!event.spontaneous()) return false;
  switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: return true;
    case QEvent::ContextMenu:
      return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    default: return false;
  }
}

// The top-level widget that the window shows; null for one of Qt's own.
QWidget* WidgetShownBy(const QWindow& window) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == &window) return widget;
  return nullptr;
}

bool HoldsTheKeyboard(const QWindow* window) { return window && window->handle() && window->isVisible(); }

// Sees every key of the desktop's before the window it came to handles it.
class KeysMakeTheirWindowActive : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWindowType() || !IsTheDesktopsKey(*event)) return false;
    auto& window = static_cast<QWindow&>(*watched);
    QWidget* widget = WidgetShownBy(window);
    if (!widget || widget->windowType() == Qt::Popup || !widget->isVisible() || QApplication::activePopupWidget() ||
        WindowActivation::IsBlockedByAModalWindow(*widget))
      return false;
    if (&window != QGuiApplication::focusWindow()) gMadeActiveByAKey = &window;
    // Qt gives the window's focused control the focus again, as at any
    // activation, so that its focus mark shows.
    if (QApplication::activeWindow() != widget) QApplication::setActiveWindow(widget);
    return false;
  }
};

}  // namespace

namespace KeyboardFocus {

void Install() {
  static QPointer<KeysMakeTheirWindowActive> installed;
  if (installed || !qApp || !IsWaylandPlatform()) return;
  installed = new KeysMakeTheirWindowActive(qApp);
  qApp->installEventFilter(installed);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, installed, [] { gMadeActiveByAKey = nullptr; });
}

const QWindow* Holder() {
  const QWindow* focused = QGuiApplication::focusWindow();
  if (HoldsTheKeyboard(focused)) return focused;
  return HoldsTheKeyboard(gMadeActiveByAKey) ? gMadeActiveByAKey.data() : nullptr;
}

}  // namespace KeyboardFocus
