#pragma once
class QWidget;

// The window a modal window is opened from, which the window system is told
// is its parent, so that the desktop keeps the modal window above it (and
// minimises and restores the two together). It is never the window the
// desktop reports active alone: at start-up none is yet (on Wayland, and
// under some X window managers), and a modal window given no parent falls
// behind the window it blocks, which then looks dead.
namespace ModalOpener {

// The program's main window, the opener where no other window is, as at
// start-up; it counts only while it is shown. Null forgets it. The main
// window is opened from no window: one made as a dialog (Setwell's, whose
// design gives it a modal frame) stands alone, a window of its own kind,
// before it is first shown, as a dialog with no opener does below.
void SetMainWindow(QWidget* window);

// The window a modal window shown now would be opened from: the innermost
// modal window shown (Qt keeps them in order, whatever the desktop has
// activated), else the active window when it is shown, else the main window
// when it is shown; never `window` itself. Null when there is none.
QWidget* Of(const QWidget* window = nullptr);

// Makes the opener the transient parent of the window, which is about to be
// shown. A window with a parent widget has its parent's window from Qt. One
// with no opener shown stands alone, a window of its own kind: X11's Qt
// would name a window that nobody sees as a dialog's parent (its program's
// leader window), which GNOME's compositor logs as invalid.
void KeepWithOpener(QWidget& window);

}  // namespace ModalOpener
