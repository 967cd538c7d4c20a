#pragma once

// What the program puts on the clipboard reaches the desktop's clipboard,
// whichever way the command was chosen. A Wayland compositor takes an offer
// only from the program that holds the keyboard (KDE's: one of whose
// surfaces has it), and a menu that a key reached holds the keyboard until
// it goes. So an Edit item chosen in a menu (a menu bar's Edit item, which
// carries its command, or an item of a field's own menu) is carried out as
// its menu closes, while the menu still holds the keyboard, before the
// window system hears that it has gone; by the mouse, Return or its letter
// alike. A field's own Copy and Cut are carried out as the menu bar's are
// (EditCommands), so that where no window holds the keyboard they too go
// into the offer standing on the clipboard (StandingOffer). An offer is
// never made again: once it is gone, another program has put something
// else on the clipboard, which stays there.
namespace ClipboardOffers {

// Puts the rules in force for the whole application; once is enough, and
// more calls change nothing. Every form window calls it.
void Install();

}  // namespace ClipboardOffers
