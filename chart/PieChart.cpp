#include "chart/TDrawChartImage.h"

void TDrawChartImage::DrawPieChart() { NoDataChart(); }
