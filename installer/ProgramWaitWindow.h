#pragma once
#include <cstdint>
#include <string>

#include "platform/FormWindow.h"

class QLabel;
class QPushButton;

// The window Setwell shows while the program run before the install works:
// where the desktop carries the clipboard to Setwell only while one of its
// windows is active (an X11 program on a Wayland desktop: KDE's compositor
// hands Wayland text across to XWayland only then), from the program's
// start, active, as what the answer reaches; elsewhere once the program
// asked to wait, without taking the keyboard. It is what the person sees
// during a long wait, and the way to leave it: Quit, Return, Escape or
// closing the window ends the wait and the installer.
class ProgramWaitWindow : public FormWindow {
  Q_OBJECT
public:
  ProgramWaitWindow();

  // Names the program waited for, under the installer's title.
  void Dress(const std::string& title, const std::string& program);

  QLabel* WaitLabel() const;
  QLabel* HintLabel() const;
  QPushButton* QuitBtn() const;

  void QuitBtn_Action();

  // True once the person has asked to leave the wait.
  bool Quitted() const { return fQuitted; }

  // True while the window is active and has been for at least that many
  // installer ticks: long enough for the desktop to have carried the
  // clipboard to it.
  bool ActiveFor(std::int64_t ticks) const;

  // Asks the person to make the window active again: its answer cannot
  // reach the installer before. The window says so and asks the desktop
  // for attention as a window that needs its person (the task bar marks
  // it) until it is active again; it never takes the keyboard itself.
  void AskForActivation(bool asked);

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  bool fQuitted = false;
  std::int64_t fActiveSince = -1;  // the tick the window last became active; -1 while inactive
};
