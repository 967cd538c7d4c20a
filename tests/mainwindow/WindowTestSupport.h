#pragma once
// Helpers shared by the main window's tests.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "app/GlobalModule.h"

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

// Ann, 60, retiring at 65 with 500,000 saved and a pension of 12,000 from
// 65; 30 years modelled.
inline void AnnsPensionCase() {
  using namespace GlobalModule;
  SetNewCaseValues();
  fFirstName1 = "Ann";
  fClient1Age = 60;
  fClient1StartIncomeAge = 65;
  fIRA1 = 500000;
  fPensionAge1 = 65;
  fPensionAmount1 = 12000;
  fPensionEndAge1 = 99;
  fTotalIncomeGoal = 45000;
  fLowRange = -10;
  fHighRange = 20;
  fDuration = 30;
}
