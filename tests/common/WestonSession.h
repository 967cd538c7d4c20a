#pragma once
#include <map>
#include <memory>
#include <string>

#include <QProcessEnvironment>

// A Wayland desktop of our own for a test: the compositor weston, with
// XWayland for X11 programs, started on a private Xvfb server (weston's X11
// backend: unlike its headless one, it gives the desktop a seat, so a
// keyboard, a pointer and a clipboard exist). A test starts programs on it,
// or runs itself again on it in a child process.
class WestonSession {
public:
  // Starts the desktop; Missing() tells why it could not.
  WestonSession();
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Why the desktop could not start ("" when it runs): weston, XWayland or
  // Xvfb missing. A desktop that is installed but fails to start is a
  // failure of the test, not a reason.
  const std::string& Missing() const { return fMissing; }

  // The environment of a program on this desktop: its Wayland socket, XWayland's display for X11 programs, Qt's platform
  // ("wayland" or "xcb"; "" leaves QT_QPA_PLATFORM unset, so a program
  // chooses), and the variables given.
  QProcessEnvironment Environment(const std::string& platform,
                                  const std::map<std::string, std::string>& variables = {}) const;

  // XWayland's display, as ":N".
  const std::string& XWaylandDisplay() const { return fXWaylandDisplay; }

private:
  struct Processes;
  std::unique_ptr<Processes> fProcesses;
  std::string fMissing;
  std::string fRuntimeFolder;
  std::string fSocket;
  std::string fXWaylandDisplay;
};

namespace WaylandChild {

// True in a child that WaylandChild started.
bool InChild();

// Starts a Wayland desktop and runs the current test in a child on it,
// with Qt's platform ("wayland" or "xcb" through XWayland) and the variables
// added; expects the child's test to pass. Returns why it could not run
// ("" when it ran).
std::string RunThisTest(const std::string& platform, const std::map<std::string, std::string>& variables = {});

}  // namespace WaylandChild
