#pragma once

class QWindow;

// Which window of the program holds the desktop's keyboard, and Qt's active
// window kept with it. On Wayland, Qt 6.4's client can end up holding no
// active window while the compositor sends a window of the program the
// keys: it hears the keyboard leave and come back in one turn of its event
// loop and compares its list of active windows with a focused window that
// has not yet taken in the leave, so the coming back is lost; and a key
// that comes before Qt has finished hearing the keyboard's enter finds no
// window active either. Qt then hands the key to the window's focused
// field, but shortcuts and menu letters want an active window: Alt+E opens
// nothing and its letter is typed into the field instead.
namespace KeyboardFocus {

// Puts in force for the whole application, once (every form window calls
// it), on a Wayland platform: a key the desktop sends to a window that Qt
// does not hold active (a shortcut's check, the key itself, the Menu key's
// menu) makes that window Qt's active one before the key is handled, so
// that the key acts as it would in the active window. Nothing is asked of
// the desktop: its key is its word that the window has the keyboard. Not
// for a window that a modal one blocks, or while a popup has the keys.
void Install();

// The window that holds the desktop's keyboard as far as the program
// knows: Qt's focused window, where it has a window-system window (a
// menu's popup that has gone can be Qt's focused window for a moment, and
// holds nothing); else the window a key of the desktop's made active, until
// Qt hears of another. Null where none does.
const QWindow* Holder();

}  // namespace KeyboardFocus
