// The menu bar's window commands on the real main window, not the tests'
// stand-in: each is carried out by TolvWindow itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TolvWindow.h"
#include "tests/common/FakeMainWindow.h"
#include "tests/common/MenuBarItems.h"

// The window commands are the items whose trigger reaches a stand-in main
// window, in whatever menu they stand. Triggered on TolvWindow, each runs
// the window's own do…: one it does not override falls to AppMainWindow's,
// whose warning ("The main window does not carry out doResetSliders") fails
// the test under the item's name. Every dialog a command opens closes
// without a button, as the fresh fake UI services close it.
TEST(MenuCommands, TolvWindowCarriesOutEveryWindowCommandOfTheMenuBar) {
  App app;
  app.InstallMenus();
  FakeMainWindow standIn;
  RegisterMainWindow([&standIn]() -> AppMainWindow& { return standIn; });
  std::vector<QAction*> commands;
  for (QAction* item : MenuBarItems(MainMenuBar::Instance())) {
    standIn.fCalls.clear();
    item->trigger();
    if (!standIn.fCalls.empty()) commands.push_back(item);
  }
  RegisterMainWindow({});
  ASSERT_FALSE(commands.empty()) << "no item of the menu bar reaches the main window";

  TolvWindow window;
  RegisterMainWindow([&window]() -> AppMainWindow& { return window; });
  for (QAction* item : commands) {
    SCOPED_TRACE(item->objectName().toStdString() +
                 " triggered on TolvWindow: a command the window does not carry out is a do… of "
                 "app/AppMainWindow.h that mainwindow/TolvWindow.h does not override (carried out in "
                 "mainwindow/TolvWindowEvents.cpp)");
    item->trigger();
  }
  RegisterMainWindow({});
}
