// The modeler sliders set from the case: each takes its position, and their
// routines are switched off meanwhile, so showing a case never changes it.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"

namespace {

// Notes each slider report with the window's enable flag at that moment.
class SliderReportWindow : public TolvWindow {
public:
  void PurchaseSlider_ValueChanged() override { Note("Purchase"); }
  void GrowthSlider_ValueChanged() override { Note("Growth"); }
  void WithdrawalSlider_ValueChanged() override { Note("Withdrawal"); }
  void IncomeInflationRateSlider_ValueChanged() override { Note("Inflation"); }

  void Note(const std::string& slider) { fReports.push_back(slider + (fCtrlEnabled ? " enabled" : " off")); }

  std::vector<std::string> fReports;
};

TEST(InitControls, SetsTheSlidersWithTheirRoutinesOff) {
  using namespace GlobalModule;
  fLivingBenefitPurchaseAmount = 123456;
  fLivingBenefitGrowthRate = 2.3;
  fLivingBenefitWithdrawalRate = 3.06;
  fIncomeInflationRate = 3.3;
  SliderReportWindow window;
  window.fCtrlEnabled = true;
  window.InitControls();
  EXPECT_EQ(window.PurchaseSlider()->value(), 123456);
  EXPECT_EQ(window.GrowthSlider()->value(), 9);
  EXPECT_EQ(window.WithdrawalSlider()->value(), 61);
  EXPECT_EQ(window.IncomeInflationRateSlider()->value(), 13);
  EXPECT_EQ(window.fReports,
            (std::vector<std::string>{"Purchase off", "Growth off", "Withdrawal off", "Inflation off"}));
  EXPECT_TRUE(window.fCtrlEnabled);
  EXPECT_EQ(fLivingBenefitGrowthRate, 2.3);
  EXPECT_EQ(fLivingBenefitWithdrawalRate, 3.06);
}

}  // namespace
