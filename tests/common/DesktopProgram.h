#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <QProcess>

#include "tests/common/WaylandProtocolLog.h"

class WaylandDesktop;

// A program started on a test's Wayland desktop as a native Wayland client
// whose protocol log (WAYLAND_DEBUG=client) the test reads; killed when this
// goes, if it has not ended.
class DesktopProgram {
public:
  // Held to that core of the machine, where one is given (-1: none).
  DesktopProgram(const WaylandDesktop& desktop, const std::string& program,
                 const std::map<std::string, std::string>& variables = {}, int core = -1);
  // Started by a test that WaylandChild runs on a desktop: on that desktop.
  explicit DesktopProgram(const std::string& program);
  ~DesktopProgram();
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  // What it has written on its standard error so far: its protocol log.
  const std::string& Errors();
  WaylandProtocolLog Log() { return WaylandProtocolLog(Errors()); }

  // Waits until the keyboard is on its toplevel of that title ("" any of its
  // toplevels); false when it is not within the time.
  bool WaitForKeyboardOn(const std::string& title, int milliseconds);

  // Whether it has heard that the keyboard went to its toplevel of that
  // title: Qt makes a window active once a round trip to the compositor
  // (wl_display.sync), asked with or before the keyboard's coming, is back.
  bool HeardKeyboardOn(const std::string& title);

  // The lines of its log that tell where the keyboard went and why: its
  // enters and leaves, the clicks and keys, and the activations asked.
  std::string KeyboardStory();

  // How many activations it has asked for so far, and the lines of those
  // the compositor refused.
  std::size_t AskedActivations();
  std::string RefusedActivations();

  // A place on the desktop's output over its toplevel of that index: the
  // pointer is moved until the log says it is over that toplevel (the
  // compositor places windows as it likes and tells no client where).
  // First just beside the window under the output's middle, which is where
  // a dialog stands over the window it blocks; then over the whole output.
  bool FindPointOf(const WaylandDesktop& desktop, int toplevel, int& x, int& y);

  // A click there, on a window that its modal window of that title blocks,
  // once it has heard the keyboard come to the modal window (a click before
  // finds a window active that it never left); the button is held until it
  // has asked for the activation back, as a person holds a click while a
  // busy program takes its press (GNOME's compositor grants it only for the
  // press). "" once the keyboard is back on the modal window, else what
  // went wrong.
  std::string ClickTheBlockedWindow(const WaylandDesktop& desktop, int x, int y, const std::string& modal,
                                    int milliseconds);

  // Waits until the process has ended; false when it has not within the time.
  bool WaitForEnd(int milliseconds);
  int ExitCode() const { return fProcess.exitCode(); }
  // The signal that ended it; 0 where it ended by itself or runs.
  int CrashedBy() const { return fProcess.exitStatus() == QProcess::CrashExit ? fProcess.exitCode() : 0; }

private:
  void Start(QProcessEnvironment environment, const std::string& program, int core);

  QProcess fProcess;
  std::string fErrors;
};
