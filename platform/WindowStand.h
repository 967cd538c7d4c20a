#pragma once
#include <vector>

#include <QObject>
#include <QPoint>
#include <QSize>

class QEvent;
class QWidget;

// How the person left a window while the program asks it for sizes of its
// own for a while (the printed report lays the main window out at the
// report's sizes): its size and place when this is made, or the state the
// person gives it meanwhile through the desktop (maximized, full screen, or
// back to normal) with the size the desktop gives that state.
class WindowStand : public QObject {
public:
  explicit WindowStand(QWidget& window);
  ~WindowStand() override;
  WindowStand(const WindowStand&) = delete;
  WindowStand& operator=(const WindowStand&) = delete;

  // The window stands as the person left it: maximized stays maximized at
  // the desktop's size for it, a normal window gets its own size back (and
  // its place, where its state never changed), and the desktop's late
  // answers to the sizes asked meanwhile do not stand (LateSizeAnswers).
  void GiveBack();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& fWindow;
  QSize fSize;
  QPoint fPlace;
  bool fStateChanged = false;    // by the person, since this was made
  bool fSizeOfNewState = false;  // the sizes the desktop sets until the program asks one are the new state's
  std::vector<QSize> fAsked;     // by the program, which the desktop may echo
};
