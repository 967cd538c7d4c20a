#pragma once
#include <string>

#include "app/AppMainWindow.h"

// The tests' stand-in for the main window: it counts its showings and the
// closes asked of it, refuses every close, and notes the item of each menu
// command it is asked to carry out in fCalls ("FilePrint FileAdvisorInfo "),
// whatever the command and its menu, so that a command added to
// AppMainWindow needs nothing here. A test that needs more of a showing or a
// close derives from it and overrides that alone.
class FakeMainWindow : public AppMainWindow {
public:
  void ShowMainWindow() override { ++fShown; }
  bool CloseForQuit() override {
    ++fCloses;
    return false;
  }
  void RunCommand(const char* item, Command) override { fCalls += std::string(item) + " "; }

  int fShown = 0;
  int fCloses = 0;
  std::string fCalls;
};
