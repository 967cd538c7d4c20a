#include "platform/LateSizeAnswers.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The frames the window shows before every answer to what it showed
// earlier has come: the second, since an answer read with the first frame's
// news may still wait its turn in the event queue.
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
    if (++fFrames >= kFramesShown)
      End();
    else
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

void LateSizeAnswers::AskAgain() {
  if (fWindow.size() == fSize) return;
  fWindow.resize(fSize);
  if (fPlace) fWindow.move(*fPlace);
  if (fHandle) fHandle->requestUpdate();
}

void LateSizeAnswers::End() {
  fWindow.removeEventFilter(this);
  if (fHandle) fHandle->removeEventFilter(this);
  deleteLater();
}
