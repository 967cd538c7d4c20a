#include <algorithm>
#include <string>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"

bool TDrawChartImage::BeginTableChart(std::int64_t columns, std::int64_t rows,
                                      TableLayout& table) {
  table.header = fNameRowScroller + 15;
  table.row = fVerticalScroller + 15;
  table.column = fHorizontalScroller + 40;
  fHeight = table.header + rows * table.row + 2 + fMarginT + fMarginB;
  fWidth = table.column * columns + 2 + fMarginL + fMarginR;
  if (!CreateChartBitmap()) return false;
  DrawPicture();

  ChartContext& g = Context();
  g.SetTextFont("Helvetica");
  g.SetTextSize(10);
  table.background = ViewConst::MyStrToInt(ChartValueForName("ChartBackgroundColor"));
  g.SetColor(ViewConst::GetColorByID(table.background));
  g.FillRect(fMarginL, fMarginT, fWidth - fMarginR - fMarginL, fHeight - fMarginB - fMarginT);
  // The frame is one pixel narrower than the filled area, not shorter.
  g.SetColor(ViewConst::GetColor("0.0.0"));
  g.DrawRect(fMarginL, fMarginT, fWidth - fMarginR - fMarginL - 1, fHeight - fMarginB - fMarginT);

  DrawChartTexts();
  return true;
}

// The chart data as a ruled table: a time column and one column per run,
// a header row and one row per element of the longest run. The picture is
// exactly as large as the table plus the margins.
void TDrawChartImage::DrawTableChart() {
  ExpandRunList();
  if (fRunListArrays.empty()) {
    NoDataChart();
    return;
  }
  const std::vector<std::string> runs = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  const auto C = static_cast<std::int64_t>(runs.size()) + 1;
  // Each run's elements as stored; none for a run without data item.
  std::vector<std::vector<std::string>> elements;
  std::int64_t N = 0;
  for (const std::string& run : runs) {
    const std::int64_t index = fDataNames && fDataValues ? fDataNames->IndexOf(run) : -1;
    elements.push_back(index >= 0 ? ViewConst::SplitFields(fDataValues->GetStr(index), kElementSeparator)
                                  : std::vector<std::string>());
    N = std::max(N, static_cast<std::int64_t>(elements.back().size()));
  }

  TableLayout table;
  if (!BeginTableChart(C, N, table)) return;
  ChartContext& g = Context();
  const std::int64_t hh = table.header;
  const std::int64_t rh = table.row;
  const std::int64_t cw = table.column;
  const std::int64_t bg = table.background;

  const std::int64_t X0 = fMarginL + 1;
  const std::int64_t Y0 = fMarginT + 1;
  const std::int64_t X1 = X0 + C * cw;
  const std::int64_t Y1 = Y0 + hh + N * rh;
  const auto x = [&](std::int64_t c) { return X0 + (c - 1) * cw; };

  // Header row; the column lines take the header style's colour.
  const std::vector<std::string> names = ViewConst::SplitFields(fRunListNames, kElementSeparator);
  for (std::int64_t c = 1; c <= C; ++c) {
    fColumnNameStyle.fText =
        c == 1 ? fTimeUnit : (c - 1 <= static_cast<std::int64_t>(names.size()) ? names[c - 2] : "");
    DrawTextInBox(Y0, x(c), Y0 + hh, x(c) + cw, fColumnNameStyle);
    if (c < C) g.DrawLine(X0 + c * cw, Y0, X0 + c * cw, Y1);
  }

  // Body rows; each row line takes the colour the row's last text left.
  const std::vector<std::string> colors = ViewConst::SplitFields(fRunListColors, kElementSeparator);
  for (std::int64_t r = 1; r <= N + 1; ++r) {
    if (r >= 2) {
      const std::int64_t y = Y0 + hh + (r - 2) * rh;
      fColumnDataStyle.fText = GeneralNumber(static_cast<double>(r - 2) * fTimeIncrement + fStartTime);
      DrawTextInBox(y, x(1), y + rh + 1, x(1) + cw, fColumnDataStyle);
      for (std::int64_t c = 2; c <= C; ++c) {
        const std::size_t run = static_cast<std::size_t>(c - 2);
        const std::string colorText = run < colors.size() ? colors[run] : std::string();
        const std::int64_t id = RunColorID(colorText);
        if (id != bg) {
          // Tinted one pixel inside the cell, so that the ruling stays visible.
          g.SetColor(ViewConst::GetColorByID(id));
          g.FillRect(x(c) + 1, y + 1, cw - 2, rh - 1);
          g.SetColor(ViewConst::GetColor("0.0.0"));
        }
        const std::vector<std::string>& column = elements[run];
        fColumnDataStyle.fText =
            r - 1 <= static_cast<std::int64_t>(column.size()) ? column[r - 2] : std::string();
        DrawTextInBox(y, x(c), y + rh + 1, x(c) + cw, fColumnDataStyle);
      }
    }
    if (r <= N) {
      const std::int64_t lineY = Y0 + hh + (r - 1) * rh;
      g.DrawLine(X0, lineY, X1 - 1, lineY);
    }
  }
}
