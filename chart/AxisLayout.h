#pragma once
#include <cstdint>

// The plot of an axis chart in its picture, in units: rulers of kValueRuler
// units left of it for the value labels and kIncrementRuler below it for the
// increment labels, the value axis cut to ten levels of unit each, and the
// increment axis cut to a multiple of the step between n increments. Every
// axis chart lays itself out here and draws its increment labels with
// TDrawChartImage::DrawIncrementLabels: the line, area and area-bar charts
// put an increment at every step and a time label at every labelEvery-th
// (DrawTimeLabels); the column charts place their groups and labels
// themselves within the plot.
struct AxisLayout {
  static constexpr std::int64_t kValueRuler = 60;
  static constexpr std::int64_t kIncrementRuler = 25;

  std::int64_t n = 0;
  std::int64_t left = 0;        // the value axis
  std::int64_t top = 0;         // upper end of the background and the value axis
  std::int64_t bottom = 0;      // the increment axis
  std::int64_t uncutWidth = 0;  // width before the cut
  std::int64_t width = 0;       // used width
  std::int64_t right = 0;       // left + width
  std::int64_t unit = 0;        // pixels between value levels
  std::int64_t height = 0;      // 10 units: the height the scale top reaches
  std::int64_t step = 0;        // pixels between increments; 0 for one increment
  std::int64_t labelEvery = 0;  // a time label at every so many increments
  std::int64_t labelCount = 0;
  std::int64_t labelStep = 0;   // pixels between time labels

  static AxisLayout Of(std::int64_t n, std::int64_t chartWidth, std::int64_t chartHeight, std::int64_t marginT,
                       std::int64_t marginL, std::int64_t marginB, std::int64_t marginR);
};
