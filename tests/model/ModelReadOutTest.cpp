/*
 * Checks the conversions between slider positions and case values, then what the model derives
 * from a case: purchase maximum, accumulation series and withdrawal percentage. Case fields must
 * be set before CalcContributionsPV or RunModel, and the derived fields read after. The percentage
 * goes from an age text to a detail row, then from that row's cell texts to a text and a colour.
 */
#include <clocale>
#include <string>

#include "model/SliderScales.h"
#include "tests/model/ModelFixture.h"

namespace {

using namespace GlobalModule;

// Purchases snap to steps of 5,000: 12,499 is 2.4998 steps and becomes 2, 17,600 is 3.52 and
// becomes 4. Withdrawal positions are twentieths of a percent (61 / 20 = 3.05), growth and
// inflation positions quarters (9 / 4 = 2.25).
TEST(SliderScales, PositionsBecomeCaseValuesAndBack) {
  EXPECT_EQ(SliderScales::PurchaseAmount(12499, 1000000), 10000);
  EXPECT_EQ(SliderScales::PurchaseAmount(17600, 1000000), 20000);
  EXPECT_EQ(SliderScales::PurchaseAmount(2500, 1000000), 5000);  // a half rounds away from zero
  EXPECT_EQ(SliderScales::PurchasePosition(20000.9), 20000);
  EXPECT_EQ(SliderScales::WithdrawalRate(61), 3.05);
  EXPECT_EQ(SliderScales::WithdrawalPosition(3.05), 61);
  EXPECT_EQ(SliderScales::WithdrawalPosition(3.01), 60);
  EXPECT_EQ(SliderScales::GrowthPosition(2.3), 9);
  EXPECT_EQ(SliderScales::GrowthRate(9), 2.25);
  EXPECT_EQ(SliderScales::InflationRate(13), 3.25);
  EXPECT_EQ(SliderScales::InflationPosition(3.25), 13);
}

TEST(SliderScales, EveryStoredRateShowsItsOwnPosition) {
  for (std::int64_t p = 0; p <= 60; ++p) EXPECT_EQ(SliderScales::GrowthPosition(SliderScales::GrowthRate(p)), p);
  // Twentieths such as 3.05 have no exact double, so a rate times 20 may land just below its
  // position; merely dropping the fraction could move the thumb down by one.
  for (std::int64_t p = 60; p <= 200; ++p) {
    EXPECT_EQ(SliderScales::WithdrawalPosition(SliderScales::WithdrawalRate(p)), p);
  }
  for (std::int64_t p = 0; p <= 24; ++p) {
    EXPECT_EQ(SliderScales::InflationPosition(SliderScales::InflationRate(p)), p);
  }
}

TEST_F(ModelTest, PurchaseNeverTakesMoreThanTheAssetsLeave) {
  fIRA1 = 102600;
  // Must run before PurchaseAmount, which takes the maximum computed here as its cap.
  model.CalcContributionsPV();
  ASSERT_EQ(model.fPurchaseSliderMaximum, 102600);
  // The thumb at the maximum would round up to 105,000.
  fLivingBenefitPurchaseAmount = SliderScales::PurchaseAmount(102600, model.fPurchaseSliderMaximum);
  EXPECT_EQ(fLivingBenefitPurchaseAmount, 102600);
  model.CalcContributionsPV();
  EXPECT_EQ(model.fInvestmentAmount, 0);

  // An annuity purchase above the assets leaves a maximum of 0.
  fAnnuityPurchaseAmount = 200000;
  model.CalcContributionsPV();
  EXPECT_EQ(model.fPurchaseSliderMaximum, 0);
}

TEST_F(ModelTest, AccumulationGrowsTheInvestmentAmountAlone) {
  fIRA1 = 100000;
  fTotalIncomeGoal = 50000;  // withdrawals leave the accumulation alone
  fDuration = 2;
  // Yearly returns are percentages, the average a fraction. The inverse series takes the same
  // years backwards, so both end at 100,000 × 1.10 × 0.90 = 99,000; linear gives 100,000 × 1.05².
  model.fReturnValues[1] = 10;
  model.fReturnValues[2] = -10;
  model.fAverageReturn = 0.05;
  model.RunModel();
  EXPECT_DOUBLE_EQ(model.fAccumulationRandom[1], 110000);
  EXPECT_DOUBLE_EQ(model.fAccumulationRandom[2], 99000);
  EXPECT_DOUBLE_EQ(model.fAccumulationInverse[1], 90000);
  EXPECT_DOUBLE_EQ(model.fAccumulationInverse[2], 99000);
  EXPECT_DOUBLE_EQ(model.fAccumulationLinear[2], 110250);
  EXPECT_EQ(model.fAccumulationLinear[0], 100000);
}

TEST_F(ModelTest, AgeTextSelectsTheDetailRowOfThatAge) {
  fClient1Age = 60;  // first income in year 6 at 65
  fDuration = 30;
  model.RunModel();
  const struct {
    const char* age;
    std::optional<std::int64_t> row;
  } cases[] = {
      {"65", 6}, {"70", 11}, {"65.4", 6}, {"65.5", 7}, {"89", 30},
      {"90", std::nullopt},  // past the last year
      {"60", 1}, {"59", std::nullopt}, {"10", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
      {"1e300", std::nullopt},
  };
  // The row is the rounded age less client 1's age plus 1: 65.5 gives 66 - 60 + 1 = 7, while 59
  // would give 0, the heading row, and so selects none.
  for (const auto& c : cases) EXPECT_EQ(model.WithdrawalPercentRow(c.age), c.row) << c.age;
}

// The colour follows the unrounded percentage: 6,001 of 100,000 prints as 6.00% but is more than 2
// points above the target of 4, hence red.
TEST_F(ModelTest, WithdrawalPercentageHasATrafficLightAroundTheTarget) {
  fTargetInvestmentWithdrawalRate = 4;
  const struct {
    const char* withdrawal;
    const char* value;
    const char* text;
    const char* colour;
  } cases[] = {
      {"", "100,000", ".00%", "0.255.0"},
      {"4,000", "100,000", "4.00%", "0.255.0"},    // at the target
      {"6,000", "100,000", "6.00%", "255.255.0"},  // 2 points above
      {"6,001", "100,000", "6.00%", "255.0.0"},
      {"-500", "100,000", "-.50%", "0.255.0"},
      {"0", "", "N/A", "255.255.0"},  // assets exhausted: no percentage
      {"5,000", "", "N/A", "255.0.0"},
  };
  model.fDetailTable.Init(DetailColumn::kCount, 1);
  for (const auto& c : cases) {
    model.fDetailTable.SetCellValue(DetailColumn::kWithdrawalAmount, 1, c.withdrawal);
    model.fDetailTable.SetCellValue(DetailColumn::kInvestmentValue, 1, c.value);
    EXPECT_EQ(model.WithdrawalPercentText(1), c.text) << c.withdrawal << " of " << c.value;
    EXPECT_EQ(model.WithdrawalPercentColour(1), c.colour) << c.withdrawal << " of " << c.value;
  }
}

TEST_F(ModelTest, ReadOutFollowsTheRunAndKeepsItsTextForAnAgeOutsideIt) {
  // Texts are read and written alike under a comma-decimal locale.
  const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
  // The saved name is copied into a string because a later setlocale may overwrite the buffer it
  // returned.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
  model.fWithdrawalPercentAgeText = "65.4";
  fTotalIncomeGoal = 20000;
  fIncomeInflationRate = 0;
  fIRA1 = 400000;
  fDuration = 15;
  model.RunModel();
  EXPECT_EQ(model.fWithdrawalRateText, "5.00%");  // 20,000 of 400,000 in year 1 at 65
  EXPECT_EQ(model.fWithdrawalRateColour, "255.255.0");
  // Year 15: 20,000 of 400,000 - 14 × 20,000.
  EXPECT_EQ(model.fWithdrawalPercent15YearText, std::optional<std::string>("16.67%"));

  // Age 10 selects no row, so the 5.00% of the first run stays, although 20,000 of 1,000,000 would
  // be 2.00%. The year 15 text is not kept: a run of 12 years clears it.
  model.fWithdrawalPercentAgeText = "10";
  fIRA1 = 1000000;
  fDuration = 12;
  model.RunModel();
  EXPECT_EQ(model.fWithdrawalRateText, "5.00%");
  EXPECT_EQ(model.fWithdrawalRateColour, "255.255.0");
  EXPECT_FALSE(model.fWithdrawalPercent15YearText.has_value());
  std::setlocale(LC_ALL, savedLocale.c_str());
}

}  // namespace
