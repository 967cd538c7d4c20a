// Marking more than one cell with the mouse: the multi-cell range's hit cell
// and the red frame from the selected cell to the last released-on cell.
#include "foundation/Colors.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"

// A point over a column but no row (or the reverse) is over no cell.
void TGrid::SetRangeSelection(std::int64_t x, std::int64_t y) {
  fControlHasFocus = false;
  HitCell(x, y, {fRangeRow, fRangeColumn, fRangeTop, fRangeLeft, fRangeBottom, fRangeRight});
  if (fRangeRow == 0 || fRangeColumn == 0) {
    fRangeRow = fRangeColumn = 0;
    fRangeTop = fRangeLeft = fRangeBottom = fRangeRight = 0;
  }
  ScrollSelectionIntoViewRange();
}

// The hit cell's row (column) minus 1 becomes the bar's value, hidden rows
// (columns) before it not discounted.
void TGrid::ScrollSelectionIntoViewRange() {
  if (fRangeRow == 0 || fRangeColumn == 0) return;
  bool scrolled = false;
  if (fRowScrollBar && (fRangeBottom <= HeaderHeight() || fRangeBottom > CanvasHeight())) {
    fRowScrollBar->SetValue(fRangeRow - 1);
    scrolled = true;
  }
  if (fColumnScrollBar && (fRangeRight <= HeaderWidth() || fRangeRight > CanvasWidth())) {
    fColumnScrollBar->SetValue(fRangeColumn - 1);
    scrolled = true;
  }
  if (!scrolled) return;
  SetPageStep();
  Draw(true);
}

// A direction in which the point hits nothing keeps the selected cell's
// sides. The frame lasts until the next drawing of the grid.
void TGrid::SetSelectionRange(std::int64_t x, std::int64_t y) {
  if (!fRangeSelection) return;
  fSelectionLeftLast = fSelectionLeft;
  fSelectionRightLast = fSelectionRight;
  fSelectionTopLast = fSelectionTop;
  fSelectionBottomLast = fSelectionBottom;
  HitCell(x, y, {fSelectedRowLast, fSelectedColumnLast, fSelectionTopLast, fSelectionLeftLast, fSelectionBottomLast,
                 fSelectionRightLast});
  if (fSelectedRow == 0 || fSelectedColumn == 0) return;
  const std::int64_t left = std::min(fSelectionLeft, fSelectionLeftLast);
  const std::int64_t top = std::min(fSelectionTop, fSelectionTopLast);
  const std::int64_t right = std::max(fSelectionRight, fSelectionRightLast);
  const std::int64_t bottom = std::max(fSelectionBottom, fSelectionBottomLast);
  const QColor pen = fPenColor;
  fPenColor = ViewConst::GetColor("255.0.0");
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
  fPenColor = pen;
  if (fCanvas) fCanvas->Invalidate(false);
}
