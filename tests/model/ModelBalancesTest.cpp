/*
 * Runs the income model on small cases worked out by hand and checks the balances, withdrawals,
 * desired income and savings that come out. Each test sets the GlobalModule globals and the
 * model's returns first, then calls RunModel or CalcContributionsPV, and reads arrays and table
 * cells last, as they hold the results of the latest run. Returns come in two units:
 * fAverageReturn is a fraction (0.05), while fReturnValues holds percentages (10) by year, counted
 * from 1. A balance at index n is the one after year n, which the detail table shows as the start
 * of year n + 1.
 */
#include <cmath>
#include <string>

#include "tests/model/ModelFixture.h"

namespace {

using namespace GlobalModule;

TEST_F(ModelTest, DesiredIncomeInflatesEveryYearAlsoBeforeTheIncomePhase) {
  fClient1Age = 63;  // income phase from year 3
  fTotalIncomeGoal = 50000;
  fIncomeInflationRate = 3;
  fIRA1 = 100000;
  fDuration = 3;
  model.fReturnValues[1] = 10;
  model.fReturnValues[2] = -10;
  // The detail table shows one sequence at a time. The random one takes fReturnValues in order, so
  // 10 and then -10 turn 100,000 into 110,000 and 99,000.
  model.fDetailSequence = TReturnSequence::kRandom;
  model.RunModel();
  // 50,000, 51,500, then 53,045 in year 3, the first of the income phase.
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeDesired, 1, 3), (Texts{"", "", "53,045"}));
  // The reliable target is 40 % of the desired income: 0.4 * 53,045 = 21,218. In earlier years
  // this column holds "0", while the total desired stays empty.
  EXPECT_EQ(Detail(DetailColumn::kReliableIncomeDesired, 1, 3), (Texts{"0", "0", "21,218"}));
  EXPECT_EQ(Detail(DetailColumn::kReliableOverTotalDesired, 1, 2), (Texts{"0%", "0%"}));
  // A share of 0 % would be red in the income phase; before it the cell has no colour at all.
  EXPECT_EQ(model.fDetailTable.CellBackgroundColor(DetailColumn::kReliableOverTotalDesired, 1), "");
  // Before it nothing is withdrawn and the balance only earns its return.
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 2), (Texts{"0", "0"}));
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalAmount, 1, 2), (Texts{"0", "0"}));
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeAvailable, 1, 2), (Texts{"", ""}));
  EXPECT_EQ(Detail(DetailColumn::kInvestmentValue, 1, 3), (Texts{"100,000", "110,000", "99,000"}));
  EXPECT_EQ(Detail(DetailColumn::kTotalWithdrawals, 1, 2), (Texts{"", ""}));
}

// The light weighs the rounded share against the target: 60 / 40 and 40 / 40 give green, 30 / 40 =
// 0.75 yellow, 20 / 40 = 0.5 red. Rounding comes before the comparison, otherwise 39.6 % would
// miss a target of 40.
TEST_F(ModelTest, ReliableShareShowsARoundedPercentageWithATrafficLight) {
  struct Case {
    double goal, reliable, reliablePercent;
    const char* text;
    const char* colour;
  };
  const Case cases[] = {
      {50000, 30000, 40, "60%", "0.255.0"},
      {50000, 15000, 40, "30%", "255.255.0"},  // ratio 0.75
      {50000, 10000, 40, "20%", "255.0.0"},    // ratio exactly 0.5 is not above it
      {50000, 19800, 40, "40%", "0.255.0"},    // 39.6 % rounds to the target
      {50000, 30000, 0, "60%", ""},            // no target, no light
      {0, 30000, 40, "N/A", ""},               // no desired income, no share
      {0, 0, 40, "N/A", ""},
  };
  for (const Case& c : cases) {
    // Starts each case from the fixture's values, so that nothing of the case before carries over.
    SetUp();
    fTotalIncomeGoal = c.goal;
    fIncomeInflationRate = 0;
    fPensionAmount1 = c.reliable;
    fReliablePercent = c.reliablePercent;
    fDuration = 10;
    model.RunModel();
    const int share = DetailColumn::kReliableOverTotalDesired;
    EXPECT_EQ(model.fDetailTable.CellValue(share, 1), c.text) << c.reliable << " of " << c.goal;
    EXPECT_EQ(model.fDetailTable.CellBackgroundColor(share, 1), c.colour) << c.reliable << " of " << c.goal;
    // The income phase begins in year 1 here, so row 1 of both tables is the same year and must
    // show the same share.
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableOverTotalDesired, 1), c.text);
  }
}

// The liability is added on top of the goal in years 1 to 3: 50,000 + 5,000 = 55,000, then 50,000
// from year 4. With no reliable income the assets pay all of it, so need, withdrawal and income
// available agree.
TEST_F(ModelTest, LiabilityCountsInItsYearsOnly) {
  fTotalIncomeGoal = 50000;
  fIncomeInflationRate = 0;
  fLiabilityAnnualAmount = 5000;
  fLiabilityYearsFromToday = 3;
  fIRA1 = 1000000;
  fDuration = 10;
  model.RunModel();
  const Texts withLiability{"55,000", "55,000", "55,000", "50,000"};
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeDesired, 1, 4), withLiability);
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 4), withLiability);
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeAvailable, 1, 4), withLiability);
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kTotalIncomeDesired, 3), "55,000");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kTotalIncomeDesired, 4), "50,000");
  // The share leaves the liability out of its denominator.
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kReliableOverTotalDesired, 1), "0%");

  // A liability whose years end before the income phase never counts.
  SetUp();
  // Income starts in year 3, after the liability's years 1 and 2 have passed.
  fClient1Age = 63;
  fTotalIncomeGoal = 50000;
  fIncomeInflationRate = 0;
  fLiabilityAnnualAmount = 5000;
  fLiabilityYearsFromToday = 2;
  fIRA1 = 1000000;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeDesired, 3, 3), Texts{"50,000"});
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 3, 3), Texts{"50,000"});
}

// The withdrawal leaves the balance before the return is earned: 500,000 - 20,000 = 480,000, which
// becomes 504,000 at 5 %, 528,000 at 10 % and 432,000 at -10 %. Earning first would give 505,000
// for the linear sequence. All three balances are worked out in each run; fDetailSequence decides
// which of them the detail table shows.
TEST_F(ModelTest, EachSequenceWithdrawsTheNeedFirstAndEarnsItsOwnReturn) {
  fTotalIncomeGoal = 20000;
  fIncomeInflationRate = 0;
  fIRA1 = 500000;
  fDuration = 10;
  model.fAverageReturn = 0.05;
  model.fReturnValues[1] = 10;
  model.fReturnValues[10] = -10;  // the inverse sequence's first year
  const struct {
    TReturnSequence sequence;
    const char* year2Start;
  } shown[] = {
      {TReturnSequence::kLinear, "504,000"},
      {TReturnSequence::kRandom, "528,000"},
      {TReturnSequence::kInverse, "432,000"},
  };
  for (const auto& s : shown) {
    model.fDetailSequence = s.sequence;
    model.RunModel();
    EXPECT_EQ(model.fInvestmentBalanceLinear[1], 504000);
    EXPECT_EQ(model.fInvestmentBalanceRandom[1], 528000);
    EXPECT_EQ(model.fInvestmentBalanceInverse[1], 432000);
    // Withdrawals add up over the years: 20,000 in each of two years.
    EXPECT_EQ(model.fTotalWithdrawalRandom[2], 40000);
    EXPECT_EQ(Detail(DetailColumn::kInvestmentValue, 1, 2), (Texts{"500,000", s.year2Start}));
    EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 1), Texts{"20,000"});
    EXPECT_EQ(Detail(DetailColumn::kWithdrawalAmount, 1, 1), Texts{"20,000"});
    EXPECT_EQ(Detail(DetailColumn::kTotalWithdrawals, 2, 2), Texts{"40,000"});
  }
}

// The need is 21,000 - 1,000 = 20,000, but only 15,000 is there, so the balance ends at exactly 0
// and never below. From then on the yearly cells are empty, while the running total stays at
// 15,000.
TEST_F(ModelTest, ANeedAboveTheBalanceTakesTheBalanceAndLaterYearsTakeNothing) {
  fTotalIncomeGoal = 21000;
  fIncomeInflationRate = 0;
  fPensionAmount1 = 1000;
  fPensionCOLA1 = 0;
  fIRA1 = 15000;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 2), (Texts{"15,000", ""}));
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalAmount, 1, 2), (Texts{"15,000", ""}));
  // Reliable income plus what was left.
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeAvailable, 1, 2), (Texts{"16,000", "1,000"}));
  EXPECT_EQ(Detail(DetailColumn::kInvestmentValue, 1, 2), (Texts{"15,000", ""}));
  EXPECT_EQ(Detail(DetailColumn::kTotalWithdrawals, 1, 3), (Texts{"15,000", "15,000", "15,000"}));
  EXPECT_EQ(model.fInvestmentBalanceLinear[1], 0);
}

// The need comes out negative, 20,000 - 30,000 = -10,000, and taking it from the balance raises
// that to 110,000. The columns show the surplus with its minus sign, and the income available is
// 30,000 - 10,000 = 20,000.
TEST_F(ModelTest, ASurplusOfReliableIncomeIsAddedToTheBalance) {
  fTotalIncomeGoal = 20000;
  fIncomeInflationRate = 0;
  fPensionAmount1 = 30000;
  fPensionCOLA1 = 0;
  fIRA1 = 100000;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(model.fInvestmentBalanceLinear[1], 110000);
  EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 1), Texts{"-10,000"});
  EXPECT_EQ(Detail(DetailColumn::kTotalWithdrawals, 1, 1), Texts{"-10,000"});
  EXPECT_EQ(Detail(DetailColumn::kTotalIncomeAvailable, 1, 1), Texts{"20,000"});
}

TEST_F(ModelTest, SavingsEnterAsTheirPresentValueInTheStartBalance) {
  fFirstName2 = "Bob";
  fSavingsAmount1 = 10000;
  fSavingsYears1 = 3;
  fSavingsAmount2 = 5000;
  fSavingsYears2 = 2;
  // The assets differ from one another, so a single one left out changes the total by its own
  // amount. Together they add 15 to the savings: 38,356 + 15 = 38,371.
  fIRA1 = 1;
  fIRA2 = 2;
  fNonQualified1 = 3;
  fNonQualified2 = 4;
  fJointAssets = 5;
  fCashReserves = 1000000;  // counts nowhere
  fAnnuityPurchaseAmount = 1000;
  fLivingBenefitPurchaseAmount = 2000;
  model.fAverageReturn = 0.05;
  model.CalcContributionsPV();
  // 10,000 grown for 3 years is 33,101.25; discounted over 3 years 28,594.104...
  EXPECT_NEAR(model.fContributionsPV1, 33101.25 / 1.157625, 1e-9);
  EXPECT_NEAR(model.fContributionsPV1, 28594.1043, 1e-4);
  EXPECT_NEAR(model.fContributionsPV2, 10762.5 / 1.1025, 1e-9);
  EXPECT_EQ(model.fContributionsPV, 38356);  // 28,594.10 + 9,761.90, rounded
  EXPECT_EQ(model.fTotalRetirementAssets, 38371);
  // The slider's maximum is the total less the annuity purchase, 38,371 - 1,000; the investment
  // amount also takes off the living benefit purchase of 2,000.
  EXPECT_EQ(model.fPurchaseSliderMaximum, 37371);
  EXPECT_EQ(model.fInvestmentAmount, 35371);

  // Without a return nothing grows or is discounted, so three years of 10,000 are worth 30,000. A
  // closed formula that divides by the rate needs this case apart.
  model.fAverageReturn = 0;
  model.CalcContributionsPV();
  EXPECT_EQ(model.fContributionsPV1, 30000);

  // A count of years no one saves for still ends.
  fSavingsYears1 = 4000000000000000000;
  model.fAverageReturn = 0.05;
  model.CalcContributionsPV();
  EXPECT_TRUE(std::isfinite(model.fContributionsPV1));
  // Over endless years the present value nears a limit, 10,000 * 1.05 / 0.05 = 210,000, although
  // the grown sum itself would overflow a double.
  EXPECT_NEAR(model.fContributionsPV1, 10000 * 1.05 / 0.05, 1e-6);
}

// With 40 years the inverse sequence earns fReturnValues[40] in year 1 and fReturnValues[1] in
// year 40: 110,000, then 55,000. The random one passes through 50,000 instead, and both end alike
// because without withdrawals the order of the factors does not matter.
TEST_F(ModelTest, InverseSequenceRunsTheRandomReturnsBackwards) {
  fClient1StartIncomeAge = 200;  // no withdrawals
  fIRA1 = 100000;
  fDuration = 40;
  model.fReturnValues[1] = -50;
  model.fReturnValues[40] = 10;
  model.RunModel();
  EXPECT_EQ(model.fInvestmentBalanceInverse[1], 110000);
  EXPECT_EQ(model.fInvestmentBalanceInverse[40], 55000);
  EXPECT_EQ(model.fInvestmentBalanceRandom[1], 50000);
  EXPECT_EQ(model.fInvestmentBalanceRandom[40], 55000);
}

// The four labels stand for years 25, 30, 35 and 40. A label has an amount as long as its year
// lies within the duration, the last year included; later ones read N/A.
TEST_F(ModelTest, YearLabelsShowTheStartBalanceOfTheirYearOrNA) {
  fClient1StartIncomeAge = 200;
  fIRA1 = 504000;
  fDuration = 25;
  model.RunModel();
  EXPECT_EQ(model.fYearLabelTexts, (std::array<std::string, 4>{"Year 25: $504,000", "N/A", "N/A", "N/A"}));
  fDuration = 40;
  model.RunModel();
  EXPECT_EQ(model.fYearLabelTexts, (std::array<std::string, 4>{"Year 25: $504,000", "Year 30: $504,000",
                                                               "Year 35: $504,000", "Year 40: $504,000"}));
}

}  // namespace
