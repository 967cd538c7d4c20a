#pragma once

class QMenu;
class QWidget;

// The keys of text fields and areas as this desktop's programs take them,
// in every window of the program:
// - A key combination with Alt that no shortcut of the window took (as the
//   menu bar's Alt+F and Alt+E) types nothing and changes nothing, where Qt
//   would type the letter over the selection: a person reaching for a menu
//   that the window does not have loses no text. Return, Enter and Escape
//   still reach the window's buttons. Characters typed with AltGr still
//   type: the desktop reports AltGr as a key of its own, never as Alt (on
//   X11 and on Wayland alike). A field's completion list, which hands the
//   keys it does not take to its field, takes them as the field does.
// - Shift+F10 opens the focused control's own menu (a field's Undo, Cut,
//   Copy, Paste, Delete and Select All) where the keyboard has it, as the
//   Menu key does, also while the window system has not yet told the
//   program that the window is active again.
// - A field's own menu gives Delete a letter of its own.
namespace FieldKeys {

// Puts the keys in force for the whole application; once is enough, and
// more calls change nothing. Every form window calls it.
void Install();

// Whether the menu is Qt's own menu of a text field or area (made by the
// field, or by the area's viewport).
bool IsOwnMenuOfAField(const QMenu& menu);
// The field or area whose own menu it is; null for any other menu.
QWidget* FieldOfOwnMenu(const QMenu& menu);

}  // namespace FieldKeys
