#pragma once

class QMimeData;

// A Wayland compositor takes a new clipboard offer only from a program one
// of whose windows holds the keyboard, and an offer made otherwise is
// refused: the program's earlier offer goes with it, and the clipboard is
// left empty. KDE's compositor (KWin 5.27) leaves no window the keyboard
// after a menu that a key reached has closed, until the next key, and a
// click does not bring it back; an activation request cannot either, as it
// wants the keyboard already. What the program puts on the clipboard
// meanwhile goes into its offer that stands there, which the desktop asks
// for its data at each paste: a new offer is never made without the
// keyboard, and so never refused.
namespace StandingOffer {

// Whether a new offer would now be refused: on a Wayland platform, while no
// window of the program holds the keyboard (KeyboardFocus::Holder).
bool NewOfferRefused();

// Gives the data in place of what the program's offer standing on the
// desktop's clipboard gives, where the program holds the clipboard and the
// data has every kind the offer was made with (the desktop asks only for
// those). False, changing nothing, where it cannot.
bool Rewrite(const QMimeData& data);

}  // namespace StandingOffer
