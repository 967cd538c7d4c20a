#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/CashFlowReadout.h"
#include "chart/StackedCharts.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"

namespace {

// The read-out's increment number: the label offset + j - 1, held at the
// 64-bit limits.
std::int64_t Increment(std::int64_t offset, std::int64_t j) {
  std::int64_t increment = 0;
  if (__builtin_add_overflow(offset, j - 1, &increment)) {
    return offset < 0 ? INT64_MIN : INT64_MAX;
  }
  return increment;
}

}  // namespace

// One bar per increment, each a stack of one segment per run. Run 1's
// segment is filled first at the height of the whole stack and every later
// run paints over the lower part, so the last run shows at the bottom and
// each visible segment is as tall as its run's own value.
void TDrawChartImage::DrawAreaBarChart() {
  std::string legendItems;
  if (fMouseStatusCollect) {
    fMouseStatus.clear();
    legendItems = fLegendStyle.TextAfterHash().value_or(fLegendStyle.fText);
  }
  StackedChart chart;
  if (!BeginStackedChart(chart)) return;
  const std::int64_t n = chart.n;
  const StackedRuns& runs = chart.runs;
  const AxisLayout& layout = chart.layout;
  const ValueScale& scale = chart.scale;

  const std::vector<std::string> names = ViewConst::SplitFields(
      legendItems.empty() ? fRunListNames : legendItems, legendItems.empty() ? kElementSeparator : "|");
  const std::int64_t offset = ViewConst::MyStrToInt(ChartValueForName("HorizontalLabelOffset"));
  const std::int64_t barWidth = layout.width / n - 3;
  ChartContext& g = Context();
  for (const std::int64_t j : IncrementsToDraw(n, layout.step, runs.longest)) {
    const std::int64_t x = layout.left + (j - 1) * layout.step;
    const std::vector<double> stack = runs.StackAt(j);
    for (std::size_t i = 0; i < runs.Count(); ++i) {
      if (runs.found[i]) g.SetColor(RunColor(runs.colors[i]));
      // A value below the scale's bottom draws nothing under the axis.
      const std::int64_t height = std::max<std::int64_t>(0, scale.Offset(stack[i], layout.height));
      const std::int64_t y = layout.bottom - height;
      g.FillRect(x, y, barWidth, height);
      // A run without data item names no amount: its segment is covered.
      if (fMouseStatusCollect && runs.found[i] &&
          CashFlowReadout::Hits(x, y, barWidth, height, fMouseStatusX, fMouseStatusY)) {
        const std::string name = i < names.size() ? names[i] : std::string();
        fMouseStatus = CashFlowReadout::Text(Increment(offset, j), name, runs.Element(i, j));
      }
    }
  }
}
