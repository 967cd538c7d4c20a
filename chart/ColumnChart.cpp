#include <algorithm>
#include <string>
#include <vector>

#include "chart/StackedCharts.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"

// One group of columns per increment, one column per run side by side,
// centred on the increment's place; the columns are drawn last of all.
void TDrawChartImage::DrawColumnChart() {
  std::int64_t n = 0;
  double lo = 0, hi = 0;
  if (!BeginArrayAxisChart(n, lo, hi)) return;

  const AxisLayout layout = AxisLayoutOf(n);
  const std::int64_t q = n >= 2 ? layout.step : layout.uncutWidth;
  const std::int64_t W = layout.width;
  const std::int64_t h = layout.unit;
  const std::int64_t H = layout.height;
  const std::int64_t L = layout.left;
  const std::int64_t T = layout.top;
  const std::int64_t B = layout.bottom;

  // Column width, and the plot's end so that the last group fits inside.
  const std::vector<std::string> runs = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  const auto R = static_cast<std::int64_t>(runs.size());
  const std::int64_t c = std::clamp<std::int64_t>(((q / 3) * 2) / R, 1, 30);
  const std::int64_t E = L + W + ChartContext::Nearest(static_cast<double>(R) / 2 * static_cast<double>(c));

  DrawPlotBackground(L, T, E - L, B - T);
  DrawAxes(L, T, B, E);

  // Increment labels under the group centres; label i reads the time of
  // increment i × k less 1.
  const std::int64_t k = (n - 2) / 11 + 1;
  const std::int64_t pitch = (W / n) * k;
  DrawIncrementLabels(layout, n / k, L + pitch, pitch, L + W, [&](std::int64_t i) {
    return GeneralNumber(static_cast<double>(i * k) * fTimeIncrement + fStartTime - 1);
  });

  const ValueScale scale = DrawValueScale(L, B, h, lo, hi);
  if (fGridlines) DrawValueGridlines(L, E, B, h);

  DrawChartTexts();

  const std::int64_t s = W / n;
  const std::vector<std::string> colors = ViewConst::SplitFields(fRunListColors, kElementSeparator);
  ChartContext& g = Context();
  std::vector<double> values;
  for (std::int64_t i = 1; i <= R; ++i) {
    if (!RunValues(runs[i - 1], values)) continue;
    g.SetColor(RunColor(i <= static_cast<std::int64_t>(colors.size()) ? colors[i - 1] : std::string()));
    const std::int64_t offset = ChartContext::Nearest(static_cast<double>(-R) * static_cast<double>(c) / 2 +
                                                      static_cast<double>((i - 1) * c));
    const auto given = static_cast<std::int64_t>(values.size());
    for (const std::int64_t j : IncrementsToDraw(n, s, given)) {
      const double v = j <= given ? values[j - 1] : 0;
      // A value below the scale's bottom draws nothing under the axis.
      const std::int64_t height = std::max<std::int64_t>(0, scale.Offset(v, H));
      g.FillRect(L + j * s + offset, B - height, c, height);
    }
  }
}
