/*
 * Writes the rows of two pages that share one layout: a strip of captioned values at the top, a
 * randomise button in the strip's gap and a chart below. The strips come from each page's own
 * slice, while the chart and the button have separate functions so that they can be created later,
 * among rows of other pages. Both pages use nearly the same coordinates, which is harmless because
 * each row carries its page number.
 */
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// Each page's strip: grey caption cells over white value cells, 20 pixels
// high, overlapping by one pixel; anchored left and top, so the strips stay
// in place while the charts below grow.
void AddAccumulationRows(Rows& rows) {
  // Positions of nested controls are in the same coordinates as their parent's, not relative to
  // it: Label21 at 198, 38 lies inside Rectangle69, which starts at 154, 38. Moving a rectangle
  // therefore means moving its label by the same amount.
  PageRows accumulation(rows, kAccumulationPage);
  accumulation.Add("rectangle", "Rectangle69", "TabPanel1", 154, 38, 186, 20);
  accumulation.Add("label", "Label21", "Rectangle69", 198, 38, 100, 20, "Beginning Value");
  accumulation.Add("rectangle", "Rectangle70", "TabPanel1", 154, 57, 186, 20, "", ValueCell());
  accumulation.Add("label", "AccumulationBeginValueLabel", "Rectangle70", 174, 57, 146, 20, "$0");
  accumulation.Add("rectangle", "Rectangle71", "TabPanel1", 339, 38, 186, 20);
  accumulation.Add("label", "Label22", "Rectangle71", 352, 38, 160, 20, "Withdrawal Percentage");
  accumulation.Add("rectangle", "Rectangle72", "TabPanel1", 339, 57, 186, 20, "", ValueCell());
  // Whatever its name suggests, this is the value under the Withdrawal Percentage caption.
  accumulation.Add("label", "DateLabel116", "Rectangle72", 359, 57, 146, 20, "0%");

  // The second half of the strip starts at 685, leaving a gap after the first half, which ends at
  // 339 + 186 = 525. The randomise button fills it from 533 to 677, so widening a cell on either
  // side runs into the button.
  accumulation.Add("rectangle", "Rectangle73", "TabPanel1", 685, 38, 186, 20);
  accumulation.Add("label", "Label66", "Rectangle73", 685, 38, 186, 20, "Ending Value - Avg Return");
  accumulation.Add("rectangle", "Rectangle74", "TabPanel1", 685, 57, 186, 20, "", ValueCell());
  accumulation.Add("label", "AccumulationEndValueLabel", "Rectangle74", 705, 57, 146, 20, "$0");
  accumulation.Add("rectangle", "Rectangle75", "TabPanel1", 870, 38, 186, 20);
  accumulation.Add("label", "Label67", "Rectangle75", 883, 38, 160, 20, "Average Return");
  accumulation.Add("rectangle", "Rectangle76", "TabPanel1", 870, 57, 186, 20, "", ValueCell());
  accumulation.Add("label", "AccumulationAverageReturnLabel", "Rectangle76", 890, 57, 146, 20, "3.01%");
}

void AddDistributionRows(Rows& rows) {
  PageRows distribution(rows, kDistributionPage);
  distribution.Add("rectangle", "Rectangle77", "TabPanel1", 154, 38, 186, 20);
  distribution.Add("label", "Label68", "Rectangle77", 198, 38, 100, 20, "Beginning Value");
  distribution.Add("rectangle", "Rectangle78", "TabPanel1", 154, 57, 186, 20, "", ValueCell());
  distribution.Add("label", "DistributionBeginValueLabel", "Rectangle78", 174, 57, 146, 20, "$0");
  // This column is 182 wide, not 186 as on the Accumulation page, so it ends at 521. The caption
  // and value labels take the full width of their cells.
  distribution.Add("rectangle", "Rectangle79", "TabPanel1", 339, 38, 182, 20);
  distribution.Add("label", "Label69", "Rectangle79", 339, 38, 182, 20, "Withdrawal % Year 15");
  distribution.Add("rectangle", "Rectangle80", "TabPanel1", 339, 57, 182, 20, "", ValueCell());
  distribution.Add("label", "WithdrawalPercent15YearLabel", "Rectangle80", 339, 57, 182, 20, "3.01%");

  distribution.Add("rectangle", "Rectangle81", "TabPanel1", 685, 38, 186, 20);
  distribution.Add("label", "Label70", "Rectangle81", 685, 38, 186, 20, "Ending Value - Avg Return");
  distribution.Add("rectangle", "Rectangle82", "TabPanel1", 685, 57, 186, 20, "", ValueCell());
  distribution.Add("label", "DistributionEndValueLabel", "Rectangle82", 705, 57, 146, 20, "$0");
  distribution.Add("rectangle", "Rectangle83", "TabPanel1", 870, 38, 186, 20);
  distribution.Add("label", "Label71", "Rectangle83", 883, 38, 160, 20, "Average Return");
  distribution.Add("rectangle", "Rectangle84", "TabPanel1", 870, 57, 186, 20, "", ValueCell());
  distribution.Add("label", "DistributionAverageReturnLabel", "Rectangle84", 890, 57, 146, 20, "3.01%");
}

// The pages' rows among the later ones, which AddLaterRows makes at their
// places there: each page's chart under its strip, and its randomise button.
void AddAccumulationCanvas(Rows& rows) {
  // The chart starts 9 pixels below the strip, whose value cells end at 57 + 20 = 77. Its right
  // edge, 40 + 1146 = 1186, leaves the same 40 pixels at the right of the 1226 wide window as at
  // the left, and anchoring all sides keeps both margins as the window grows.
  PageRows(rows, kAccumulationPage)
      .Add("canvas", "AccumulationCanvas", "TabPanel1", 40, 86, 1146, 528, "", Settings().Anchors(kAnchorAll).Tab(10),
           {On(Event::Paint, &TolvWindow::AccumulationCanvas_Paint)});
}

void AddDistributionCanvas(Rows& rows) {
  PageRows(rows, kDistributionPage)
      .Add("canvas", "DistributionCanvas", "TabPanel1", 40, 86, 1146, 526, "", Settings().Anchors(kAnchorAll).Tab(11),
           {On(Event::Paint, &TolvWindow::DistributionCanvas_Paint)});
}

void AddAccumulationRandomizer(Rows& rows) {
  // Tab 11 follows the chart's 10 on this page; on the Distribution page the same pair is 11 and
  // 12.
  AddRandomizer(rows, kAccumulationPage, "BevelButton1", "TabPanel1", 533, 39, 11, &TolvWindow::BevelButton1_Action);
}

void AddDistributionRandomizer(Rows& rows) {
  AddRandomizer(rows, kDistributionPage, "BevelButton3", "TabPanel1", 533, 39, 12, &TolvWindow::BevelButton3_Action);
}

}  // namespace TolvWindowForm
