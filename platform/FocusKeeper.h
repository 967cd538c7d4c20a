#pragma once
#include <QPointer>
#include <QWidget>

// Keeps the keyboard focus where the user is across work that takes it away
// for a moment: a modal window shown over the control that opened it, or a
// control disabled while the work runs (Qt passes the focus of a disabled
// control on to the next Tab stop of its window). When the keeper ends, the
// control that had the focus takes it back if it is still shown and
// enabled, else the fallback if that is; its window is made active again
// when no window is, or only a window that a modal one blocks. Nothing
// moves when nothing had the focus, when the control's window is gone or
// hidden, or when the work put the focus in another window.
class FocusKeeper {
public:
  explicit FocusKeeper(QWidget* fallback = nullptr);
  ~FocusKeeper();
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
  QPointer<QWidget> fHad;
  QPointer<QWidget> fFallback;
};
