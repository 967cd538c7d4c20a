#pragma once
#include <map>
#include <string>
#include <vector>

// The display platform Setwell asks Qt for. The program run before the
// install answers through the clipboard while Setwell's window is hidden,
// and on a Wayland desktop the compositor hands the clipboard only to the
// client with the keyboard focus: a hidden native Wayland client never sees
// the answer. Where the desktop also runs XWayland, Setwell therefore runs
// as an X11 client, whose clipboard is read without the focus, unless the
// user chose a platform himself (QT_QPA_PLATFORM or "-platform").
namespace SetwellPlatform {

// The environment variables that decide, by name; an empty value counts as
// unset, as it does for Qt.
using Variables = std::map<std::string, std::string>;

// This process's values of those variables.
Variables OfThisProcess();

// "xcb" where the desktop is Wayland (XDG_SESSION_TYPE "wayland" or a
// WAYLAND_DISPLAY), XWayland's DISPLAY is set and neither the variables nor
// the arguments (the program's own name first) name a platform; "" leaves
// Qt's own choice.
std::string Chosen(const Variables& variables, const std::vector<std::string>& arguments);

// The arguments with "-platform" and the chosen platform put after the
// program's name, where one is chosen; otherwise unchanged.
std::vector<std::string> QtArguments(const Variables& variables, std::vector<std::string> arguments);

}  // namespace SetwellPlatform
