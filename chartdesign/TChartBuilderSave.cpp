#include "chartdesign/TChartBuilder.h"

// Saving the chart definition, and OK, which saves. Each body is filled by
// the work that builds it; until then it does nothing.

void TChartBuilder::OKBtn_Action() {}
void TChartBuilder::ChartToDataFile(VyStringListPtr&, VyStringListPtr&, VyStringListPtr&) {}
bool TChartBuilder::WriteChart() { return false; }
