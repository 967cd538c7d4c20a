#pragma once
#include <string>

#include "retirementcharts/RetirementChartWindow.h"

// What the eight builders of GlobalChart share, inside the charts library.
namespace GlobalChart {

// The registered window; InitChart runs the builders only while there is one.
RetirementChartWindow& ChartWindow();

// Replaces a chart file with the text. The files are rebuilt at every model
// run and read by nothing else, so the write skips the flush to disk, which
// alone would cost more than a frame; the rename still replaces each file
// whole. A file that already holds the text is left as it is (the chart
// definitions hardly ever change). False when the file was not written.
bool WriteChartFile(const std::string& path, const std::string& text);

}  // namespace GlobalChart
