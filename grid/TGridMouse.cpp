// The mouse on the grid: press, drag, move and release, border resizing, and
// the check-box, radio and slider cells.
#include <charconv>
#include <cmath>

#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/Utf8.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"
#include "platform/MouseCursor.h"

namespace {

constexpr std::int64_t kMinimumSize = 20;
constexpr std::int64_t kMaximumSize = 500;
constexpr std::int64_t kBorderReach = 5;  // a border is grabbed within 4 pixels either side
constexpr std::int64_t kItemHeight = 18;

// The plain decimal form of a number: no exponent, no decimal part when whole.
std::string PlainNumber(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// The last sizeable visible entry from first on whose far border lies within
// reach of p; 0 when none does. border receives that border's position.
std::int64_t BorderAt(std::int64_t p, std::int64_t first, std::int64_t count, std::int64_t edge,
                      const GridVector<bool>& visible, const GridVector<std::int64_t>& sizes,
                      const GridVector<bool>& sizeable, std::int64_t& border) {
  std::int64_t found = 0;
  for (std::int64_t i = std::max<std::int64_t>(first, 1); i <= count; ++i) {
    if (!visible.Get(i)) continue;
    edge += sizes.Get(i);
    if (sizeable.Get(i) && edge - kBorderReach < p && p < edge + kBorderReach) {
      found = i;
      border = edge;
    }
  }
  return found;
}

}  // namespace

bool TGrid::MouseDown(std::int64_t x, std::int64_t y) {
  if (fMultiCellSelection) {
    SetRangeSelection(x, y);
    fMultiCellTop = fMultiCellBottom = fMultiCellLeft = fMultiCellRight = 0;
    // Again, for the cell under the point after a scroll of the first call.
    SetRangeSelection(x, y);
    fWasRangeRow = fRangeRow;
    fWasRangeColumn = fRangeColumn;
    fEnableDraw = true;
    return true;
  }
  CheckResizePosition(x, y);
  SaveSelection();
  ResizeColumnOrRow(x, y);
  SetSelection(x, y);
  Draw(false);
  return true;
}

void TGrid::MouseMove(std::int64_t x, std::int64_t y) {
  if (fMultiCellSelection) return;
  CheckResizePosition(x, y);
  MouseCursor::Shape shape = MouseCursor::Shape::Standard;
  if (fResizeColumn > 0) shape = MouseCursor::Shape::SplitterEastWest;
  if (fResizeRow > 0) shape = MouseCursor::Shape::SplitterNorthSouth;
  MouseCursor::Set(shape);
}

// Stretches the multi-cell range from the cell where the press began to the
// cell under (x, y) and shows it at once.
void TGrid::StretchMultiCellRange(std::int64_t x, std::int64_t y) {
  SetRangeSelection(x, y);
  fMultiCellTop = std::min(fWasRangeRow, fRangeRow);
  fMultiCellBottom = std::max(fWasRangeRow, fRangeRow);
  fMultiCellLeft = std::min(fWasRangeColumn, fRangeColumn);
  fMultiCellRight = std::max(fWasRangeColumn, fRangeColumn);
  Draw(true);
  if (GridCanvas* canvas = Canvas()) canvas->RepaintNow(0, 0, canvas->Width(), canvas->Height());
}

void TGrid::MouseDrag(std::int64_t x, std::int64_t y) {
  if (fMultiCellSelection) {
    StretchMultiCellRange(x, y);
    return;
  }
  GridCanvas* canvas = Canvas();
  if (x == fLastDragX && y == fLastDragY) return;
  ResizeColumnOrRow(x, y);
  // A dragged slider is painted alone over the page, inside its cell; the
  // full shape list comes back unchanged.
  CanvasSave();
  CheckSlider(x, y);
  const std::int64_t width = fSelectionRight - fSelectionLeft - 2;
  const std::int64_t height = fSelectionBottom - fSelectionTop - 2;
  if (canvas && width > 0 && height > 0) canvas->RepaintNow(fSelectionLeft + 1, fSelectionTop + 1, width, height);
  CanvasRestore();
  fLastDragX = x;
  fLastDragY = y;
}

void TGrid::MouseUp(std::int64_t x, std::int64_t y) {
  if (fMultiCellSelection) {
    StretchMultiCellRange(x, y);
    return;
  }
  GridCanvas* canvas = Canvas();
  // Where the two releases happened is not compared.
  const bool doubleClick = fTickClock() - fLastTicks < ViewConst::API_GetDblTime();
  fLastTicks = fTickClock();
  SaveSelection();
  ResizeColumnOrRow(x, y);
  fResizeColumn = 0;
  fResizeRow = 0;
  if (canvas) canvas->RepaintNow(0, 0, canvas->Width(), canvas->Height());
  ShowSelection();
  if (fVyGrid) {
    if (doubleClick)
      fVyGrid->DoCellDoubleClick(fSelectedColumn, fSelectedRow);
    else
      fVyGrid->DoCellClick(fSelectedColumn, fSelectedRow);
    if (fMovingSlider) {
      fVyGrid->DoCellChanged(fSelectedColumn, fSelectedRow);
      fMovingSlider = false;
    }
  }
  SetSelectionRange(x, y);
}

// Column borders lie in the strip along the top as tall as row 0, row
// borders in the strip along the left as wide as column 0, whether the
// headers are shown or not; the headers' own borders are never found.
void TGrid::CheckResizePosition(std::int64_t x, std::int64_t y) {
  fResizeColumn = 0;
  fResizeRow = 0;
  fResizeStartPosition = 0;
  std::int64_t topRow = 0;
  std::int64_t leftColumn = 0;
  TopRowLeftColumn(topRow, leftColumn);
  if (y < fRowHeight.Get(0))
    fResizeColumn = BorderAt(x, leftColumn, fColumnCount, HeaderWidth(), fColumnVisible, fColumnWidth,
                             fColumnWidthSizeable, fResizeStartPosition);
  if (x < fColumnWidth.Get(0))
    fResizeRow = BorderAt(y, topRow, fRowCount, HeaderHeight(), fRowVisible, fRowHeight, fRowHeightSizeable,
                          fResizeStartPosition);
}

// The start position follows the pointer even while the size is held at a
// limit, so moving back changes the size from where the pointer turned.
void TGrid::ResizeColumnOrRow(std::int64_t x, std::int64_t y) {
  if (fResizeColumn > 0) {
    const std::int64_t width = fColumnWidth.Get(fResizeColumn) + x - fResizeStartPosition;
    fColumnWidth.Set(fResizeColumn, std::min(std::max(width, kMinimumSize), kMaximumSize));
    fResizeStartPosition = x;
    SetPageStep();
    Draw(true);
  }
  if (fResizeRow > 0) {
    const std::int64_t height = fRowHeight.Get(fResizeRow) + y - fResizeStartPosition;
    fRowHeight.Set(fResizeRow, std::min(std::max(height, kMinimumSize), kMaximumSize));
    fResizeStartPosition = y;
    SetPageStep();
    Draw(true);
  }
}

// The items lie as they are drawn, from the selected cell's corner: each
// box and text is hit strictly inside (left, left + text width + 24) by
// (top, top + 18).
void TGrid::CheckboxRadioClick(std::int64_t x, std::int64_t y) {
  const std::int64_t column = fSelectedColumn;
  const std::int64_t row = fSelectedRow;
  std::int64_t top = fSelectionTop;
  std::int64_t left = fSelectionLeft;
  if (column < 1 || row < 1 || !fCellEnabled.Get(column, row)) return;
  const std::int64_t type = fCellType.Get(column, row);
  if (type != CellTypeCheckboxList && type != CellTypeRadioList) return;
  const std::string old = CellText(column, row);
  std::string value = old;
  std::string chosen;
  bool hitAny = false;
  for (const std::string& item : ViewConst::SplitFields(fCellChoices.Get(column, row), ",")) {
    const std::int64_t width = StringWidth(item);
    if (left < x && x < left + width + 24 && top < y && y < top + kItemHeight) {
      hitAny = true;
      if (type == CellTypeRadioList) {
        chosen = item;
      } else if (const std::int64_t n = ViewConst::FindField(value, ",", item); n > 0) {
        value = ViewConst::DeleteNthField(value, ",", n);
      } else {
        value = ViewConst::AddNthField(value, ",", item);
      }
    }
    if (fVerticalCheckboxRadioList)
      top += kItemHeight;
    else
      left += width + 26;
  }
  if (type == CellTypeRadioList && hitAny) value = chosen;
  // Stored again even when nothing was hit.
  if (fCellExternalData.Get(column, row)) {
    if (fVyGrid) fVyGrid->DoWriteCellValue(column, row, value);
  } else {
    fCellValue.Set(column, row, value);
  }
  if (!Utf8::EqualsIgnoreCase(value, old) && fVyGrid) fVyGrid->DoCellChanged(column, row);
  if (hitAny) Draw(false);
}

// Painting is switched on for the rest of the press, so the slider shows
// while it moves; the release reports the change.
void TGrid::CheckSlider(std::int64_t x, std::int64_t y) {
  const std::int64_t column = fSelectedColumn;
  const std::int64_t row = fSelectedRow;
  if (column < 1 || row < 1 || !fCellEnabled.Get(column, row) || fCellType.Get(column, row) != CellTypeSlider)
    return;
  fEnableDraw = true;
  const std::int64_t top = fSelectionTop;
  const std::int64_t left = fSelectionLeft;
  const std::int64_t bottom = fSelectionBottom;
  const std::int64_t right = fSelectionRight;
  if (ViewConst::PtInRect(top, left, bottom, right, x, y)) {
    fMovingSlider = true;
    const WidgetRange range = CellRange(column, row);
    // The ends of the track hold the minimum and the maximum; between them
    // the value moves in whole steps.
    double value = range.minimum;
    if (x > left + 6 && x >= right - 6) {
      value = range.maximum;
    } else if (x > left + 6) {
      const double share = static_cast<double>(x - left - 6) / static_cast<double>(right - left - 12);
      value = range.minimum + std::round(share * (range.maximum - range.minimum));
    }
    const std::string text = PlainNumber(value);
    if (fCellExternalData.Get(column, row)) {
      if (fVyGrid) fVyGrid->DoWriteCellValue(column, row, text);
    } else {
      fCellValue.Set(column, row, text);
    }
  }
  DrawSlider(column, row, top, left, bottom, right);
}
