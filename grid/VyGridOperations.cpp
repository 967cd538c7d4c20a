// The grid control's operations: each forwards to its engine and does
// nothing (answers 0, false or no scroll bar) while there is none.
#include "grid/TGrid.h"
#include "grid/VyGrid.h"
#include "grid/VyGridQt.h"

void VyGrid::ScrollbarYChanged() {
  if (fGrid) fGrid->ScrollbarYChanged();
}

void VyGrid::ScrollbarXChanged() {
  if (fGrid) fGrid->ScrollbarXChanged();
}

void VyGrid::Draw() {
  if (fGrid) fGrid->Draw(true);
}

bool VyGrid::KeyDown(const std::string& key) { return fGrid && fGrid->KeyDown(key); }

void VyGrid::ResizeCanvas(std::int64_t width, std::int64_t height) {
  if (fGrid) fGrid->ResizeCanvas(width, height);
}

void VyGrid::ScrollSelectionIntoView() {
  if (fGrid) fGrid->ScrollSelectionIntoView();
}

void VyGrid::SetColumnVisible(std::int64_t column, bool visible, bool redraw) {
  if (fGrid) fGrid->SetColumnVisible(column, visible, redraw);
}

void VyGrid::SetRowVisible(std::int64_t row, bool visible, bool redraw) {
  if (fGrid) fGrid->SetRowVisible(row, visible, redraw);
}

void VyGrid::SetSelectionXY(std::int64_t x, std::int64_t y) {
  if (fGrid) fGrid->SetSelection(x, y);
}

void VyGrid::SetSize(std::int64_t columns, std::int64_t rows) {
  if (fGrid) fGrid->SetSize(columns, rows);
}

void VyGrid::ShowSelection() {
  if (fGrid) fGrid->ShowSelection();
}

std::int64_t VyGrid::VisibleColumnCount() { return fGrid ? fGrid->VisibleColumnCount() : 0; }

std::int64_t VyGrid::VisibleRowCount() { return fGrid ? fGrid->VisibleRowCount() : 0; }

// Selects a cell from code: commits the open edit, then opens the editor on
// the new cell in view. The caller gives 0 or a cell inside the grid.
void VyGrid::SetSelectionColumnRow(std::int64_t column, std::int64_t row) {
  if (!fGrid) return;
  if (column == fGrid->fSelectedColumn && row == fGrid->fSelectedRow) return;
  if (fGrid->fRowCount < 1) return;
  fGrid->SaveSelection();
  fGrid->fSelectedColumn = column;
  fGrid->fSelectedRow = row;
  fGrid->GetSelection();
  fGrid->ScrollSelectionIntoView();
  fGrid->ShowSelection();
  fGrid->Draw(true);
}

void VyGrid::SetDefaults(std::int64_t firstColumn, std::int64_t firstRow) {
  if (fGrid) fGrid->SetDefaults(firstColumn, firstRow);
}

void VyGrid::ClearCells() {
  if (fGrid) fGrid->ClearCells();
}

QScrollBar* VyGrid::XScroller() const { return fGrid && fColumnBar ? fColumnBar->Bar() : nullptr; }

QScrollBar* VyGrid::YScroller() const { return fGrid && fRowBar ? fRowBar->Bar() : nullptr; }

void VyGrid::SaveSelection() {
  if (fGrid) fGrid->SaveSelection();
}
