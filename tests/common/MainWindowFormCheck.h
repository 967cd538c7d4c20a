#pragma once
#include <string>

#include <gtest/gtest.h>

// Whether every accessor of the main window (TOLV_WINDOW_CONTROLS,
// mainwindow/TolvWindowControls.h) finds its control, of its class, in a
// form built from the window's table (TolvWindowForm::Table). The window's
// own start-up uses its accessors, so where one finds nothing (a page's row
// of kPages without its slice, a control listed without its row or under
// another class) every test that builds the window would crash before any
// check could name the cause.
class MainWindowFormCheck : public ::testing::Environment {
public:
  // What the form lacks, one line for each list of controls or control, with
  // the row or slice to add; "" where every accessor finds its control.
  static std::string Faults();

  // Run before the program's first test: fails the program with the faults,
  // and so no test of it runs (gtest skips every test after a fatal failure
  // here).
  void SetUp() override;
};
