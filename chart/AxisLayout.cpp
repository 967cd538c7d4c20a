/*
 * Turns a picture size, margins and an increment count into plot coordinates by whole-number
 * division, so remainders shorten the plot.
 */
#include "chart/AxisLayout.h"

AxisLayout AxisLayout::Of(std::int64_t n, std::int64_t chartWidth, std::int64_t chartHeight, std::int64_t marginT,
                          std::int64_t marginL, std::int64_t marginB, std::int64_t marginR) {
  AxisLayout l;
  l.n = n;
  l.left = marginL + kValueRuler;
  l.top = marginT;
  l.bottom = chartHeight - marginB - kIncrementRuler;
  l.uncutWidth = chartWidth - marginL - marginR - kValueRuler;
  l.step = n >= 2 ? l.uncutWidth / (n - 1) : 0;
  l.width = n >= 2 ? l.step * (n - 1) : l.uncutWidth;
  l.right = l.left + l.width;
  l.unit = (chartHeight - marginT - marginB - kIncrementRuler) / 10;
  l.height = 10 * l.unit;
  // Up to 11 increments each get a label; n = 12 gives 10 / 10 + 1 = 2, every second one.
  l.labelEvery = (n - 2) / 10 + 1;
  l.labelCount = n / l.labelEvery + 1;
  l.labelStep = n >= 2 ? l.step * l.labelEvery : l.uncutWidth;
  return l;
}
