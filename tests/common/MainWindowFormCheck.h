#pragma once
#include <string>

#include "tests/common/GuardingCheck.h"

// Whether every accessor of the main window (TOLV_WINDOW_CONTROLS,
// mainwindow/TolvWindowControls.h) finds its control, of its class, in a
// form built from the window's table (TolvWindowForm::Table). The window's
// own start-up uses its accessors, so where one finds nothing (a page's row
// of kPages without its slice, a control listed without its row or under
// another class) every test that builds the window would crash before any
// check could name the cause: the check's owner,
// MainWindowForm.EveryAccessorFindsItsControl (test_mainwindow), names it,
// and the other tests of each program that adds the check skip.
class MainWindowFormCheck : public GuardingCheck {
public:
  MainWindowFormCheck();

protected:
  // What the form lacks, one line for each list of controls or control, with
  // the row or slice to add.
  std::string Find() const override;
};
