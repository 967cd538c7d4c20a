#pragma once
#include <QPalette>

// The colours the forms were designed in, whatever palette the desktop's
// theme hands the program (a dark theme's white text would fall on the
// forms' white fields and light cells, on the screen and on paper): a light
// grey window and buttons, black text, white fields and the blue highlight
// of the focus mark. Every colour role of every colour group is set, so no
// role is filled in from the desktop's palette, at start or later.
namespace DesignPalette {

QPalette Colours();

// Puts the design's colours in force for everything of the application that
// is no form (a form window carries them itself): menus, popups, Qt's own
// dialogs.
void UseForTheApplication();

}  // namespace DesignPalette
