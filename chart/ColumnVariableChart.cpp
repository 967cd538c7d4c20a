#include <algorithm>
#include <string>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"

// Grouped columns of variable items: one group per value position of the
// first run, captioned 1, 2, 3 ..., one column per run within each group.
// A first run of one value is drawn as a single-value column chart.
void TDrawChartImage::DrawColumnVariableChart() {
  StrList runNames, runValues, runColors;
  MakeArraysFromVariables(runNames, runValues, runColors);
  const std::int64_t runCount = runNames.CountStr();
  // Only the first run decides how many positions there are.
  const std::int64_t K = runCount >= 1 ? ViewConst::CountFields(runValues.GetStr(1), kElementSeparator) : 0;
  if (K == 1) {
    DrawSingleValueColumnChart(runNames, runValues, runColors);
    return;
  }
  if (runCount < 1 || K < 1) {
    NoDataChart();
    return;
  }

  // Each run's values at positions 1..K; a shorter run reads 0 for the
  // positions it lacks, a longer one has the rest ignored.
  std::vector<std::vector<double>> values(static_cast<std::size_t>(runCount));
  const auto valueAt = [&](std::int64_t i, std::int64_t j) {
    const std::vector<double>& run = values[static_cast<std::size_t>(i - 1)];
    return j <= static_cast<std::int64_t>(run.size()) ? run[static_cast<std::size_t>(j - 1)] : 0.0;
  };
  double lo = 1e12, hi = -1e12;
  const auto widen = [&](double v) {
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  };
  for (std::int64_t i = 1; i <= runCount; ++i) {
    std::vector<double>& run = values[static_cast<std::size_t>(i - 1)];
    ElementValues(runValues.GetStr(i), run);
    if (static_cast<std::int64_t>(run.size()) > K) run.resize(static_cast<std::size_t>(K));
    for (const double v : run) widen(v);
    if (static_cast<std::int64_t>(run.size()) < K) widen(0);
  }
  if (lo > 0 && !fStartScaleAtMinimumValue) lo = 0;
  if (!BeginAxisPicture(hi)) return;

  const AxisLayout layout = AxisLayoutOf(K);
  const std::int64_t columnWidth = layout.uncutWidth / K;
  const std::int64_t plotWidth = columnWidth * K;
  const std::int64_t rowHeight = layout.unit;
  const std::int64_t plotHeight = layout.height;
  const std::int64_t top = layout.top;
  const std::int64_t bottom = layout.bottom;
  const std::int64_t left = layout.left;
  const std::int64_t right = left + plotWidth;
  const auto x = [&](std::int64_t j) { return left + j * columnWidth; };
  const std::int64_t barWidth = std::clamp<std::int64_t>(((columnWidth / 3) * 2) / runCount, 1, 30);
  const std::int64_t plotRightEdge =
      right + ChartContext::Nearest(static_cast<double>(runCount) / 2 * static_cast<double>(barWidth));

  DrawPlotBackground(left, top, plotRightEdge - left, bottom - top);
  DrawAxes(left, top, bottom, plotRightEdge);
  DrawIncrementLabels(layout, K, x(1), columnWidth, right, [](std::int64_t j) { return std::to_string(j); });

  // The labels are measured in the whole caption style, drawn or not.
  ApplyTextStyle(fColumnNameStyle);
  const ValueScale scale = DrawValueScale(left, bottom, rowHeight, lo, hi);
  if (fGridlines) DrawValueGridlines(left, plotRightEdge, bottom, rowHeight);
  DrawChartTexts();

  // The runs' columns side by side, the group centred on its position; a
  // column shows its value's distance from the bottom of the scale.
  ChartContext& g = Context();
  for (std::int64_t i = 1; i <= runCount; ++i) {
    g.SetColor(RunColor(runColors.GetStr(i)));
    const std::int64_t offset = ChartContext::Nearest(
        -static_cast<double>(runCount) * static_cast<double>(barWidth) / 2 +
        static_cast<double>((i - 1) * barWidth));
    for (std::int64_t j = 1; j <= K; ++j) {
      const std::int64_t height = scale.Offset(valueAt(i, j), plotHeight);
      g.FillRect(x(j) + offset, bottom - height, barWidth, height);
    }
  }
}
