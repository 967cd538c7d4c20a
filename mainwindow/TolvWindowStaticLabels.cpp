// The summary labels of the main window.
#include "mainwindow/TolvWindow.h"

// The labels themselves are filled by the window's behaviour; what every
// model run relies on here is the growth-only accumulation.
void TolvWindow::UpdateStaticLabels() { UpdateAccumulation(); }
