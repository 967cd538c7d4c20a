// The grid's one painter: headers, cell backgrounds, grid lines and frame.
#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"
#include "view/TextBox.h"

// Rebuilds the grid's list of shapes from the cell data, starting at the scrolled-to row and
// column. Headers come first, then the data cells row by row, then grid lines and the frame on
// top. The helpers pass colours and font through shared fields such as fPenColor and fFillColor,
// so each sets what it needs before it draws. A data cell gets its background here, and DrawCell
// then adds the content over it. While the program quits, nothing is touched.
void TGrid::Draw(bool invalidate) {
  if (ViewConst::gIsQuitting) return;
  ViewConst::gView = this;
  // Emptied in place when nothing else holds the list: a grid redrawn at
  // every model run keeps its room for as many shapes.
  if (fObjects.use_count() == 1) {
    fObjects->clear();
  } else {
    // Another holder still uses the old list, so a new one is started and that holder's shapes
    // stay as they were.
    fObjects = std::make_shared<ShapeList>();
  }
  PenNormal();
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  // Without data columns the left column is 0, and nothing is drawn in its place.
  leftColumn = std::max<std::int64_t>(leftColumn, 1);
  const std::int64_t canvasWidth = CanvasWidth();
  const std::int64_t canvasHeight = CanvasHeight();

  if (fFixedHeaderRow) {
    const std::int64_t bottom = fRowHeight.Get(0);
    std::int64_t x = 0;
    if (fFixedHeaderColumn) {
      if (canvasHeight > 0 && canvasWidth > 0) DrawHeaderCell(0, 0, 0, 0, bottom, fColumnWidth.Get(0));
      x = fColumnWidth.Get(0);
    }
    for (std::int64_t c = leftColumn; c <= fColumnCount; ++c) {
      // A hidden column takes no width. With column 0 60 wide, a left column of 3, widths of 100
      // and column 4 hidden, column 3 spans 60 to 160 and column 5 spans 160 to 260.
      if (!fColumnVisible.Get(c)) continue;
      const std::int64_t left = x;
      x += fColumnWidth.Get(c);
      if (canvasHeight > 0 && left < canvasWidth) DrawHeaderCell(c, 0, 0, left, bottom, x);
    }
  }

  // Row 0 is the header, so data rows start at 1 even when the scroll position gives 0.
  // DrawGridLines below relies on the same corrected value.
  topRow = std::max<std::int64_t>(topRow, 1);
  std::int64_t y = HeaderHeight();
  for (std::int64_t r = topRow; r <= fRowCount; ++r) {
    if (!fRowVisible.Get(r)) continue;
    const std::int64_t top = y;
    y += fRowHeight.Get(r);
    std::int64_t x = 0;
    if (fFixedHeaderColumn) {
      if (top < canvasHeight && canvasWidth > 0) DrawHeaderCell(0, r, top, 0, y, fColumnWidth.Get(0));
      x = fColumnWidth.Get(0);
    }
    for (std::int64_t c = leftColumn; c <= fColumnCount; ++c) {
      if (!fColumnVisible.Get(c)) continue;
      const std::int64_t left = x;
      x += fColumnWidth.Get(c);
      // Only the near edges are tested, so a cell that starts on the canvas and ends beyond it is
      // still drawn.
      if (top < canvasHeight && left < canvasWidth) DrawDataCell(c, r, top, left, y, x);
    }
  }

  PenNormal();
  fPenColor = fDefaultGridLineColor;
  DrawGridLines(topRow, leftColumn);
  if (fFrame) DrawFrame();
  // With invalidate false only the list is rebuilt, and showing it is left to the caller.
  if (invalidate && fCanvas) fCanvas->Invalidate(true);
}

// The pen colour doubles as the text colour. This must therefore run after the background is
// drawn, or the background would be outlined in the text colour.
void TGrid::SetCellFontState(std::int64_t column, std::int64_t row) {
  fPenColor = fCellTextColor.Get(column, row);
  fTextBold = fCellTextBold.Get(column, row);
  fTextItalic = fCellTextItalic.Get(column, row);
  fTextUnderline = fCellTextUnderline.Get(column, row);
  fTextSize = fCellTextSize.Get(column, row);
  fTextFont = fCellTextFont.Get(column, row);
}

// Header cells show their text as it is stored, wrapped in the cell, whatever
// their type.
void TGrid::DrawHeaderCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                           std::int64_t bottom, std::int64_t right) {
  fPenColor = fCellBackgroundColor.Get(column, row);
  fFillColor = fPenColor;
  FrameRect(top, left, bottom, right);
  SetCellFontState(column, row);
  ViewConst::TextBox(CellText(column, row), top + 4, left + 4, bottom, right - 4,
                     fCellTextJustify.Get(column, row), true);
}

void TGrid::DrawDataCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                         std::int64_t bottom, std::int64_t right) {
  fPenColor = DataCellBackground(column, row);
  fFillColor = fPenColor;
  std::int64_t offset = 0;
  if (fCellType.Get(column, row) == CellTypePictureText) {
    if (const PicturePtr picture = fCellPicture.Get(column, row))
      offset = std::min<std::int64_t>(picture->Width(), right - left) + 4;
  }
  FrameRect(top, left + offset, bottom, right);
  SetCellFontState(column, row);
  DrawCell(row, column, top, left, bottom, right);
}

QColor TGrid::DataCellBackground(std::int64_t column, std::int64_t row) const {
  const QColor white = ViewConst::GetColor("255.255.255");
  // MouseDown resets the range to 0 on all sides, which matches no data cell because those start
  // at 1.
  if (fMultiCellSelection && fMultiCellTop <= row && row <= fMultiCellBottom && fMultiCellLeft <= column &&
      column <= fMultiCellRight)
    return fSelectedRangeBackgroundColor;
  // White stands for no highlight. Where the selected column and row cross, the column's colour
  // wins because it is tested first.
  if (column >= 1 && column == fSelectedColumn && fSelectedColumnBackgroundColor != white)
    return fSelectedColumnBackgroundColor;
  if (row >= 1 && row == fSelectedRow && fSelectedRowBackgroundColor != white &&
      fColumnShowSelection.Get(column))
    return fSelectedRowBackgroundColor;
  return fCellBackgroundColor.Get(column, row);
}

// Grid lines span the whole page, wherever cells lie.
void TGrid::DrawGridLines(std::int64_t topRow, std::int64_t leftColumn) {
  // Adds up the same visible sizes as Draw, so that lines fall on cell edges: a header of 20 and
  // two rows of 18 give y = 20, 38 and 56. A row without a line still adds its height.
  std::int64_t y = 0;
  if (fFixedHeaderRow) {
    y = fRowHeight.Get(0);
    if (fRowGridLine.Get(0)) Line(1, y, fPicWidth - 1, y);
  }
  for (std::int64_t r = topRow; r <= fRowCount; ++r) {
    if (!fRowVisible.Get(r)) continue;
    y += fRowHeight.Get(r);
    if (fRowGridLine.Get(r)) Line(1, y, fPicWidth - 1, y);
  }
  std::int64_t x = 0;
  if (fFixedHeaderColumn) {
    x = fColumnWidth.Get(0);
    if (fColumnGridLine.Get(0)) Line(x, 1, x, fPicHeight - 1);
  }
  for (std::int64_t c = leftColumn; c <= fColumnCount; ++c) {
    if (!fColumnVisible.Get(c)) continue;
    x += fColumnWidth.Get(c);
    if (fColumnGridLine.Get(c)) Line(x, 1, x, fPicHeight - 1);
  }
}

void TGrid::DrawFrame() {
  const QColor pen = fPenColor;
  fPenColor = fFrameColor;
  // The last pixel is at size minus 1: a canvas 300 wide has its right side at x = 299.
  const std::int64_t w = CanvasWidth();
  const std::int64_t h = CanvasHeight();
  Line(0, 0, w - 1, 0);
  Line(0, h - 1, w - 1, h - 1);
  Line(0, 0, 0, h - 1);
  Line(w - 1, 0, w - 1, h - 1);
  fPenColor = pen;
}
