#pragma once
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

  // Waits until the process has ended; false when it has not within the time.
  bool WaitForEnd(int milliseconds);
  int ExitCode() const { return fProcess.exitCode(); }

private:
  void Start(QProcessEnvironment environment, const std::string& program, int core);

  QProcess fProcess;
  std::string fErrors;
};
