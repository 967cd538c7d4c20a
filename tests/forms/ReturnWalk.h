#pragma once
#include <string>

class FormWindow;

// Gives the focus to each push and bevel button of a shown form window that
// a person can focus, on every page of its tab panels, and presses Return
// and then Enter there as the keyboard does. Returns one line for each key
// that pressed another button than the focused one, or none ("" when each
// pressed its own). No button's handler runs: the form windows' key-press
// probe reports the button a key presses instead of clicking it. The
// window's pages and focus are left as they were.
std::string WalkReturn(FormWindow& window, const std::string& windowName);
