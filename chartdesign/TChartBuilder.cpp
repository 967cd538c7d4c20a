/*
 * Connects the chart builder's controls to its work methods. Most events carry no details onward:
 * the method called reads the controls itself, so several controls can share one method. Changes
 * that affect only the look go straight to DrawImage, while those that other controls depend on go
 * through a method of their own. The preview is kept in fChartPicture, which the paint handler
 * merely copies to the canvas. The style buttons pass one of the builder's style members by
 * reference.
 */
#include "chartdesign/TChartBuilder.h"

#include "chartdesign/ChartBuilderPictures.h"
#include "platform/Graphics.h"
#include "platform/ListBoxes.h"

// The window and its handlers: each forwards to one method of the builder,
// except Cancel, the canvas's paint and the swatches' mouse-downs. No
// handler tests fDrawEnabled; the methods do.

TChartBuilder::TChartBuilder() : BracketDialog(Layout()) {
  ChartBuilderPictures::Provide();
  BuildForm(CreateControls());
  // Must follow BuildForm, which creates the controls that the accessors look up by name.
  RunListBox()->setHeaderHidden(true);
}

std::vector<std::pair<FormBevelButton*, const char*>> TChartBuilder::ChartTypeButtons() const {
  return {{LineBtn(), "Line"},
          {TableBtn(), "Table"},
          {ColumnBtn(), "Column"},
          {AreaBtn(), "Area"},
          {TableVariableBtn(), "TableVariable"},
          {ColumnVariableBtn(), "ColumnVariable"},
          {PieBtn(), "Pie"}};
}

// The index in this list is the position number, NoneRadio 0 up to BottomRightRadio 4, so changing
// the order would change what a position means.
std::vector<QRadioButton*> TChartBuilder::PicturePositionRadios() const {
  return {NoneRadio(), TopLeftRadio(), TopRightRadio(), BottomLeftRadio(), BottomRightRadio()};
}

// Nothing is written here; the window is only hidden, and fBtnName records which button closed it.
void TChartBuilder::CancelBtn_Action() {
  hide();
  fBtnName = "CancelBtn";
}

// Both radios call the same method without saying which one was clicked, so it has to find the
// data kind from their state.
void TChartBuilder::VariableRadio_Action() { DataTypeChanged(); }
void TChartBuilder::ArrayRadio_Action() { DataTypeChanged(); }

void TChartBuilder::TableVariableBtn_Action() { SelectChartType(TableVariableBtn()); }
void TChartBuilder::ColumnVariableBtn_Action() { SelectChartType(ColumnVariableBtn()); }
void TChartBuilder::PieBtn_Action() { SelectChartType(PieBtn()); }
void TChartBuilder::LineBtn_Action() { SelectChartType(LineBtn()); }
void TChartBuilder::TableBtn_Action() { SelectChartType(TableBtn()); }
void TChartBuilder::ColumnBtn_Action() { SelectChartType(ColumnBtn()); }
void TChartBuilder::AreaBtn_Action() { SelectChartType(AreaBtn()); }

void TChartBuilder::FileNamePopup_Change() { FileNamePopupChange(); }
void TChartBuilder::DataFilePopup_Change() { DataFilePopupChange(); }

// Filling the field from code can raise this too; DrawImage then depends on fDrawEnabled being
// false while the builder sets its own controls.
void TChartBuilder::ChartTitleEdit_TextChange() { DrawImage(); }
// The style is passed by reference, so DoStyleBtn can change the member itself; the second
// argument is showWrap.
void TChartBuilder::ChartTitleStyleBtn_Action() { DoStyleBtn(fChartTitleStyle, true); }
void TChartBuilder::HorizontalLabelEdit_TextChange() { DrawImage(); }
void TChartBuilder::HorizontalLabelStyleBtn_Action() { DoStyleBtn(fHorizontalLabelStyle, true); }
void TChartBuilder::VerticalLabelEdit_TextChange() { DrawImage(); }
void TChartBuilder::VerticalLabelStyleBtn_Action() { DoStyleBtn(fVerticalLabelStyle, true); }

void TChartBuilder::NoneRadio_Action() { DrawImage(); }
void TChartBuilder::TopLeftRadio_Action() { DrawImage(); }
void TChartBuilder::TopRightRadio_Action() { DrawImage(); }
void TChartBuilder::BottomLeftRadio_Action() { DrawImage(); }
void TChartBuilder::BottomRightRadio_Action() { DrawImage(); }
void TChartBuilder::StretchCheckBox_Action() { DrawImage(); }
void TChartBuilder::ImageBtn_Action() { ImageBtnClick(); }

// Paints nothing until a first preview exists, and never draws the chart anew.
void TChartBuilder::Image_Paint(EventArgs& args) {
  // The preview has the canvas's size: drawn at the origin, unscaled.
  if (fChartPicture && args.g)
    args.g->DrawPicture(*fChartPicture, 0, 0, fChartPicture->Width(), fChartPicture->Height());
}

void TChartBuilder::RunListBox_CellAction(int row, int) {
  // The row is selected first because RunListBoxClick is not told which row was clicked; the
  // column is ignored.
  ListBoxes::SelectRow(*RunListBox(), row);
  RunListBoxClick();
}

void TChartBuilder::RunListBox_Change() { RunListBoxClick(); }
void TChartBuilder::UpBtn_Action() { UpBtnClick(); }
void TChartBuilder::DownBtn_Action() { DownBtnClick(); }
void TChartBuilder::ThisRunRadio_Action() { RunRadioClick(); }
void TChartBuilder::LastRunRadio_Action() { RunRadioClick(); }
void TChartBuilder::AllRunsRadio_Action() { RunRadioClick(); }

// The release position is not used: a press on the swatch and its release
// open the colour choice.
bool TChartBuilder::RunColorBtn_MouseUp(EventArgs&) {
  RunColorBtnClick();
  return false;
}

bool TChartBuilder::RunColorBtn_MouseDown(EventArgs&) { return true; }

void TChartBuilder::RunNameEdit_TextChange() { RunNameEditChange(); }
// Wrapping is offered for column names only while TableBtn is down; with TableVariableBtn down it
// is not.
void TChartBuilder::ColumnNameStyleBtn_Action() { DoStyleBtn(fColumnNameStyle, TableBtn()->isChecked()); }
void TChartBuilder::ColumnDataStyleBtn_Action() { DoStyleBtn(fColumnDataStyle, true); }
void TChartBuilder::LegendCheckBox_Action() { LegendCheckBoxClick(); }
// This box shares its method with the logarithmic and minimum-value boxes, whereas the legend box
// has its own.
void TChartBuilder::GridLinesCheckBox_Action() { OptionCheckBoxClick(); }
void TChartBuilder::LogrithmicCheckBox_Action() { OptionCheckBoxClick(); }
void TChartBuilder::LegendTitleEdit_TextChange() { DrawImage(); }
void TChartBuilder::LegendStyleBtn_Action() { DoStyleBtn(fLegendStyle, false); }

// As with the run swatch, the work is done on the release and the press only returns true.
bool TChartBuilder::BackgroundColorBtn_MouseUp(EventArgs&) {
  BackgroundColorBtnClick();
  return false;
}

bool TChartBuilder::BackgroundColorBtn_MouseDown(EventArgs&) { return true; }

void TChartBuilder::StartScaleAtMinimumValueCheckBox_Action() { OptionCheckBoxClick(); }
void TChartBuilder::NameRowScrollbar_ValueChanged() { DrawImage(); }
// The size radios go through ChartSizeChanged, while the sliders below redraw directly.
void TChartBuilder::PortraitRadio_Action() { ChartSizeChanged(); }
void TChartBuilder::LandscapeRadio_Action() { ChartSizeChanged(); }
void TChartBuilder::SizableRadio_Action() { ChartSizeChanged(); }
void TChartBuilder::VerticalScrollbar_ValueChanged() { DrawImage(); }
void TChartBuilder::HorizontalScrollbar_ValueChanged() { DrawImage(); }
// Runs at each change of the text, so DrawImage can meet a margin that is empty or half typed.
void TChartBuilder::MarginT_TextChange() { DrawImage(); }
void TChartBuilder::MarginL_TextChange() { DrawImage(); }
void TChartBuilder::MarginB_TextChange() { DrawImage(); }
void TChartBuilder::MarginR_TextChange() { DrawImage(); }
void TChartBuilder::EditDataBtn_Action() { EditDataBtnClick(); }
