#pragma once
#include <string_view>

#include "chart/TDrawChartImage.h"
#include "foundation/Utf8.h"

// One chart type: the ChartType text of a chart definition and the routine
// of TDrawChartImage that draws a chart of that type.
struct ChartTypeRoutine {
  const char* type;
  void (TDrawChartImage::*draw)();
};

// The chart types, in the order TDrawChartImage::Doit tries them: the first
// whose text equals the chart's ChartType, case ignored, draws it; a chart
// of any other type gets no picture. The one list of them: the dispatch
// test takes each type from here and names one whose routine is another
// type's; the chart gallery's tests draw each type listed here, also from a
// chart file on disk, name a type they have no picture for, two that draw
// alike from every picture's items, and one that draws none of the chart's
// texts (docs/architecture.md, "A chart type").
inline constexpr ChartTypeRoutine kChartTypes[] = {
    {"Line", &TDrawChartImage::DrawLineChart},
    {"Table", &TDrawChartImage::DrawTableChart},
    {"Column", &TDrawChartImage::DrawColumnChart},
    {"Area", &TDrawChartImage::DrawAreaChart},
    {"AreaBar", &TDrawChartImage::DrawAreaBarChart},
    {"TableVariable", &TDrawChartImage::DrawTableVariableChart},
    {"ColumnVariable", &TDrawChartImage::DrawColumnVariableChart},
    {"Pie", &TDrawChartImage::DrawPieChart},
};

// The entry of kChartTypes that draws a chart of that ChartType text: the
// first whose type equals it, case ignored; null for a type not listed.
inline const ChartTypeRoutine* ChartTypeRoutineFor(std::string_view chartType) {
  for (const ChartTypeRoutine& entry : kChartTypes) {
    if (Utf8::EqualsIgnoreCase(chartType, entry.type)) return &entry;
  }
  return nullptr;
}
