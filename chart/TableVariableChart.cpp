#include <algorithm>
#include <string>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"

// The variable runs as a ruled table: a header row of run names over one
// row per element of the longest run, one column per run, each column tinted
// in its run's colour. Cell texts stand as the data holds them. The picture
// is exactly as large as the table plus the margins.
void TDrawChartImage::DrawTableVariableChart() {
  StrList runNames, runValues, runColors;
  MakeArraysFromVariables(runNames, runValues, runColors);
  const std::int64_t runCount = runNames.CountStr();
  if (runCount == 0) {
    NoDataChart();
    return;
  }
  // Each run's elements and colour ID, indexed from 0.
  std::vector<std::vector<std::string>> elements;
  std::vector<std::int64_t> colorIDs;
  std::int64_t rowCount = 0;
  for (std::int64_t j = 1; j <= runCount; ++j) {
    elements.push_back(ViewConst::SplitFields(runValues.GetStr(j), kElementSeparator));
    colorIDs.push_back(RunColorID(runColors.GetStr(j)));
    rowCount = std::max(rowCount, static_cast<std::int64_t>(elements.back().size()));
  }

  TableLayout table;
  if (!BeginTableChart(runCount, rowCount, table)) return;
  std::int64_t top = fMarginT, left = fMarginL, bottom = fHeight - fMarginB, right = fWidth - fMarginR;
  ViewConst::InsetRect(top, left, bottom, right, 1, 1);
  const auto x = [&](std::int64_t j) { return left + j * table.column; };
  const auto y = [&](std::int64_t r) { return top + table.header + r * table.row; };
  const QColor black = ViewConst::GetColor("0.0.0");
  ChartContext& g = Context();

  // Header cells; the column lines run through the header and every row.
  for (std::int64_t j = 1; j <= runCount; ++j) {
    fColumnNameStyle.fText = runNames.GetStr(j);
    DrawTextInBox(top, x(j - 1), y(0), x(j), fColumnNameStyle);
    if (j < runCount) {
      g.SetColor(black);
      g.DrawLine(x(j), top, x(j), bottom);
    }
  }

  // Each row under its line; the frame closes the last one.
  for (std::int64_t r = 1; r <= rowCount; ++r) {
    g.SetColor(black);
    g.DrawLine(left, y(r - 1), right - 1, y(r - 1));
    for (std::int64_t j = 1; j <= runCount; ++j) {
      const std::int64_t cellTop = y(r - 1) + 1;
      const std::int64_t cellLeft = x(j - 1) + 1;
      const std::int64_t id = colorIDs[static_cast<std::size_t>(j - 1)];
      if (id != table.background) {
        // Tinted inside the lines, so that the ruling stays visible.
        g.SetColor(ViewConst::GetColorByID(id));
        g.FillRect(cellLeft, cellTop, table.column - 2, table.row - 1);
        g.SetColor(black);
      }
      const std::vector<std::string>& column = elements[static_cast<std::size_t>(j - 1)];
      fColumnDataStyle.fText =
          r <= static_cast<std::int64_t>(column.size()) ? column[static_cast<std::size_t>(r - 1)]
                                                        : std::string();
      DrawTextInBox(cellTop, cellLeft, cellTop + table.row - 1, cellLeft + table.column - 2,
                    fColumnDataStyle);
    }
  }
}
