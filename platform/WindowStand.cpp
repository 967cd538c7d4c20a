#include "platform/WindowStand.h"

#include <optional>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/LateSizeAnswers.h"
#include "platform/WaylandPlatform.h"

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
    : fWindow(window), fHeldBefore(HeldByDesktop(window)), fSize(window.size()), fPlace(window.pos()) {
  window.installEventFilter(this);
}

WindowStand::~WindowStand() { fWindow.removeEventFilter(this); }

bool WindowStand::HeldByDesktop(const QWidget& window) { return DesktopStates(window) != Qt::WindowNoState; }

QSize WindowStand::Fitting(const QWidget& window, QSize wanted) {
  const QScreen* screen = window.screen();
  if (!IsWaylandPlatform() || !screen) return wanted;
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  return wanted.boundedTo(screen->availableGeometry().size() - frame);
}

// Only the desktop changes the window's state; once it gives a held window
// the normal state, the sizes and places it sets are that state's until the
// program asks for a size (a resize the program asked for is not
// spontaneous, one the desktop sets is).
bool WindowStand::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &fWindow) return false;
  if (event->type() == QEvent::WindowStateChange) {
    if (fHeldBefore && !HeldByDesktop(fWindow)) {
      fGivenNormal = fNormalNews = true;
      NoteNormalStand();
    }
  } else if (event->type() == QEvent::Resize && !event->spontaneous()) {
    fNormalNews = false;
  } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && event->spontaneous() &&
             fNormalNews && !HeldByDesktop(fWindow)) {
    NoteNormalStand();
  }
  return false;
}

void WindowStand::NoteNormalStand() {
  fNormalSize = fWindow.size();  // the event's may be older
  fNormalPlace = fWindow.pos();
}

void WindowStand::GiveBack() {
  fWindow.removeEventFilter(this);
  if (const Qt::WindowStates held = DesktopStates(fWindow)) {
    // The widget takes the desktop's word again; the desktop, which holds
    // that state already, is asked nothing new, and its size for the state
    // is the window's.
    if ((fWindow.windowState() & kDesktopSized) != held)
      fWindow.setWindowState((fWindow.windowState() & ~(kDesktopSized | Qt::WindowActive)) | held);
    // A Wayland compositor's late answer is met, and the size told once
    // more, which Qt may have taken unexposed without telling it; an X
    // window manager that sets a held window's size is followed, as a
    // resize asked of it there would drop the state.
    if (IsWaylandPlatform()) new LateSizeAnswers(fWindow, fWindow.size(), std::nullopt);
    return;
  }
  // Normal before and after: the window's own size and place, whatever the
  // person did in between (a maximize undone, a minimize).
  QSize size = fSize;
  std::optional<QPoint> place = fPlace;
  if (fHeldBefore) {
    // Un-maximized by the person: where and how large the desktop made it.
    size = fGivenNormal ? fNormalSize : fWindow.size();
    place = fGivenNormal ? std::optional<QPoint>(fNormalPlace) : std::nullopt;
  }
  fWindow.resize(size);
  if (place) fWindow.move(*place);
  new LateSizeAnswers(fWindow, size, place);
}
