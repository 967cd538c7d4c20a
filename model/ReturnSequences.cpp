/*
 * Draws a case's yearly returns into its TCaseReturns and turns them into list texts and a paint
 * decision. SequenceReturn does the lookup for both directions, and the annualised return, the
 * shown cell and the IRR row build on it. A missing or unusable value travels as NaN until the
 * text functions make it "N/A".
 */
#include "model/ReturnSequences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/NumberText.h"
#include "platform/Random.h"

namespace ReturnSequences {
namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Below this size a double with no fraction prints without an exponent.
constexpr double kPlainWholeLimit = 1e15;

}  // namespace

std::int64_t SequenceYears(std::int64_t duration) {
  return std::clamp<std::int64_t>(duration, 0, TCaseReturns::kReturnValuesUBound);
}

std::int64_t DrawWidth(double low, double high) { return NumberText::TruncateToInt64(high - low); }

void DrawReturns(TCaseReturns& returns, std::int64_t years, double low, double high, TRandom& random) {
  years = SequenceYears(years);
  const std::int64_t width = DrawWidth(low, high);
  for (std::int64_t year = 1; year <= years; ++year) {
    // Draws are whole steps above low, so each return keeps low's fraction: 2.5 to 6 has width 3
    // and gives 2.5, 3.5, 4.5 or 5.5.
    returns.fReturnValues[std::size_t(year)] = double(random.InRange(0, width)) + low;
  }
  if (years > 9) returns.fAverageReturn = AnnualisedReturn(returns, years, years, false);
}

double SequenceReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t year, bool inverse) {
  // The inverse reads the same values from the end: in 10 years, inverse year 3 is index 8.
  const std::int64_t index = inverse ? years - year + 1 : year;
  if (index < 1 || index > TCaseReturns::kReturnValuesUBound) return kNoNumber;
  return returns.fReturnValues[std::size_t(index)];
}

double AnnualisedReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t count, bool inverse) {
  if (count < 1) return kNoNumber;
  double product = 10000;
  for (std::int64_t year = 1; year <= count; ++year) {
    const double factor = 1 + SequenceReturn(returns, years, year, inverse) / 100;
    // Negated so that a NaN return, as from an index out of range, stops here as well as a factor
    // of 0 or less.
    if (!(factor > 0)) return kNoNumber;
    product *= factor;
  }
  // Returns of 10 and 20 give 13200 / 10000 = 1.32, whose square root less 1 is about 0.1489.
  return std::pow(product / 10000, 1.0 / double(count)) - 1;
}

std::string ReturnText(double percent) {
  if (!std::isfinite(percent)) return "N/A";
  if (percent == std::trunc(percent) && std::fabs(percent) < kPlainWholeLimit) {
    return NumberText::GeneralDecimal(percent) + ".00%";
  }
  return NumberText::Format(percent, "-0.00") + "%";
}

std::string IrrText(double fraction) {
  const double percent = fraction * 100;
  return std::isfinite(percent) ? NumberText::Format(percent, "-#.00") : "N/A";
}

std::string AverageText(double fraction) {
  const std::string text = IrrText(fraction);
  return text == "N/A" ? text : text + "%";
}

bool InAverageBand(double percent, double averageFraction) {
  const double average = 100 * averageFraction;
  // An average of 0.05 accepts 4 to 6; a NaN on either side fails both comparisons and gives
  // false.
  return average - 1 <= percent && percent <= average + 1;
}

std::optional<double> ShownReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t row, int column) {
  years = SequenceYears(years);
  if (row < 0 || row >= years || (column != 1 && column != 2)) return std::nullopt;
  // List rows count from 0 and years from 1, so row 0 shows year 1.
  return SequenceReturn(returns, years, row + 1, column == 2);
}

bool PaintsReturnCell(const TCaseReturns& returns, std::int64_t years, std::int64_t row, int column) {
  const std::optional<double> shown = ShownReturn(returns, years, row, column);
  return shown && InAverageBand(*shown, returns.fAverageReturn);
}

TIrrRow IrrRow(const TCaseReturns& returns, std::int64_t years, std::int64_t k, bool inverse) {
  years = SequenceYears(years);
  if (k < 1 || k > years) return {};
  return {ReturnText(SequenceReturn(returns, years, k, inverse)),
          IrrText(AnnualisedReturn(returns, years, k, inverse))};
}

}  // namespace ReturnSequences
