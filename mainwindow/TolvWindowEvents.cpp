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
