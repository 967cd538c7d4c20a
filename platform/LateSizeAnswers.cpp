#include "platform/LateSizeAnswers.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/WindowStand.h"

namespace {

// The desktop answers what the window showed before it shows the window's
// next frame; a second frame lets an answer read with the first one's news
// take its turn in the event queue.
constexpr int kFramesShown = 2;

}  // namespace

LateSizeAnswers::LateSizeAnswers(QWidget& window, QSize size, std::optional<QPoint> place)
    : QObject(&window), fWindow(window), fHandle(window.windowHandle()), fSize(size), fPlace(place) {
  if (!fHandle || !window.isVisible()) {
    deleteLater();  // a window not shown gets no answers
    return;
  }
  window.installEventFilter(this);
  fHandle->installEventFilter(this);
  fHandle->requestUpdate();
}

bool LateSizeAnswers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fHandle && event->type() == QEvent::UpdateRequest) {
    FrameShown();
  } else if (watched == fHandle && event->type() == QEvent::Expose && fHandle->isExposed()) {
    fHandle->requestUpdate();
  } else if (watched == &fWindow && event->type() == QEvent::WindowStateChange) {
    End();
  } else if (watched == &fWindow && event->type() == QEvent::Resize) {
    const QSize size = fWindow.size();  // the event's may be older
    if (size != fSize && event->spontaneous()) {
      fFrames = 0;  // the frames counted from the window asked again
      QTimer::singleShot(0, this, &LateSizeAnswers::AskAgain);  // once the desktop's resize is done
    } else if (size != fSize) {
      End();
    }
  }
  return false;
}

// Qt tells the desktop a size only while the window is exposed, which a
// loaded compositor's late frames can keep it from being for a while: the
// first frame counted tells the window's own size again (a maximized one's,
// the desktop's size for it, which Qt may never have told), and a frame comes
// to be counted only while the window is exposed (an exposure asks for one).
void LateSizeAnswers::FrameShown() {
  if (!fHandle->isExposed()) return;
  if (fFrames == 0 && fWindow.size() == fSize) fHandle->resize(fSize);
  if (++fFrames >= kFramesShown)
    End();
  else
    fHandle->requestUpdate();
}

// A window the desktop holds maximized or full screen is asked for the
// desktop's own size for that state, through its handle: the widget's resize
// would drop the state from the widget's word.
void LateSizeAnswers::AskAgain() {
  if (fWindow.size() == fSize) return;
  if (fHandle && WindowStand::HeldByDesktop(fWindow)) {
    fHandle->resize(fSize);
  } else {
    fWindow.resize(fSize);
    if (fPlace) fWindow.move(*fPlace);
  }
  if (fHandle) fHandle->requestUpdate();
}

void LateSizeAnswers::End() {
  fWindow.removeEventFilter(this);
  if (fHandle) fHandle->removeEventFilter(this);
  deleteLater();
}
