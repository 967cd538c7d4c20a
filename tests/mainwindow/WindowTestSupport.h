#pragma once
// Helpers shared by the main window's tests.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "app/CaseFile.h"
#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "platform/TabPanel.h"
#include "tests/common/SampleCases.h"

// A part of a scroll bar (thumb, track, arrows) where its style draws it.
inline QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// The page of TabPanel1 (counted from 1) on which a control lies, 0 for none.
inline int MainPageOf(const TolvWindow& w, const QWidget* control) {
  for (const QWidget* at = control; at; at = at->parentWidget())
    for (int page = 0; page < w.TabPanel1()->PageCount(); ++page)
      if (at->parentWidget() == w.TabPanel1()->Page(page)) return page + 1;
  return 0;
}

// The titles of the main window and of the case file manager, as the
// desktop sees them.
inline constexpr const char* kMainTitle = "Tolv Income Modeler";
inline constexpr const char* kManagerTitle = "Manage Client Data Files";

// A case in the client folder, so that the program's start-up shows the case
// file manager.
inline void PutACaseInTheClientFolder() {
  using namespace GlobalModule;
  fClientDataFolder = GetClientFolder();
  SampleCases::Ann();
  fClientDataPath = fClientDataFolder + "/Ann.tolv";
  ASSERT_TRUE(ClientDataWrite());
}
