/*
 * Stacks the runs of an area or area-bar chart and draws the frame around them. BeginStackedChart
 * reads the runs into a StackedRuns, takes their largest total, begins the picture and lays out
 * the axes; DrawStackedFrame then draws the frame and returns the value scale, which the caller
 * finds in the StackedChart with the runs and layout. IncrementsToDraw thins out increments that
 * would land on one spot.
 */
#include "chart/StackedCharts.h"

#include <algorithm>
#include <cmath>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"

StackedRuns StackedRuns::Read(const TDrawChartImage& chart) {
  StackedRuns runs;
  const std::vector<std::string> colors = ViewConst::SplitFields(chart.fRunListColors, kElementSeparator);
  for (const std::string& name : ViewConst::SplitFields(chart.fRunListArrays, kElementSeparator)) {
    // A run without a data item gets index -1 but keeps its place, so elements, found and colors
    // stay in step.
    const std::int64_t index =
        chart.fDataNames && chart.fDataValues ? chart.fDataNames->IndexOf(name) : -1;
    const bool found = index >= 0;
    runs.found.push_back(found);
    runs.elements.push_back(found ? ViewConst::SplitFields(chart.fDataValues->GetStr(index), kElementSeparator)
                                  : std::vector<std::string>());
    runs.longest = std::max(runs.longest, static_cast<std::int64_t>(runs.elements.back().size()));
    runs.colors.push_back(runs.found.size() <= colors.size() ? colors[runs.found.size() - 1] : "");
  }
  return runs;
}

std::string StackedRuns::Element(std::size_t i, std::int64_t j) const {
  const std::vector<std::string>& run = elements[i];
  if (j < 1 || j > static_cast<std::int64_t>(run.size())) return {};
  return run[j - 1];
}

double StackedRuns::Value(std::size_t i, std::int64_t j) const {
  const double value = ViewConst::MyStrToFloat(Element(i, j));
  // Dropping negatives keeps each stack from shrinking towards run 0, whose entry is therefore the
  // total.
  return std::isfinite(value) && value > 0 ? value : 0;
}

std::vector<double> StackedRuns::StackAt(std::int64_t j) const {
  std::vector<double> stack(Count());
  double sum = 0;
  // Summed from the last run back: values 2, 3, 5 give 10, 8, 5.
  for (std::size_t i = Count(); i-- > 0;) stack[i] = sum += Value(i, j);
  return stack;
}

double StackedRuns::LargestTotal(std::int64_t n) const {
  double largest = 0;
  // Increments past the longest run total 0, so a large n adds no passes.
  for (std::int64_t j = 1; j <= std::min(n, longest); ++j) {
    if (Count() > 0) largest = std::max(largest, StackAt(j).front());
  }
  return largest;
}

std::vector<std::int64_t> IncrementsToDraw(std::int64_t n, std::int64_t step, std::int64_t longest) {
  std::vector<std::int64_t> increments;
  // With step 0, n 10 and longest 3 this gives 1, 2, 3, 4 and then 10.
  const std::int64_t distinct = step == 0 ? std::min(n, longest + 1) : n;
  for (std::int64_t j = 1; j <= distinct; ++j) increments.push_back(j);
  if (distinct < n) increments.push_back(n);
  return increments;
}

bool TDrawChartImage::BeginStackedChart(StackedChart& chart) {
  // Must come before the empty test and Read, which both use the rewritten run list.
  ExpandRunList();
  chart.n = ViewConst::MyStrToInt(DataValueForName("IncrementCount"));
  if (fRunListArrays.empty() || chart.n <= 0) {
    NoDataChart();
    return false;
  }
  chart.runs = StackedRuns::Read(*this);
  double max = chart.runs.LargestTotal(chart.n);
  // Raises max to the scale's top, so the frame below must be drawn with the raised figure.
  if (!BeginAxisPicture(max)) return false;
  chart.layout = AxisLayoutOf(chart.n);
  chart.scale = DrawStackedFrame(chart.layout, max);
  return true;
}

ValueScale TDrawChartImage::DrawStackedFrame(const AxisLayout& layout, double max) {
  DrawPlotBackground(layout.left, layout.top, layout.width, layout.bottom - layout.top);
  DrawAxes(layout.left, layout.top, layout.bottom, layout.right);
  DrawTimeLabels(layout, false);

  // The widest value label is measured in the whole label style.
  ChartContext& g = Context();
  g.SetTextFont(fColumnNameStyle.fMacintoshFontName);
  g.SetTextSize(fColumnNameStyle.fMacintoshFontSize);
  g.SetBold(fColumnNameStyle.fBold);
  g.SetItalic(fColumnNameStyle.fItalic);
  g.SetColor(ViewConst::GetColorByID(fColumnNameStyle.fColorID));
  const ValueScale scale = DrawValueScale(layout.left, layout.bottom, layout.unit, 0, max);
  if (fGridlines) DrawTimeGridlines(layout);

  DrawChartTexts();
  return scale;
}
