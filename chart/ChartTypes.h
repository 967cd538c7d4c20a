#pragma once
#include "chart/TDrawChartImage.h"

// One chart type: the ChartType text of a chart definition and the routine
// of TDrawChartImage that draws a chart of that type.
struct ChartTypeRoutine {
  const char* type;
  void (TDrawChartImage::*draw)();
};

// The chart types, in the order TDrawChartImage::Doit tries them: the first
// whose text equals the chart's ChartType, case ignored, draws it; a chart
// of any other type gets no picture. The one list of them: the chart
// gallery's tests draw each type listed here, also from a chart file on
// disk, and name a type they have no picture for (docs/architecture.md, "A
// chart type").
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
