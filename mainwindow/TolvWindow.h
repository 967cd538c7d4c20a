#pragma once
#include "app/AppMainWindow.h"
#include "mainwindow/TolvWindowControls.h"
#include "model/TolvModel.h"
#include "platform/FormWindow.h"

// The application's one document window: the menu bar over a ten-page tab
// panel whose controls come from the control table (TolvWindowForm.h). Its
// members are declared by topic as the window's parts arrive; the handlers
// are virtual, so that every wired event reaches the method named after the
// control and the event. It is the year model of the open case, and
// registers the model's return values as the record the case file reads and
// writes while it exists.
class TolvWindow : public FormWindow, public TolvModel, public AppMainWindow {
public:
  // Registers the grid control kind, installs the shared menu bar, then
  // builds the form; no handler runs.
  TolvWindow();
  ~TolvWindow() override;
  TolvWindow(const TolvWindow&) = delete;
  TolvWindow& operator=(const TolvWindow&) = delete;

  // One accessor per control, named as the control and typed by its kind.
#define TOLV_WINDOW_ACCESSOR(Kind, Name) \
  Kind* Name() const { return Control<Kind>(#Name); }
  TOLV_WINDOW_CONTROLS(TOLV_WINDOW_ACCESSOR)
#undef TOLV_WINDOW_ACCESSOR

  // Window events.
  virtual void Event_Open();      // the first showing
  virtual void Event_Resized();   // the designed area changed size; anchors already applied
  // The close box (appQuitting false) or quitting (true); true refuses the close.
  virtual bool Event_CancelClose(bool appQuitting);

  // Control events: the window and Disclosure page.
  virtual void TabPanel1_Change();
  // Control events: the Home page's commands and the return list.
  virtual void AdvisorInfoBtn_Action();
  virtual void SelectBtn_Action();
  virtual void ClientInfoBtn_Action();
  virtual void PrintReportBtn_Action();
  virtual void InfoBtn_Action();
  virtual void Randomizer1Btn31_Action();
  // Before the text of a cell of the return list is drawn: g draws the
  // cell's background (cell coordinates), row and column count from 0.
  virtual bool ReturnListbox_CellBackgroundPaint(Graphics& g, int row, int column);

  // Control events: the TolvModeler and Detail pages.
  virtual void PurchaseSlider_ValueChanged();
  virtual void GrowthSlider_ValueChanged();
  virtual void WithdrawalSlider_ValueChanged();
  virtual void IncomeInflationRateSlider_ValueChanged();
  virtual void LinearIncomeScrollBarY_ValueChanged();
  virtual void QuickEditBtn_Action();
  virtual void LinearRadio_Action();
  virtual void RandomRadio_Action();
  virtual void InverseRadio_Action();
  virtual void LinearDetailScrollBarY_ValueChanged();
  // The wheel over the detail grid (args: x, y, deltaX, deltaY); true consumes it.
  virtual bool DetailGrid_MouseWheel(EventArgs& args);
  virtual void DetailLinearRadio_Action();
  virtual void DetailRandomRadio_Action();
  virtual void DetailInverseRadio_Action();

  // A case edit's way to the window (see TolvModel): sets the four modeler
  // sliders from the case record; their routines store nothing meanwhile.
  void InitControls() override;
  // False until the window's start-up has finished; the modeler sliders'
  // routines do nothing while it is false.
  bool fCtrlEnabled = false;

  // The File menu's commands that the window carries out.
  void doPrintReportBtn() override;
  void doSelectClient() override;
  void doClientInfo() override;
  void doAdvisorInfo() override;

  // The application object's way to the window.
  void ShowMainWindow() override;
  bool CloseForQuit() override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void AreaResized() override;

private:
  void Layout();

  bool fOpened = false;
};

// The one main window, built on first use and neither shown nor run; it is
// destroyed just before the application object.
TolvWindow& TheTolvWindow();
