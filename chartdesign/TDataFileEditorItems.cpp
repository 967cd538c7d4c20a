// The data file editor: opening on a file, showing the selected item in the
// fields and the element grid, storing it back, and writing the file on OK.

#include <algorithm>
#include <initializer_list>
#include <vector>
#include <string_view>

#include "chart/ElementSeparator.h"
#include "chartdesign/TDataFileEditorDlg.h"
#include "foundation/Colors.h"
#include "foundation/DimensionTexts.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "platform/ListBoxes.h"
#include "platform/UIServices.h"

namespace {

std::string Text(const QLineEdit* field) { return field->text().toStdString(); }

void ShowAll(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) control->show();
}

}  // namespace

// The path goes into fFileName before the read check, because UnreadFileMessage names it.
// fCtrlEnabled stays false until the end, so list and size changes raised while the window is
// filled find their handlers switched off. No item is selected yet, so every item field ends up
// hidden.
void TDataFileEditorDlg::Init(const std::string& path) {
  ListRadio()->hide();
  fCtrlEnabled = false;
  UpBtn()->SetPictureName("uparrow");
  DownBtn()->SetPictureName("downarrow");
  setWindowTitle(QString::fromStdString("Data File: " + path));
  fFileName = path;
  fSelectedItem = -1;
  // What stands there but reads as no items (a folder, a pipe, a file too
  // large, unreadable or of another kind) would be lost to an empty file at OK.
  fReadProblem = XMLModule::DataFileReadProblem(path);
  if (!fReadProblem.empty()) UI().MessageBox(UnreadFileMessage());
  XMLModule::ReadDataFile(path, fVariableNames, fVariableTypes, fVariableValues);
  const std::int64_t count = fVariableNames->CountStr();
  // The string lists count from 1 and the list box rows from 0: entry 1 is row 0. Everywhere in
  // the editor, entry k belongs to row k - 1.
  for (std::int64_t i = 1; i <= count; ++i) NameListBox()->AddRow(fVariableNames->GetStr(i));
  VyGrid* grid = Grid();
  grid->Init(nullptr, GridYScrollBar(), 2, 1, true, 100, 20, MyGridEditField(), nullptr, nullptr);
  grid->ColumnWidth(1, 120);
  grid->ColumnWidth(2, 245);
  grid->DefaultColumnBackgroundColor(1, ViewConst::GetColor("229.229.229"));
  grid->DefaultColumnType(2, 1);
  grid->SetDefaults(1, 1);
  grid->Draw();
  HideAllFields();
  fCtrlEnabled = true;
}

// Shows the row now selected in the list box and makes it the shown item. It stores nothing
// itself, so a caller that wants to keep edits of the previous item runs SaveData first, while
// fSelectedItem still names that item.
void TDataFileEditorDlg::LoadData() {
  fCtrlEnabled = false;
  HideAllFields();
  fShownOpaque = false;
  fShownVariable = false;
  // This must come before the name is set below: NameEdit's change handler ignores fCtrlEnabled
  // and copies the text into row fSelectedItem, so with the old index the new name would land in
  // the previous item's row.
  fSelectedItem = ListBoxes::SelectedRow(*NameListBox());
  if (fSelectedItem >= 0) {
    const std::int64_t k = fSelectedItem + 1;
    NameEdit()->setText(QString::fromStdString(fVariableNames->GetStr(k)));
    const std::string type = fVariableTypes->GetStr(k);
    // The type text holds kind, units and size separated by "#": "list#mm#3" is a list in mm with
    // three elements. A variable has no size field.
    const std::string kind = ViewConst::NthField(type, "#", 1);
    UnitsEdit()->setText(QString::fromStdString(ViewConst::NthField(type, "#", 2)));
    ShowAll({UnitsLabel(), UnitsEdit()});
    if (Utf8::EqualsIgnoreCase(kind, "variable")) {
      ShowAll({NameLabel(), NameEdit(), TypeLabel(), VariableRadio(), ArrayRadio(), ValueLabel(), ValueEdit()});
      VariableRadio()->setChecked(true);
      ValueEdit()->setText(QString::fromStdString(fVariableValues->GetStr(k)));
      fShownVariable = true;
    } else {
      const bool isArray = Utf8::EqualsIgnoreCase(kind, "array");
      const bool sized = isArray || Utf8::EqualsIgnoreCase(kind, "list");
      // An item of another kind, or too large for the grid, keeps its type
      // and value as read; only its name may change.
      if (!sized || !ShowSizedItem(k, isArray)) {
        fShownOpaque = true;
        ShowAll({NameLabel(), NameEdit()});
      }
    }
  }
  EnableBtns();
  fCtrlEnabled = true;
  NameEdit()->setFocus();
  NameEdit()->setCursorPosition(std::min(1000, static_cast<int>(NameEdit()->text().size())));
}

bool TDataFileEditorDlg::ShowSizedItem(std::int64_t k, bool isArray) {
  const std::string size = ViewConst::NthField(fVariableTypes->GetStr(k), "#", 3);
  // An array's size is a dimension text whose items are counted; a list's size is a plain number,
  // and a negative one counts as 0.
  const std::int64_t count =
      isArray ? ViewConst::CountDimensionItems(size) : std::max<std::int64_t>(0, ViewConst::MyStrToInt(size));
  // Tested before any control is shown, so that LoadData can still fall back to showing the item
  // by name and units.
  if (count > kMaxElements) return false;
  ShowAll({NameLabel(), NameEdit(), TypeLabel(), VariableRadio(), ArrayRadio(), SizeLabel(), SizeEdit(), DataLabel(),
           Grid(), GridYScrollBar()});
  (isArray ? ArrayRadio() : ListRadio())->setChecked(true);
  SizeEdit()->setText(QString::fromStdString(size));
  const std::vector<std::string> elements = ViewConst::SplitFields(fVariableValues->GetStr(k), kElementSeparator);
  VyGrid* grid = Grid();
  grid->SetSelectionColumnRow(0, 0);
  // The sizing routines return at once while fCtrlEnabled is false, so it is raised just for this
  // call. Setting SizeEdit above cannot do the sizing: the flag was off then, and an unchanged
  // text raises no change at all.
  fCtrlEnabled = true;
  if (isArray)
    ArraySizeChanged();
  else
    ListLengthChanged();
  fCtrlEnabled = false;
  const std::int64_t rows = grid->RowCount();
  // Read again from the field, because ListLengthChanged may have rewritten the size in its plain
  // number form.
  const std::string dimension = Text(SizeEdit());
  // The size decides the number of rows, not the stored value. A list of size 3 holding 5 and 7
  // shows 5, 7 and an empty cell; with size 1 it shows only 5, and the next SaveData stores just
  // that.
  for (std::int64_t i = 1; i <= rows; ++i) {
    grid->CellValue(1, i, ViewConst::OffsetToDimension(i, dimension));
    const auto index = static_cast<std::size_t>(i - 1);
    grid->CellValue(2, i, index < elements.size() ? elements[index] : std::string());
  }
  grid->Draw();
  return true;
}

// Writes the fields back to the entry of fSelectedItem, not of the list box's current selection,
// which may already have moved on. With no item shown it does nothing, so callers need not check
// first.
void TDataFileEditorDlg::SaveData() {
  if (fSelectedItem < 0) return;
  const std::int64_t k = fSelectedItem + 1;
  const std::string name = ViewConst::CleanName(Text(NameEdit()));
  fVariableNames->PutStr(k, name);
  NameListBox()->SetCell(static_cast<int>(fSelectedItem), 0, name);
  if (fShownOpaque) return;
  const std::string units = ViewConst::CleanName(Text(UnitsEdit()));
  if (VariableRadio()->isChecked()) {
    fVariableTypes->PutStr(k, "variable#" + units);
    // A value shown and not edited keeps its stored bytes, also those Qt's
    // text drops (a leading byte-order mark).
    const QString shown = ValueEdit()->text();
    // An item that was not read as a variable never had its stored value put into ValueEdit, so
    // there is nothing to compare with and the field's text is stored.
    if (!fShownVariable || shown != QString::fromStdString(fVariableValues->GetStr(k)))
      fVariableValues->PutStr(k, shown.toStdString());
  } else if (ArrayRadio()->isChecked() || ListRadio()->isChecked()) {
    const std::string kind = ArrayRadio()->isChecked() ? "array#" : "list#";
    // Builds the form LoadData takes apart: units "mm" and size "3" give "array#mm#3". The units
    // are cleaned so that they cannot add a field of their own.
    fVariableTypes->PutStr(k, kind + units + "#" + Text(SizeEdit()));
    fVariableValues->PutStr(k, GridValue());
  }
}

std::string TDataFileEditorDlg::GridValue() {
  VyGrid* grid = Grid();
  // An element still being typed goes into its cell first.
  grid->SaveSelection();
  std::string value;
  for (std::int64_t j = 1; j <= grid->RowCount(); ++j) {
    // Separators stand only between rows, so empty cells keep their places: 5, an empty cell and 7
    // give three fields again when split. No rows and one empty row both give "", and only the
    // size in the type tells them apart.
    if (j > 1) value += kElementSeparator;
    value += grid->CellValue(2, j);
  }
  return value;
}

// The list box has already moved to the new row here, while fSelectedItem still names the old one:
// SaveData stores the old item, then LoadData moves on. Selections made by code switch
// fCtrlEnabled off to skip this.
void TDataFileEditorDlg::ListBoxClick() {
  if (!fCtrlEnabled) return;
  SaveData();
  LoadData();
}

bool TDataFileEditorDlg::OKBtnClick() {
  // Stored first, so that the checks and the file see the last edits, including a grid element
  // still being typed.
  SaveData();
  std::string problem = UnreadFileMessage();
  if (problem.empty()) problem = WriteProblem();
  if (!problem.empty()) {
    UI().MessageBox(problem);
    return false;
  }
  return XMLModule::WriteDataFile(fFileName, "datafile", fVariableNames, fVariableTypes, fVariableValues);
}

std::string TDataFileEditorDlg::UnreadFileMessage() const {
  if (fReadProblem.empty()) return {};
  return "The data file \"" + fFileName + "\" could not be read: " + fReadProblem +
         ". It is left as it is: OK does not replace it, Cancel closes the editor.";
}

// An item the file cannot hold so that it reads back as itself is named
// before anything is written.
std::string TDataFileEditorDlg::WriteProblem() const {
  // The result is an entry number counted from 1; 0 means that every item can be stored.
  const std::int64_t item = XMLModule::UnwritableItem(fVariableNames, fVariableTypes, fVariableValues);
  if (item == 0) return {};
  return "The data item \"" + fVariableNames->GetStr(item) +
         "\" cannot be stored as it stands: it would read back differently from the data file. "
         "A name may hold no space or > and may not begin with ! or /; a type may hold no \" or >.";
}
