/*
 * Describes the controls of one page as data: the functions append rows to the caller's list, each
 * with a kind, name, parent, place, size, caption, settings and event handlers. AddTolvModelerRows
 * adds the main band in one run, while the smaller functions add pieces that go in among the later
 * rows. Positions are fixed numbers that fit together across functions, so moving one cell usually
 * means moving its neighbours. Handlers are bound as members of TolvWindow, which do the work when
 * a control is used.
 */
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The band of caption and value cells, the sliders, Quick Edit and the
// sequence buttons, in creation order; the scroll bar of the income grid
// comes right after the first caption cells.
void AddTolvModelerRows(Rows& rows) {
  // Controls with these anchors follow the window's right edge and keep their size; adding the
  // bottom anchor, as the scroll bar does, makes them grow in height too.
  const unsigned topRight = kAnchorTop | kAnchorRight;
  PageRows page(rows, kTolvModelerPage);
  // The numbers are left, top, width and height. A child's place is counted from the same origin
  // as its parent's, not from the parent's corner: Label72 at 52 lies 12 pixels inside Rectangle57
  // at 40. Neighbouring cells overlap by one pixel so that their borders coincide: 40 + 181 = 221,
  // and Rectangle86 starts at 220.
  page.Add("rectangle", "Rectangle57", "TabPanel1", 40, 38, 181, 31);
  page.Add("label", "Label72", "Rectangle57", 52, 44, 157, 20, "Investment Amount");
  page.Add("rectangle", "Rectangle85", "TabPanel1", 40, 68, 181, 61);
  page.Add("label", "LinearAvailableWithdrawalLabel", "Rectangle85", 48, 71, 165, 55,
           "Available Withdrawal Amount - Dollar Value and Percentage of Original Investment (Does Not "
           "Include Residual Annuity Value - If Any)",
           Settings().Multiline());
  // Stands flush against LinearIncomeGrid, whose right edge is 799 + 374 = 1173, with the same
  // top, height and anchors. Change them together, or bar and grid drift apart when the window is
  // resized.
  page.Add("scroll bar", "LinearIncomeScrollBarY", "TabPanel1", 1173, 196, 15, 436, "",
           Settings().Anchors(topRight | kAnchorBottom).Steps(1, 20).Tab(5),
           {On(Event::ValueChanged, &TolvWindow::LinearIncomeScrollBarY_ValueChanged)});
  // Investment amount, rate of return and the four year cells.
  page.Add("rectangle", "Rectangle86", "TabPanel1", 220, 38, 124, 31, "", ValueCell());
  page.Add("label", "TolvInvestmentAmountLabel", "Rectangle86", 227, 38, 110, 31, "$0");
  page.Add("rectangle", "Rectangle87", "TabPanel1", 343, 38, 122, 31);
  // A caption of two lines is made of two labels, 13 pixels apart, not of one multiline label.
  page.Add("label", "Label73", "Rectangle87", 355, 38, 105, 14, "Investment Rate");
  page.Add("label", "Label74", "Rectangle87", 352, 51, 108, 14, "Of Return");
  page.Add("rectangle", "Rectangle88", "TabPanel1", 464, 38, 67, 31, "", ValueCell());
  page.Add("label", "TolvInvestmentRateOfReturnLabel", "Rectangle88", 467, 38, 62, 31, "3.01%");
  // The four year cells form a block of two by two, filled down the left column first: years 25
  // and 30 at 220, years 35 and 40 at 387.
  page.Add("rectangle", "Rectangle89", "TabPanel1", 220, 68, 168, 31, "", ValueCell());
  page.Add("label", "Year25Label", "Rectangle89", 225, 68, 156, 31, "Year 25: $0");
  page.Add("rectangle", "Rectangle90", "TabPanel1", 220, 98, 168, 31, "", ValueCell());
  page.Add("label", "Year30Label", "Rectangle90", 225, 98, 157, 31, "Year 30: $0");
  page.Add("rectangle", "Rectangle91", "TabPanel1", 387, 68, 144, 31, "", ValueCell());
  page.Add("label", "Year35Label", "Rectangle91", 387, 68, 144, 31, "Year 35: $0");
  page.Add("rectangle", "Rectangle92", "TabPanel1", 387, 98, 144, 31, "", ValueCell());
  page.Add("label", "Year40Label", "Rectangle92", 387, 98, 144, 31, "Year 40: $0");
  // Income percentage.
  page.Add("rectangle", "Rectangle93", "TabPanel1", 530, 81, 156, 18, "", Settings().Fill({0, 128, 255}));
  page.Add("label", "Label75", "Rectangle93", 542, 81, 132, 14, "Tolv", Settings().Text({255, 255, 255}));
  // Covers only the right end of the space under the blue band. The part from 530 to 630 stays
  // empty until AddTolvModelerIncomePercentCaption puts Rectangle121 there.
  page.Add("rectangle", "TolvPercentRectangle", "TabPanel1", 629, 98, 57, 31, "", ValueCell());
  page.Add("label", "TolvPercentLabel", "TolvPercentRectangle", 629, 102, 57, 24, "3.01%");
  // Living-benefit annuity.
  page.Add("rectangle", "Rectangle95", "TabPanel1", 685, 38, 129, 31);
  page.Add("label", "Label77", "Rectangle95", 685, 38, 129, 18, "Annuity Purchase");
  page.Add("label", "Label78", "Rectangle95", 696, 51, 105, 14, "Amount");
  page.Add("rectangle", "Rectangle96", "TabPanel1", 813, 38, 104, 31, "", ValueCell());
  page.Add("label", "TolvAnnuityPurchaseAmountLabel", "Rectangle96", 820, 38, 88, 31, "$0");
  page.Add("rectangle", "Rectangle97", "TabPanel1", 685, 68, 129, 31);
  page.Add("label", "Label79", "Rectangle97", 692, 67, 105, 16, "Annuity Income");
  page.Add("label", "Label80", "Rectangle97", 692, 81, 117, 14, "Base Growth Rate");
  page.Add("rectangle", "Rectangle98", "TabPanel1", 813, 68, 104, 31, "", ValueCell());
  page.Add("label", "TolvAnnuityBaseGrowthRateLabel", "Rectangle98", 827, 68, 75, 31, "5.00%");
  page.Add("rectangle", "Rectangle99", "TabPanel1", 685, 98, 129, 31);
  page.Add("label", "Label81", "Rectangle99", 697, 97, 105, 16, "Annuity");
  page.Add("label", "Label82", "Rectangle99", 697, 111, 105, 14, "Withdrawal Rate");
  page.Add("rectangle", "Rectangle100", "TabPanel1", 813, 98, 104, 31, "", ValueCell());
  page.Add("label", "TolvAnnuityWithdrawalRateLabel", "Rectangle100", 827, 98, 74, 31, "3.01%");
  // Income inflation.
  page.Add("rectangle", "Rectangle101", "TabPanel1", 1019, 38, 82, 31);
  page.Add("label", "Label83", "Rectangle101", 1020, 36, 80, 20, "Income");
  page.Add("label", "Label84", "Rectangle101", 1029, 51, 62, 17, "Inflation");
  // Twice the usual height, 31 + 31 - 1 = 61, because it holds both the read-out and its slider.
  page.Add("rectangle", "Rectangle102", "TabPanel1", 1019, 68, 82, 61, "", ValueCell());
  page.Add("label", "TolvIncomeInflationRateLabel", "Rectangle102", 1027, 75, 68, 18, "5.00%");
  page.Add("scroll bar", "IncomeInflationRateSlider", "Rectangle102", 1031, 101, 61, 15, "",
           Settings().Range(0, 24, 0).Steps(1, 1).Tab(1),
           {On(Event::ValueChanged, &TolvWindow::IncomeInflationRateSlider_ValueChanged)});
  page.Add("push button", "QuickEditBtn", "TabPanel1", 799, 150, 105, 30, "Quick Edit",
           Settings().Anchors(topRight).Tab(30), {On(Event::Action, &TolvWindow::QuickEditBtn_Action)});
  // The annuity's sliders; WithdrawalSlider's value 0 is held at its minimum.
  page.Add("rectangle", "Rectangle103", "TabPanel1", 916, 38, 91, 91, "", ValueCell());
  // Both steps are 10000, so 100 steps cross the range from 0 to 1000000. The three sliders stand
  // in the order of the annuity rows to their left: purchase, growth, withdrawal.
  page.Add("scroll bar", "PurchaseSlider", "Rectangle103", 925, 47, 73, 15, "",
           Settings().Range(0, 1000000, 0).Steps(10000, 10000).Tab(4),
           {On(Event::ValueChanged, &TolvWindow::PurchaseSlider_ValueChanged)});
  page.Add("scroll bar", "GrowthSlider", "Rectangle103", 925, 74, 73, 15, "",
           Settings().Range(0, 60, 0).Steps(1, 1).Tab(5),
           {On(Event::ValueChanged, &TolvWindow::GrowthSlider_ValueChanged)});
  page.Add("scroll bar", "WithdrawalSlider", "Rectangle103", 925, 101, 73, 15, "",
           Settings().Range(60, 200, 0).Steps(1, 1).Tab(6),
           {On(Event::ValueChanged, &TolvWindow::WithdrawalSlider_ValueChanged)});
  // The return sequence, mirrored on the Detail page.
  page.Add("group box", "GroupBox1", "TabPanel1", 916, 133, 270, 51, "Investment Returns",
           Settings().Anchors(topRight));
  // The handler only checks the matching button on the Detail page, whose own handler runs the
  // model. Both groups must therefore start on the same choice: if the Detail button were already
  // checked, a click here would raise nothing there and no run would follow.
  page.Add("radio button", "LinearRadio", "GroupBox1", 936, 156, 62, 20, "Linear", Settings().Selected().Tab(0),
           {On(Event::Action, &TolvWindow::LinearRadio_Action)});
  page.Add("radio button", "RandomRadio", "GroupBox1", 1018, 156, 72, 20, "Random", Settings().Tab(1),
           {On(Event::Action, &TolvWindow::RandomRadio_Action)});
  page.Add("radio button", "InverseRadio", "GroupBox1", 1106, 156, 72, 20, "Inverse", Settings().Tab(2),
           {On(Event::Action, &TolvWindow::InverseRadio_Action)});
}

// The page's rows among the later ones, which AddLaterRows makes at their
// places there: drawn over the rows of AddTolvModelerRows.

// The withdrawal-percentage box.
void AddTolvModelerWithdrawalPercentBox(Rows& rows) {
  using namespace RowSettings;
  const unsigned tr = kAnchorTop | kAnchorRight;
  PageRows modeler(rows, kTolvModelerPage);
  modeler.Add("rectangle", "Rectangle120", "TabPanel1", 1113, 38, 88, 62, "", Cell(kGrey, 38));
  modeler.Add("label", "TolvModelerYearXLabel", "Rectangle120", 1118, 70, 40, 17, "Age:", Centre(0).Anchors(tr));
  // TextChange comes while the age is being typed, so the handler also meets half-typed numbers
  // and an empty field.
  modeler.Add("text field", "TolvModelerWithdrawalPercentYearEdit", "Rectangle120", 1165, 69, 30, 20, "65", TabStop(1),
              {On(Event::TextChange, &TolvWindow::TolvModelerWithdrawalPercentYearEdit_TextChange)});
  modeler.Add("label", "TolvModelerWithdrawalLabel", "Rectangle120", 1114, 42, 83, 22, "Withdrawal %", Centre(2));
  modeler.Add("rectangle", "WithdrawalPercentRectangle", "TabPanel1", 1113, 98, 88, 31, "", Cell(kWhite, 40));
  modeler.Add("label", "TolvModelerWithdrawalRateLabel", "WithdrawalPercentRectangle", 1117, 104, 80, 18, "5.00%",
              Centre(0));
}

// The two chart canvases: cash flow over assets.
void AddTolvModelerCashFlowCanvas(Rows& rows) {
  // Anchored on all sides, this chart takes up the extra height of a taller window. It alone of
  // the two charts binds mouse events.
  PageRows(rows, kTolvModelerPage)
      .Add("canvas", "CashFlowCanvas", "TabPanel1", 40, 141, 747, 229, "", Settings().Anchors(kAnchorAll).Tab(41),
           {On(Event::Paint, &TolvWindow::CashFlowCanvas_Paint),
            On(Event::MouseExit, &TolvWindow::CashFlowCanvas_MouseExit),
            On(Event::MouseMove, &TolvWindow::CashFlowCanvas_MouseMove)});
}

void AddTolvModelerAssetsCanvas(Rows& rows) {
  // Without the top anchor the chart keeps its height of 250 and moves down with the window's
  // bottom edge. In a window 100 pixels taller, the cash-flow chart ends at 470 instead of 370 and
  // this one starts at 482 instead of 382, so the gap of 12 stays.
  PageRows(rows, kTolvModelerPage)
      .Add("canvas", "AssetsCanvas", "TabPanel1", 40, 382, 747, 250, "",
           Settings().Anchors(kAnchorLeft | kAnchorRight | kAnchorBottom).Tab(42),
           {On(Event::Paint, &TolvWindow::AssetsCanvas_Paint)});
}

void AddTolvModelerRandomizer(Rows& rows) {
  // Sits in the free space above the blue band, which begins at 81. Its handler draws new returns,
  // runs the model and then repaints both charts.
  AddRandomizer(rows, kTolvModelerPage, "BevelButton4", "TabPanel1", 537, 38, 43, &TolvWindow::BevelButton4_Action);
}

// The blue caption box.
void AddTolvModelerIncomePercentCaption(Rows& rows) {
  using namespace RowSettings;
  PageRows modeler(rows, kTolvModelerPage);
  modeler.Add("rectangle", "Rectangle121", "TabPanel1", 530, 98, 100, 31, "", Cell(kBlue, 44));
  modeler.Add("label", "Label117", "Rectangle121", 547, 98, 73, 16, "Income", Centre(0).Text(kWhite));
  modeler.Add("label", "Label118", "Rectangle121", 547, 112, 73, 16, "Percent", Centre(1).Text(kWhite));
}

// The income grid. LinearIncomeGrid shows the model's income table
// (IncomeColumn: the age, the reliable income, the income desired and their
// ratio, a row a year), the same whichever return sequence is chosen; the
// name is the design's.
void AddTolvModelerIncomeGrid(Rows& rows) {
  // The wheel handler moves LinearIncomeScrollBarY and not the grid; the bar's own handler then
  // scrolls the grid, so the two stay in step.
  PageRows(rows, kTolvModelerPage)
      .Add("grid control", "LinearIncomeGrid", "TabPanel1", 799, 196, 374, 436, "",
           Settings().Anchors(kAnchorTop | kAnchorRight | kAnchorBottom).Tab(4),
           {On(Event::MouseWheel, &TolvWindow::LinearIncomeGrid_MouseWheel)});
}

// The hover box over the cash-flow chart.
void AddTolvModelerHoverBox(Rows& rows) {
  PageRows modeler(rows, kTolvModelerPage);
  // Starts hidden. The label is a child of the box, so it shows and hides with it and needs no
  // Hidden setting of its own.
  modeler.Add("placard", "HoverBox", "TabPanel1", 34, 314, 230, 35, "", Settings().Hidden().Tab(45));
  modeler.Add("label", "HoverLabel", "HoverBox", 40, 321, 220, 20, "Hover", RowSettings::Centre(0).Opaque());
}

}  // namespace TolvWindowForm
