#pragma once

// What the program puts on the clipboard reaches the desktop's clipboard,
// whichever way the command was chosen. A Wayland compositor takes an offer
// only from the program that holds the keyboard (KDE's: one of whose
// surfaces has it), and a menu that a key reached holds the keyboard until
// it goes, after which KDE's compositor gives it to no window until the next
// key. So:
// - An Edit item chosen in a menu (a menu bar's Edit item, which carries its
//   command, or an item of a field's own menu) is carried out as its menu
//   closes, while the menu still holds the keyboard, before the window
//   system hears that it has gone; by the mouse, Return or its letter alike.
// - On Wayland, an offer the compositor refuses (it cancels it at once) is
//   made again once a window of the program holds the keyboard, unless
//   another program has put something else on the clipboard meanwhile or 5
//   seconds have passed (a clipboard manager that took the offer over holds
//   its text: the offer stands). A Cut whose text thus never reached the
//   clipboard puts it back into its field, selected, where the field holds
//   what the Cut left.
namespace ClipboardOffers {

// Puts the rules in force for the whole application; once is enough, and
// more calls change nothing. Every form window calls it.
void Install();

}  // namespace ClipboardOffers
