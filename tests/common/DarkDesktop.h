#pragma once
#include <string>

// A desktop whose theme hands the program a dark palette, as GTK's dark
// Adwaita does through Qt's GTK platform theme: the running test runs itself
// again in a child on such a desktop. The child still draws offscreen, as
// the test did; the X server is there for GTK, which reads its theme through
// a display.
namespace DarkDesktop {

// Runs the current test in that child and expects the child's test to pass.
// Returns why it could not run ("" when it ran): Xvfb or Qt's GTK platform
// theme missing.
std::string RunThisTest();

// True in that child.
bool InChild();

// In that child, whether the palette the application was handed is dark
// (its window colour); a child whose desktop handed a light one shows
// nothing.
bool HandedADarkPalette();

}  // namespace DarkDesktop
