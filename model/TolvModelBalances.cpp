// The desired income, the withdrawals and the balances of the three return
// sequences, and the start balance they share.
#include <algorithm>
#include <cmath>

#include "app/GlobalModule.h"
#include "app/MoneyText.h"
#include "foundation/NumberText.h"
#include "model/SliderScales.h"
#include "model/TolvModel.h"

namespace {

// Savings years beyond any working life; a larger count typed or read from a
// file is held here, so that the contributions loop always ends.
constexpr std::int64_t kMaxSavingsYears = 1000;

// Each yearly contribution made at the start of its year, grown at the average
// return to the end of the savings years, then discounted over the same years.
double PresentValueOfSavings(double amount, std::int64_t years, double averageReturn) {
  // With no amount or no years there is nothing to value, and the loop and the power are skipped.
  if (amount == 0 || years == 0) return 0;
  const std::int64_t heldYears = std::min(years, kMaxSavingsYears);
  double sum = 0;
  // The amount is added before the growth, so each contribution earns its own year's return. With
  // 1000 a year for 2 years at 0.05 the sum is 1050, then (1050 + 1000) * 1.05 = 2152.50.
  for (std::int64_t year = 1; year <= heldYears; ++year) sum = (sum + amount) * (1 + averageReturn);
  // Discounts over the same held years as the loop ran; a different count would distort the value.
  // The example gives 2152.50 / 1.1025, about 1952.38, which is 1000 + 1000 / 1.05.
  return sum / std::pow(1 + averageReturn, double(heldYears));
}

// Rates a share where more is better, the opposite sense of WithdrawalPercentColour. Against a
// target of 80, 80 and above is green, 60 is yellow, and 40, exactly half, is already red. The
// target must not be 0, which the caller checks.
const char* TrafficLight(double percent, double target) {
  const double ratio = percent / target;
  if (ratio >= 1) return "0.255.0";
  if (ratio > 0.5) return "255.255.0";
  return "255.0.0";
}

}  // namespace

bool TolvModel::InIncomePhase(std::int64_t age1, std::int64_t age2) {
  using namespace GlobalModule;
  // Either client's start is enough for the whole household. Client 2 must be checked for a name
  // because the year loop passes an age2 even when there is no second client.
  return age1 >= fClient1StartIncomeAge ||
         (HasSecondClient() && fClient2StartIncomeAge != 0 && age2 >= fClient2StartIncomeAge);
}

// Returns a reference to the member array itself, so that CalcInvestmentBalance writes the new
// balance straight into it.
TolvModel::TYearArray& TolvModel::BalanceArray(TReturnSequence sequence) {
  switch (sequence) {
    case TReturnSequence::kRandom: return fInvestmentBalanceRandom;
    case TReturnSequence::kInverse: return fInvestmentBalanceInverse;
    case TReturnSequence::kLinear: break;
  }
  return fInvestmentBalanceLinear;
}

TolvModel::TYearArray& TolvModel::WithdrawalArray(TReturnSequence sequence) {
  switch (sequence) {
    case TReturnSequence::kRandom: return fTotalWithdrawalRandom;
    case TReturnSequence::kInverse: return fTotalWithdrawalInverse;
    case TReturnSequence::kLinear: break;
  }
  return fTotalWithdrawalLinear;
}

void TolvModel::CalcContributionsPV() {
  using namespace GlobalModule;
  const bool second = HasSecondClient();
  fContributionsPV1 = PresentValueOfSavings(fSavingsAmount1, fSavingsYears1, fAverageReturn);
  fContributionsPV2 = second ? PresentValueOfSavings(fSavingsAmount2, fSavingsYears2, fAverageReturn) : 0;
  // Only the rounded sum enters the assets; the two parts keep their cents.
  fContributionsPV = std::round(fContributionsPV1 + fContributionsPV2);
  fTotalRetirementAssets = fIRA1 + (second ? fIRA2 : 0) + fContributionsPV + fNonQualified1 +
                           (second ? fNonQualified2 : 0) + fJointAssets;
  fPurchaseSliderMaximum = SliderScales::PurchaseMaximum(fTotalRetirementAssets, fAnnuityPurchaseAmount);
  // The two purchases are paid out of the assets, so the sequences start from what remains. The
  // year loop copies this amount into element 0 of the balances, hence the call before the loop.
  fInvestmentAmount = fTotalRetirementAssets - fLivingBenefitPurchaseAmount - fAnnuityPurchaseAmount;
}

void TolvModel::CalcTotalIncomeDesired(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                                       double reliableIncome, double& desiredIncome) {
  using namespace GlobalModule;
  // A desired income of 0 marks the first call, which takes the goal as it stands; later calls
  // inflate it, in the years before retirement too. A goal of 50000 at 3 percent gives 50000 in
  // year 1 and 51500 in year 2.
  desiredIncome = desiredIncome == 0 ? fTotalIncomeGoal : desiredIncome * (1 + fIncomeInflationRate / 100);
  const bool hasIncomeRow = modelYear >= fFirstRetireeFirstYear;
  // The first retiree's first year falls on row 1, below the headings: with a first year of 6,
  // model year 8 goes to row 3.
  const std::int64_t incomeRow = modelYear - fFirstRetireeFirstYear + 1;

  if (InIncomePhase(age1, age2)) {
    // The share is measured against the desired income without the liability: 30000 of 40000 gives
    // 75.
    const double percent = std::round(reliableIncome / desiredIncome * 100);
    // A desired income of 0 has no share, nor has one beyond the integers.
    if (!NumberText::TruncatesToInt64(percent)) {
      fDetailTable.SetCellValue(13, modelYear, "N/A");
    } else {
      fDetailTable.SetCellValue(13, modelYear, GlobalsVy::Int2Str(NumberText::TruncateToInt64(percent)) + "%");
      // The target is a divisor in TrafficLight, so without a positive one the cell gets no
      // colour.
      if (fReliablePercent > 0) {
        fDetailTable.SetCellBackgroundColor(13, modelYear, TrafficLight(percent, fReliablePercent));
      }
    }
    fDetailTable.SetCellValue(9, modelYear, DoubleToBigIntStr(desiredIncome * (fReliablePercent / 100), true));
    // The liability is added in model years up to and including fLiabilityYearsFromToday.
    const double totalDesired =
        modelYear <= fLiabilityYearsFromToday ? desiredIncome + fLiabilityAnnualAmount : desiredIncome;
    fDetailTable.SetCellValue(11, modelYear, DoubleToBigIntStr(totalDesired, true));
    if (hasIncomeRow) fIncomeTable.SetCellValue(3, incomeRow, fDetailTable.CellValue(11, modelYear));
  } else {
    fDetailTable.SetCellValue(13, modelYear, "0%");
    fDetailTable.SetCellValue(9, modelYear, "0");
    fDetailTable.SetCellValue(11, modelYear, DoubleToBigIntStr(0, true));
    if (hasIncomeRow) fIncomeTable.SetCellValue(3, incomeRow, DoubleToBigIntStr(0, true));
  }
  if (hasIncomeRow) fIncomeTable.SetCellValue(4, incomeRow, fDetailTable.CellValue(13, modelYear));
}

void TolvModel::CalcInvestmentBalance(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                                      double reliableIncome, double desiredIncome) {
  using namespace GlobalModule;
  const std::int64_t i = modelYear;
  const TReturnSequence shown = fDetailSequence;
  // The end balance of last year is this year's start; year 1 reads element 0, the investment
  // amount.
  const double shownStart = BalanceArray(shown)[std::size_t(i - 1)];
  fDetailTable.SetCellValue(14, i, DoubleToBigIntStr(shownStart, true));

  constexpr TReturnSequence kSequences[] = {TReturnSequence::kLinear, TReturnSequence::kRandom,
                                            TReturnSequence::kInverse};
  double withdrawal[3] = {0, 0, 0};
  if (InIncomePhase(age1, age2)) {
    const bool liabilityYear = i <= fLiabilityYearsFromToday;
    const double need = liabilityYear ? desiredIncome + fLiabilityAnnualAmount - reliableIncome
                                      : desiredIncome - reliableIncome;
    for (int s = 0; s < 3; ++s) {
      const double start = BalanceArray(kSequences[s])[std::size_t(i - 1)];
      // A sequence pays the need in whole dollars or, when it holds less, all it has: a need of
      // 30000 against 20000 withdraws 20000 and leaves 0.
      withdrawal[s] = need <= start ? std::round(need) : start;
    }
    // The enum value serves as the index, so kSequences must keep the order of TReturnSequence.
    fDetailTable.SetCellValue(8, i, DoubleToBigIntStr(withdrawal[int(shown)], true));
    fDetailTable.SetCellValue(15, i, fDetailTable.CellValue(8, i));
    const double totalDesired = liabilityYear ? desiredIncome + fLiabilityAnnualAmount : desiredIncome;
    // With 60000 desired, a start balance of 10000 and 30000 reliable, only 40000 is available.
    fDetailTable.SetCellValue(12, i, DoubleToBigIntStr(std::min(totalDesired, shownStart + reliableIncome), true));
  } else {
    fDetailTable.SetCellValue(8, i, "0");
    fDetailTable.SetCellValue(15, i, "0");
    fDetailTable.SetCellValue(12, i, DoubleToBigIntStr(0, true));
  }

  // Runs outside the income phase too, where the withdrawals are 0 and the balances just grow.
  for (int s = 0; s < 3; ++s) {
    TYearArray& balance = BalanceArray(kSequences[s]);
    TYearArray& withdrawn = WithdrawalArray(kSequences[s]);
    const std::size_t year = std::size_t(i);
    if (kSequences[s] == TReturnSequence::kLinear) {
      // The withdrawal leaves before the return is earned: 100000 less 5000 at 0.06 becomes
      // 100700.
      balance[year] = std::round((balance[year - 1] - withdrawal[s]) * (1 + fAverageReturn));
    } else {
      balance[year] = std::round((1 + SequenceReturn(kSequences[s], i)) * (balance[year - 1] - withdrawal[s]));
    }
    withdrawn[year] = withdrawn[year - 1] + withdrawal[s];
  }
  fDetailTable.SetCellValue(16, i, DoubleToBigIntStr(WithdrawalArray(shown)[std::size_t(i)], true));

  for (std::size_t label = 0; label < kLabelYears.size(); ++label) {
    if (i == kLabelYears[label]) {
      // Shows the balance before that year's withdrawal and return.
      fYearLabelTexts[label] = "Year " + GlobalsVy::Int2Str(i) + ": " + DollarsText(shownStart);
    }
  }
}

double TolvModel::SequenceReturn(TReturnSequence sequence, std::int64_t year) const {
  switch (sequence) {
    case TReturnSequence::kRandom: return fReturnValues[std::size_t(year)] / 100;
    // Reads the same returns backwards: with 30 model years, year 1 takes element 30 and year 30
    // takes element 1. Stored returns are percentages, while fAverageReturn is already a fraction
    // and is not divided.
    case TReturnSequence::kInverse: return fReturnValues[std::size_t(ModelYears() - year + 1)] / 100;
    case TReturnSequence::kLinear: break;
  }
  return fAverageReturn;
}
