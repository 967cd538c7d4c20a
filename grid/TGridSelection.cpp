// The selected cell: hit testing, its rectangle, and editing it through the
// owner's overlay editors.
#include "foundation/Fields.h"
#include "foundation/Utf8.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/GridEditors.h"
#include "grid/TGrid.h"

namespace {

// The walk of a hit test along one axis: visible entries from first on, each
// starting where the previous one ended; the last entry whose inside holds p wins.
TGrid::GridSpan SpanAt(std::int64_t p, std::int64_t first, std::int64_t count, std::int64_t edge,
                       const GridVector<bool>& visible, const GridVector<std::int64_t>& sizes) {
  TGrid::GridSpan hit;
  // Starting at 1 at the least keeps the header entry 0 out of the walk.
  for (std::int64_t i = std::max<std::int64_t>(first, 1); i <= count; ++i) {
    if (!visible.Get(i)) continue;
    const std::int64_t start = edge;
    edge += sizes.Get(i);
    // Both comparisons are strict, so a point on a border hits nothing. From edge 20 with sizes 50
    // and 60, the spans are 20 to 70 and 70 to 130: 69 hits the first, 71 the second and 70
    // neither.
    if (start < p && p < edge) hit = {i, start, edge};
  }
  return hit;
}

// A field shows the selected text over the cell; its height stays as it was
// given last.
void FillTextField(GridTextField& field, const TGrid& grid, std::int64_t column, std::int64_t row,
                   const std::string& value) {
  field.SetText(value);
  field.SetTextColor(grid.fCellTextColor.Get(column, row));
  field.SetFont(grid.fCellTextFont.Get(column, row), grid.fCellTextSize.Get(column, row));
  field.SetTextStyle(grid.fCellTextBold.Get(column, row), grid.fCellTextItalic.Get(column, row),
                     grid.fCellTextUnderline.Get(column, row));
  field.SetLimitText(grid.fCellLimitText.Get(column, row));
  const std::int64_t justification = grid.fCellTextJustify.Get(column, row);
  if (justification == -2 || justification == 1 || justification == -1) field.SetAlignment(justification);
  field.SetSelLength(1000000);
}

// Every field of the choices is an item, empty ones included.
void FillItems(GridItemList& list, const TGrid& grid, std::int64_t column, std::int64_t row) {
  // The same list control serves one cell after another, so the items of the previous cell must go
  // first.
  list.DeleteAllRows();
  for (const std::string& item : ViewConst::SplitFields(grid.fCellChoices.Get(column, row), ","))
    list.AddRow(item);
  list.SetFont(grid.fCellTextFont.Get(column, row), grid.fCellTextSize.Get(column, row));
}

void Open(GridOverlay& control) {
  // Shown before it is focused, because a hidden control cannot hold the keyboard focus.
  control.SetVisible(true);
  control.SetFocus();
}

}  // namespace

// The walk starts at the first column shown, placed right after the header, so x is a canvas
// position and scrolling is already accounted for.
TGrid::GridSpan TGrid::ColumnAt(std::int64_t x) {
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  return SpanAt(x, leftColumn, fColumnCount, HeaderWidth(), fColumnVisible, fColumnWidth);
}

TGrid::GridSpan TGrid::RowAt(std::int64_t y) {
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  return SpanAt(y, topRow, fRowCount, HeaderHeight(), fRowVisible, fRowHeight);
}

// The members of cell refer to the caller's variables. The indexes are written in any case, but
// the edges only on a hit, so after a miss the caller still has its former edges.
void TGrid::HitCell(std::int64_t x, std::int64_t y, const CellFields& cell) {
  const GridSpan column = ColumnAt(x);
  cell.column = column.index;
  if (column.index != 0) {
    cell.left = column.start;
    cell.right = column.end;
  }
  const GridSpan row = RowAt(y);
  cell.row = row.index;
  if (row.index != 0) {
    cell.top = row.start;
    cell.bottom = row.end;
  }
}

void TGrid::SetSelection(std::int64_t x, std::int64_t y) {
  // This drops the mark of an open editor without storing its text, and SaveSelection does nothing
  // afterwards. Whoever calls this must save first.
  fControlHasFocus = false;
  HitCell(x, y, {fSelectedRow, fSelectedColumn, fSelectionTop, fSelectionLeft, fSelectionBottom, fSelectionRight});
  // The header clicks come while the other index is still known to be 0.
  if (fVyGrid) {
    // Row 0 also results from a click below the last row, so the position has to lie within the
    // header's height too.
    if (fSelectedRow == 0 && fSelectedColumn != 0 && fFixedHeaderRow && y < fRowHeight.Get(0))
      fVyGrid->DoHeaderRowClick(fSelectedColumn);
    if (fSelectedColumn == 0 && fSelectedRow != 0 && fFixedHeaderColumn && x < fColumnWidth.Get(0))
      fVyGrid->DoHeaderColumnClick(fSelectedRow);
  }
  // The last 20 units of a combo box cell open the list and the rest opens the edit field: with a
  // right edge of 130, x = 109 gives the field and x = 110 the list. ShowSelection and
  // SaveSelection both read this choice.
  if (fSelectedColumn != 0 && fSelectedRow != 0 && fComboboxOrEditField &&
      fCellType.Get(fSelectedColumn, fSelectedRow) == CellTypeComboBox)
    fComboboxOrEditFieldUseEdit = x < fSelectionRight - 20;
  // A selection needs both indexes. A click that hit only one axis, such as a header click, ends
  // with no selection.
  if (fSelectedColumn == 0 || fSelectedRow == 0) {
    fSelectedColumn = 0;
    fSelectedRow = 0;
    fSelectionTop = fSelectionLeft = fSelectionBottom = fSelectionRight = 0;
  } else {
    CheckboxRadioClick(x, y);
  }
  ScrollSelectionIntoView();
}

// Rebuilds the rectangle from the selected indexes and the scroll position, so it has to run after
// either changes. Without a selection the old edges are left as they are.
void TGrid::GetSelection() {
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  if (fSelectedColumn < 1 || fSelectedRow < 1) {
    fSelectedColumn = 0;
    fSelectedRow = 0;
    return;
  }
  // These starting values are the header's own place. A selected column left of the first one
  // shown never enters the loop and keeps them, which lets DeselectIfOutOfView recognise it as out
  // of view.
  std::int64_t left = 0;
  std::int64_t right = HeaderWidth();
  for (std::int64_t c = leftColumn; c <= fSelectedColumn; ++c) {
    if (!fColumnVisible.Get(c)) continue;
    // Each visible column begins where the last one ended. With a header of 20, first column 2 and
    // widths of 50 and 60, selecting column 3 gives 20 to 70 and then 70 to 130.
    left = right;
    right += fColumnWidth.Get(c);
  }
  std::int64_t top = 0;
  std::int64_t bottom = HeaderHeight();
  for (std::int64_t r = topRow; r <= fSelectedRow; ++r) {
    if (!fRowVisible.Get(r)) continue;
    top = bottom;
    bottom += fRowHeight.Get(r);
  }
  fSelectionLeft = left;
  fSelectionRight = right;
  fSelectionTop = top;
  fSelectionBottom = bottom;
}

// Relies on a rectangle that GetSelection has just brought up to date. A cell that is only partly
// in view is deselected as well.
void TGrid::DeselectIfOutOfView() {
  if (fSelectionLeft >= HeaderWidth() && fSelectionRight <= CanvasWidth() &&
      fSelectionTop >= HeaderHeight() && fSelectionBottom <= CanvasHeight())
    return;
  fSelectedColumn = 0;
  fSelectedRow = 0;
}

void TGrid::ShowSelection() {
  // Stays false unless an editor is really opened below, so that SaveSelection never reads a
  // control that does not belong to the cell.
  fControlHasFocus = false;
  const std::int64_t column = fSelectedColumn;
  const std::int64_t row = fSelectedRow;
  if (row < 1 || column < 1 || !fCellEnabled.Get(column, row)) return;
  const GridCanvas* canvas = Canvas();
  // The selection rectangle is relative to the canvas, while the editors are placed beside it in
  // the window, so the canvas position is added.
  const std::int64_t top = (canvas ? canvas->Top() : 0) + fSelectionTop;
  const std::int64_t left = (canvas ? canvas->Left() : 0) + fSelectionLeft;
  const std::int64_t width = fSelectionRight - fSelectionLeft;
  const std::int64_t height = fSelectionBottom - fSelectionTop;
  const std::int64_t type = fCellType.Get(column, row);
  const bool comboInField = type == CellTypeComboBox && fComboboxOrEditField && fComboboxOrEditFieldUseEdit;
  GridOverlay* opened = nullptr;
  if (type == CellTypeEdit && fEditField) {
    // The field keeps its height and is centred: in a row of 40 a field of 24 starts 8 + 2 = 10
    // below the cell's top. A field taller than the row starts 2 below it.
    const std::int64_t fieldHeight = fEditField->Height();
    fEditField->SetBounds(left, top + std::max<std::int64_t>(0, (height - fieldHeight) / 2) + 2, width,
                          fieldHeight);
    FillTextField(*fEditField, *this, column, row, CellText(column, row));
    opened = fEditField;
  } else if (type == CellTypePopup && fPopupMenu) {
    fPopupMenu->SetBounds(left + 3, top + 2, width - 6, height - 6);
    FillItems(*fPopupMenu, *this, column, row);
    // The lookup must follow FillItems, which has just rebuilt the list.
    fPopupMenu->SetListIndex(fPopupMenu->IndexOfText(CellText(column, row)));
    opened = fPopupMenu;
  } else if (comboInField && fEditField) {
    fEditField->SetBounds(left, top, width, height);
    FillTextField(*fEditField, *this, column, row, CellText(column, row));
    opened = fEditField;
  } else if (type == CellTypeComboBox && !comboInField && fComboBox) {
    fComboBox->SetBounds(left + 3, top + 3, width - 6, height - 6);
    FillItems(*fComboBox, *this, column, row);
    fComboBox->SetText(CellText(column, row));
    opened = fComboBox;
  }
  // Cells of other types, and types whose editor was not supplied, have nothing to open.
  if (!opened) return;
  Open(*opened);
  if (opened == fComboBox) {  // the caret after the text, nothing selected
    fComboBox->SetSelStart(fComboBox->SelLength());
    fComboBox->SetSelLength(0);
  }
  fControlHasFocus = true;
}

void TGrid::SaveSelection() {
  // Copies, so that an owner's handler that moves the selection cannot change which cell is
  // reported below.
  const std::int64_t column = fSelectedColumn;
  const std::int64_t row = fSelectedRow;
  if (!fControlHasFocus || row < 1 || column < 1 || !fCellEnabled.Get(column, row)) return;
  const std::int64_t type = fCellType.Get(column, row);
  GridOverlay* control = nullptr;
  // This choice must mirror the one in ShowSelection, or the text of the wrong control would be
  // stored in the cell.
  if (type == CellTypeEdit) control = fEditField;
  if (type == CellTypePopup) control = fPopupMenu;
  if (type == CellTypeComboBox)
    control = fComboboxOrEditField && fComboboxOrEditFieldUseEdit ? static_cast<GridOverlay*>(fEditField)
                                                                    : fComboBox;
  bool changed = false;
  if (control) {
    const std::string text = control->Text();
    // Read before the store, since afterwards there would be no difference left to find.
    const std::string old = CellText(column, row);
    // The owner keeps the text of an external cell, so it is handed over instead of stored in the
    // grid.
    if (fCellExternalData.Get(column, row)) {
      if (fVyGrid) fVyGrid->DoWriteCellValue(column, row, text);
    } else {
      fCellValue.Set(column, row, text);
    }
    // A change of letter case alone is stored but not reported: "abc" edited to "ABC" counts as
    // equal here.
    changed = !Utf8::EqualsIgnoreCase(old, text);
    // Hiding an editor that has the focus leads to VyGrid::KeepFocusFrom, which gives the focus to
    // the canvas.
    control->SetVisible(false);
    if (type == CellTypeComboBox && fVyGrid) fVyGrid->Draw();
  }
  // Reported while the editor still counts as open, after the value is stored.
  if (changed && fVyGrid) fVyGrid->DoCellChanged(column, row);
  fControlHasFocus = false;
}

// The save comes first so that the drawing shows the new text. Unlike the report inside
// SaveSelection, the one here does not depend on a difference in the text.
void TGrid::ControlChanged() {
  SaveSelection();
  Draw(true);
  if (fVyGrid) fVyGrid->DoCellChanged(fSelectedColumn, fSelectedRow);
}
