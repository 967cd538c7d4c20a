// The data file editor: the kind of the shown item and the sizing of its
// element grid.

#include <algorithm>
#include <initializer_list>

#include "chartdesign/TDataFileEditorDlg.h"
#include "foundation/DimensionTexts.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "platform/UIServices.h"

void TDataFileEditorDlg::ChangeItemType() {
  if (!fCtrlEnabled) return;
  // The fields of the new kind are stored first, then the type is rewritten.
  SaveData();
  const std::int64_t k = fSelectedItem + 1;
  if (VariableRadio()->isChecked()) {
    fVariableTypes->PutStr(k, "variable");
  } else {
    Grid()->SetSelectionColumnRow(0, 0);
    const std::string kind = ArrayRadio()->isChecked() ? "array#" : "list#";
    // The units are cleaned as SaveData cleans them: a "#" left in them
    // would shift the size into another field of the type.
    fVariableTypes->PutStr(k, kind + ViewConst::CleanName(UnitsEdit()->text().toStdString()) + "#" +
                                  SizeEdit()->text().toStdString());
  }
  LoadData();
}

void TDataFileEditorDlg::SizeEditChange() {
  if (ArrayRadio()->isChecked())
    ArraySizeChanged();
  else if (ListRadio()->isChecked())
    ListLengthChanged();
}

bool TDataFileEditorDlg::AcceptSize(std::int64_t count) {
  if (count <= kMaxElements) {
    fAcceptedSize = SizeEdit()->text().toStdString();
    return true;
  }
  UI().MessageBox("An array or list holds at most 100,000 elements.");
  // Raises the change again, with the size the grid already has.
  SizeEdit()->setText(QString::fromStdString(fAcceptedSize));
  return false;
}

void TDataFileEditorDlg::ArraySizeChanged() {
  if (!fCtrlEnabled) return;
  const std::string dimension = SizeEdit()->text().toStdString();
  const std::int64_t count = ViewConst::CountDimensionItems(dimension);
  if (!AcceptSize(count)) return;
  VyGrid* grid = Grid();
  grid->SetSize(grid->ColumnCount(), count);
  for (std::int64_t i = 1; i <= grid->RowCount(); ++i) grid->CellValue(1, i, ViewConst::OffsetToDimension(i, dimension));
  grid->Draw();
}

void TDataFileEditorDlg::ListLengthChanged() {
  if (!fCtrlEnabled) return;
  const std::int64_t length = std::max<std::int64_t>(0, ViewConst::MyStrToInt(SizeEdit()->text().toStdString()));
  if (!AcceptSize(length)) return;
  const std::string text = GlobalsVy::Int2Str(length);
  // Runs this routine once more, with the text now in its own form.
  if (text != SizeEdit()->text().toStdString()) SizeEdit()->setText(QString::fromStdString(text));
  VyGrid* grid = Grid();
  grid->SetSize(grid->ColumnCount(), length);
  DataLabel()->setVisible(length > 0);
  grid->setVisible(length > 0);
  GridYScrollBar()->setVisible(!grid->isHidden());
  for (std::int64_t i = 1; i <= grid->RowCount(); ++i) grid->CellValue(1, i, GlobalsVy::Int2Str(i));
  grid->Draw();
}

void TDataFileEditorDlg::HideAllFields() {
  for (QWidget* control : std::initializer_list<QWidget*>{
           NameLabel(), NameEdit(), TypeLabel(), VariableRadio(), ArrayRadio(), ListRadio(), SizeLabel(), SizeEdit(),
           UnitsLabel(), UnitsEdit(), ValueLabel(), ValueEdit(), DataLabel(), Grid(), GridYScrollBar()})
    control->hide();
}
