/*
 * Lets the user tick array and list items and saves their values as delimited text. Init fills the
 * list and records which item each row stands for; a tick or a format change then recomputes the
 * size label from the checked values. OK first looks for an element the chosen delimiter cannot
 * carry and stays open with a message if there is one; otherwise the dialog hides, builds the text
 * and asks for a path. The three string lists are handed in by the opener and are read by
 * positions counted from 1.
 */
#include "chartdesign/TExportDataFileDlg.h"

#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "chart/VyChart.h"
#include "foundation/DialogBracket.h"
#include "foundation/TextFiles.h"
#include "foundation/ViewConst.h"
#include "platform/FormRegistry.h"
#include "platform/ListBoxes.h"
#include "platform/UIServices.h"

namespace {

using X = TExportDataFileDlg;

WindowRecord ExportWindow() {
  WindowRecord r;
  r.width = 520;
  r.height = 255;
  r.frame = Frame::MovableModal;
  r.title = "Export Data File";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

// The cast holds because this binding is used only in ExportRows, whose rows are built into a
// TExportDataFileDlg.
EventBinding ExportCellAction() {
  return {Event::CellAction, [](FormWindow& w, EventArgs&) {
            static_cast<X&>(w).NameListBox_CellAction();
            return false;
          }};
}

std::vector<ControlRow> ExportRows() {
  return {
      {"push button", "OKBtn", "", 0, 431, 216, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &X::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 350, 216, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &X::CancelBtn_Action)}},
      {"list box", "NameListBox", "", 0, 20, 14, 236, 222, "", Settings().Columns(1).Tab(2), "", {ExportCellAction()}},
      {"label", "StaticText1", "", 0, 277, 14, 202, 21, "Values of Each Checked Item As:", Settings().Tab(3), "", {}},
      {"radio button", "CommaDelimitedColumnRadio", "", 0, 277, 41, 188, 20, "Comma Delimited Column",
       Settings().Selected().Tab(4), "", {On(Event::Action, &X::FormatChanged)}},
      {"radio button", "TabDelimitedColumnRadio", "", 0, 277, 64, 188, 20, "Tab Delimited Column", Settings().Tab(5),
       "", {On(Event::Action, &X::FormatChanged)}},
      {"radio button", "CommaDelimitedRowRadio", "", 0, 277, 89, 188, 20, "Comma Delimited Row", Settings().Tab(6), "",
       {On(Event::Action, &X::FormatChanged)}},
      {"radio button", "TabDelimitedRowRadio", "", 0, 277, 114, 188, 20, "Tab Delimited Row", Settings().Tab(7), "",
       {On(Event::Action, &X::FormatChanged)}},
      {"label", "DimensionLabel", "", 0, 277, 146, 223, 20, "DimensionLabel", Settings().Tab(8), "", {}},
  };
}

const FormRegistration<TExportDataFileDlg> kExportDataFileDlgForm("export-data", ExportWindow, ExportRows);

}  // namespace

TExportDataFileDlg::TExportDataFileDlg() : BracketDialog(ExportWindow()) {
  BuildForm(ExportRows());
  Control<QTreeWidget>("NameListBox")->setHeaderHidden(true);
}

// Only array and list items get a row, so row and item numbers differ: with the types variable,
// array, variable, list, rows 0 and 1 stand for items 2 and 4, and fRowItems becomes {2, 4}.
void TExportDataFileDlg::Init(const VyStringListPtr& names, const VyStringListPtr& types,
                              const VyStringListPtr& values) {
  fNames = names;
  fTypes = types;
  fValues = values;
  auto& list = *Control<QTreeWidget>("NameListBox");
  list.clear();
  // Emptied together with the list, because the two are matched by row index; a leftover entry
  // would tie the new rows to the wrong items.
  fRowItems.clear();
  ListBoxes::SetCheckColumn(list, 0);
  for (std::int64_t i = 1; i <= names->CountStr(); ++i) {
    if (!DelimitedData::IsArrayOrList(types->GetStr(i))) continue;
    ListBoxes::AddRow(list, names->GetStr(i));
    fRowItems.push_back(i);
  }
  ShowDimensions();
}

// A file that would not read back as the items hold is not written; the
// dialog stays, for another delimiter or other items.
void TExportDataFileDlg::OKBtn_Action() {
  if (const std::string problem = ExportProblem(); !problem.empty()) {
    UI().MessageBox(problem);
    return;
  }
  hide();
  OKBtnClick();
}

// place.item counts the checked values from 1, not the editor's items, so it is translated through
// items: with items 2 and 5 checked, place.item 2 reads items[1] and the message names item 5. A
// place.item of 0 means that nothing stands in the way.
std::string TExportDataFileDlg::ExportProblem() const {
  std::vector<std::int64_t> items;
  const std::vector<std::string> values = CheckedValues(&items);
  const bool tab = TabChosen();
  const auto place = DelimitedData::UnreadableElement(values, tab ? "\t" : ",");
  if (place.item == 0) return {};
  return "Element " + std::to_string(place.element) + " of \"" +
         fNames->GetStr(items[static_cast<std::size_t>(place.item - 1)]) + "\" holds " + (tab ? "a tab" : "a comma") +
         " or a line end. The exported file has no quoting, so it would read back as other values; nothing was "
         "written.";
}

void TExportDataFileDlg::CancelBtn_Action() { hide(); }
void TExportDataFileDlg::NameListBox_CellAction() { ShowDimensions(); }
void TExportDataFileDlg::FormatChanged() { ShowDimensions(); }

DelimitedData::Layout TExportDataFileDlg::ChosenLayout() const {
  const bool row = Control<QRadioButton>("CommaDelimitedRowRadio")->isChecked() ||
                   Control<QRadioButton>("TabDelimitedRowRadio")->isChecked();
  return row ? DelimitedData::Layout::Row : DelimitedData::Layout::Column;
}

bool TExportDataFileDlg::TabChosen() const {
  return Control<QRadioButton>("TabDelimitedColumnRadio")->isChecked() ||
         Control<QRadioButton>("TabDelimitedRowRadio")->isChecked();
}

// Walks the rows in list order and adds to both vectors in the same step, so values and items line
// up index by index; ExportProblem depends on that.
std::vector<std::string> TExportDataFileDlg::CheckedValues(std::vector<std::int64_t>* items) const {
  std::vector<std::string> values;
  const auto& list = *Control<QTreeWidget>("NameListBox");
  for (std::size_t row = 0; row < fRowItems.size(); ++row) {
    if (!ListBoxes::CellCheck(list, static_cast<int>(row), 0)) continue;
    values.push_back(fValues->GetStr(fRowItems[row]));
    if (items) items->push_back(fRowItems[row]);
  }
  return values;
}

// Takes its values and layout from the same two methods as OKBtnClick, so the label describes the
// file that OK would write. The call at the end of Init also replaces the label's placeholder
// caption.
void TExportDataFileDlg::ShowDimensions() {
  const auto size = DelimitedData::ExportSize(CheckedValues(), ChosenLayout());
  Control<QLabel>("DimensionLabel")->setText(QString::fromStdString(DelimitedData::OutputSizeText(size)));
}

// Runs when the dialog is already hidden; the controls keep their state, so the choices can still
// be read. Cancelling the file chooser writes nothing, and the dialog does not come back.
void TExportDataFileDlg::OKBtnClick() {
  const bool tab = TabChosen();
  std::string text = DelimitedData::ExportText(CheckedValues(), tab ? "\t" : ",", ChosenLayout());
  // With no chart object or an empty folder the bare file name is suggested; with the folder
  // "/a/Chart" and a tab format it is "/a/Chart/Data.txt".
  const std::string folder = ViewConst::gVyChart ? ViewConst::gVyChart->fChartFolder : std::string();
  const std::string suggested = tab ? "Data.txt" : "Data.csv";
  ViewConst::DialogStart("Dialog");
  const std::string path = UI().ChooseSaveFile("Save your file", folder.empty() ? suggested : folder + "/" + suggested);
  ViewConst::DialogEnd(nullptr);
  if (path.empty()) return;
  ViewConst::WriteToTextFile(text, path, "text", "Macintosh", true);
}
