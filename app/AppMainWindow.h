#pragma once
#include <functional>

// What the application object and its File menu need of the main window. The
// window lives in a library above this one: it implements this interface and
// the program registers the way to its one instance.
class AppMainWindow {
public:
  virtual ~AppMainWindow() = default;

  // Opens the window at start-up.
  virtual void ShowMainWindow() = 0;
  // The window's close handling as part of quitting; false when it refused,
  // so that the program goes on.
  virtual bool CloseForQuit() = 0;

  // The File menu's commands that the window carries out.
  virtual void doPrintReportBtn() = 0;
  virtual void doSelectClient() = 0;
  virtual void doClientInfo() = 0;
  virtual void doAdvisorInfo() = 0;
};

// Registers the accessor of the one main window (which creates it on first
// use); an empty function forgets it.
void RegisterMainWindow(std::function<AppMainWindow&()> instance);

// The main window, created on first use; null when none is registered.
AppMainWindow* MainWindow();

// Ends the program as the File menu's Quit does: the main window's close
// handling runs once and, unless it refuses, the event loops end. False when
// the window refused, so that the program goes on.
bool QuitApplication();
