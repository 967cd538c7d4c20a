#include "chartdesign/TChartBuilder.h"

// Loading a chart definition into the controls; filled by the work that
// builds it, until then it does nothing.

void TChartBuilder::ReadChart() {}
