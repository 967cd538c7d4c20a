#pragma once
#include <QObject>

// The program's application object, living beside the QApplication for the
// whole run. It installs the shared menu bar, binds the File menu's handlers
// by item name, initialises the utility layer when the application opens,
// opens the main window and runs the event loop.
class App : public QObject {
  Q_OBJECT
public:
  App() = default;

  // Start-up in order: menus, File handlers, the open event, the main window
  // shown, the event loop. Returns the loop's exit code.
  int Run();

  // Builds the shared menu bar and binds the File handlers to its items by
  // their names.
  void InstallMenus();

  // The application opens: the utility layer's start-up (line break, random
  // generator), before the main window exists.
  void Event_Open();
  // The application closes (its last window closed): it quits.
  void Event_Close();

  // The File menu. Each returns true: the command is handled.
  bool FileAbout_Action();
  bool FileQuit_Action();
  bool FileSave_Action();
  bool FilePrint_Action();
  bool FileSelectClient_Action();
  bool FileClientInfo_Action();
  bool FileAdvisorInfo_Action();

private:
  void Bind(const char* itemName, bool (App::*handler)());
};
