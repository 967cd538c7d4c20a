#include "chartdesign/TChartBuilder.h"

// The run list: which data items are drawn as runs, their names, colours
// and order. Each body is filled by the work that builds it; until then it
// does nothing.

std::int64_t TChartBuilder::ItemID(const StrList&, const std::string&) { return -1; }
void TChartBuilder::SelectRunItem() {}
bool TChartBuilder::CheckDataType(std::int64_t) { return false; }
void TChartBuilder::BuildRunListBox(const StrList*, const StrList*, const StrList*) {}
void TChartBuilder::ReadDataFromFile(const std::string&, const StrList*, const StrList*, const StrList*) {}
