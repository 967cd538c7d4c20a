/*
 * Reads a delimited text file and stores its columns or lines in chosen array and list items. Init
 * builds the item popups, picking a file fixes the format and shows as many assignment rows as the
 * file can use, and OK cuts the text and stores it. The text and its delimiter are held in
 * fInputStr and fDelimiterCh between picking and OK, so nothing reaches the value list before OK,
 * and Cancel leaves it untouched. Rows are numbered from 1 in captions but from 0 in the control
 * arrays.
 */
#include "chartdesign/TImportDataFileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "chartdesign/SeparatorGuard.h"
#include "foundation/DialogBracket.h"
#include "foundation/GlobalsVy.h"
#include "foundation/TextFiles.h"
#include "platform/ControlArray.h"
#include "platform/FormRegistry.h"

namespace {

using I = TImportDataFileDlg;

// Goes into gConflictType when the message is text that was put together in gErrorString
// beforehand.
constexpr std::int64_t kImportFreeText = 999;
// A string number for MyGetString, not a conflict type.
constexpr std::int64_t kFileWillNotOpen = 37;
const Rgb kStepColour{128, 0, 0};

WindowRecord ImportWindow() {
  WindowRecord r;
  r.width = 639;
  r.height = 361;
  r.frame = Frame::MovableModal;
  r.title = "Import Data File";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ImportRows() {
  std::vector<ControlRow> rows = {
      {"push button", "OKBtn", "", 0, 556, 325, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &I::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 475, 325, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &I::CancelBtn_Action)}},
      {"label", "StaticText1", "", 0, 20, 22, 73, 68, "Step 1:   Select Format and Defaults",
       Settings().Multiline().Text(kStepColour).Tab(2), "", {}},
      {"label", "StaticText2", "", 0, 20, 107, 73, 50, "Step 2: Select File to Import",
       Settings().Multiline().Text(kStepColour).Tab(3), "", {}},
      {"label", "StaticText3", "", 0, 20, 169, 73, 61, "Step 3:    Put Data in Variables",
       Settings().Multiline().Text(kStepColour).Tab(4), "", {}},
      {"label", "FormatLabel", "", 0, 97, 14, 212, 22, "Get Values of Each Item From:", Settings().Tab(5), "", {}},
      {"radio button", "CommaDelimitedColumnRadio", "", 0, 97, 46, 188, 20, "Comma Delimited Column",
       Settings().Selected().Tab(6), "", {On(Event::Action, &I::FormatChanged)}},
      {"radio button", "TabDelimitedColumnRadio", "", 0, 97, 69, 188, 20, "Tab Delimited Column", Settings().Tab(7),
       "", {On(Event::Action, &I::FormatChanged)}},
      {"radio button", "CommaDelimitedRowRadio", "", 0, 285, 46, 160, 20, "Comma Delimited Row", Settings().Tab(8), "",
       {On(Event::Action, &I::FormatChanged)}},
      {"radio button", "TabDelimitedRowRadio", "", 0, 285, 69, 160, 20, "Tab Delimited Row", Settings().Tab(9), "",
       {On(Event::Action, &I::FormatChanged)}},
      {"text field", "DefaultEdit", "", 0, 457, 62, 168, 22, "0", Settings().Tab(10), "", {}},
      {"push button", "PickBtn", "", 0, 97, 101, 134, 20, "Select Import File", Settings().Tab(11), "",
       {On(Event::Action, &I::PickBtn_Action)}},
      {"label", "ImportedFilePath", "", 0, 97, 133, 528, 20, "", Settings().Tab(12), "", {}},
  };
  int tab = 13;
  // Rows 1 to 5 form the left half and 6 to 10 the right, 32 pixels apart: row 5 sits at 165 + 32
  // * 4 = 293, and row 6 starts again at 165. Each row takes two tab numbers, label first, so tab
  // is 33 after the loop.
  for (int n = 1; n <= I::kAssignmentRows; ++n) {
    const bool left = n <= 5;
    const int top = 165 + 32 * ((left ? n : n - 5) - 1);
    rows.push_back({"label", ControlArray::ElementName("ItemLabel", n - 1), "", 0, left ? 97 : 374, top,
                    left ? 118 : 115, 20, "Store Row " + std::to_string(n) + " in:", Settings().Tab(tab++), "", {}});
    rows.push_back({"popup menu", ControlArray::ElementName("ItemPopup", n - 1), "", 0, left ? 217 : 494, top, 131,
                    20, "", Settings().Tab(tab++), "", {}});
  }
  rows.push_back({"check box", "DefaultLabel", "", 0, 457, 36, 173, 20, "Default Undefined Values:",
                  Settings().Tab(tab), "", {}});
  return rows;
}

const FormRegistration<TImportDataFileDlg> kImportDataFileDlgForm("import-data", ImportWindow, ImportRows);

}  // namespace

TImportDataFileDlg::TImportDataFileDlg() : BracketDialog(ImportWindow()) {
  BuildForm(ImportRows());
  // The default fills elements, so it may not hold the element separator.
  new SeparatorGuard(*Control<QLineEdit>("DefaultEdit"),
                     [] { return SeparatorGuard::Refusal("The default value"); });
}

// Popup row 0 is "Unused Data" and maps to 0, which is no item position. If items 3 and 5 are
// arrays, fPopupItems is {0, 3, 5}, and choosing popup row 2 means item 5. The ten popups share
// this one table, so they must be filled with the same rows in the same order.
void TImportDataFileDlg::Init(const VyStringListPtr& names, const VyStringListPtr& types,
                              const VyStringListPtr& values) {
  fNames = names;
  fTypes = types;
  fValues = values;
  fPopupItems = {0};
  for (std::int64_t i = 1; i <= names->CountStr(); ++i) {
    if (DelimitedData::IsArrayOrList(types->GetStr(i))) fPopupItems.push_back(i);
  }
  for (int n = 0; n < kAssignmentRows; ++n) {
    auto* popup = ControlArray::Element<QComboBox>(*this, "ItemPopup", n);
    popup->clear();
    popup->addItem("Unused Data");
    for (std::size_t row = 1; row < fPopupItems.size(); ++row) {
      popup->addItem(QString::fromStdString(names->GetStr(fPopupItems[row])));
    }
    popup->setCurrentIndex(0);
  }
  FormatChanged();
}

void TImportDataFileDlg::OKBtn_Action() {
  hide();
  OKBtnClick();
}

void TImportDataFileDlg::CancelBtn_Action() { hide(); }
void TImportDataFileDlg::PickBtn_Action() { PickBtnClick(); }

bool TImportDataFileDlg::ColumnChosen() const {
  return Control<QRadioButton>("CommaDelimitedColumnRadio")->isChecked() ||
         Control<QRadioButton>("TabDelimitedColumnRadio")->isChecked();
}

// Only the captions depend on the format at this point; the popups and what was chosen in them
// stay as they are.
void TImportDataFileDlg::FormatChanged() {
  const std::string kind = ColumnChosen() ? "Store Column " : "Store Row ";
  for (int n = 1; n <= kAssignmentRows; ++n) {
    ControlArray::Element<QLabel>(*this, "ItemLabel", n - 1)
        ->setText(QString::fromStdString(kind + std::to_string(n) + " in:"));
  }
}

// May be used again to replace the file. The format controls are hidden after the first successful
// read, so a later file is read with the same delimiter and layout.
void TImportDataFileDlg::PickBtnClick() {
  const bool comma = Control<QRadioButton>("CommaDelimitedColumnRadio")->isChecked() ||
                     Control<QRadioButton>("CommaDelimitedRowRadio")->isChecked();
  const std::string path = ViewConst::MySelectFile("", "anyfile");
  if (path.empty()) return;  // cancelled: an earlier file stays in force
  std::string text, reason;
  // On failure the method returns before any member changes, so a file read earlier, its delimiter
  // and its path label remain in use.
  if (!DelimitedData::ReadImportFile(path, text, reason)) {
    GlobalsVy::gErrorString = GlobalsVy::MyGetString(kFileWillNotOpen) + "\r\r" + path + "\r" + reason;
    GlobalsVy::gConflictType = kImportFreeText;
    GlobalsVy::PoseConflictDialog();
    return;
  }
  // Has to be set before the text is cut below, and is kept so that OKBtnClick cuts the text in
  // the same way.
  fDelimiterCh = comma ? "," : "\t";
  Control<QLabel>("ImportedFilePath")->setText(QString::fromStdString(path));
  // Hiding these freezes the format and the default value. The hidden controls keep their state,
  // and OKBtnClick still reads the layout and the default from them.
  for (const char* name : {"FormatLabel", "CommaDelimitedColumnRadio", "TabDelimitedColumnRadio",
                           "CommaDelimitedRowRadio", "TabDelimitedRowRadio", "DefaultLabel", "DefaultEdit"}) {
    Control<QWidget>(name)->hide();
  }
  fInputStr = text;
  const auto table = DelimitedData::CutImportText(fInputStr, fDelimiterCh);
  const std::int64_t shown = DelimitedData::AssignableCount(
      table, ColumnChosen() ? DelimitedData::Layout::Column : DelimitedData::Layout::Row);
  // If shown is 3, rows 1 to 3 are visible and 4 to 10 hidden; above ten, all ten rows show and
  // the remaining columns or lines have no popup. Rows hidden for one file appear again if the
  // next one needs them.
  for (int n = 1; n <= kAssignmentRows; ++n) {
    ControlArray::Element<QWidget>(*this, "ItemLabel", n - 1)->setVisible(n <= shown);
    ControlArray::Element<QWidget>(*this, "ItemPopup", n - 1)->setVisible(n <= shown);
  }
}

// Gives one entry for each of the ten rows, hidden ones included, so an index in the result equals
// the row's index.
std::vector<std::int64_t> TImportDataFileDlg::Targets() const {
  std::vector<std::int64_t> targets;
  for (int n = 0; n < kAssignmentRows; ++n) {
    const int row = ControlArray::Element<QComboBox>(*this, "ItemPopup", n)->currentIndex();
    // A combo box without a current row reports -1; that and an index past the table count as
    // unused.
    targets.push_back(row >= 0 && row < static_cast<int>(fPopupItems.size()) ? fPopupItems[row] : 0);
  }
  return targets;
}

// Text is absent when no file was read or the file was empty, and OK then changes nothing.
void TImportDataFileDlg::OKBtnClick() {
  if (fInputStr.empty()) return;
  // No value and an empty value differ: fill stays unset while the box is unchecked, but a checked
  // box with an empty field passes an empty string.
  std::optional<std::string> fill;
  if (Control<QCheckBox>("DefaultLabel")->isChecked()) fill = Control<QLineEdit>("DefaultEdit")->text().toStdString();
  const auto layout = ColumnChosen() ? DelimitedData::Layout::Column : DelimitedData::Layout::Row;
  // Writes through the list the opener passed to Init, which is why
  // TDataFileEditorDlg::ImportBtnClick loads its shown item again afterwards.
  DelimitedData::Import(DelimitedData::CutImportText(fInputStr, fDelimiterCh), layout, Targets(), fill, *fValues);
}
