// The data file editor's commands on its item list: New, Delete,
// Duplicate, Up and Down. None of them writes the file.

#include "chartdesign/TDataFileEditorDlg.h"
#include "foundation/NumberText.h"
#include "platform/ListBoxes.h"

namespace {

// The three string lists and the list box must grow together, since one position stands for the
// same item in all of them. The new row is not selected here; the callers do that.
void AppendItem(TDataFileEditorDlg& dlg, const std::string& name, const std::string& type, const std::string& value) {
  dlg.fVariableNames->AddStr(name);
  dlg.fVariableTypes->AddStr(type);
  dlg.fVariableValues->AddStr(value);
  dlg.NameListBox()->AddRow(name);
}

void SwapEntries(VyStringList& list, std::int64_t a, std::int64_t b) {
  const std::string first = list.GetStr(a);
  list.PutStr(a, list.GetStr(b));
  list.PutStr(b, first);
}

// The whole name selected, so that typing replaces it.
void FocusWholeName(QLineEdit& field) {
  field.setFocus();
  field.setSelection(0, static_cast<int>(field.text().size()));
}

}  // namespace

void TDataFileEditorDlg::NewNameBtnClick() {
  // Must precede the resetting of size and units below, or the item shown until now would be
  // stored with those values.
  SaveData();
  SizeEdit()->setText("1");
  UnitsEdit()->clear();
  // The number is the new item count: with four items present the new one is named "Variable5".
  AppendItem(*this, "Variable" + GlobalsVy::Int2Str(fVariableNames->CountStr() + 1), "variable", "");
  fSelectedItem = fVariableNames->CountStr() - 1;
  // fSelectedItem already names the new row. If the selection change were let through,
  // ListBoxClick would store the old item's fields into the new entry.
  fCtrlEnabled = false;
  ListBoxes::SelectRow(*NameListBox(), static_cast<int>(fSelectedItem));
  fCtrlEnabled = true;
  for (std::int64_t i = 1; i <= Grid()->RowCount(); ++i) Grid()->CellValue(2, i, "");
  LoadData();
  FocusWholeName(*NameEdit());
  EnableBtns();
}

void TDataFileEditorDlg::DeleteNameBtnClick() {
  if (fSelectedItem != -1) {
    const std::int64_t k = fSelectedItem + 1;
    fVariableNames->DelStr(k);
    fVariableTypes->DelStr(k);
    fVariableValues->DelStr(k);
    fCtrlEnabled = false;
    // Taking the row out of the list box hands it over to the caller, so it is deleted here.
    delete NameListBox()->takeTopLevelItem(static_cast<int>(fSelectedItem));
    ListBoxes::SelectRow(*NameListBox(), -1);
    fCtrlEnabled = true;
  }
  // With -1 the next SaveData does nothing; an old index would write the leftover fields over the
  // item that moved up into this place.
  fSelectedItem = -1;
  HideAllFields();
  EnableBtns();
}

// The copy has the type and value just stored, so the fields stay as they are and only the name
// changes; LoadData is not needed.
void TDataFileEditorDlg::DuplicateNameBtnClick() {
  if (fSelectedItem == -1) return;
  SaveData();
  const std::int64_t k = fSelectedItem + 1;
  const std::string name = NameEdit()->text().toStdString() + "Copy";
  AppendItem(*this, name, fVariableTypes->GetStr(k), fVariableValues->GetStr(k));
  // Set before NameEdit changes, so that its change handler renames the copy's row and not the
  // original's.
  fSelectedItem = fVariableNames->CountStr() - 1;
  fCtrlEnabled = false;
  ListBoxes::SelectRow(*NameListBox(), static_cast<int>(fSelectedItem));
  fCtrlEnabled = true;
  NameEdit()->setText(QString::fromStdString(name));
  FocusWholeName(*NameEdit());
  EnableBtns();
}

void TDataFileEditorDlg::UpBtnClick() { SwapWithRow(fSelectedItem - 1); }
void TDataFileEditorDlg::DownBtnClick() { SwapWithRow(fSelectedItem + 1); }

// The shown item changes places with its neighbour; the fields keep showing
// it, edits not yet stored included.
void TDataFileEditorDlg::SwapWithRow(std::int64_t neighbour) {
  // Up on row 0 asks for row -1, and Down on the last of three rows asks for row 3; both are
  // refused.
  if (fSelectedItem < 0 || neighbour < 0 || neighbour >= fVariableNames->CountStr()) return;
  fCtrlEnabled = false;
  const std::int64_t selected = fSelectedItem + 1, other = neighbour + 1;
  SwapEntries(*fVariableNames, selected, other);
  SwapEntries(*fVariableTypes, selected, other);
  SwapEntries(*fVariableValues, selected, other);
  FormListBox* list = NameListBox();
  list->SetCell(static_cast<int>(neighbour), 0, list->Cell(static_cast<int>(fSelectedItem), 0));
  // The entries are already swapped, so the old position now holds the neighbour's name. The shown
  // item's name came from its cell instead, which follows typing not yet stored.
  list->SetCell(static_cast<int>(fSelectedItem), 0, fVariableNames->GetStr(selected));
  ListBoxes::SelectRow(*list, static_cast<int>(neighbour));
  fSelectedItem = neighbour;
  fCtrlEnabled = true;
  EnableBtns();
}
