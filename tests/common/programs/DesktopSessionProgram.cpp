// The session program a test's nested compositor (mutter, KWin) starts once
// its desktop is up: it tells the test where that desktop is, then stays
// until the desktop ends. The compositor gives its session the Wayland
// socket, XWayland's display and that display's key file, which a test
// cannot know beforehand (each compositor picks a free display number).
//
//   desktop_session_program FILE
//
// writes FILE (through a temporary file, so that a reader never sees half of
// it) with lines NAME=VALUE: WAYLAND_DISPLAY, DISPLAY, XAUTHORITY (empty
// where the compositor sets none), DBUS_SESSION_BUS_ADDRESS (the session's
// bus, on which the compositor takes requests) and COMPOSITOR_PID, the
// compositor's process, which the test stops to end the desktop.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Ends with the compositor, however the compositor ends.
  const pid_t compositor = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != compositor) return 0;
  const std::string file = argv[1];
  const std::string written = file + ".part";
  {
    std::ofstream out(written);
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"}) {
      const char* value = std::getenv(name);
      out << name << '=' << (value ? value : "") << '\n';
    }
    out << "COMPOSITOR_PID=" << compositor << '\n';
    if (!out) return 1;
  }
  if (std::rename(written.c_str(), file.c_str()) != 0) return 1;
  // Until the compositor ends the session, or the test stops the compositor.
  for (;;) pause();
}
