#pragma once
// The main window's controls that lie outside what holds them (a cell, a
// group box, their page of TabPanel1, the window's designed area), as the
// form built from the window's rows lays them out at its designed size, the
// design's own overhangs aside. Such a control is cut off at its
// container's edge on the screen, drawn past it on the report's sheet
// (where the page is laid out wider), and lies under whatever the design
// makes there later (the Home page's frame line). One test names it, with
// its page and the file of its row,
// WindowPages.EveryControlLiesInItsContainerOnItsPage (test_mainwindow);
// every other check that would see it (the every-window walk, the covers of
// labels and fields, the report's sheets) leaves it to that one, so that a
// control placed past a page's edge fails one test.
#include <string>
#include <vector>

#include "mainwindow/TolvWindowForm.h"

class QWidget;

namespace MainWindowLayout {

struct Outside {
  std::string control;
  int page;           // of TabPanel1, from 1; 0 for a row of the window's own
  std::string fault;  // one line: the page, its file, the control, its container, the remedy
};

// The rows' controls outside their containers, in the rows' order; none
// where the rows do not build (MainWindowFormCheck names that).
std::vector<Outside> ControlsOutside(const TolvWindowForm::Rows& rows);
std::vector<Outside> ControlsOutside();  // of the window's table

// The overhangs the design means that the rows no longer make, one line each.
std::string OverhangsNoLongerMade(const TolvWindowForm::Rows& rows);

// Whether the control, or a container of it, is one of those outside.
bool OutsideOrWithinOne(const std::vector<Outside>& outside, const QWidget& control);

// Whether one of those outside lies on the page (of TabPanel1, from 1).
bool OnPage(const std::vector<Outside>& outside, int page);

// The page of TabPanel1 that a row lies on, from 1, through its containers;
// 0 for the window's own rows.
int PageOfRow(const TolvWindowForm::Rows& rows, const ControlRow& row);

}  // namespace MainWindowLayout
