// The four modeler sliders: set from the case, and the case set from them.
#include <algorithm>
#include <climits>

#include <QScrollBar>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "model/SliderScales.h"

namespace {

int SliderPositionOf(std::int64_t position) { return int(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX)); }

// Code that sets a slider raises its change event as a move by the user does;
// the window's flag keeps the slider routines from storing anything meanwhile.
class SliderRoutinesOff {
public:
  explicit SliderRoutinesOff(bool& enabled) : fEnabled(enabled), fWas(enabled) { fEnabled = false; }
  ~SliderRoutinesOff() { fEnabled = fWas; }
  SliderRoutinesOff(const SliderRoutinesOff&) = delete;
  SliderRoutinesOff& operator=(const SliderRoutinesOff&) = delete;

private:
  bool& fEnabled;
  bool fWas;
};

}  // namespace

void TolvWindow::InitControls() {
  using namespace GlobalModule;
  SliderRoutinesOff off(fCtrlEnabled);
  PurchaseSlider()->setValue(SliderPositionOf(SliderScales::PurchasePosition(fLivingBenefitPurchaseAmount)));
  GrowthSlider()->setValue(SliderPositionOf(SliderScales::GrowthPosition(fLivingBenefitGrowthRate)));
  WithdrawalSlider()->setValue(SliderPositionOf(SliderScales::WithdrawalPosition(fLivingBenefitWithdrawalRate)));
  IncomeInflationRateSlider()->setValue(SliderPositionOf(SliderScales::InflationPosition(fIncomeInflationRate)));
}

// A maximum below the thumb moves the thumb, which must neither change the
// purchase amount nor start a run inside the running one.
void TolvWindow::ShowPurchaseSliderMaximum() {
  SliderRoutinesOff off(fCtrlEnabled);
  PurchaseSlider()->setMaximum(SliderPositionOf(fPurchaseSliderMaximum));
}

void TolvWindow::PurchaseSliderChanged() {
  if (!fCtrlEnabled) return;
  GlobalModule::fLivingBenefitPurchaseAmount = SliderScales::PurchaseAmount(PurchaseSlider()->value(), fPurchaseSliderMaximum);
  CaseChangedBySlider();
}

void TolvWindow::GrowthSliderChanged() {
  if (!fCtrlEnabled) return;
  GlobalModule::fLivingBenefitGrowthRate = SliderScales::GrowthRate(GrowthSlider()->value());
  CaseChangedBySlider();
}

void TolvWindow::WithdrawalSliderChanged() {
  if (!fCtrlEnabled) return;
  GlobalModule::fLivingBenefitWithdrawalRate = SliderScales::WithdrawalRate(WithdrawalSlider()->value());
  CaseChangedBySlider();
}

void TolvWindow::IncomeInflationRateSliderChanged() {
  if (!fCtrlEnabled) return;
  GlobalModule::fIncomeInflationRate = SliderScales::InflationRate(IncomeInflationRateSlider()->value());
  CaseChangedBySlider();
}

// The case is kept in memory only: the Save command writes it.
void TolvWindow::CaseChangedBySlider() {
  GlobalModule::fChanged = true;
  InitYearsToModel(false);
}
