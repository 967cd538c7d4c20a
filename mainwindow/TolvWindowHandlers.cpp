// The handlers of the main window's buttons, sliders, radio buttons, grid
// scroll bars and age field. They choose what to call; the model does the work.
#include <QScrollBar>

#include "app/ProductInfo.h"
#include "mainwindow/TolvWindow.h"
#include "platform/TabPanel.h"
#include "platform/UIServices.h"

// Showing the TolvModeler page runs the model; other pages leave it alone.
void TolvWindow::TabPanel1_Change() { RefreshIncomeGrid(); }

void TolvWindow::ClientInfoBtn_Action() { doClientInfo(); }

void TolvWindow::AdvisorInfoBtn_Action() { doAdvisorInfo(); }

void TolvWindow::InfoBtn_Action() { ShowWebPage(ProductInfo::kWebAddress); }

// New returns for every model year (the open case is written at once), then
// a model run on them.
void TolvWindow::NewRandomReturns() {
  RandomizeReturns();
  InitYearsToModel(false);
}

void TolvWindow::Randomizer1Btn31_Action() { NewRandomReturns(); }

void TolvWindow::BevelButton2_Action() { NewRandomReturns(); }

void TolvWindow::BevelButton5_Action() { NewRandomReturns(); }

void TolvWindow::BevelButton1_Action() {
  NewRandomReturns();
  AccumulationCanvas()->repaint();
}

void TolvWindow::BevelButton3_Action() {
  NewRandomReturns();
  DistributionCanvas()->repaint();
}

void TolvWindow::BevelButton4_Action() {
  NewRandomReturns();
  CashFlowCanvas()->repaint();
  AssetsCanvas()->repaint();
}

void TolvWindow::PurchaseSlider_ValueChanged() { PurchaseSliderChanged(); }

void TolvWindow::GrowthSlider_ValueChanged() { GrowthSliderChanged(); }

void TolvWindow::WithdrawalSlider_ValueChanged() { WithdrawalSliderChanged(); }

void TolvWindow::IncomeInflationRateSlider_ValueChanged() { IncomeInflationRateSliderChanged(); }

// The two sequence groups show the same sequence. Checking a radio button by
// code raises its handler as a click does, and checking one already checked
// raises nothing, so a click on either group runs the model exactly once:
// from the Detail group's handler.
void TolvWindow::LinearRadio_Action() { DetailLinearRadio()->setChecked(true); }

void TolvWindow::RandomRadio_Action() { DetailRandomRadio()->setChecked(true); }

void TolvWindow::InverseRadio_Action() { DetailInverseRadio()->setChecked(true); }

void TolvWindow::DetailLinearRadio_Action() {
  LinearRadio()->setChecked(true);
  InitYearsToModel(false);
}

void TolvWindow::DetailRandomRadio_Action() {
  RandomRadio()->setChecked(true);
  InitYearsToModel(false);
}

void TolvWindow::DetailInverseRadio_Action() {
  InverseRadio()->setChecked(true);
  InitYearsToModel(false);
}

// Only the withdrawal read-out follows the age typed; the model does not run.
void TolvWindow::TolvModelerWithdrawalPercentYearEdit_TextChange() {
  UpdateWithdrawalPercent();
  CashFlowCanvas()->repaint();
  AssetsCanvas()->repaint();
}

// The grids take their first visible row (column) from their bars. The
// wheel moves only the bars, whose own handlers then scroll; a bar keeps its
// value within its range, so steps beyond either end stay at that end.
void TolvWindow::LinearIncomeScrollBarY_ValueChanged() { LinearIncomeGrid()->ScrollbarYChanged(); }

void TolvWindow::LinearDetailScrollBarY_ValueChanged() { DetailGrid()->ScrollbarYChanged(); }

void TolvWindow::LinearDetailScrollBarX_ValueChanged() { DetailGrid()->ScrollbarXChanged(); }

bool TolvWindow::DetailGrid_MouseWheel(EventArgs& args) {
  LinearDetailScrollBarY()->setValue(LinearDetailScrollBarY()->value() + args.deltaY);
  LinearDetailScrollBarX()->setValue(LinearDetailScrollBarX()->value() + args.deltaX);
  return false;
}

bool TolvWindow::LinearIncomeGrid_MouseWheel(EventArgs& args) {
  LinearIncomeScrollBarY()->setValue(LinearIncomeScrollBarY()->value() + args.deltaY);
  return false;
}
