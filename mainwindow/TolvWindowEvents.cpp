#include "mainwindow/TolvWindow.h"

// The window's behaviour fills these in.
void TolvWindow::Event_Open() {}

void TolvWindow::Event_Resized() {}

bool TolvWindow::Event_CancelClose(bool) { return false; }

void TolvWindow::TabPanel1_Change() {}

void TolvWindow::doPrintReportBtn() {}

void TolvWindow::doSelectClient() {}

void TolvWindow::doClientInfo() {}

void TolvWindow::doAdvisorInfo() {}

void TolvWindow::PurchaseSlider_ValueChanged() {}

void TolvWindow::GrowthSlider_ValueChanged() {}

void TolvWindow::WithdrawalSlider_ValueChanged() {}

void TolvWindow::IncomeInflationRateSlider_ValueChanged() {}

void TolvWindow::LinearIncomeScrollBarY_ValueChanged() {}

void TolvWindow::QuickEditBtn_Action() {}

void TolvWindow::LinearRadio_Action() {}

void TolvWindow::RandomRadio_Action() {}

void TolvWindow::InverseRadio_Action() {}

void TolvWindow::LinearDetailScrollBarY_ValueChanged() {}

bool TolvWindow::DetailGrid_MouseWheel(EventArgs&) { return false; }

void TolvWindow::DetailLinearRadio_Action() {}

void TolvWindow::DetailRandomRadio_Action() {}

void TolvWindow::DetailInverseRadio_Action() {}
