#pragma once

// Registers the chart-design dialogs with the chart object, which opens them
// through ChartDesignRegistry; the program calls it at start.
void RegisterChartDesignDialogs();
