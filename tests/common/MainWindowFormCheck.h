#pragma once
#include <string>

#include "mainwindow/TolvWindowForm.h"
#include "tests/common/GuardingCheck.h"

class FormWindow;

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
  // the row or slice to add; or each name given to two rows, with the next
  // free design number of each kind.
  std::string Find() const override;
};

// Each name that two rows or more share, with the slices that make them and
// the next free design number of each kind (for rectangles one past the
// highest RectangleN of the rows); building the form stops at the second.
std::string NamesGivenTwice(const TolvWindowForm::Rows& rows);

// Builds the form of the main window's rows, without their events (no
// handler of the window may run on a plain form): "" or why the building
// stopped at a row, with the controls of the rows after it left unbuilt.
std::string BuildMainWindowForm(FormWindow& form, TolvWindowForm::Rows rows);
