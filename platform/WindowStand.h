#pragma once
#include <QObject>
#include <QPoint>
#include <QSize>

class QEvent;
class QWidget;

// How the person left a window while the program asks it for sizes of its
// own for a while (the printed report lays the main window out at the
// report's sizes): its state, size and place when this is made, or the
// state the person gives it meanwhile through the desktop (maximized, full
// screen, minimized, back to normal). What is the person's is told from the
// program's own requests by the states the desktop reports, never by sizes,
// which may coincide with the ones the program asked for.
class WindowStand : public QObject {
public:
  explicit WindowStand(QWidget& window);
  ~WindowStand() override;
  WindowStand(const WindowStand&) = delete;
  WindowStand& operator=(const WindowStand&) = delete;

  // Whether the desktop holds the window maximized or full screen, and so
  // decides its size: the program then asks it for no other (the desktop's
  // protocol asks a maximized window to keep the size it was given, and a
  // window manager's answer to another comes late or drops the state).
  static bool HeldByDesktop(const QWidget& window);

  // The window size the program may ask for in place of `wanted` without the
  // desktop moving the window to fit it: where a window cannot place itself
  // (Wayland), no larger than its screen's available area; elsewhere wanted.
  static QSize Fitting(const QWidget& window, QSize wanted);

  // The window stands as the person left it: maximized or full screen stays
  // so at the desktop's size for it; a normal window that was normal before
  // gets its own size and place back, whatever the person did meanwhile; one
  // the person un-maximized meanwhile keeps the size and place the desktop
  // gave it then. The desktop's late answers to the sizes asked meanwhile
  // do not stand (LateSizeAnswers).
  void GiveBack();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void NoteNormalStand();

  QWidget& fWindow;
  bool fHeldBefore;    // maximized or full screen when this was made
  QSize fSize;         // the normal window's own, before
  QPoint fPlace;
  bool fGivenNormal = false;  // the desktop gave the held window a normal state meanwhile
  bool fNormalNews = false;   // its sizes and places are the desktop's until the program asks one
  QSize fNormalSize;
  QPoint fNormalPlace;
};
