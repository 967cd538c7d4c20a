#include <algorithm>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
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

  // Geometry: the last increment falls exactly on E, the top level up to 9
  // pixels below T.
  std::int64_t W = fWidth - fMarginL - fMarginR - 60;
  const std::int64_t s = n >= 2 ? W / (n - 1) : 0;
  if (n >= 2) W = s * (n - 1);
  const std::int64_t h = (fHeight - fMarginT - fMarginB - 25) / 10;
  const std::int64_t H = 10 * h;
  const std::int64_t L = fMarginL + fLeftRuler;
  const std::int64_t T = fMarginT;
  const std::int64_t B = fHeight - fMarginB - fBottomRuler;
  const std::int64_t E = L + W;

  DrawPlotBackground(L, T, W, B - T);
  DrawAxes(L, T, B, E);
  const std::int64_t lh = SetLabelFont();

  // Increment labels at every k-th increment: computed times, or the custom
  // labels that the horizontal label's text lists after its "#".
  const std::optional<std::string> listed = fHorizontalLabelStyle.TextAfterHash();
  const std::vector<std::string> custom =
      listed ? ViewConst::SplitFields(*listed, "|") : std::vector<std::string>();
  const double offset = static_cast<double>(ViewConst::MyStrToInt(ChartValueForName("HorizontalLabelOffset")));
  const std::int64_t k = (n - 2) / 10 + 1;
  const std::int64_t p = n == 1 ? W : (W / (n - 1)) * k;
  const std::int64_t m = n / k + 1;
  for (std::int64_t i = 1; i <= m; ++i) {
    const double step = static_cast<double>(i - 1) * static_cast<double>(k) * fTimeIncrement;
    std::string text;
    if (custom.empty()) {
      text = GeneralNumber(step + fStartTime + offset);
    } else {
      const std::int64_t c = ChartContext::Truncated(step + 1);
      if (c >= 1 && c <= static_cast<std::int64_t>(custom.size())) text = custom[c - 1];
    }
    DrawIncrementLabel(text, L + (i - 1) * p, B, lh, E);
  }

  const ValueScale scale = DrawValueScale(L, B, h, lo, hi);

  if (fGridlines) {
    Context().SetColor(ViewConst::GetColor("200.200.200"));
    for (std::int64_t i = 2; i <= m; ++i) {
      const std::int64_t x = L + (i - 1) * p;
      if (x < E) Context().DrawLine(x, T, x, B);
    }
    DrawValueGridlines(L, E, B, h);
  }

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
    return Point{L + (j - 1) * s, B - scale.Offset(value, H)};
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
