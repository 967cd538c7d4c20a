#include <algorithm>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"

// One column per run, from the first element of its value, on the value
// scale of the column charts; no captions under the columns.
void TDrawChartImage::DrawSingleValueColumnChart(const StrList& runNames, const StrList& runValues,
                                                 const StrList& runColors) {
  const std::int64_t n = runNames.CountStr();
  if (n < 1) {
    NoDataChart();
    return;
  }
  std::vector<double> values;
  double lo = 1e12, hi = -1e12;
  for (std::int64_t i = 1; i <= n; ++i) {
    const double v = FirstElementValue(runValues.GetStr(i));
    values.push_back(v);
    if (v > hi) hi = v;
    if (v < lo) lo = v;
  }
  if (lo > 0 && !fStartScaleAtMinimumValue) lo = 0;
  if (!BeginAxisPicture(hi)) return;

  // The first step spreads the runs over n - 1 gaps; the columns stand
  // plot width div n apart, the first one step right of the axis.
  const AxisLayout layout = AxisLayoutOf(n);
  const std::int64_t firstStep = n >= 2 ? layout.step : layout.uncutWidth;
  const std::int64_t columnWidth = std::min<std::int64_t>(30, std::max<std::int64_t>(1, 2 * (firstStep / 3)));
  const std::int64_t axisEnd = layout.right + columnWidth / 2;
  const std::int64_t columnStep = layout.width / n;

  DrawPlotBackground(layout.left, layout.top, axisEnd - layout.left, layout.bottom - layout.top);
  DrawAxes(layout.left, layout.top, layout.bottom, axisEnd);
  SetLabelFont();
  ChartContext& g = Context();
  g.SetColor(ViewConst::GetColor("0.0.0"));
  for (std::int64_t i = 1; i <= n; ++i) {
    g.DrawLine(layout.left + i * columnStep, layout.bottom + 2, layout.left + i * columnStep, layout.bottom + 5);
  }

  ApplyTextStyle(fColumnNameStyle);
  const ValueScale scale = DrawValueScale(layout.left, layout.bottom, layout.unit, lo, hi);
  if (fGridlines) DrawValueGridlines(layout.left, axisEnd, layout.bottom, layout.unit);
  DrawChartTexts();

  for (std::int64_t i = 1; i <= n; ++i) {
    g.SetColor(RunColor(runColors.GetStr(i)));
    const std::int64_t offset = ChartContext::Nearest(static_cast<double>(i * columnStep) -
                                                      static_cast<double>(columnWidth) / 2);
    const std::int64_t height = scale.Offset(values[static_cast<std::size_t>(i - 1)], layout.height);
    g.FillRect(layout.left + offset, layout.bottom - height, columnWidth, height);
  }
}
