#pragma once
#include <string>

#include "app/AppMainWindow.h"

// The tests' stand-in for the main window: it counts its showings and the
// closes asked of it, refuses every close, and notes the item of each menu
// command it is asked to carry out in fCalls ("FilePrint FileAdvisorInfo "),
// and the command beside it in fCommands ("FilePrint:doPrintReportBtn "),
// whatever the command and its menu, so that a command added to
// AppMainWindow needs nothing here: the stand-in runs the command, whose
// default, which it does not override, names itself through NotCarriedOut.
// A test that needs more of a showing or a close derives from it and
// overrides that alone.
class FakeMainWindow : public AppMainWindow {
public:
  void ShowMainWindow() override { ++fShown; }
  bool CloseForQuit() override {
    ++fCloses;
    return false;
  }
  void RunCommand(const char* item, Command command) override {
    fCalls += std::string(item) + " ";
    fCommands += std::string(item) + ":";
    (this->*command)();
    fCommands += " ";
  }

  int fShown = 0;
  int fCloses = 0;
  std::string fCalls;
  std::string fCommands;

protected:
  void NotCarriedOut(const char* command) override { fCommands += command; }
};
