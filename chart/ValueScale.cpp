#include "chart/ValueScale.h"

#include <charconv>
#include <cmath>
#include <string>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/NumberText.h"

namespace {

constexpr std::int64_t kLevels = 11;

// value rounded to a fixed number of decimals (a half away from zero), with
// a leading "0" before the point and a sign only where the rounded value is
// not zero.
std::string FixedNumber(double value, int decimals) {
  if (!std::isfinite(value)) return TDrawChartImage::GeneralNumber(value);
  // Beyond 10^15 a double has no decimals left to round.
  const double scale = std::pow(10.0, decimals);
  if (std::fabs(value) < 1e15) value = std::round(value * scale) / scale;
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

double ValueScale::Level(std::int64_t i) const {
  if (!logarithmic) return lo + static_cast<double>(i - 1) * (range / 10);
  if (i == 1) return lo;
  return std::pow(10.0, static_cast<double>(i - 1) * (range / 10)) + lo;
}

std::int64_t ValueScale::Offset(double value, std::int64_t height) const {
  if (!(range > 0)) return 1;
  double d = value - lo;
  if (!logarithmic) {
    d = d / range * static_cast<double>(height);
  } else if (d > 0) {
    d = ViewConst::Log10(d) / range * static_cast<double>(height);
  }
  return ChartContext::Nearest(d);
}

void TDrawChartImage::AdjustMaxScale(double& value) {
  if (!(value > 1) || !std::isfinite(value)) return;
  // The decimal exponent and leading digits of the whole part.
  const double whole = std::floor(value);
  int e = static_cast<int>(std::floor(std::log10(whole)));
  // log10 may land just beside an exact power of ten.
  if (std::pow(10.0, e) > whole) --e;
  if (std::pow(10.0, e + 1) <= whole) ++e;
  // From 1000 up the first two digits lead, below it the first one.
  if (e > 2) --e;
  const double lead = std::floor(whole / std::pow(10.0, e));
  value = (lead + 1) * std::pow(10.0, e);
}

// Whole values without a fraction, others in their shortest exact form;
// never a locale's decimal comma.
std::string TDrawChartImage::GeneralNumber(double value) {
  if (value == 0) return "0";  // also -0
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TDrawChartImage::PrecisionAdjustedValue(double reference, double value) {
  if (reference > 100) return FixedNumber(value, 0);
  if (reference > 10) return FixedNumber(value, 1);
  if (reference > 1) return FixedNumber(value, 2);
  return GeneralNumber(value);
}

ValueScale TDrawChartImage::DrawValueScale(std::int64_t left, std::int64_t bottom, std::int64_t h,
                                           double lo, double hi) {
  ValueScale scale;
  scale.lo = lo;
  scale.hi = hi;
  scale.range = hi - lo;
  ChartContext& g = Context();
  const std::int64_t widest = g.TextWidth(PrecisionAdjustedValue(hi, hi));
  const std::int64_t lh = g.LineHeight();
  if (fLogrithmicScale && (lo < 0 || hi - lo <= 0)) fLogrithmicScale = false;
  if (fLogrithmicScale) {
    scale.logarithmic = true;
    scale.range = ViewConst::Log10(hi - lo);
  }
  for (std::int64_t i = 1; i <= kLevels; ++i) {
    const std::int64_t y = bottom - (i - 1) * h;
    g.SetColor(ViewConst::GetColor("0.0.0"));
    g.DrawLine(left - 5, y, left - 2, y);
    fColumnNameStyle.fText = PrecisionAdjustedValue(hi, scale.Level(i));
    const std::int64_t top = y - lh / 2 - 2;
    DrawTextInBox(top, left - 30 - widest, top + lh, left - 10, fColumnNameStyle);
  }
  return scale;
}

void TDrawChartImage::DrawValueGridlines(std::int64_t left, std::int64_t right,
                                         std::int64_t bottom, std::int64_t h) {
  ChartContext& g = Context();
  g.SetColor(ViewConst::GetColor("200.200.200"));
  for (std::int64_t i = 2; i <= kLevels; ++i) {
    const std::int64_t y = bottom - (i - 1) * h;
    g.DrawLine(left + 1, y, right, y);
  }
  g.SetColor(ViewConst::GetColor("0.0.0"));
}
