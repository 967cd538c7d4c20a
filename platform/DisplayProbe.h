#pragma once
#include <chrono>
#include <string>

// Whether a display server still answers, asked before the toolkit
// connects: the toolkit aborts where it cannot connect (a core file), and
// waits for ever on a server whose socket stands while nothing answers on
// it (an XWayland that its compositor ended). Each server is asked the
// first thing its protocol asks of a client (X11's connection set-up,
// Wayland's sync); any reply within the time, a refusal included, is an
// answer.
namespace DisplayProbe {

// The toolkit's platform for the first display of the environment that
// answers within the time: "xcb" for the X11 display ($DISPLAY), then
// "wayland" for the Wayland one ($WAYLAND_DISPLAY); "" where none does.
std::string AnsweringPlatform(std::chrono::milliseconds time);

// Whether the X11 display named as $DISPLAY names one (":0", "unix:1.0",
// "host:2") answers within the time.
bool X11Answers(const std::string& display, std::chrono::milliseconds time);

// Whether the Wayland display named as $WAYLAND_DISPLAY names one (a name
// in $XDG_RUNTIME_DIR, or an absolute path) answers within the time.
bool WaylandAnswers(const std::string& display, std::chrono::milliseconds time);

}  // namespace DisplayProbe
