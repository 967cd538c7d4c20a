#pragma once
#include <cstdint>

// The value axis of an axis chart: eleven levels from lo (level 1, on the
// increment axis) to hi (level 11), linear or logarithmic, as
// TDrawChartImage::DrawValueScale works it out.
struct ValueScale {
  double lo = 0;
  double hi = 0;
  // hi - lo, or on a logarithmic scale Log10(hi - lo).
  double range = 0;
  bool logarithmic = false;

  // The value of level i (1 to 11).
  double Level(std::int64_t i) const;
  // How far above the increment axis value lies on a plot height of height
  // pixels: the nearest whole pixel; 1 for every value when range <= 0.
  std::int64_t Offset(double value, std::int64_t height) const;
};
