#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The rows the design creates after every page's own, in its creation order
// across the pages: each page's are written in that page's file (kPages), so
// that this slice holds their order alone. A row of a page created here is
// drawn over the rows of the page's own slice.
void AddLaterRows(Rows& rows) {
  AddDetailRateOfReturnCells(rows);
  AddHomeOtherIncomeRows(rows);
  AddReferenceCalculators(rows);
  AddDetailColumnScrollBar(rows);
  AddHomeFrameAndLivingBenefitCaption(rows);
  AddDetailQuickEditButton(rows);
  AddHomeHighRangeCells(rows);
  AddTolvModelerWithdrawalPercentBox(rows);
  AddTolvModelerCashFlowCanvas(rows);
  AddAccumulationCanvas(rows);
  AddDistributionCanvas(rows);
  AddTolvModelerAssetsCanvas(rows);
  AddAccumulationRandomizer(rows);
  AddReturnStringsRandomizer(rows);
  AddDistributionRandomizer(rows);
  AddTolvModelerRandomizer(rows);
  AddTolvModelerIncomePercentCaption(rows);
  AddHomeAdjustIncomeCaption(rows);
  AddPresentationSlide(rows);
  AddTolvModelerIncomeGrid(rows);
  AddHomeContributionsFootnote(rows);
  AddTolvModelerHoverBox(rows);
  AddWindowTimer(rows);
}

}  // namespace TolvWindowForm
