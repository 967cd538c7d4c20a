#include "chartdesign/TChartBuilder.h"

#include <initializer_list>

#include "platform/RadioButtons.h"

// Brings the controls into line with the chosen chart type. Every step sets
// its properties every time, in this order: the enabling and pictures follow
// the radios as the data kind step leaves them, the legend's title and style
// see the check box as the table step leaves it, the sliders see the size
// radio as the table step leaves it, and "All Runs" follows the run group's
// visibility as the caller left it. It runs inside Init too, before the
// builder is shown, so visibility is read from each control's own flag.

namespace {

bool Down(const FormBevelButton* button) { return button->isChecked(); }
bool Shown(const QWidget* control) { return !control->isHidden(); }

void SetChartTypeButton(FormBevelButton* button, bool ofChosenKind, const std::string& picture) {
  button->setEnabled(ofChosenKind);
  button->SetPictureName(picture + (ofChosenKind ? "On" : "Off"));
}

void ShowAll(std::initializer_list<QWidget*> controls, bool shown) {
  for (QWidget* control : controls) control->setVisible(shown);
}

}  // namespace

void TChartBuilder::ShowTableControls() {
  const bool table = Down(TableBtn()) || Down(TableVariableBtn());
  const bool variables = Down(TableVariableBtn()) || Down(ColumnVariableBtn()) || Down(PieBtn());
  const bool noAxis = table || Down(PieBtn());

  UpBtn()->SetPictureName("uparrow");
  DownBtn()->SetPictureName("downarrow");
  LegendCheckBox()->setVisible(!table);

  if (variables != VariableRadio()->isChecked()) {
    RadioButtons::SetValue(*VariableRadio(), variables);
    RadioButtons::SetValue(*ArrayRadio(), !VariableRadio()->isChecked());
  }
  if (VariableRadio()->isChecked()) {
    SetChartTypeButton(TableVariableBtn(), true, "ChartTable");
    SetChartTypeButton(ColumnVariableBtn(), true, "ChartColumnVariable");
    SetChartTypeButton(PieBtn(), true, "ChartPie");
    SetChartTypeButton(LineBtn(), false, "ChartLine");
    SetChartTypeButton(TableBtn(), false, "ChartTable");
    SetChartTypeButton(ColumnBtn(), false, "ChartColumn");
    SetChartTypeButton(AreaBtn(), false, "ChartArea");
  }
  if (ArrayRadio()->isChecked()) {
    SetChartTypeButton(TableVariableBtn(), false, "ChartTable");
    SetChartTypeButton(ColumnVariableBtn(), false, "ChartColumnVariable");
    SetChartTypeButton(PieBtn(), false, "ChartPie");
    SetChartTypeButton(LineBtn(), true, "ChartLine");
    SetChartTypeButton(TableBtn(), true, "ChartTable");
    SetChartTypeButton(ColumnBtn(), true, "ChartColumn");
    SetChartTypeButton(AreaBtn(), true, "ChartArea");
  }

  if (Down(PieBtn())) {
    AllRunsRadio()->setVisible(false);
    if (AllRunsRadio()->isChecked()) RadioButtons::SetValue(*ThisRunRadio(), true);
  } else {
    AllRunsRadio()->setVisible(Shown(RunGroupBox()));
  }

  if (table) {
    LegendCheckBox()->setChecked(false);
    RadioButtons::SetValue(*SizableRadio(), true);
  }
  const bool legend = LegendCheckBox()->isChecked() && Shown(LegendCheckBox());
  ShowAll({LegendTitleEdit(), LegendStyleBtn()}, legend);

  HorizontalScrollerLabel()->setText(table ? "Table Cell Width" : "Horizontal Size");
  VerticalScrollerLabel()->setText(table ? "Table Cell Height" : "Vertical Size");
  ColumnNameLabel()->setText(table ? "Column Names" : "Axis Names:");

  ShowAll({PortraitRadio(), LandscapeRadio(), SizableRadio()}, !table);
  ShowAll({HorizontalScrollerLabel(), HorizontalScrollbar(), VerticalScrollerLabel(), VerticalScrollbar()},
          SizableRadio()->isChecked());
  ShowAll({ColumnDataLabel(), ColumnDataStyleBtn(), NameRowHeightLabel(), NameRowScrollbar()}, table);
  ShowAll({LogrithmicCheckBox(), StartScaleAtMinimumValueCheckBox(), GridLinesCheckBox()}, !noAxis);
}
