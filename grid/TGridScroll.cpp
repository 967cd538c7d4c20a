// Scrolling by whole rows and columns, visibility and the canvas size.
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"

namespace {

// The index of the n-th visible entry from 1 on (n counted from 1), or count
// when fewer are visible; 0 when count is 0 or less.
std::int64_t NthVisible(const GridVector<bool>& visible, std::int64_t count, std::int64_t n) {
  // With entries 1, 3 and 4 visible and n = 2, the walk finds 1, passes 2 and stops at 3. Entry 0,
  // the header, is never looked at.
  std::int64_t index = 0;
  std::int64_t found = 0;
  while (index < count && found < n) {
    ++index;
    if (visible.Get(index)) ++found;
  }
  return index;
}

// The bar's value plus 1, at least 1; a value past every entry ends the walk
// at count all the same.
std::int64_t FirstShown(const GridScrollBar* bar, std::int64_t count) {
  if (!bar) return 1;
  // Without the upper bound a huge bar value would overflow when 1 is added.
  return std::clamp<std::int64_t>(bar->Value(), 0, std::max<std::int64_t>(count, 0)) + 1;
}

}  // namespace

// Each result is 0 when its axis has no entries, so callers must not take it for a usable index
// without a test.
void TGrid::TopRowLeftColumn(std::int64_t& topRow, std::int64_t& leftColumn) {
  topRow = NthVisible(fRowVisible, fRowCount, FirstShown(fRowScrollBar, fRowCount));
  leftColumn = NthVisible(fColumnVisible, fColumnCount, FirstShown(fColumnScrollBar, fColumnCount));
}

// The order matters: the open editor is saved while the selection still names its cell, then
// GetSelection works out the rectangle for the new scroll position, which DeselectIfOutOfView
// judges. ShowSelection comes last and reopens the editor if the cell is still selected.
void TGrid::ScrollbarYChanged() {
  // SetRowVisible and SetColumnVisible raise this flag while they reset a bar, so that their own
  // changes do not run this handler.
  if (fInitializing) return;
  SaveSelection();
  GetSelection();
  DeselectIfOutOfView();
  SetPageStep();
  Draw(true);
  ShowSelection();
}

// One handler serves both bars because GetSelection and SetPageStep work on both axes anyway.
void TGrid::ScrollbarXChanged() { ScrollbarYChanged(); }

// The count is the bar value that makes index the first entry shown. With entry 2 hidden, index 5
// has 1, 3 and 4 before it, so the value is 3, and TopRowLeftColumn then finds the fourth visible
// entry, which is 5.
std::int64_t TGrid::VisibleBefore(const GridVector<bool>& visible, std::int64_t index) const {
  std::int64_t count = 0;
  for (std::int64_t i = 1; i < index; ++i)
    if (visible.Get(i)) ++count;
  return count;
}

void TGrid::ScrollSelectionIntoView() {
  if (fSelectedRow == 0 || fSelectedColumn == 0) return;
  bool scrolled = false;
  const std::int64_t headerHeight = HeaderHeight();
  // A row cut off by the lower canvas edge counts as out of view too, and is brought to the top.
  if (fRowScrollBar && (fSelectionBottom <= headerHeight || fSelectionBottom > CanvasHeight())) {
    ShowSelection();
    fRowScrollBar->SetValue(VisibleBefore(fRowVisible, fSelectedRow));
    // The selected row now lies directly under the header, so its rectangle is moved there with
    // its height kept: with a header of 20, a row at 290 to 310 goes to 20 to 40.
    const std::int64_t height = fSelectionBottom - fSelectionTop;
    fSelectionTop = headerHeight;
    fSelectionBottom = headerHeight + height;
    scrolled = true;
  }
  const std::int64_t headerWidth = HeaderWidth();
  if (fColumnScrollBar && (fSelectionRight <= headerWidth || fSelectionRight > CanvasWidth())) {
    ShowSelection();
    fColumnScrollBar->SetValue(VisibleBefore(fColumnVisible, fSelectedColumn));
    const std::int64_t width = fSelectionRight - fSelectionLeft;
    fSelectionLeft = headerWidth;
    fSelectionRight = headerWidth + width;
    scrolled = true;
  }
  if (!scrolled) return;
  SetPageStep();
  Draw(true);
}

void TGrid::ResizeCanvas(std::int64_t width, std::int64_t height) {
  // The differences are taken before SetSize changes the canvas. Going from 400 by 300 to 500 by
  // 350 gives dx 100 and dy 50: the row bar moves right by 100, the column bar moves down by 50
  // and grows by 100.
  const std::int64_t dx = width - CanvasWidth();
  const std::int64_t dy = height - CanvasHeight();
  if (GridCanvas* canvas = Canvas()) canvas->SetSize(width, height);
  if (fRowScrollBar)
    fRowScrollBar->SetBounds(fRowScrollBar->Left() + dx, fRowScrollBar->Top(), fRowScrollBar->Width(),
                             height);
  if (fColumnScrollBar)
    fColumnScrollBar->SetBounds(fColumnScrollBar->Left(), fColumnScrollBar->Top() + dy,
                                fColumnScrollBar->Width() + dx, fColumnScrollBar->Height());
  SetPicSize(width, height);
  ScrollSelectionIntoView();
  // Needed here as well, because ScrollSelectionIntoView returns early when nothing had to scroll,
  // and the bars have new lengths in either case.
  SetPageStep();
  Draw(true);
  fSavedHeight = height;
  fSavedWidth = width;
}

std::int64_t TGrid::VisibleColumnCount() {
  std::int64_t count = 0;
  for (std::int64_t c = 1; c <= fColumnCount; ++c)
    if (fColumnVisible.Get(c)) ++count;
  return count;
}

// Callers set the row bar's maximum to this count less one: with 10 visible rows the value 9 puts
// the tenth at the top.
std::int64_t TGrid::VisibleRowCount() {
  std::int64_t count = 0;
  for (std::int64_t r = 1; r <= fRowCount; ++r)
    if (fRowVisible.Get(r)) ++count;
  return count;
}

// A row outside 0 to the row count is refused: nothing happens.
void TGrid::SetRowVisible(std::int64_t row, bool visible, bool redraw) {
  if (row < 0 || row > fRowCount) return;
  SaveSelection();
  // The save and this report come before the test for a real change, so a call that leaves the
  // visibility as it was still commits an open editor.
  if (fVyGrid && fSelectedColumn != 0 && fSelectedRow != 0)
    fVyGrid->DoCellChanged(fSelectedColumn, fSelectedRow);
  if (fRowVisible.Get(row) == visible) return;
  fRowVisible.Set(row, visible);
  fInitializing = true;
  if (fRowScrollBar) {
    fRowScrollBar->SetMaximum(VisibleRowCount() - 1);
    fRowScrollBar->SetValue(0);
  }
  fInitializing = false;
  // The bar is back at its start and the rows have shifted, so the old selection and its rectangle
  // no longer fit.
  fSelectedRow = 0;
  fSelectedColumn = 0;
  SetPageStep();
  if (redraw) Draw(true);
}

// A column outside 0 to the column count is refused: nothing happens.
void TGrid::SetColumnVisible(std::int64_t column, bool visible, bool redraw) {
  if (column < 0 || column > fColumnCount) return;
  SaveSelection();
  if (fVyGrid && fSelectedColumn != 0 && fSelectedRow != 0)
    fVyGrid->DoCellChanged(fSelectedColumn, fSelectedRow);
  if (fColumnVisible.Get(column) == visible) return;
  fColumnVisible.Set(column, visible);
  // Keeps ScrollbarXChanged from acting on the two bar changes below, while the old selection is
  // still set.
  fInitializing = true;
  if (fColumnScrollBar) {
    fColumnScrollBar->SetMaximum(VisibleColumnCount() - 1);
    fColumnScrollBar->SetValue(0);
  }
  fInitializing = false;
  fSelectedRow = 0;
  fSelectedColumn = 0;
  SetPageStep();
  if (redraw) Draw(true);
}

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
    // No entries on this axis, so there is nothing to measure.
    if (axis.first == 0) {
      axis.bar->SetPageStep(1);
      continue;
    }
    std::int64_t sum = axis.header;
    std::int64_t fitting = 0;
    // The entry that crosses the end of the bar is counted as well, which is why one is taken off
    // below. With a header of 20, a length of 100 and rows of 30, the sums are 50, 80 and 110:
    // three entries, a step of 2.
    for (std::int64_t i = axis.first; i <= axis.count && sum < axis.length; ++i) {
      if (!axis.visible.Get(i)) continue;
      sum += axis.sizes.Get(i);
      ++fitting;
    }
    axis.bar->SetPageStep(std::max<std::int64_t>(fitting - 1, 1));
  }
}
