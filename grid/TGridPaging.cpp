// Page steps of the scroll bars, shrinking and restoring the canvas, the
// combo-or-edit switch and the single-cell clipboard.
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/GridEditors.h"
#include "grid/TGrid.h"
#include "platform/Clipboard.h"

// Page steps as many visible rows (columns) as fit in the bar's length from
// the first one shown, less one, at least one.
void TGrid::SetPageStep() {
  if (!fAutosizePageStep) return;
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  struct Axis {
    GridScrollBar* bar;
    std::int64_t first, count, header, length;
    const GridVector<bool>& visible;
    const GridVector<std::int64_t>& sizes;
  };
  for (const Axis& axis :
       {Axis{fRowScrollBar, topRow, fRowCount, HeaderHeight(), fRowScrollBar ? fRowScrollBar->Height() : 0,
             fRowVisible, fRowHeight},
        Axis{fColumnScrollBar, leftColumn, fColumnCount, HeaderWidth(),
             fColumnScrollBar ? fColumnScrollBar->Width() : 0, fColumnVisible, fColumnWidth}}) {
    if (!axis.bar) continue;
    if (axis.first == 0) {
      axis.bar->SetPageStep(1);
      continue;
    }
    std::int64_t sum = axis.header;
    std::int64_t fitting = 0;
    for (std::int64_t i = axis.first; i <= axis.count && sum < axis.length; ++i) {
      if (!axis.visible.Get(i)) continue;
      sum += axis.sizes.Get(i);
      ++fitting;
    }
    axis.bar->SetPageStep(std::max<std::int64_t>(fitting - 1, 1));
  }
}

// Nothing is remembered: SizeRestore goes back to the last ResizeCanvas.
void TGrid::SizeMinimize() {
  if (GridCanvas* canvas = Canvas()) canvas->SetSize(1, 1);
  if (fRowScrollBar) fRowScrollBar->SetBounds(1, fRowScrollBar->Top(), fRowScrollBar->Width(), 1);
  if (fColumnScrollBar) fColumnScrollBar->SetBounds(fColumnScrollBar->Left(), 1, 1, fColumnScrollBar->Height());
  SetPicSize(CanvasWidth(), CanvasHeight());
  Draw(true);
}

void TGrid::SizeRestore() {
  GridCanvas* canvas = Canvas();
  if (canvas) canvas->SetSize(fSavedWidth, fSavedHeight);
  const std::int64_t canvasLeft = canvas ? canvas->Left() : 0;
  const std::int64_t canvasTop = canvas ? canvas->Top() : 0;
  if (fRowScrollBar)
    fRowScrollBar->SetBounds(canvasLeft + CanvasWidth(), fRowScrollBar->Top(), fRowScrollBar->Width(),
                             fSavedHeight);
  if (fColumnScrollBar)
    fColumnScrollBar->SetBounds(fColumnScrollBar->Left(), canvasTop + CanvasHeight(), fSavedWidth,
                                fColumnScrollBar->Height());
  SetPicSize(CanvasWidth(), CanvasHeight());
  ScrollSelectionIntoView();
  SetPageStep();
  Draw(true);
}

// The combo-box cell reopens in the text field once its combo box changed.
void TGrid::ComboboxChanged() {
  if (!fComboboxOrEditField) return;
  SaveSelection();
  fComboboxOrEditFieldUseEdit = true;
  ShowSelection();
}

// A cell outside the grid copies nothing.
void TGrid::CellCopy(std::int64_t column, std::int64_t row) {
  if (column < 0 || column > fColumnCount || row < 0 || row > fRowCount) return;
  const std::string text = CellText(column, row);
  if (fCellType.Get(column, row) == CellTypePicture)
    SystemClipboard().SetPicture(fCellPicture.Get(column, row));
  else
    SystemClipboard().SetText(text);
}

// A cell outside the grid takes nothing. The open editor gets the pasted
// text only when the pasted cell is the selected one, so that no other cell
// takes the text through the editor's commit.
void TGrid::CellPaste(std::int64_t column, std::int64_t row) {
  if (column < 0 || column > fColumnCount || row < 0 || row > fRowCount) return;
  const std::int64_t type = fCellType.Get(column, row);
  if (type == CellTypePicture) {
    fCellPicture.Set(column, row, SystemClipboard().GetPicture());
    return;
  }
  const std::string text = SystemClipboard().Text();
  if (fCellExternalData.Get(column, row)) {
    if (fVyGrid) fVyGrid->DoWriteCellValue(column, row, text);
  } else {
    fCellValue.Set(column, row, text);
  }
  if (column != fSelectedColumn || row != fSelectedRow) return;
  // The text goes to the editor that is open on the cell, which the commit reads.
  const bool comboInField = type == CellTypeComboBox && fComboboxOrEditField && fComboboxOrEditFieldUseEdit;
  if (type == CellTypeEdit || comboInField) {
    if (fEditField) fEditField->SetText(text);
  } else if (type == CellTypePopup) {
    if (fPopupMenu) fPopupMenu->SetListIndex(fPopupMenu->IndexOfText(text));
  } else if (type == CellTypeComboBox) {
    if (fComboBox) fComboBox->SetText(text);
  } else {
    return;
  }
  SaveSelection();
}
