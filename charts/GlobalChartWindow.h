#pragma once
#include "charts/RetirementChartWindow.h"

// Inside the charts library: the window InitChart builds for (registered, so
// never null while InitChart runs).
namespace GlobalChart {
RetirementChartWindow& ChartWindow();
}
