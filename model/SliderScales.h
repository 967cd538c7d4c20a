#pragma once
#include <cstdint>

// The scales of the four modeler sliders: a slider's integer position to the
// case value it stores, and a case value to the position that shows it.
// Divisions are done in floating point and stored unrounded (withdrawal
// position 61 stores 3.05); a position from a value is truncated toward zero.
namespace SliderScales {

// Step of the purchase amounts that the purchase slider stores.
inline constexpr double kPurchaseStep = 5000.0;

// Purchase slider: the living-benefit purchase amount in dollars. The
// position rounded to the nearest multiple of 5,000 (halves away from zero),
// but never more than the slider's maximum, so the purchase can never take
// more than the assets leave.
double PurchaseAmount(std::int64_t position, std::int64_t maximum);
std::int64_t PurchasePosition(double amount);

// The slider's maximum: what the total retirement assets leave after the
// SPIA/DIA purchase, truncated to whole dollars and never below 0.
std::int64_t PurchaseMaximum(double totalRetirementAssets, double annuityPurchaseAmount);

// Growth slider: the living-benefit growth rate in percent, position / 4.
double GrowthRate(std::int64_t position);
std::int64_t GrowthPosition(double rate);

// Withdrawal slider: the living-benefit withdrawal rate in percent, position / 20.
double WithdrawalRate(std::int64_t position);
std::int64_t WithdrawalPosition(double rate);

// Income inflation slider: the income inflation rate in percent, position / 4.
double InflationRate(std::int64_t position);
std::int64_t InflationPosition(double rate);

}  // namespace SliderScales
