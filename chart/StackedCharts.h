#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/AxisLayout.h"
#include "chart/ValueScale.h"

class TDrawChartImage;

// What the area and the area-bar chart share: their runs stacked one on
// another, run 1 on top of all later runs, over an axis layout (AxisLayout.h).

// The runs of the run list with their elements as the data items hold them.
struct StackedRuns {
  std::vector<std::vector<std::string>> elements;  // per run; none for a run without data item
  std::vector<bool> found;                         // the run has a data item
  std::vector<std::string> colors;                 // run colour text per run
  std::int64_t longest = 0;                        // most elements of any run

  static StackedRuns Read(const TDrawChartImage& chart);

  std::size_t Count() const { return found.size(); }
  // Element j (from 1) of run i (from 0) as it stands; "" when missing.
  std::string Element(std::size_t i, std::int64_t j) const;
  // Its value: 0 when missing, not a number, not finite or negative.
  double Value(std::size_t i, std::int64_t j) const;
  // Per run i, the sum of the values of runs i to the last at increment j.
  std::vector<double> StackAt(std::int64_t j) const;
  // The largest stacked value of the first run over increments 1..n; 0 at least.
  double LargestTotal(std::int64_t n) const;
};

// A stacked chart once its picture is made and its frame drawn.
struct StackedChart {
  std::int64_t n = 0;  // the increments
  StackedRuns runs;
  AxisLayout layout;
  ValueScale scale;
};

// The increments 1..n to draw, in order. With a step of 0 every increment lands
// on the same place and those past the data (longest) look alike, so of
// those only the last is kept: the picture, and the read-out of the last
// segment hit, are the same as with all n.
std::vector<std::int64_t> IncrementsToDraw(std::int64_t n, std::int64_t step, std::int64_t longest);
