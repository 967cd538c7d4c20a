// The window's life: the start-up that opens the first case, the resize
// handling that keeps the grids and charts at the window's size, and the
// close handling that asks to save a changed case.
#include <QCoreApplication>

#include "app/CaseFile.h"
#include "app/ClientFolders.h"
#include "app/Disclosure.h"
#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/GlobalsVy.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/ViewConst.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/WindowActivation.h"

// The application opens its window here; the start-up belongs to that
// opening, not to any showing of a window.
void TolvWindow::ShowMainWindow() {
  fOpensApplication = true;
  show();
}

// The start-up runs from the event loop: a quit asked in the case file
// manager before the loop runs would be lost, and the program would go on.
// It waits for the desktop to activate the window, so that the case file
// manager it opens comes after and keeps the keys.
void TolvWindow::Event_Open() {
  DisclosureEdit()->setPlainText(QString::fromStdString(GlobalModule::DefaultDisclosure()));
  if (fOpensApplication) WindowActivation::AfterActivation(*this, [this] { Init(); });
}

void TolvWindow::Init() {
  using namespace GlobalModule;
  PageWidth = 720;
  const char* const returnHeadings[] = {"YEAR", "RANDOM RETURN", "INVERSE RETURN", "AVERAGE RETURN"};
  for (int column = 0; column < 4; ++column) ReturnListbox()->SetHeading(column, returnHeadings[column]);
  const char* const irrHeadings[] = {"YEAR", "RETURNS", "IRR"};
  for (int column = 0; column < 3; ++column) IRRListbox()->SetHeading(column, irrHeadings[column]);
  for (int year = 1; year <= 10; ++year) IRRListbox()->AddRow(GlobalsVy::Int2Str(year));
  fDistributionWithdrawalPercent = 0.035;
  InitYearsToModel(true);
  InitGlossary();
  QFont font = LinearAvailableWithdrawalLabel()->font();
  font.setPixelSize(8);
  LinearAvailableWithdrawalLabel()->setFont(font);
  fChanged = false;
  fClientDataPath.clear();
  fClientDataFolder = GetClientFolder();
  fPreferencePath = GetPreferenceFile();
  PreferenceRead();
  InitReturnListBox();
  doSelectClient();
  if (ViewConst::gIsQuitting) return;
  EnableSlideBtns();
  // Only now may the modeler sliders store their positions: opening the
  // first case set them from the case.
  fCtrlEnabled = true;
}

void TolvWindow::Event_Resized() {
  ResizeWindow();
  RefreshIncomeGrid();
}

// The anchors have sized the controls already; the grids' canvases and the
// charts follow the designed area's size.
void TolvWindow::ResizeWindow() {
  const int width = DesignedArea()->width();
  const int height = DesignedArea()->height();
  LinearIncomeGrid()->ResizeCanvas(LinearIncomeGrid()->width(), height - 219);
  DetailGrid()->ResizeCanvas(width - 95, height - 148);
  update();
  GlobalChart::InitChart();
}

// The page chosen by the arrow keys on the page tabs leaves them the focus,
// so that the next key goes on to the next page; chosen any other way, the
// page gives its income table the focus.
void TolvWindow::RefreshIncomeGrid() {
  if (TabPanel1()->Value() != TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage)) return;
  update();
  if (!TabPanel1()->ChosenByKey()) LinearIncomeGrid()->setFocus();
  InitYearsToModel(false);
}

// A changed case is offered for saving. Cancel, or a save that fails (it has
// been reported), refuses the close, so that the changes are not lost;
// otherwise the window goes and the application quits.
bool TolvWindow::Event_CancelClose(bool) {
  if (!GlobalModule::OfferToSaveChanges()) return true;
  GlobalModule::fChanged = false;
  ViewConst::gIsQuitting = true;
  hide();
  QCoreApplication::quit();
  return false;
}

void TolvWindow::SelectBtn_Action() { doSelectClient(); }
