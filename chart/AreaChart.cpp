#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPoint>

#include "chart/StackedCharts.h"
#include "chart/TDrawChartImage.h"
#include "foundation/NumberText.h"

namespace {

// Fills the polygon in the fore colour, without an outline.
void FillPolygon(Graphics& g, const std::vector<QPoint>& vertices) {
  QPainter& painter = g.Painter();
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(g.ForeColor());
  painter.drawPolygon(vertices.data(), static_cast<int>(vertices.size()));
  painter.restore();
}

QPoint Vertex(std::int64_t x, std::int64_t y) {
  return {static_cast<int>(ChartContext::Held(x)), static_cast<int>(ChartContext::Held(y))};
}

}  // namespace

// The runs stacked at every increment, each painted as one polygon from the
// axis up to the top of its part of the stack; run 1 ends up on top and each
// later run paints over the lower part of the ones before it.
void TDrawChartImage::DrawAreaChart() {
  StackedChart chart;
  if (!BeginStackedChart(chart)) return;
  const std::int64_t n = chart.n;
  const StackedRuns& runs = chart.runs;
  const AxisLayout& layout = chart.layout;
  const ValueScale& scale = chart.scale;

  // Heights per increment and run, for the increments that look different.
  const std::vector<std::int64_t> increments = IncrementsToDraw(n, layout.step, runs.longest);
  std::vector<std::vector<std::int64_t>> heights;
  for (const std::int64_t j : increments) {
    std::vector<std::int64_t>& column = heights.emplace_back();
    for (const double stacked : runs.StackAt(j)) {
      // A value below the scale's bottom draws nothing under the axis.
      column.push_back(std::max<std::int64_t>(0, scale.Offset(stacked, layout.height)));
    }
  }

  ChartContext& g = Context();
  std::vector<QPoint> vertices;
  for (std::size_t i = 0; i < runs.Count(); ++i) {
    if (runs.found[i]) g.SetColor(RunColor(runs.colors[i]));
    vertices.clear();
    for (std::size_t p = 0; p < increments.size(); ++p) {
      vertices.push_back(
          Vertex(layout.left + (increments[p] - 1) * layout.step, layout.bottom - heights[p][i]));
    }
    vertices.push_back(Vertex(layout.left + (n - 1) * layout.step, layout.bottom));
    vertices.push_back(Vertex(layout.left, layout.bottom));
    FillPolygon(g.Painter(), vertices);
  }
}
