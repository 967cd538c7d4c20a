#include <string>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"

namespace {

// The full turn of the slices: the gap it leaves after the last slice,
// about 0.000185 radians, is part of the design.
constexpr double kFullTurn = 6.283;

}  // namespace

std::vector<TDrawChartImage::PieSlice> TDrawChartImage::PieSlices(const StrList& runValues,
                                                                  const StrList& runColors) {
  const std::int64_t n = runValues.CountStr();
  // Only the first run's elements are counted; later runs give their first.
  if (n == 0 || ViewConst::CountFields(runValues.GetStr(1), kElementSeparator) != 1) return {};
  double total = 0;
  for (std::int64_t i = 1; i <= n; ++i) total += FirstElementValue(runValues.GetStr(i));
  if (!(total > 0)) return {};

  std::vector<PieSlice> slices;
  double rotation = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const double arc = kFullTurn * (FirstElementValue(runValues.GetStr(i)) / total);
    slices.push_back({rotation, arc, RunColor(runColors.GetStr(i))});
    rotation += arc;
  }
  return slices;
}

// One slice per run in a disc as large as the area inside the margins
// allows, centred in it; no axes, background or scale.
void TDrawChartImage::DrawPieChart() {
  StrList runNames, runValues, runColors;
  MakeArraysFromVariables(runNames, runValues, runColors);
  const std::vector<PieSlice> slices = PieSlices(runValues, runColors);
  if (slices.empty()) {
    NoDataChart();
    return;
  }
  SetChartSize();
  if (!CreateChartBitmap()) return;
  DrawPicture();

  const std::int64_t left = fMarginL, top = fMarginT;
  const std::int64_t right = fWidth - fMarginR, bottom = fHeight - fMarginB;
  const std::int64_t diameter = right - left < bottom - top ? right - left : bottom - top;
  const std::int64_t centreX = (left + right) / 2, centreY = (top + bottom) / 2;
  ChartContext& g = Context();
  for (const PieSlice& slice : slices) {
    g.SetColor(slice.color);
    g.FillArc(centreX, centreY, diameter, diameter, slice.rotation, 0, slice.arc);
  }

  DrawChartTexts();
}
