#pragma once
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QProcessEnvironment>

// The compositors a test's Wayland desktop can run: weston, and those of the
// two big desktops, GNOME's mutter and KDE's KWin.
enum class Compositor { Weston, Mutter, KWin };

// "weston", "mutter", "kwin".
const char* NameOf(Compositor compositor);
// So GoogleTest names it in a test's parameter.
void PrintTo(Compositor compositor, std::ostream* out);

// A Wayland desktop of our own for a test: a compositor with XWayland for
// X11 programs, drawing its output as a window on a private Xvfb server
// (weston's X11 backend, which unlike its headless one gives the desktop a
// seat, so a keyboard, a pointer and a clipboard exist; mutter and KWin
// nested), each of the two under a D-Bus session of its own. A test starts
// programs on it, or runs itself again on it in a child process, and sends
// keys and clicks to the compositor's window on the Xvfb server (xdotool).
class WaylandDesktop {
public:
  // Starts the desktop; Missing() tells why it could not.
  explicit WaylandDesktop(Compositor compositor = Compositor::Weston);
  ~WaylandDesktop();
  WaylandDesktop(const WaylandDesktop&) = delete;
  WaylandDesktop& operator=(const WaylandDesktop&) = delete;

  // Why the desktop could not start ("" when it runs): the compositor,
  // XWayland, Xvfb or dbus-run-session missing. A desktop that is installed
  // but fails to start is a failure of the test, not a reason.
  const std::string& Missing() const { return fMissing; }

  Compositor Kind() const { return fCompositor; }

  // The environment of a program on this desktop: its Wayland socket,
  // XWayland's display (and key file) for X11 programs, Qt's platform
  // ("wayland" or "xcb"; "" leaves QT_QPA_PLATFORM unset, so a program
  // chooses), and the variables given.
  QProcessEnvironment Environment(const std::string& platform,
                                  const std::map<std::string, std::string>& variables = {}) const;

  // XWayland's display, as ":N"; "" where the desktop did not start.
  const std::string& XWaylandDisplay() const { return fXWaylandDisplay; }

  // The Xvfb server the compositor draws its output on, as ":N": where a
  // test's keys and clicks go in, as a person's would.
  const std::string& OuterDisplay() const { return fOuterDisplay; }

  // The address of a nested compositor's D-Bus session ("" under weston).
  const std::string& SessionBus() const { return fSessionBus; }

  // What the compositor has printed so far.
  std::string Log() const;
  // Where XWayland has ended under a weston desktop, so that every X11
  // client's connection broke, says so; "" while it serves.
  std::string XWaylandGone() const;

  // Presses keys ("Return", "alt+e", … as xdotool names them), moves the
  // pointer to a point of the compositor's output or clicks there, through
  // the Xvfb server as a person's hands would (its keys go to the
  // compositor's window, which covers the server's screen); false where
  // xdotool failed or is missing.
  bool PressKeys(const std::vector<std::string>& keys) const;
  bool MovePointer(int x, int y) const;
  // The button pressed there, and let go: a test holds it down until the
  // program has heard the press.
  bool PressButton(int x, int y) const;
  bool ReleaseButton() const;

  // The desktop maximizes its active window, or where `itsOpener` the window
  // the active one is a dialog of, as the window's maximize button asks it
  // to, or where not `maximized` gives it back its normal size: KWin by a
  // script sent on its session's bus, mutter by its own keys (Super+Up and
  // Super+Down, the active window only). False where this desktop cannot be
  // asked (weston) or did not take it.
  bool MaximizeActiveWindow(bool itsOpener = false, bool maximized = true) const;

private:
  struct Processes;
  bool StartCompositor();
  bool StartWeston();
  bool KeepXWayland();
  bool StartNested();
  std::string ToldBySession() const;

  Compositor fCompositor;
  std::unique_ptr<Processes> fProcesses;
  std::string fMissing;
  std::string fRuntimeFolder;
  std::string fSocket;
  std::string fXWaylandDisplay;
  std::string fXAuthority;
  std::string fOuterDisplay;
  std::string fSessionBus;  // the nested compositors' D-Bus session
  long fCompositorPid = 0;  // a nested compositor's, which the desktop stops to end
};

namespace WaylandChild {

// True in a child that WaylandChild started.
bool InChild();

// In such a child, the compositor of its desktop.
Compositor CompositorOfChild();

// In such a child, presses keys and moves the pointer on its desktop as
// WaylandDesktop::PressKeys and MovePointer do.
bool PressKeys(const std::vector<std::string>& keys);
bool MovePointer(int x, int y);
// Clicks with that button (1 the left, 3 the right), held as a deliberate
// click (0: pressed and let go at once).
bool Click(int x, int y, int button = 1, int heldMs = 100);
// Double clicks with the left button: both clicks one action of the desktop
// tool, a moment apart, as the desktop times a double click; two runs of
// the tool would put a program's start between them.
bool DoubleClick(int x, int y);

// Starts a Wayland desktop with that compositor and runs the current test in
// a child on it, with Qt's platform ("wayland" or "xcb" through XWayland;
// "" lets the program choose) and the variables added; expects the child's
// test to pass. Returns why it could not run, or the child's reason where
// it skipped the test ("" when it ran).
std::string RunThisTest(Compositor compositor, const std::string& platform,
                        const std::map<std::string, std::string>& variables = {});

}  // namespace WaylandChild
