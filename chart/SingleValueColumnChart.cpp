#include "chart/TDrawChartImage.h"

void TDrawChartImage::DrawSingleValueColumnChart(const StrList&, const StrList&, const StrList&) {
  NoDataChart();
}
