#include "mainwindow/TolvWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/AppResources.h"
#include "app/MainMenuBar.h"
#include "retirementcharts/GlobalChart.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvPictures.h"
#include "mainwindow/TolvWindowForm.h"

namespace {

TolvWindow* gTheTolvWindow = nullptr;

void DestroyTheTolvWindow() {
  delete gTheTolvWindow;
  gTheTolvWindow = nullptr;
}

}  // namespace

TolvWindow::TolvWindow() : FormWindow(TolvWindowForm::Record()) {
  SetCaseReturns(this);
  InitAppResources();     // the pictures the pages show
  ProvideTolvPictures();
  RegisterGridControl();  // the kind of the pages' grids
  Layout();
  BuildForm(TolvWindowForm::Table());
  GlobalChart::SetChartWindow(this);
}

TolvWindow::~TolvWindow() {
  GlobalChart::SetChartWindow(nullptr);
  if (&CaseReturns() == this) SetCaseReturns(nullptr);
}

// The shared menu bar goes in before the form; sizes stay the designed area's.
void TolvWindow::Layout() { SetMenuBar(&MainMenuBar::Instance()); }

bool TolvWindow::CloseForQuit() { return !Event_CancelClose(true); }

void TolvWindow::showEvent(QShowEvent* event) {
  FormWindow::showEvent(event);
  if (fOpened) return;
  fOpened = true;
  Event_Open();
}

void TolvWindow::closeEvent(QCloseEvent* event) {
  if (Event_CancelClose(false)) {
    event->ignore();
    return;
  }
  FormWindow::closeEvent(event);
}

void TolvWindow::AreaResized() { Event_Resized(); }

TolvWindow& TheTolvWindow() {
  if (!gTheTolvWindow) {
    gTheTolvWindow = new TolvWindow;
    // Widgets must go before the QApplication does, so the window is not
    // left to the end of the program.
    static const bool cleanupAdded = (qAddPostRoutine(DestroyTheTolvWindow), true);
    (void)cleanupAdded;
  }
  return *gTheTolvWindow;
}
