#pragma once
#include <string>

class FormWindow;

// Looks for the keyboard focus's mark on a shown, active form window: on
// every page of its tab panels, each control whose row takes the focus and
// that a person can reach there (shown, enabled) is grabbed with the focus
// and without it. Returns one line for each control whose two pictures
// differ in fewer pixels than its outline has (its perimeter in device
// pixels), so that the focus cannot be seen on it, naming the window, the
// page, the control, its kind and whether it is the default button ("" when
// every control shows a mark). The focus is left where it was.
std::string ControlsWithoutFocusMark(FormWindow& window, const std::string& windowName);
