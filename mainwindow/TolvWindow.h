#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QDate>

class QPrinter;

#include "app/AppMainWindow.h"
#include "app/ReportLayout.h"
#include "retirementcharts/RetirementChartWindow.h"
#include "mainwindow/TolvWindowControls.h"
#include "model/TolvModel.h"
#include "platform/FormWindow.h"

// The application's one document window: the menu bar over a tab panel of
// the pages of kPages, whose controls come from the control table
// (TolvWindowForm.h). Its members are declared by topic as the window's
// parts arrive; the handlers are virtual, so that every wired event reaches
// the method named after the control and the event. It is the year model
// of the open case, and registers the model's return values as the record
// the case file reads and writes while it exists, and itself as the window
// the retirement charts are drawn for.
class TolvWindow : public FormWindow, public TolvModel, public AppMainWindow, public RetirementChartWindow {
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

  // Control events: the calculator, chart, modeler and slide controls.
  virtual void IRRRandomRadio_Action();
  virtual void IRRInverseRadio_Action();
  virtual void BevelButton1_Action();
  virtual void BevelButton2_Action();
  virtual void BevelButton3_Action();
  virtual void BevelButton4_Action();
  virtual void BevelButton5_Action();
  virtual void RecalculateBtn_Action();
  virtual void RecalculateFutureIncomeBtn_Action();
  virtual void LinearDetailScrollBarX_ValueChanged();
  virtual void QuickEditBtn1_Action();
  virtual void TolvModelerWithdrawalPercentYearEdit_TextChange();
  virtual void CashFlowCanvas_Paint(EventArgs& args);
  virtual void CashFlowCanvas_MouseExit();
  virtual void CashFlowCanvas_MouseMove(EventArgs& args);
  virtual void AccumulationCanvas_Paint(EventArgs& args);
  virtual void DistributionCanvas_Paint(EventArgs& args);
  virtual void AssetsCanvas_Paint(EventArgs& args);
  virtual void PreviousBtn_Action();
  virtual void NextBtn_Action();
  // The wheel over the income grid (args: x, y, deltaX, deltaY); true consumes it.
  virtual bool LinearIncomeGrid_MouseWheel(EventArgs& args);
  virtual void CashFlowStatusTimer_Action();

  // The hover read-out of the cash-flow chart: the pointer's last recorded
  // position over its canvas (canvas coordinates), and the placard placed
  // and filled for it.
  int fLastX = 0;
  int fLastY = 0;
  void RefreshMouseStatus();

  // The return list of the Return Strings page: one row per model year,
  // numbered; RandomizeReturns draws a new sequence, shows it (with the
  // average for more than nine years, then the IRR list) and writes the case
  // file when a case is open; RandomListBoxInit shows the stored sequence.
  // Both only set cells: the list has its rows already.
  void InitReturnListBox() override;
  void RandomizeReturns();
  void RandomListBoxInit() override;

  // The IRR list of the Reference Calcs page: rows 1 to 10 of the sequence
  // that IRRRandomRadio chooses (read anew for every row), with the number
  // of years and the average beside it. Nothing before a case has years.
  void IRRListboxUpdate();

  // The reference calculators: each writes its result labels from its
  // fields, or shows the one message that refuses them and changes nothing.
  void doRecalculateReturn();
  void doRecalculateFutureIncome();

  // A model run shown on the window: nothing while the application quits; on
  // a reset a new sequence is drawn into the return list first. The model
  // runs with the Detail page's sequence and the read-out's age, then both
  // grids, the year labels, the summary labels, the withdrawal read-out and
  // the four charts show its results. It writes no field of the case and
  // leaves fChanged alone. A case edit reaches it through the model.
  void InitYearsToModel(bool resetReturns) override;
  // The four modeler sliders set from the case record, their routines
  // storing nothing meanwhile.
  void InitControls() override;
  // The disclosure page and the summary labels from the case record.
  void AdvisorDetailsChanged() override;
  // False until the window's start-up has finished; the modeler sliders'
  // routines do nothing while it is false.
  bool fCtrlEnabled = false;

  // The modeler sliders' routines: the slider's position stored in the case
  // through its scale, the case marked changed and modelled again without
  // new returns; the case file is not written. Nothing while fCtrlEnabled is
  // false.
  void PurchaseSliderChanged();
  void GrowthSliderChanged();
  void WithdrawalSliderChanged();
  void IncomeInflationRateSliderChanged();

  // The withdrawal read-out for the age field's text (label and traffic
  // light) and the year-15 percentage of the Distribution page.
  void UpdateWithdrawalPercent();

  // The retirement charts' view of the window.
  TolvModel& ChartModel() override { return *this; }
  ChartCanvasSize CanvasSize(RetirementChart chart) const override;
  double PixelRatio(RetirementChart chart) const override;
  // The pixels a unit the charts are drawn at from the next chart rebuild
  // (GlobalChart::InitChart) on, in place of their canvases' device pixel
  // ratio, which 0 (the start) keeps: a printed report's resolution while
  // it prints.
  double fChartPixelRatio = 0;
  void RepaintCanvas(RetirementChart chart) override;
  TReturnSequence AssetsSequence() const override;

  // The File menu's commands that the window carries out.
  void doPrintReportBtn() override;

  // The printed report (TolvWindowReport.cpp): the canvas on the printer
  // the print dialog accepted; tests put a recording canvas in its place.
  using ReportCanvasFactory = std::function<std::unique_ptr<ReportCanvas>(QPrinter&)>;
  static ReportCanvasFactory& ReportCanvasMaker();
  // The window's size while the report draws its pages onto the sheets;
  // nothing scrolls on paper, so a grid's sheet shows what fits this size.
  static constexpr int kReportWidth = 1300, kReportHeight = 920;
  int fPrintPageNumber = 1;  // printed by the next footer
  int fPrintPageTotal = 0;   // the report's real sheet count
  void doPrintPage(const std::string& name, ReportLayout::Printer& g);
  void doPrintPageImage(ReportLayout::Printer& g);
  void doPrintTitlePage(ReportLayout::Printer& g);
  // The Glossary entry: each glossary page at the layout width, without the
  // empty part below its last row, over the sheets its rows need; counted
  // beforehand on the canvas's sheets for the page total.
  void doPrintGlossary(ReportLayout::Printer& g);
  int GlossarySheets(const ReportCanvas& canvas);
  void ForEachGlossaryPage(const std::function<bool(const std::vector<int>& breaks)>& visit);
  void doPrintBegin();
  void doPrintEnd();
  ReportLayout::CoverTexts ReportCoverTexts() const;
  void doSelectClient() override;
  void doClientInfo() override;
  void doAdvisorInfo() override;
  void doQuickEditBtn();

  // The start-up, run from the event loop once the window is first shown:
  // list headings, the first model run, the glossary, the client folder and
  // preferences, then the case file manager; the modeler sliders are enabled
  // last, unless the application quit meanwhile.
  void Init();
  // The grids' canvases and the charts at the window's size.
  void ResizeWindow();
  // On the TolvModeler page: repaint, focus on the income grid (not when the
  // page was chosen by a key on the page tabs), a model run.
  void RefreshIncomeGrid();
  // The printed sheet's layout width, set by the start-up.
  int PageWidth = 0;

  // The summary labels of five pages from the case record and the last
  // model run; it runs the growth-only accumulation. It writes nothing into
  // the case. fToday gives the date it shows (tests set it).
  void UpdateStaticLabels();
  std::function<QDate()> fToday = [] { return QDate::currentDate(); };
  // The withdrawal share that the Distribution page shows when the case has
  // fewer than 15 years.
  double fDistributionWithdrawalPercent = 0.035;

  // The Presentation page: both buttons' states from the slide shown.
  void EnableSlideBtns();

  // The Glossary page. The seven table methods write their rows into the
  // transfer buffer from entry 1 (entry 0 unused) and answer the count;
  // InitGlossary fills each page's list once from them.
  using GlossaryBuffer = std::array<std::string, 101>;
  GlossaryBuffer fTerms;
  GlossaryBuffer fDefns;
  void InitGlossary();
  void InitGlossaryListbox(FormListBox& list, int count);
  int StrHome();
  int StrReturnStrings();
  int StrAccumulation();
  int StrDistribution();
  int StrTolvModeler();
  int StrDetail();
  int StrReferenceCalcs();

  // The application object's way to the window.
  void ShowMainWindow() override;
  bool CloseForQuit() override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void AreaResized() override;

private:
  void Layout();
  void KeepAFocus();
  void FillReturnColumns(std::int64_t years);
  void FillAverageColumn(std::int64_t years);
  // Model runs shown on the window.
  TReturnSequence DetailSequence() const;
  void ShowPurchaseSliderMaximum();
  void ShowYearLabels();
  void CaseChangedBySlider();
  Canvas* ChartCanvas(RetirementChart chart) const;
  void ShowSlide(int number);
  void NewRandomReturns();
  void PaintChartPicture(EventArgs& args, RetirementChart chart);
  void DetailPageLabels();
  void ShowHeadlinePercent();
  void ModelerAnnuityLabels();
  static std::string ClientNamesText();
  void HomeHeaderAndAssetLabels();
  void ClientRowLabels(int client);
  void HomeSummaryLabels();
  void AdvisorLabels();
  void AccumulationDistributionLabels();

  bool fOpened = false;
  bool fOpensApplication = false;  // shown by ShowMainWindow: the start-up follows
};

// The one main window, built on first use and neither shown nor run; it is
// destroyed just before the application object.
TolvWindow& TheTolvWindow();
