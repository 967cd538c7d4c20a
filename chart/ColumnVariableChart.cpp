#include "chart/TDrawChartImage.h"

void TDrawChartImage::DrawColumnVariableChart() { NoDataChart(); }
