#pragma once
#include <functional>

class QWidget;

// The keys stay with the window the person must answer. An X11 window
// manager keeps them with a modal window; Wayland's compositors of this
// desktop's generation (mutter 43, KWin 5.27) are not told which window is
// modal, and activate a window that a modal one blocks when it is clicked.
namespace WindowActivation {

// Puts in force for the whole application, once (every form window calls
// it): a window that a modal one blocks and that becomes active hands the
// activation back to the modal window at once. On Wayland the request is
// made as the compositor grants it: from the window it activated, with the
// person's own click or key (Qt's activation request), which the compositor
// has just answered. And on Wayland the program asks for activation only
// there: Qt's own request on every change of the focused control, which a
// compositor refuses whenever it has not activated that window itself, is
// dropped.
void KeepTheKeysWithModalWindows();

// Asks the window system to make the window active, as
// QWidget::activateWindow does, except while no request can be made safely:
// on Wayland, Qt 6.4's client asks in the name of the window it holds
// focused, and reads that window's window-system window without looking. A
// menu's popup that has gone can be that window: Qt may hear the popup's
// activation only after it has taken the popup's window-system window away
// (a File item that opens a modal window, chosen by its letter), and a
// request then ends the program (SIGSEGV). Nothing is asked meanwhile: the
// desktop tells the program which window it activates next.
void Activate(QWidget& window);

// True where a modal window shown blocks the widget's window.
bool IsBlockedByAModalWindow(const QWidget& widget);

// Runs `then` from the event loop once the window has been shown and
// activated, so that a modal window opened over it then is the one that
// keeps the keys; on Wayland a compositor may otherwise activate the window
// after the modal one. At most a little later where it is never activated;
// at once where the platform is no Wayland one.
void AfterActivation(QWidget& window, std::function<void()> then);

}  // namespace WindowActivation
