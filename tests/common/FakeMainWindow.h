#pragma once
#include <string>

#include "app/AppMainWindow.h"

// The tests' stand-in for the main window: it counts its showings and the
// closes asked of it, refuses every close, and notes each File-menu command
// it is asked to carry out in fCalls ("print select client advisor "). A
// command added to AppMainWindow is implemented here once; a test that needs
// more of a showing or a close derives from it and overrides that alone.
class FakeMainWindow : public AppMainWindow {
public:
  void ShowMainWindow() override { ++fShown; }
  bool CloseForQuit() override {
    ++fCloses;
    return false;
  }
  void doPrintReportBtn() override { fCalls += "print "; }
  void doSelectClient() override { fCalls += "select "; }
  void doClientInfo() override { fCalls += "client "; }
  void doAdvisorInfo() override { fCalls += "advisor "; }

  int fShown = 0;
  int fCloses = 0;
  std::string fCalls;
};
