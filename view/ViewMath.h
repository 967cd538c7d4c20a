#pragma once
#include <cmath>
#include <cstdint>

// Conversions of the view's real coordinates to whole pixels that stay
// defined for every input (NaN gives 0, huge values saturate).
namespace ViewMath {

inline std::int64_t Saturate(double value) {
  constexpr double kLimit = 9.2e18;  // just inside the 64-bit range
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(value);
}

// Toward zero.
inline std::int64_t Trunc(double value) { return Saturate(std::trunc(value)); }

// To the nearest integer, halves away from zero.
inline std::int64_t Round(double value) { return Saturate(std::round(value)); }

}  // namespace ViewMath
