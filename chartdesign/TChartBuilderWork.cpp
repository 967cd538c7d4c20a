#include "chartdesign/TChartBuilder.h"

// The opening, the preview and the work behind the handlers. Each body is
// filled by the work that builds it; until then it does nothing.

void TChartBuilder::DrawImage() {}
void TChartBuilder::Init(const std::string&) {}
void TChartBuilder::DoStyleBtn(TItemStyle&, bool) {}
void TChartBuilder::FileNamePopupChange() {}
void TChartBuilder::DataFilePopupChange() {}
void TChartBuilder::RunListBoxClick() {}
void TChartBuilder::RunNameEditChange() {}
void TChartBuilder::RunColorBtnClick() {}
void TChartBuilder::BackgroundColorBtnClick() {}
void TChartBuilder::UpBtnClick() {}
void TChartBuilder::DownBtnClick() {}
void TChartBuilder::LegendCheckBoxClick() {}
void TChartBuilder::SelectChartType(FormBevelButton*) {}
void TChartBuilder::RunRadioClick() {}
void TChartBuilder::OptionCheckBoxClick() {}
void TChartBuilder::ImageBtnClick() {}
void TChartBuilder::ChartSizeChanged() {}
void TChartBuilder::DataTypeChanged() {}
void TChartBuilder::AllChartBtnsUp() {}
void TChartBuilder::EditDataBtnClick() {}
