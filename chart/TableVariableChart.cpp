#include "chart/TDrawChartImage.h"

void TDrawChartImage::DrawTableVariableChart() { NoDataChart(); }
