// The selected cell's rectangle, and what scrolling needs of the overlay editing.
#include "grid/GridControls.h"
#include "grid/TGrid.h"

void TGrid::GetSelection() {
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  if (fSelectedColumn < 1 || fSelectedRow < 1) {
    fSelectedColumn = 0;
    fSelectedRow = 0;
    return;
  }
  std::int64_t left = 0;
  std::int64_t right = HeaderWidth();
  for (std::int64_t c = leftColumn; c <= fSelectedColumn; ++c) {
    if (!fColumnVisible.Get(c)) continue;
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

void TGrid::DeselectIfOutOfView() {
  if (fSelectionLeft >= HeaderWidth() && fSelectionRight <= CanvasWidth() &&
      fSelectionTop >= HeaderHeight() && fSelectionBottom <= CanvasHeight())
    return;
  fSelectedColumn = 0;
  fSelectedRow = 0;
}

// The overlay editors open and commit with the cell editing, which is not
// part of the grid yet: no editor is ever open, so there is nothing to commit.
void TGrid::SaveSelection() {}

void TGrid::ShowSelection() { fControlHasFocus = false; }
