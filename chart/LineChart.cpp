#include <algorithm>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"

namespace {

struct Point {
  std::int64_t x, y;
};

}  // namespace

void TDrawChartImage::DrawLineChart() {
  std::int64_t n = 0;
  double lo = 0, hi = 0;
  if (!BeginArrayAxisChart(n, lo, hi)) return;

  // The last increment falls exactly on the axis's end, the top level up
  // to 9 pixels below the plot's top.
  const AxisLayout layout = AxisLayoutOf(n);
  DrawPlotBackground(layout.left, layout.top, layout.width, layout.bottom - layout.top);
  DrawAxes(layout.left, layout.top, layout.bottom, layout.right);
  DrawTimeLabels(layout, true);
  const ValueScale scale = DrawValueScale(layout.left, layout.bottom, layout.unit, lo, hi);
  if (fGridlines) DrawTimeGridlines(layout);
  DrawChartTexts();

  std::int64_t pen = ViewConst::MyStrToInt(ChartValueForName("PenSize"));
  if (pen == 0) pen = 1;
  ChartContext& g = Context();
  g.SetPenSize(pen);

  // The run lines, last of all. Increments past a run's elements lie on the
  // level of 0 in one straight stretch, drawn as one line.
  const std::vector<std::string> runs = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  const std::vector<std::string> colors = ViewConst::SplitFields(fRunListColors, kElementSeparator);
  const auto pointAt = [&](std::int64_t j, double value) {
    return Point{layout.left + (j - 1) * layout.step, layout.bottom - scale.Offset(value, layout.height)};
  };
  std::vector<double> values;
  std::vector<Point> points;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!RunValues(runs[i], values)) continue;
    g.SetColor(RunColor(i < colors.size() ? colors[i] : std::string()));
    const auto given = static_cast<std::int64_t>(values.size());
    points.clear();
    for (std::int64_t j = 1; j <= std::min(n, given); ++j) points.push_back(pointAt(j, values[j - 1]));
    if (n > given) points.push_back(pointAt(given + 1, 0));
    if (n > given + 1) points.push_back(pointAt(n, 0));
    for (std::size_t j = 1; j < points.size(); ++j) {
      g.DrawLine(points[j - 1].x, points[j - 1].y, points[j].x, points[j].y);
    }
  }
}
