/*
 * Appends controls of several pages to one list, moving back and forth between the pages because
 * the order of the rows is the order of creation. One PageRows object per page stamps the page
 * number on each row, and all of them write to the same vector. Home's rows are fetched from their
 * own functions at fixed points in the sequence. Rows that need a picture, or belong to no page,
 * are pushed directly instead.
 */
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

// Helpers of this slice alone, apart from the other slices' (one unity build).
namespace TolvWindowForm::CalculatorsAndChartsSlice {

// Namespace-level constants are local to their translation unit, and the enclosing namespace keeps
// these apart from the RowSettings colours of the same names.
const Rgb kWhite{255, 255, 255};
const Rgb kGrey{204, 204, 204};
const Rgb kBlue{0, 128, 255};

// Each helper returns a fresh Settings value that already has its tab number, so a call can chain
// further settings such as Opaque or Anchors onto it.
Settings Cell(Rgb fill, int tab) { return Settings().Fill(fill).Tab(tab); }
Settings Left(int tab) { return Settings().Alignment(Align::Left).Tab(tab); }
Settings Centre(int tab) { return Settings().Alignment(Align::Center).Tab(tab); }
Settings TabStop(int tab) { return Settings().Tab(tab); }

// One of the five randomise buttons: 144 x 37, the shared "randomizer" picture.
void AddRandomizer(Rows& rows, int page, const char* name, const char* parent, int left, int top, int tab,
                   void (TolvWindow::*action)()) {
  // Pushed directly because PageRows::Add always leaves the picture slot empty. The caption is
  // empty too, since the picture is the button's face.
  rows.push_back({"bevel button", name, parent, page, left, top, 144, 37, "", Settings().Tab(tab), "randomizer",
                  {On(Event::Action, action)}});
}

}  // namespace TolvWindowForm::CalculatorsAndChartsSlice

namespace TolvWindowForm {

// The calculator, chart, modeler and slide controls that complete the pages,
// in creation order across the pages.
void AddCalculatorAndChartRows(Rows& rows) {
  using namespace CalculatorsAndChartsSlice;
  // Without the top anchor, a control keeps its height and moves down with the window's bottom
  // edge, while its width follows the window.
  const unsigned lrb = kAnchorLeft | kAnchorRight | kAnchorBottom;
  // Without the left anchor, a control keeps its width and moves with the right edge, while its
  // height follows the window.
  const unsigned trb = kAnchorTop | kAnchorRight | kAnchorBottom;
  const unsigned tr = kAnchorTop | kAnchorRight;
  // These objects hold a reference to the same vector, so the order of the statements below, not
  // the order of these declarations, decides the creation order. Grouping the calls by page would
  // change it.
  PageRows presentation(rows, kPresentationPage);
  PageRows accumulation(rows, kAccumulationPage);
  PageRows distribution(rows, kDistributionPage);
  PageRows modeler(rows, kTolvModelerPage);
  PageRows detail(rows, kDetailPage);
  PageRows calcs(rows, kReferenceCalcsPage);

  // Investment rate of return on the Detail page.
  detail.Add("label", "Label95", "Rectangle137", 53, 76, 189, 20, "Investment Rate of Return", Centre(0));
  // Third row of the value column on this page, 19 pixels below the cell at 57 so that the borders
  // overlap by one pixel. Its left edge, 261, overlaps the caption cell, which ends at 40 + 222 =
  // 262, in the same way.
  detail.Add("rectangle", "Rectangle138", "TabPanel1", 261, 76, 115, 20, "", Cell(kWhite, 47));
  detail.Add("label", "InvestmentRateOfReturnLabel", "Rectangle138", 281, 76, 75, 19, "3.00%", Centre(0));
  // Home's rows are written in Home's file but must be created at this point, so the call stands
  // in the sequence like any other row.
  AddHomeOtherIncomeRows(rows);
  // Reference Calcs: IRR on a series of returns.
  calcs.Add("group box", "GroupBox3", "TabPanel1", 47, 38, 343, 288, "IRR on Series of Returns", TabStop(0));
  // The column widths 50, 100 and 75 add up to the list's width of 225, so all three fit without
  // the horizontal scroll bar that is switched off here. A change to one width needs a matching
  // change to another or to the list.
  calcs.Add("list box", "IRRListbox", "GroupBox3", 67, 74, 225, 190, "",
            Settings().Columns(3, "50,100,75").RowHeight(16).NoHorizontalScrollBar().FixedColumns().Tab(0));
  // Random starts selected and Inverse does not, so the pair opens with exactly one choice made.
  calcs.Add("radio button", "IRRRandomRadio", "GroupBox3", 223, 281, 80, 20, "Random", TabStop(2).Selected(),
            {On(Event::Action, &TolvWindow::IRRRandomRadio_Action)});
  calcs.Add("radio button", "IRRInverseRadio", "GroupBox3", 301, 281, 71, 20, "Inverse", TabStop(3),
            {On(Event::Action, &TolvWindow::IRRInverseRadio_Action)});
  // Three separate labels, about 17 pixels apart, make one caption that wraps over three lines
  // above the value cell.
  calcs.Add("label", "Label114", "GroupBox3", 306, 74, 66, 20, "Average", Centre(4).Opaque());
  calcs.Add("label", "Label115", "GroupBox3", 306, 92, 66, 20, "Return", Centre(5).Opaque());
  calcs.Add("label", "ForYearsLabel", "GroupBox3", 306, 109, 66, 20, "for Years", Centre(6).Opaque());
  // The parent is the group box rather than TabPanel1, so the tab number 8 counts among the
  // group's own controls.
  AddRandomizer(rows, kReferenceCalcsPage, "BevelButton5", "GroupBox3", 67, 272, 8, &TolvWindow::BevelButton5_Action);
  calcs.Add("rectangle", "Rectangle140", "GroupBox3", 307, 136, 65, 29, "", Cell(kWhite, 9));
  calcs.Add("label", "AverageReturnLabel", "Rectangle140", 319, 141, 42, 21, "3%", Centre(0).Opaque());
  // Reference Calcs: IRR on income base.
  calcs.Add("group box", "GroupBox4", "TabPanel1", 47, 338, 343, 213, "IRR on Income Base", TabStop(1));
  // Tab numbers start again from 0 inside each group box. Here they alternate between a caption
  // and its field, in the order in which the pairs stand from top to bottom.
  calcs.Add("label", "Label98", "GroupBox4", 67, 374, 139, 20, "Initial Income Base:", Left(0).Opaque());
  calcs.Add("text field", "InitialIncomeBaseEdit", "GroupBox4", 218, 373, 152, 22, "300000", TabStop(1));
  calcs.Add("label", "Label99", "GroupBox4", 67, 407, 139, 20, "Current Income Base:", Left(2).Opaque());
  calcs.Add("text field", "CurrentIncomeBaseEdit", "GroupBox4", 218, 406, 152, 22, "580000", TabStop(3));
  calcs.Add("label", "Label100", "GroupBox4", 67, 440, 139, 20, "Number Of Years:", Left(4).Opaque());
  calcs.Add("text field", "NumberOfYearsEdit", "GroupBox4", 218, 439, 152, 22, "8", TabStop(5));
  calcs.Add("label", "Label101", "GroupBox4", 67, 472, 139, 20, "Internal Rate of Return:", Left(6).Opaque());
  // The starting text agrees with the starting fields: 580000 / 300000 = 1.9333, whose eighth root
  // is about 1.0859, or 8.59% a year. Change a default above and this text has to change with it.
  calcs.Add("label", "ReturnLabel", "GroupBox4", 218, 472, 139, 20, "8.59%", Left(7).Opaque());
  calcs.Add("push button", "RecalculateBtn", "GroupBox4", 154, 504, 130, 30, "Recalculate", TabStop(8),
            {On(Event::Action, &TolvWindow::RecalculateBtn_Action)});
  // Reference Calcs: future income value.
  calcs.Add("group box", "GroupBox5", "TabPanel1", 402, 38, 343, 513, "Future Income Value", TabStop(2));
  calcs.Add("text field", "FutureCurrentIncomeBaseEdit", "GroupBox5", 594, 74, 131, 22, "289652", TabStop(0));
  calcs.Add("label", "Label102", "GroupBox5", 422, 75, 139, 20, "Current Income Base:", Left(1).Opaque());
  // Created before the roll up rate but with the later tab number, 3 against 2, so tabbing follows
  // the fields down the box: 74, 108, then 141.
  calcs.Add("text field", "FutureNumberOfYearsEdit", "GroupBox5", 594, 141, 131, 22, "9", TabStop(3));
  calcs.Add("label", "Label104", "GroupBox5", 422, 142, 139, 20, "Number Of Years:", Left(4).Opaque());
  calcs.Add("text field", "RollUpRateEdit", "GroupBox5", 594, 108, 36, 22, "6", TabStop(2));
  calcs.Add("label", "Label103", "GroupBox5", 422, 109, 139, 20, "Roll Up Rate:", Left(5).Opaque());
  calcs.Add("label", "Label106", "GroupBox5", 422, 175, 139, 20, "Future Income Base:", Left(6).Opaque());
  // Matches the default fields: 289652 x 1.06 to the power 9 is about 489,361.
  calcs.Add("label", "CompoundFutureBaseLabel", "GroupBox5", 594, 200, 139, 20, "$489,361", Left(7).Opaque());
  calcs.Add("label", "Label107", "GroupBox5", 438, 200, 74, 20, "Compound:", Left(8).Opaque());
  // Simple growth on the same defaults adds 6% of the base nine times: 289652 x 1.54 is about
  // 446,064.
  calcs.Add("label", "SimpleFutureBaseLabel", "GroupBox5", 594, 225, 139, 20, "$446,064", Left(9).Opaque());
  calcs.Add("label", "Label108", "GroupBox5", 438, 225, 74, 20, "Simple:", Left(10).Opaque());
  // The percent sign for the annuity withdrawal rate field, created before the field itself; the
  // one for the roll up rate is Label105 further down.
  calcs.Add("label", "Label109", "GroupBox5", 641, 259, 15, 20, "%", Left(11).Opaque());
  calcs.Add("text field", "AnnuityWithdrawalRateEdit", "GroupBox5", 594, 257, 36, 22, "6", TabStop(12));
  calcs.Add("label", "Label110", "GroupBox5", 422, 258, 160, 20, "Annuity Withdrawal Rate:", Left(13).Opaque());
  calcs.Add("label", "Label105", "GroupBox5", 641, 110, 15, 20, "%", Left(14).Opaque());
  calcs.Add("label", "Label111", "GroupBox5", 422, 291, 208, 20, "Annual Income Payment:", Left(15).Opaque());
  calcs.Add("label", "Label112", "GroupBox5", 438, 316, 74, 20, "Compound:", Left(16).Opaque());
  calcs.Add("label", "Label113", "GroupBox5", 438, 341, 74, 20, "Simple:", Left(17).Opaque());
  // The payments apply the default 6% withdrawal rate to the two future bases: 446,064 gives
  // 26,764 here, and 489,361 gives 29,362 in the next row.
  calcs.Add("label", "SimplePaymentLabel", "GroupBox5", 594, 341, 139, 20, "$26,764", Left(18).Opaque());
  calcs.Add("label", "CompoundPaymentLabel", "GroupBox5", 594, 316, 139, 20, "$29,362", Left(19).Opaque());
  calcs.Add("push button", "RecalculateFutureIncomeBtn", "GroupBox5", 508, 373, 130, 30, "Recalculate", TabStop(20),
            {On(Event::Action, &TolvWindow::RecalculateFutureIncomeBtn_Action)});
  // Detail: the grid's column scroll bar.
  detail.Add("scroll bar", "LinearDetailScrollBarX", "TabPanel1", 40, 600, 1131, 15, "",
             Settings().Anchors(lrb).Range(0, 100, 0).Steps(1, 20).Tab(48),
             {On(Event::ValueChanged, &TolvWindow::LinearDetailScrollBarX_ValueChanged)});
  AddHomeFrameAndLivingBenefitCaption(rows);
  // Has tab 49, right after the scroll bar's 48, although Home's rows are created between the two.
  detail.Add("push button", "QuickEditBtn1", "TabPanel1", 1006, 57, 105, 30, "Quick Edit", TabStop(49),
             {On(Event::Action, &TolvWindow::QuickEditBtn1_Action)});
  AddHomeHighRangeCells(rows);
  // TolvModeler: the withdrawal-percentage box.
  modeler.Add("rectangle", "Rectangle120", "TabPanel1", 1113, 38, 88, 62, "", Cell(kGrey, 38));
  // Anchored top and right, so the caption moves with the window's right edge instead of staying
  // at 1118.
  modeler.Add("label", "TolvModelerYearXLabel", "Rectangle120", 1118, 70, 40, 17, "Age:", Centre(0).Anchors(tr));
  // Reports every change of its text, so the handler also runs on half-typed input, such as an
  // empty field or a single digit.
  modeler.Add("text field", "TolvModelerWithdrawalPercentYearEdit", "Rectangle120", 1165, 69, 30, 20, "65", TabStop(1),
              {On(Event::TextChange, &TolvWindow::TolvModelerWithdrawalPercentYearEdit_TextChange)});
  modeler.Add("label", "TolvModelerWithdrawalLabel", "Rectangle120", 1114, 42, 83, 22, "Withdrawal %", Centre(2));
  modeler.Add("rectangle", "WithdrawalPercentRectangle", "TabPanel1", 1113, 98, 88, 31, "", Cell(kWhite, 40));
  modeler.Add("label", "TolvModelerWithdrawalRateLabel", "WithdrawalPercentRectangle", 1117, 104, 80, 18, "5.00%",
              Centre(0));
  // The chart canvases.
  modeler.Add("canvas", "CashFlowCanvas", "TabPanel1", 40, 141, 747, 229, "", Settings().Anchors(kAnchorAll).Tab(41),
              {On(Event::Paint, &TolvWindow::CashFlowCanvas_Paint),
               On(Event::MouseExit, &TolvWindow::CashFlowCanvas_MouseExit),
               On(Event::MouseMove, &TolvWindow::CashFlowCanvas_MouseMove)});
  // The same place as the Distribution chart below but 2 pixels taller; the two never meet because
  // they are on different pages.
  accumulation.Add("canvas", "AccumulationCanvas", "TabPanel1", 40, 86, 1146, 528, "",
                   Settings().Anchors(kAnchorAll).Tab(10), {On(Event::Paint, &TolvWindow::AccumulationCanvas_Paint)});
  distribution.Add("canvas", "DistributionCanvas", "TabPanel1", 40, 86, 1146, 526, "",
                   Settings().Anchors(kAnchorAll).Tab(11), {On(Event::Paint, &TolvWindow::DistributionCanvas_Paint)});
  // Only the upper chart grows in height. This one keeps its 250 pixels and moves down with the
  // bottom edge, so the 12 pixel gap between them (141 + 229 = 370, then 382) stays. With all
  // sides anchored it would grow up to or over its neighbour.
  modeler.Add("canvas", "AssetsCanvas", "TabPanel1", 40, 382, 747, 250, "", Settings().Anchors(lrb).Tab(42),
              {On(Event::Paint, &TolvWindow::AssetsCanvas_Paint)});
  // The other randomise buttons.
  AddRandomizer(rows, kAccumulationPage, "BevelButton1", "TabPanel1", 533, 39, 11, &TolvWindow::BevelButton1_Action);
  // On Return Strings the button stands at 552, 46 instead of the 533, 39 shared by Accumulation
  // and Distribution.
  AddRandomizer(rows, kReturnStringsPage, "BevelButton2", "TabPanel1", 552, 46, 2, &TolvWindow::BevelButton2_Action);
  AddRandomizer(rows, kDistributionPage, "BevelButton3", "TabPanel1", 533, 39, 12, &TolvWindow::BevelButton3_Action);
  AddRandomizer(rows, kTolvModelerPage, "BevelButton4", "TabPanel1", 537, 38, 43, &TolvWindow::BevelButton4_Action);
  // TolvModeler: the blue caption box.
  modeler.Add("rectangle", "Rectangle121", "TabPanel1", 530, 98, 100, 31, "", Cell(kBlue, 44));
  // White text is set explicitly for the blue fill. Two labels 14 pixels apart make the two-line
  // caption.
  modeler.Add("label", "Label117", "Rectangle121", 547, 98, 73, 16, "Income", Centre(0).Text(kWhite));
  modeler.Add("label", "Label118", "Rectangle121", 547, 112, 73, 16, "Percent", Centre(1).Text(kWhite));
  AddHomeAdjustIncomeCaption(rows);
  // Presentation: the slide and its buttons.
  rows.push_back({"image well", "SlideImageWell", "TabPanel1", kPresentationPage, 40, 38, 1054, 577, "",
                  Settings().Anchors(kAnchorAll).Tab(0).HelpTag("Slide1"), "Slide1", {}});
  // The slide ends at 40 + 1054 = 1094 and the buttons start at 1106. The slide stretches with the
  // window while the buttons move with its right edge, so the 12 pixel gap holds at any width.
  presentation.Add("push button", "PreviousBtn", "TabPanel1", 1106, 38, 80, 20, "Previous", TabStop(1).Anchors(tr),
                   {On(Event::Action, &TolvWindow::PreviousBtn_Action)});
  presentation.Add("push button", "NextBtn", "TabPanel1", 1106, 70, 80, 20, "Next", TabStop(2).Anchors(tr),
                   {On(Event::Action, &TolvWindow::NextBtn_Action)});
  // TolvModeler: the income grid; a footnote on Home; the hover box.
  // LinearIncomeGrid shows the model's income table (IncomeColumn: the age,
  // the reliable income, the income desired and their ratio, a row a year),
  // the same whichever return sequence is chosen; the name is the design's.
  modeler.Add("grid control", "LinearIncomeGrid", "TabPanel1", 799, 196, 374, 436, "", Settings().Anchors(trb).Tab(4),
              {On(Event::MouseWheel, &TolvWindow::LinearIncomeGrid_MouseWheel)});
  // Created before the hover box, which belongs to another page, to keep Home's footnote at its
  // place in the order.
  AddHomeContributionsFootnote(rows);
  // Starts hidden. It lies over the lower left part of CashFlowCanvas and is created after it, and
  // its label is a child, so the two belong together as one box.
  modeler.Add("placard", "HoverBox", "TabPanel1", 34, 314, 230, 35, "", Settings().Hidden().Tab(45));
  modeler.Add("label", "HoverLabel", "HoverBox", 40, 321, 220, 20, "Hover", Centre(0).Opaque());
  // The window's timer: off, 100 ms.
  rows.push_back({"timer", "CashFlowStatusTimer", "", 0, 0, 0, 0, 0, "", Settings().Timer(0, 100), "",
                  {On(Event::Action, &TolvWindow::CashFlowStatusTimer_Action)}});
}

}  // namespace TolvWindowForm
