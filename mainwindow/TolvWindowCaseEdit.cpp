// The window's side of a case edit: the model run with the return list, and
// the modeler sliders set from the case record.
#include <algorithm>
#include <climits>

#include <QScrollBar>

#include "app/GlobalModule.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "model/SliderScales.h"

namespace {

int SliderPositionOf(std::int64_t position) { return int(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX)); }

}  // namespace

// A reset renumbers the return list and draws a new sequence into it, which
// is written with the open case at once; then the model runs.
void TolvWindow::InitYearsToModel(bool resetReturns) {
  if (ViewConst::gIsQuitting) return;
  if (resetReturns) {
    InitReturnListBox();
    RandomizeReturns();
  }
  TolvModel::InitYearsToModel(false);
}

// A slider set here reports its change like a move by the user; with the
// routines switched off meanwhile, showing the case never changes it.
void TolvWindow::InitControls() {
  using namespace GlobalModule;
  const bool enabled = fCtrlEnabled;
  fCtrlEnabled = false;
  PurchaseSlider()->setValue(SliderPositionOf(SliderScales::PurchasePosition(fLivingBenefitPurchaseAmount)));
  GrowthSlider()->setValue(SliderPositionOf(SliderScales::GrowthPosition(fLivingBenefitGrowthRate)));
  WithdrawalSlider()->setValue(SliderPositionOf(SliderScales::WithdrawalPosition(fLivingBenefitWithdrawalRate)));
  IncomeInflationRateSlider()->setValue(SliderPositionOf(SliderScales::InflationPosition(fIncomeInflationRate)));
  fCtrlEnabled = enabled;
}
