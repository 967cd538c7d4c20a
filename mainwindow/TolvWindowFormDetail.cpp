#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The detail grid with its vertical bar, the band of totals, the sequence
// buttons and last the third caption cell at the left, in creation order.
void AddDetailRows(Rows& rows) {
  PageRows page(rows, kDetailPage);
  page.Add("scroll bar", "LinearDetailScrollBarY", "TabPanel1", 1171, 101, 15, 499, "",
           Settings().Anchors(kAnchorTop | kAnchorRight | kAnchorBottom).Steps(1, 20).Tab(0),
           {On(Event::ValueChanged, &TolvWindow::LinearDetailScrollBarY_ValueChanged)});
  page.Add("grid control", "DetailGrid", "TabPanel1", 40, 101, 1131, 499, "",
           Settings().Anchors(kAnchorAll).Transparent().Tab(1),
           {On(Event::MouseWheel, &TolvWindow::DetailGrid_MouseWheel)});
  // Total assets and income inflation.
  page.Add("rectangle", "Rectangle113", "TabPanel1", 40, 38, 222, 20);
  page.Add("label", "Label90", "Rectangle113", 48, 38, 194, 20, "Total Retirement Assets");
  page.Add("rectangle", "Rectangle115", "TabPanel1", 40, 57, 222, 20);
  page.Add("label", "Label91", "Rectangle115", 53, 57, 189, 20, "Income Inflation Rate");
  page.Add("rectangle", "Rectangle116", "TabPanel1", 261, 38, 115, 20, "", ValueCell());
  page.Add("label", "TotalRetirementAssetsLabel", "Rectangle116", 261, 38, 115, 19, "$0");
  page.Add("rectangle", "Rectangle117", "TabPanel1", 261, 57, 115, 20, "", ValueCell());
  page.Add("label", "IncomeInflationRateLabel", "Rectangle117", 281, 57, 75, 19, "3.00%");
  // Purchase amounts and investment amount.
  page.Add("rectangle", "Rectangle133", "TabPanel1", 375, 38, 223, 20);
  page.Add("label", "Label92", "Rectangle133", 383, 38, 207, 20, "Living Benefit Purchase Amount");
  page.Add("rectangle", "Rectangle134", "TabPanel1", 375, 57, 223, 20);
  page.Add("label", "Label93", "Rectangle134", 388, 57, 197, 20, "SPIA/DIA Purchase Amount");
  page.Add("rectangle", "Rectangle135", "TabPanel1", 597, 38, 115, 20, "", ValueCell());
  page.Add("label", "LBPurchaseAmountLabel", "Rectangle135", 597, 38, 115, 19, "$0");
  page.Add("rectangle", "Rectangle118", "TabPanel1", 597, 57, 115, 20, "", ValueCell());
  page.Add("label", "SpiaDiaPurchaseAmountLabel", "Rectangle118", 597, 57, 115, 19, "$0");
  page.Add("rectangle", "Rectangle136", "TabPanel1", 375, 76, 223, 20);
  page.Add("label", "Label94", "Rectangle136", 388, 76, 197, 20, "Investment Amount");
  page.Add("rectangle", "Rectangle119", "TabPanel1", 597, 76, 115, 20, "", ValueCell());
  page.Add("label", "InvestmentAmountLabel", "Rectangle119", 597, 76, 115, 19, "$0");
  // The return sequence, mirrored on the TolvModeler page.
  page.Add("group box", "GroupBox2", "TabPanel1", 724, 38, 270, 51, "Investment Returns");
  page.Add("radio button", "DetailLinearRadio", "GroupBox2", 744, 61, 62, 20, "Linear",
           Settings().Selected().Tab(0), {On(Event::Action, &TolvWindow::DetailLinearRadio_Action)});
  page.Add("radio button", "DetailRandomRadio", "GroupBox2", 826, 61, 72, 20, "Random", Settings().Tab(1),
           {On(Event::Action, &TolvWindow::DetailRandomRadio_Action)});
  page.Add("radio button", "DetailInverseRadio", "GroupBox2", 914, 61, 72, 20, "Inverse", Settings().Tab(2),
           {On(Event::Action, &TolvWindow::DetailInverseRadio_Action)});
  // Its caption comes with the controls that follow on every page.
  page.Add("rectangle", "Rectangle137", "TabPanel1", 40, 76, 222, 20);
}

// The page's rows among the later ones, which AddLaterRows makes at their
// places there: drawn over the rows of AddDetailRows.

// The investment rate of return: the third caption cell's label, and the
// value cell.
void AddDetailRateOfReturnCells(Rows& rows) {
  using namespace RowSettings;
  PageRows detail(rows, kDetailPage);
  detail.Add("label", "Label95", "Rectangle137", 53, 76, 189, 20, "Investment Rate of Return", Centre(0));
  detail.Add("rectangle", "Rectangle138", "TabPanel1", 261, 76, 115, 20, "", Cell(kWhite, 47));
  detail.Add("label", "InvestmentRateOfReturnLabel", "Rectangle138", 281, 76, 75, 19, "3.00%", Centre(0));
}

// The grid's column scroll bar.
void AddDetailColumnScrollBar(Rows& rows) {
  PageRows(rows, kDetailPage)
      .Add("scroll bar", "LinearDetailScrollBarX", "TabPanel1", 40, 600, 1131, 15, "",
           Settings().Anchors(kAnchorLeft | kAnchorRight | kAnchorBottom).Range(0, 100, 0).Steps(1, 20).Tab(48),
           {On(Event::ValueChanged, &TolvWindow::LinearDetailScrollBarX_ValueChanged)});
}

// Quick Edit, right of the sequence buttons.
void AddDetailQuickEditButton(Rows& rows) {
  PageRows(rows, kDetailPage)
      .Add("push button", "QuickEditBtn1", "TabPanel1", 1006, 57, 105, 30, "Quick Edit", RowSettings::TabStop(49),
           {On(Event::Action, &TolvWindow::QuickEditBtn1_Action)});
}

}  // namespace TolvWindowForm
