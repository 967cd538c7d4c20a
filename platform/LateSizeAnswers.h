#pragma once
#include <optional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QEvent;
class QWidget;
class QWindow;

// Keeps a window just given back its own size at that size against the
// desktop's late answers to sizes asked before: a compositor answers a size
// it will not grant (too tall for the output) with one of its own when it
// gets to it, which may be after the program asked for another, and the
// program then takes that stale answer as the window's size. Each size the
// desktop sets meanwhile, with the window's state unchanged, is met by
// asking for the window's own size (and place) again; a window the desktop
// holds maximized or full screen is kept at the desktop's size for that
// state, the only size it is asked for. It ends, and deletes
// itself, once the desktop has shown two frames of the window at its own
// size with no other size set since (the desktop answers what it was shown
// before it shows the next frame), when the desktop changes the window's
// state (the person maximized it, or gave it back its normal size), or when
// the program asks for another size.
class LateSizeAnswers : public QObject {
  Q_OBJECT
public:
  LateSizeAnswers(QWidget& window, QSize size, std::optional<QPoint> place);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FrameShown();
  void AskAgain();
  void End();

  QWidget& fWindow;
  QPointer<QWindow> fHandle;
  QSize fSize;
  std::optional<QPoint> fPlace;
  int fFrames = 0;  // shown since the last request for the window's own size
};
