// What hangs on every run beside the year loop: the growth-only balances and
// the withdrawal-percentage read-outs.
#include <cmath>

#include "app/GlobalModule.h"
#include "foundation/NumberText.h"
#include "foundation/TextRoutines.h"
#include "model/TolvModel.h"

// Derives from a finished year loop what the charts and read-outs need: three balances that grow
// from the investment amount without withdrawals, and withdrawal percentages parsed back from the
// detail table's cells. The percentages therefore follow the sequence that table shows and its
// whole-dollar amounts. An age text is first turned into a table row, and that row then gives both
// text and colour.
void TolvModel::UpdateAccumulation() {
  const std::int64_t n = ModelYears();
  // Elements past the last model year are not rewritten, so readers should stop at ModelYears().
  fAccumulationRandom[0] = fAccumulationLinear[0] = fAccumulationInverse[0] = fInvestmentAmount;
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::size_t year = std::size_t(i);
    fAccumulationRandom[year] = fAccumulationRandom[year - 1] * (1 + fReturnValues[year] / 100);
    fAccumulationLinear[year] = fAccumulationLinear[year - 1] * (1 + fAverageReturn);
    fAccumulationInverse[year] =
        fAccumulationInverse[year - 1] * (1 + fReturnValues[std::size_t(n - i + 1)] / 100);
  }
}

void TolvModel::UpdateWithdrawalPercent() {
  if (const std::optional<std::int64_t> row = WithdrawalPercentRow(fWithdrawalPercentAgeText)) {
    fWithdrawalRateText = WithdrawalPercentText(*row);
    fWithdrawalRateColour = WithdrawalPercentColour(*row);
  }
  // Cleared first, so that a shorter run does not keep the text of a longer one.
  fWithdrawalPercent15YearText.reset();
  if (ModelYears() >= 15) fWithdrawalPercent15YearText = WithdrawalPercentText(15);
}

std::optional<std::int64_t> TolvModel::WithdrawalPercentRow(std::string_view ageText) const {
  const double age = std::round(ViewConst::MyStrToFloat(ageText));
  if (!(age > 10)) return std::nullopt;
  // The inverse of the modeler page's ages: year r carries the first
  // retiree's start income age + r - first year.
  const double row = age - double(fFirstRetireeAge) + double(fFirstRetireeFirstYear);
  // The range is checked before the cast, so a huge age cannot overflow the integer. With a start
  // age of 65 in year 6, age 70 selects row 11.
  if (row < 1 || row > double(ModelYears())) return std::nullopt;
  return std::int64_t(row);
}

double TolvModel::DetailNumber(int column, std::int64_t row) const {
  return ViewConst::MyStrToFloat(ViewConst::RemoveCharacterStr(fDetailTable.CellValue(column, row), ","));
}

double TolvModel::WithdrawalFraction(std::int64_t row) const {
  return DetailNumber(DetailColumn::kWithdrawalAmount, row) / DetailNumber(DetailColumn::kInvestmentValue, row);
}

std::string TolvModel::WithdrawalPercentText(std::int64_t row) const {
  const double fraction = WithdrawalFraction(row);
  // An investment value of 0 (assets exhausted) has no percentage.
  if (!std::isfinite(fraction)) return "N/A";
  return NumberText::Format(fraction * 100, "-#.00") + "%";
}

std::string TolvModel::WithdrawalPercentColour(std::int64_t row) const {
  const double fraction = WithdrawalFraction(row);
  const double target = GlobalModule::fTargetInvestmentWithdrawalRate;
  // With a target of 5, a fraction of 0.05 is green, 0.06 yellow and 0.08 red.
  if (fraction <= target / 100) return "0.255.0";
  if (fraction > (target + 2) / 100) return "255.0.0";
  return "255.255.0";
}
