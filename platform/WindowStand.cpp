#include "platform/WindowStand.h"

#include <algorithm>
#include <optional>

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/LateSizeAnswers.h"

namespace {

// The states in which the desktop, not the window, decides its size.
constexpr Qt::WindowStates kDesktopSized = Qt::WindowMaximized | Qt::WindowFullScreen;

// The state as the desktop holds it: a size the program asks takes the
// maximized state from the widget's word, not from the desktop's.
Qt::WindowStates DesktopStates(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return (handle ? handle->windowStates() : window.windowState()) & kDesktopSized;
}

}  // namespace

WindowStand::WindowStand(QWidget& window)
    : fWindow(window), fSize(window.size()), fPlace(window.pos()) {
  window.installEventFilter(this);
}

WindowStand::~WindowStand() { fWindow.removeEventFilter(this); }

// Only the desktop changes the window's state meanwhile; a resize the
// program asked for is not spontaneous, one the desktop sets is.
bool WindowStand::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &fWindow) return false;
  if (event->type() == QEvent::WindowStateChange) {
    fStateChanged = fSizeOfNewState = true;
  } else if (event->type() == QEvent::Resize) {
    const QSize size = fWindow.size();  // the event's may be older
    if (!event->spontaneous()) {
      if (std::find(fAsked.begin(), fAsked.end(), size) == fAsked.end()) fAsked.push_back(size);
      fSizeOfNewState = false;
    } else if (std::find(fAsked.begin(), fAsked.end(), size) == fAsked.end() &&
               (fSizeOfNewState || DesktopStates(fWindow))) {
      fSize = size;
    }
  }
  return false;
}

void WindowStand::GiveBack() {
  fWindow.removeEventFilter(this);
  fWindow.resize(fSize);
  if (const Qt::WindowStates held = DesktopStates(fWindow)) {
    // The widget takes the desktop's word again; the desktop, which holds
    // that state already, is asked nothing new, and its size for the state
    // is the window's.
    if ((fWindow.windowState() & kDesktopSized) != held)
      fWindow.setWindowState((fWindow.windowState() & ~(kDesktopSized | Qt::WindowActive)) | held);
    return;
  }
  // A window whose state the person changed stands where the desktop put it.
  const std::optional<QPoint> place = fStateChanged ? std::nullopt : std::optional<QPoint>(fPlace);
  if (place) fWindow.move(*place);
  new LateSizeAnswers(fWindow, fSize, place);
}
