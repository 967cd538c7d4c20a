#include "chartdesign/TChartBuilder.h"

#include <unordered_set>

#include <QSignalBlocker>

#include "chartdesign/RunColorTexts.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "platform/ListBoxes.h"
#include "platform/RadioButtons.h"

// The run list: which data items of the linked data file are drawn as runs,
// with their names and colour texts. Row r of RunListBox belongs to entry
// r + 1 of fRunListNames and of fRunListColors; every rebuild fills the three
// together.

std::int64_t TChartBuilder::ItemID(const StrList& list, const std::string& name) { return list.IndexOf(name); }

bool TChartBuilder::CheckDataType(std::int64_t index) {
  const std::string type = fDataFileTypes ? fDataFileTypes->GetStr(index) : std::string();
  const std::string kind = ViewConst::NthField(type, "#", 1);
  if (VariableRadio()->isChecked()) return Utf8::EqualsIgnoreCase(kind, "variable");
  if (!ArrayRadio()->isChecked() || !Utf8::EqualsIgnoreCase(kind, "array")) return false;
  // One extent, or several joined by ",": anything but a "|" in the size. An
  // empty size has no field and does not qualify.
  return ViewConst::CountFields(ViewConst::NthField(type, "#", 3), "|") == 1;
}

void TChartBuilder::RemoveRunRows() {
  {
    const QSignalBlocker quiet(RunListBox());
    RunListBox()->clear();
  }
  // As the emptied list shows no run: the group hidden, nothing to move.
  RunGroupBox()->hide();
  UpBtn()->setEnabled(false);
  DownBtn()->setEnabled(false);
}

void TChartBuilder::BuildRunListBox(const StrList* runArrays, const StrList* runNames,
                                    const StrList* runColors) {
  RemoveRunRows();
  fRunListNames.Clear();
  fRunListColors.Clear();
  if (DataFilePopup()->currentIndex() <= 0 || !fDataFileNames) return;

  QTreeWidget& list = *RunListBox();
  std::unordered_set<std::string> listed;  // the rows' names, folded
  auto addRow = [&](const std::string& itemName, bool ticked, const std::string& runName,
                    const std::string& colors) {
    ListBoxes::SetCellCheck(list, ListBoxes::AddRow(list, itemName), 0, ticked);
    listed.insert(Utf8::Folded(itemName));
    fRunListNames.AddStr(runName);
    fRunListColors.AddStr(colors);
  };

  // The saved runs first, ticked, as long as their items still qualify.
  const std::int64_t saved = runArrays ? runArrays->CountStr() : 0;
  for (std::int64_t k = 1; k <= saved; ++k) {
    const std::string itemName = runArrays->GetStr(k);
    const std::int64_t item = fDataFileNames->IndexOf(itemName);
    if (item == -1 || !CheckDataType(item)) continue;
    addRow(itemName, true, runNames ? runNames->GetStr(k) : std::string(),
           runColors ? runColors->GetStr(k) : std::string());
  }
  // Then every other qualifying item, unticked, in file order.
  const std::int64_t items = fDataFileNames->CountStr();
  for (std::int64_t i = 1; i <= items; ++i) {
    const std::string itemName = fDataFileNames->GetStr(i);
    if (!CheckDataType(i) || listed.contains(Utf8::Folded(itemName))) continue;
    const std::string colors = TableBtn()->isChecked() ? RunColorTexts::ForTable(BackgroundColorBtn()->toolTip().toStdString())
                                                     : std::string(RunColorTexts::kDefault);
    addRow(itemName, false, itemName, colors);
  }
}

void TChartBuilder::SelectRunItem() {
  const QTreeWidget& list = *RunListBox();
  const int row = ListBoxes::SelectedRow(list);
  RunGroupBox()->setVisible(row >= 0 && ListBoxes::CellCheck(list, row, 0));
  if (row >= 0) {
    RunNameEdit()->setText(QString::fromStdString(fRunListNames.GetStr(row + 1)));
    const std::string colors = fRunListColors.GetStr(row + 1);
    RunColorBtn()->SetFillColor(ViewConst::GetColorByID(ViewConst::MyStrToInt(ViewConst::NthField(colors, "#", 2))));
    const std::int64_t mode = ViewConst::MyStrToInt(ViewConst::NthField(colors, "#", 1));
    if (mode == 1) {
      RadioButtons::SetValue(*ThisRunRadio(), true);
    } else if (mode == 2) {
      RadioButtons::SetValue(*LastRunRadio(), true);
    } else {
      RadioButtons::SetValue(*AllRunsRadio(), true);
      if (PieBtn()->isChecked()) RadioButtons::SetValue(*ThisRunRadio(), true);
    }
  }
  UpBtn()->setEnabled(row > 0);
  DownBtn()->setEnabled(row >= 0 && row < list.topLevelItemCount() - 1);
  ShowTableControls();
}

void TChartBuilder::ReadDataFromFile(const std::string& fileName, const StrList* runArrays,
                                     const StrList* runNames, const StrList* runColors) {
  fDataFileNames.reset();
  fDataFileTypes.reset();
  fDataFileValues.reset();
  XMLModule::ReadDataFile(fDirectoryName + fileName, fDataFileNames, fDataFileTypes, fDataFileValues);
  const bool chosen = DataFilePopup()->currentIndex() > 0;
  RunListBoxLabel()->setVisible(chosen);
  RunListBox()->setVisible(chosen);
  BuildRunListBox(runArrays, runNames, runColors);
  SelectRunItem();
}
