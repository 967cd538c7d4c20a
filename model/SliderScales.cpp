/*
 * Converts between slider positions and case values by fixed factors. The way back truncates, so a
 * value between two positions shows at the one nearer zero.
 */
#include "model/SliderScales.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberText.h"

namespace SliderScales {

double PurchaseAmount(std::int64_t position, std::int64_t maximum) {
  // Position 12500 is 2.5 steps, rounds to 3 and gives 15000; with a maximum of 13200 the result
  // is 13200, which need not be a multiple of the step.
  const double amount = std::round(double(position) / kPurchaseStep) * kPurchaseStep;
  return std::min(amount, double(maximum));
}

std::int64_t PurchasePosition(double amount) { return NumberText::TruncateToInt64(amount); }

std::int64_t PurchaseMaximum(double totalRetirementAssets, double annuityPurchaseAmount) {
  return std::max<std::int64_t>(NumberText::TruncateToInt64(totalRetirementAssets - annuityPurchaseAmount), 0);
}

double GrowthRate(std::int64_t position) { return double(position) / 4; }
std::int64_t GrowthPosition(double rate) { return NumberText::TruncateToInt64(4 * rate); }

double WithdrawalRate(std::int64_t position) { return double(position) / 20; }
std::int64_t WithdrawalPosition(double rate) { return NumberText::TruncateToInt64(20 * rate); }

double InflationRate(std::int64_t position) { return double(position) / 4; }
std::int64_t InflationPosition(double rate) { return NumberText::TruncateToInt64(4 * rate); }

}  // namespace SliderScales
