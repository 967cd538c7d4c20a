#include "chartdesign/TChartBuilder.h"

#include "chartdesign/RunColorTexts.h"
#include "chartdesign/TChooseColorDlg.h"
#include "chartdesign/TRunColorsDlg.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "platform/ListBoxes.h"

// Editing the run list once it is filled: showing the selected run, its
// name, colours and mode, its place in the list, and the data kind, which
// rebuilds the list. Rows and both lists move together.

namespace {

std::int64_t ColorField(const std::string& colors, int n) {
  return ViewConst::MyStrToInt(ViewConst::NthField(colors, "#", n));
}

}  // namespace

void TChartBuilder::RunListBoxClick() {
  fDrawEnabled = false;
  SelectRunItem();
  fDrawEnabled = true;
  DrawImage();
}

void TChartBuilder::RunNameEditChange() {
  if (!fDrawEnabled) return;
  const int row = ListBoxes::SelectedRow(*RunListBox());
  if (row >= 0) fRunListNames.PutStr(row + 1, RunNameEdit()->text().toStdString());
  DrawImage();
}

void TChartBuilder::RunColorBtnClick() {
  const int row = ListBoxes::SelectedRow(*RunListBox());
  if (row < 0) return;
  std::string colors = fRunListColors.GetStr(row + 1);
  if (ArrayRadio()->isChecked() && ColorField(colors, 1) == 3) {
    // Every run of the data file is drawn: its fifteen colours are edited.
    if (ChooseRunColors(colors)) {
      fRunListColors.PutStr(row + 1, colors);
      RunColorBtn()->SetFillColor(ViewConst::GetColorByID(ColorField(colors, 2)));
    }
  } else {
    const std::int64_t id = ChooseColorID();
    RunColorBtn()->SetFillColor(ViewConst::GetColorByID(id));
    fRunListColors.PutStr(row + 1, RunColorTexts::WithColour(colors, id));
  }
  DrawImage();
}

void TChartBuilder::SwapRuns(int row, int other) {
  QTreeWidget& list = *RunListBox();
  if (row < 0 || other < 0 || row >= list.topLevelItemCount() || other >= list.topLevelItemCount()) return;
  const QString text = list.topLevelItem(row)->text(0);
  const bool ticked = ListBoxes::CellCheck(list, row, 0);
  list.topLevelItem(row)->setText(0, list.topLevelItem(other)->text(0));
  ListBoxes::SetCellCheck(list, row, 0, ListBoxes::CellCheck(list, other, 0));
  list.topLevelItem(other)->setText(0, text);
  ListBoxes::SetCellCheck(list, other, 0, ticked);
  for (StrList* entries : {&fRunListNames, &fRunListColors}) {
    const std::string moved = entries->GetStr(row + 1);
    entries->PutStr(row + 1, entries->GetStr(other + 1));
    entries->PutStr(other + 1, moved);
  }
  // The selection follows the run; its change shows it in its new place.
  ListBoxes::SelectRow(list, other);
  DrawImage();
}

void TChartBuilder::UpBtnClick() {
  const int row = ListBoxes::SelectedRow(*RunListBox());
  SwapRuns(row, row - 1);
}

void TChartBuilder::DownBtnClick() {
  const int row = ListBoxes::SelectedRow(*RunListBox());
  if (row >= 0) SwapRuns(row, row + 1);
}

void TChartBuilder::RunRadioClick() {
  const int row = ListBoxes::SelectedRow(*RunListBox());
  if (row < 0) return;
  const std::int64_t mode = ThisRunRadio()->isChecked() ? 1 : LastRunRadio()->isChecked() ? 2 : 3;
  fRunListColors.PutStr(row + 1, RunColorTexts::WithMode(fRunListColors.GetStr(row + 1), mode));
  DrawImage();
}

void TChartBuilder::DataTypeChanged() {
  if (!fDrawEnabled) return;
  fDrawEnabled = false;
  if (VariableRadio()->isChecked() &&
      !(TableVariableBtn()->isChecked() || ColumnVariableBtn()->isChecked() || PieBtn()->isChecked())) {
    AllChartBtnsUp();
    TableVariableBtn()->setChecked(true);
  }
  if (ArrayRadio()->isChecked() &&
      !(LineBtn()->isChecked() || TableBtn()->isChecked() || ColumnBtn()->isChecked() || AreaBtn()->isChecked())) {
    AllChartBtnsUp();
    LineBtn()->setChecked(true);
  }
  const StrList none;
  BuildRunListBox(&none, &none, &none);
  // As with a listed data file, a new data kind starts with no runs; the
  // missing data file's name stays.
  if (fKeptDataLink) fKeptDataLink->runArrays = fKeptDataLink->runNames = fKeptDataLink->runColors = "";
  ShowTableControls();
  fDrawEnabled = true;
  DrawImage();
}
