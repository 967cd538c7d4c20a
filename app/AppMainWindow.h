#pragma once
#include <functional>

// What the application object and its menus need of the main window. The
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

  // The menu bar's commands that the window carries out, each run by its
  // item's handler in App through RunCommand, whatever menu holds the item.
  // The window overrides each; one it does not carry out says so in a
  // warning, which fails the test that runs it, so that a stand-in window
  // needs none of them (and learns which command it was asked for by
  // overriding NotCarriedOut).
  virtual void doPrintReportBtn() { NotCarriedOut("doPrintReportBtn"); }
  virtual void doSelectClient() { NotCarriedOut("doSelectClient"); }
  virtual void doClientInfo() { NotCarriedOut("doClientInfo"); }
  virtual void doAdvisorInfo() { NotCarriedOut("doAdvisorInfo"); }

  using Command = void (AppMainWindow::*)();
  // Carries out the command of the menu bar's item of that name; the tests'
  // stand-in notes the item instead.
  virtual void RunCommand(const char* item, Command command);

protected:
  // What a do… that the window does not override does: warns, naming it.
  virtual void NotCarriedOut(const char* command);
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
