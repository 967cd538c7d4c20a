// The year model's driver: the first retiree, the set-up of both tables and
// the year loop.
#include "model/TolvModel.h"

#include <algorithm>

#include "app/GlobalModule.h"
#include "app/MoneyText.h"
#include "foundation/NumberText.h"
#include "foundation/ViewConst.h"
#include "model/ReturnSequences.h"

namespace {

// Drives a run over the case record: the year loop fills the yearly arrays and both tables, and
// the growth-only balances and read-outs are then derived from what it left. The first retiree is
// picked before the tables are set up, because the income table begins at that year, and the start
// balance is computed before the loop, because year i builds on element i - 1. The loop carries
// the income amounts from year to year by reference, sums them to the reliable income, and works
// out the desired income and then the withdrawals from that.
template <std::size_t N>
void WriteHeadings(TModelTable& table, const std::array<ModelColumn, N>& columns) {
  for (const ModelColumn& column : columns) table.SetCellValue(column.number, 0, std::string(column.heading));
}

}  // namespace

void TolvModel::RunModel() {
  // Must come first: the accumulation starts from the fInvestmentAmount computed here, and the
  // read-outs parse cells of the detail table filled here.
  ComputeYears();
  UpdateAccumulation();
  UpdateWithdrawalPercent();
}

void TolvModel::InitYearsToModel(bool resetReturns) {
  if (ViewConst::gIsQuitting) return;
  // The draw precedes the run, which reads the returns. Without a generator the stored returns
  // stay in use.
  if (resetReturns && ViewConst::gRandom) {
    ReturnSequences::DrawReturns(*this, GlobalModule::fDuration, GlobalModule::fLowRange, GlobalModule::fHighRange,
                                 *ViewConst::gRandom);
  }
  RunModel();
  ++fModelRunCount;
}

bool TolvModel::HasSecondClient() { return !GlobalModule::fFirstName2.empty(); }

std::int64_t TolvModel::ModelYears() const {
  // Keeps every year index inside the yearly arrays: a duration of 55 gives 40, a negative one 0,
  // and then the year loop does not run.
  return std::clamp<std::int64_t>(GlobalModule::fDuration, 0, kYearsUBound);
}

std::int64_t TolvModel::GetFirstRetiree() {
  using namespace GlobalModule;
  // The + 1 is there because year 1 is the current age: at 60 with income from 65 the first year
  // is 6, when the client is 60 + 6 - 1 = 65.
  std::int64_t first = fClient1StartIncomeAge - fClient1Age + 1;
  fFirstRetireeName = fFirstName1;
  fFirstRetireeAge = fClient1StartIncomeAge;
  if (HasSecondClient()) {
    const std::int64_t second = fClient2StartIncomeAge - fClient2Age + 1;
    if (second < first) {
      first = second;
      fFirstRetireeName = fFirstName2;
      fFirstRetireeAge = fClient2StartIncomeAge;
    }
  }
  // A client already past the start age gives 0 or less, which is held at 0.
  fFirstRetireeFirstYear = std::max<std::int64_t>(0, first);
  return fFirstRetireeFirstYear;
}

void TolvModel::SetUpTables() {
  using namespace GlobalModule;
  const std::int64_t years = ModelYears();
  const std::int64_t first = fFirstRetireeFirstYear;

  fIncomeTable.Init(IncomeColumn::kCount, years - first + 1);
  WriteHeadings(fIncomeTable, IncomeColumn::kColumns);
  for (std::int64_t year = first; year <= years; ++year) {
    fIncomeTable.SetCellValue(IncomeColumn::kAge, year - first + 1,
                              GlobalsVy::Int2Str(fFirstRetireeAge + year - first));
  }

  fDetailTable.Init(DetailColumn::kCount, years);
  WriteHeadings(fDetailTable, DetailColumn::kColumns);
  // Has to follow WriteHeadings, which would otherwise put the fixed heading back over the name.
  fDetailTable.SetCellValue(DetailColumn::kClient1Age, 0, fFirstName1 + " Age");
  if (!HasSecondClient()) {
    fDetailTable.SetColumnVisible(DetailColumn::kClient2Age, false);
  } else {
    fDetailTable.SetCellValue(DetailColumn::kClient2Age, 0, fFirstName2 + " Age");
  }
}

void TolvModel::SetDetailMoney(int column, std::int64_t year, double amount) {
  fDetailTable.SetCellValue(column, year, GlobalModule::DoubleToBigIntStr(amount, true));
}

void TolvModel::ComputeYears() {
  using namespace GlobalModule;
  const std::int64_t first = GetFirstRetiree();
  SetUpTables();
  CalcContributionsPV();

  // The running amounts start at 0, which the indexed sources read as "not yet paying".
  double pension1 = 0, pension2 = 0, social1 = 0, social2 = 0, annuity1 = 0, annuity2 = 0;
  double other1 = 0, other2 = 0, incomeBase = 0, livingBenefitIncome = 0, desiredIncome = 0;
  fInvestmentBalanceLinear[0] = fInvestmentBalanceRandom[0] = fInvestmentBalanceInverse[0] = fInvestmentAmount;
  fTotalWithdrawalLinear[0] = fTotalWithdrawalRandom[0] = fTotalWithdrawalInverse[0] = 0;

  const std::int64_t years = ModelYears();
  for (std::int64_t i = 1; i <= years; ++i) {
    const std::int64_t age1 = i + fClient1Age - 1;
    fDetailTable.SetCellValue(DetailColumn::kClient1Age, i, GlobalsVy::Int2Str(age1));
    const std::int64_t age2 = i + fClient2Age - 1;
    fDetailTable.SetCellValue(DetailColumn::kClient2Age, i, GlobalsVy::Int2Str(age2));

    CalcPension(age1, age2, i, pension1, pension2);
    CalcSocialSecurity(age1, age2, i, social1, social2);
    CalcAnnuity(age1, age2, i, annuity1, annuity2);
    CalcOtherIncome(age1, age2, i, other1, other2);
    CalcLivingBenefit(age1, age2, i, incomeBase, livingBenefitIncome);

    const double reliable = pension1 + pension2 + social1 + social2 + annuity1 + annuity2 + other1 + other2 +
                            livingBenefitIncome - DeductedFromIncome(age1, age2);
    SetDetailMoney(DetailColumn::kReliableIncomeAvailable, i, reliable);
    if (first <= i) {
      fIncomeTable.SetCellValue(IncomeColumn::kReliableIncomeAvailable, i - first + 1,
                                fDetailTable.CellValue(DetailColumn::kReliableIncomeAvailable, i));
    }

    // Updates desiredIncome by reference, so it has to run before the balances, which use this
    // year's figure.
    CalcTotalIncomeDesired(age1, age2, i, reliable, desiredIncome);
    CalcInvestmentBalance(age1, age2, i, reliable, desiredIncome);
  }

  for (std::size_t label = 0; label < kLabelYears.size(); ++label) {
    if (years < kLabelYears[label]) fYearLabelTexts[label] = "N/A";
  }
}
