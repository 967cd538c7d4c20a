/*
 * Connects menu items to member functions and starts the event loop. Bind finds an item by name
 * and wraps its handler so that an exception ends as a warning. Print, client and advisor commands
 * go on to the main window, while About, Quit and Save do not pass through RunCommand.
 */
#include "app/App.h"

#include <exception>

#include <QAction>
#include <QApplication>

#include "app/AboutWindow.h"
#include "app/AppMainWindow.h"
#include "app/CaseFile.h"
#include "app/MainMenuBar.h"
#include "foundation/GlobalsVy.h"
#include "platform/UIServices.h"

namespace {

// The item's command, carried out by the main window; nothing without one.
void RunOnMainWindow(const char* item, AppMainWindow::Command command) {
  if (AppMainWindow* window = MainWindow()) window->RunCommand(item, command);
}

}  // namespace

int App::Run() {
  InstallMenus();
  Event_Open();
  if (AppMainWindow* window = MainWindow()) window->ShowMainWindow();
  return QApplication::exec();
}

void App::InstallMenus() {
  MainMenuBar::Instance();
  Bind("FileAbout", &App::FileAbout_Action);
  Bind("FileQuit", &App::FileQuit_Action);
  Bind("FileSave", &App::FileSave_Action);
  Bind("FilePrint", &App::FilePrint_Action);
  Bind("FileSelectClient", &App::FileSelectClient_Action);
  Bind("FileClientInfo", &App::FileClientInfo_Action);
  Bind("FileAdvisorInfo", &App::FileAdvisorInfo_Action);
  // The unique connection keeps a repeated call from attaching the close event twice; Qt can
  // compare it because the slot is a member function and not a lambda.
  connect(qApp, &QGuiApplication::lastWindowClosed, this, &App::Event_Close, Qt::UniqueConnection);
}

// A handler runs from Qt's event dispatch, which no exception may cross.
void App::Bind(const char* itemName, bool (App::*handler)()) {
  QAction* item = MainMenuBar::Instance().Item(itemName);
  if (!item) return;
  // The lambda keeps the itemName pointer and no copy of the text, so a name must outlive the
  // connection, as the string literals in InstallMenus do. The handler's result is not used.
  connect(item, &QAction::triggered, this, [this, handler, itemName] {
    try {
      (this->*handler)();
    } catch (const std::exception& e) {
      qWarning("Menu command %s failed: %s", itemName, e.what());
    } catch (...) {
      qWarning("Menu command %s failed", itemName);
    }
  });
}

void App::Event_Open() { GlobalsVy::VyAppInit(); }

void App::Event_Close() { QCoreApplication::exit(0); }

bool App::FileAbout_Action() {
  AboutWindow about;
  UI().RunModal(about);
  return true;
}

bool App::FileQuit_Action() {
  // The result is dropped: true here says that the command was handled, even when the main window
  // refused to close and the program goes on.
  QuitApplication();
  return true;
}

// The case file writer saves even an unchanged case; with no case open it
// writes nothing and says nothing.
bool App::FileSave_Action() {
  GlobalModule::ClientDataWrite();
  return true;
}

bool App::FilePrint_Action() {
  RunOnMainWindow("FilePrint", &AppMainWindow::doPrintReportBtn);
  return true;
}

bool App::FileSelectClient_Action() {
  RunOnMainWindow("FileSelectClient", &AppMainWindow::doSelectClient);
  return true;
}

bool App::FileClientInfo_Action() {
  RunOnMainWindow("FileClientInfo", &AppMainWindow::doClientInfo);
  return true;
}

bool App::FileAdvisorInfo_Action() {
  RunOnMainWindow("FileAdvisorInfo", &AppMainWindow::doAdvisorInfo);
  return true;
}
