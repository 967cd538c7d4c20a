#pragma once
#include <string>

class FormWindow;

// Walks Tab once round a shown, active form window and Shift+Tab once back,
// by real key events, on every page of its tab panels, page tabs included,
// and after each press looks at what the window shows on the screen: its
// backing store as painted, not a fresh picture of a control. The control
// that got the focus must differ clearly from its look without the focus:
// in at least as many pixels as its outline has (page tabs: their current
// tab's outline), each changed by a quarter of its colour's range, which
// the forms' band is and a faint tint is not. The control that lost it must
// look again exactly as it did before it ever had it. Returns one line for
// each fault, naming the window, the page, the control, the key and what
// was wrong ("" when there is none); the pages and the focus are left as
// they were.
std::string WalkScreen(FormWindow& window, const std::string& windowName);
