/*
 * Appends the rows of three small calculators, each a group box with its input fields, result
 * labels and the buttons that call TolvWindow methods. A group box is added before its children,
 * and the children's tab numbers start again from 0 in each box. The result labels are created
 * with figures that already agree with the starting inputs, so changing a starting input means
 * working out its results again.
 */
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Reference Calcs page, all of whose rows the design makes among the
// later ones (AddLaterRows makes them at their place there): three group
// boxes of calculators, in creation order.
void AddReferenceCalculators(Rows& rows) {
  using namespace RowSettings;
  // The boxes form two columns with 12 pixels between them: 47 + 343 + 12 = 402 across and 38 +
  // 288 + 12 = 338 down. Both columns end at 551, since 338 + 213 = 38 + 513.
  PageRows calcs(rows, kReferenceCalcsPage);
  // IRR on a series of returns.
  calcs.Add("group box", "GroupBox3", "TabPanel1", 47, 38, 343, 288, "IRR on Series of Returns", TabStop(0));
  // The three column widths add up to the list's own width, 50 + 100 + 75 = 225, which suits fixed
  // columns without a horizontal scroll bar.
  calcs.Add("list box", "IRRListbox", "GroupBox3", 67, 74, 225, 190, "",
            Settings().Columns(3, "50,100,75").RowHeight(16).NoHorizontalScrollBar().FixedColumns().Tab(0));
  // Random starts selected and Inverse does not, so the box opens with exactly one choice made.
  calcs.Add("radio button", "IRRRandomRadio", "GroupBox3", 223, 281, 80, 20, "Random", TabStop(2).Selected(),
            {On(Event::Action, &TolvWindow::IRRRandomRadio_Action)});
  calcs.Add("radio button", "IRRInverseRadio", "GroupBox3", 301, 281, 71, 20, "Inverse", TabStop(3),
            {On(Event::Action, &TolvWindow::IRRInverseRadio_Action)});
  // This label and the two after it read as one caption, "Average Return for Years", stacked above
  // the cell that shows the result.
  calcs.Add("label", "Label114", "GroupBox3", 306, 74, 66, 20, "Average", Centre(4).Opaque());
  calcs.Add("label", "Label115", "GroupBox3", 306, 92, 66, 20, "Return", Centre(5).Opaque());
  calcs.Add("label", "ForYearsLabel", "GroupBox3", 306, 109, 66, 20, "for Years", Centre(6).Opaque());
  // Takes the list and the page number directly, as it is not called through calcs. The 8 is its
  // tab number in GroupBox3.
  AddRandomizer(rows, kReferenceCalcsPage, "BevelButton5", "GroupBox3", 67, 272, 8, &TolvWindow::BevelButton5_Action);
  calcs.Add("rectangle", "Rectangle140", "GroupBox3", 307, 136, 65, 29, "", Cell(kWhite, 9));
  calcs.Add("label", "AverageReturnLabel", "Rectangle140", 319, 141, 42, 21, "3%", Centre(0).Opaque());
  // IRR on income base.
  calcs.Add("group box", "GroupBox4", "TabPanel1", 47, 338, 343, 213, "IRR on Income Base", TabStop(1));
  calcs.Add("label", "Label98", "GroupBox4", 67, 374, 139, 20, "Initial Income Base:", Left(0).Opaque());
  calcs.Add("text field", "InitialIncomeBaseEdit", "GroupBox4", 218, 373, 152, 22, "300000", TabStop(1));
  calcs.Add("label", "Label99", "GroupBox4", 67, 407, 139, 20, "Current Income Base:", Left(2).Opaque());
  calcs.Add("text field", "CurrentIncomeBaseEdit", "GroupBox4", 218, 406, 152, 22, "580000", TabStop(3));
  calcs.Add("label", "Label100", "GroupBox4", 67, 440, 139, 20, "Number Of Years:", Left(4).Opaque());
  calcs.Add("text field", "NumberOfYearsEdit", "GroupBox4", 218, 439, 152, 22, "8", TabStop(5));
  calcs.Add("label", "Label101", "GroupBox4", 67, 472, 139, 20, "Internal Rate of Return:", Left(6).Opaque());
  // Matches the starting inputs as a yearly compound rate: 580000 / 300000 = 1.9333, and its
  // eighth root is about 1.0859, or 8.59%.
  calcs.Add("label", "ReturnLabel", "GroupBox4", 218, 472, 139, 20, "8.59%", Left(7).Opaque());
  calcs.Add("push button", "RecalculateBtn", "GroupBox4", 154, 504, 130, 30, "Recalculate", TabStop(8),
            {On(Event::Action, &TolvWindow::RecalculateBtn_Action)});
  // Future income value.
  calcs.Add("group box", "GroupBox5", "TabPanel1", 402, 38, 343, 513, "Future Income Value", TabStop(2));
  calcs.Add("text field", "FutureCurrentIncomeBaseEdit", "GroupBox5", 594, 74, 131, 22, "289652", TabStop(0));
  calcs.Add("label", "Label102", "GroupBox5", 422, 75, 139, 20, "Current Income Base:", Left(1).Opaque());
  // Added before the roll-up rate although it stands below it. The tab numbers, 2 for the rate and
  // 3 for the years, keep the keyboard going from top to bottom.
  calcs.Add("text field", "FutureNumberOfYearsEdit", "GroupBox5", 594, 141, 131, 22, "9", TabStop(3));
  calcs.Add("label", "Label104", "GroupBox5", 422, 142, 139, 20, "Number Of Years:", Left(4).Opaque());
  // Holds a plain number of percent; the sign is the separate Label105 to its right. The
  // withdrawal rate field is built the same way with Label109.
  calcs.Add("text field", "RollUpRateEdit", "GroupBox5", 594, 108, 36, 22, "6", TabStop(2));
  calcs.Add("label", "Label103", "GroupBox5", 422, 109, 139, 20, "Roll Up Rate:", Left(5).Opaque());
  calcs.Add("label", "Label106", "GroupBox5", 422, 175, 139, 20, "Future Income Base:", Left(6).Opaque());
  // Compound growth of the starting inputs: 289652 × 1.06^9 = 489,361.
  calcs.Add("label", "CompoundFutureBaseLabel", "GroupBox5", 594, 200, 139, 20, "$489,361", Left(7).Opaque());
  calcs.Add("label", "Label107", "GroupBox5", 438, 200, 74, 20, "Compound:", Left(8).Opaque());
  // Simple growth adds 6% of the first base each year: 289652 × (1 + 9 × 0.06) = 446,064.
  calcs.Add("label", "SimpleFutureBaseLabel", "GroupBox5", 594, 225, 139, 20, "$446,064", Left(9).Opaque());
  calcs.Add("label", "Label108", "GroupBox5", 438, 225, 74, 20, "Simple:", Left(10).Opaque());
  calcs.Add("label", "Label109", "GroupBox5", 641, 259, 15, 20, "%", Left(11).Opaque());
  calcs.Add("text field", "AnnuityWithdrawalRateEdit", "GroupBox5", 594, 257, 36, 22, "6", TabStop(12));
  calcs.Add("label", "Label110", "GroupBox5", 422, 258, 160, 20, "Annuity Withdrawal Rate:", Left(13).Opaque());
  calcs.Add("label", "Label105", "GroupBox5", 641, 110, 15, 20, "%", Left(14).Opaque());
  calcs.Add("label", "Label111", "GroupBox5", 422, 291, 208, 20, "Annual Income Payment:", Left(15).Opaque());
  calcs.Add("label", "Label112", "GroupBox5", 438, 316, 74, 20, "Compound:", Left(16).Opaque());
  calcs.Add("label", "Label113", "GroupBox5", 438, 341, 74, 20, "Simple:", Left(17).Opaque());
  // The payments are the withdrawal rate applied to the future bases: 6% of 446,064 is 26,764
  // here, and 6% of 489,361 is 29,362 in the next row.
  calcs.Add("label", "SimplePaymentLabel", "GroupBox5", 594, 341, 139, 20, "$26,764", Left(18).Opaque());
  calcs.Add("label", "CompoundPaymentLabel", "GroupBox5", 594, 316, 139, 20, "$29,362", Left(19).Opaque());
  calcs.Add("push button", "RecalculateFutureIncomeBtn", "GroupBox5", 508, 373, 130, 30, "Recalculate", TabStop(20),
            {On(Event::Action, &TolvWindow::RecalculateFutureIncomeBtn_Action)});
}

}  // namespace TolvWindowForm
