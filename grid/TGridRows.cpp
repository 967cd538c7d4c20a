// Switching, deleting, sorting and searching rows and columns, and copying a
// cell's format.
#include "foundation/Utf8.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"

namespace {

template <typename T>
void Exchange(GridMatrix<T>& cells, std::int64_t c1, std::int64_t r1, std::int64_t c2, std::int64_t r2) {
  T kept = cells.Get(c2, r2);
  cells.Set(c2, r2, cells.Get(c1, r1));
  cells.Set(c1, r1, std::move(kept));
}

template <typename T>
void Exchange(GridVector<T>& items, std::int64_t a, std::int64_t b) {
  T kept = items.Get(b);
  items.Set(b, items.Get(a));
  items.Set(a, std::move(kept));
}

// Exchanges two cell records. The text of an external cell lives with the
// owner, so its stored value stays in place: the place that receives the
// external flag keeps the value it had.
void ExchangeCells(TGrid& g, std::int64_t c1, std::int64_t r1, std::int64_t c2, std::int64_t r2) {
  const std::string value1 = g.fCellValue.Get(c1, r1);
  const std::string value2 = g.fCellValue.Get(c2, r2);
  if (!g.fCellExternalData.Get(c1, r1)) g.fCellValue.Set(c2, r2, value1);
  if (!g.fCellExternalData.Get(c2, r2)) g.fCellValue.Set(c1, r1, value2);
  Exchange(g.fCellType, c1, r1, c2, r2);
  Exchange(g.fCellBackgroundColor, c1, r1, c2, r2);
  Exchange(g.fCellTextColor, c1, r1, c2, r2);
  Exchange(g.fCellTextFont, c1, r1, c2, r2);
  Exchange(g.fCellTextSize, c1, r1, c2, r2);
  Exchange(g.fCellTextBold, c1, r1, c2, r2);
  Exchange(g.fCellTextItalic, c1, r1, c2, r2);
  Exchange(g.fCellChoices, c1, r1, c2, r2);
  Exchange(g.fCellPicture, c1, r1, c2, r2);
  Exchange(g.fCellTextJustify, c1, r1, c2, r2);
  Exchange(g.fCellTextUnderline, c1, r1, c2, r2);
  Exchange(g.fCellTextMultiLine, c1, r1, c2, r2);
  Exchange(g.fCellEnabled, c1, r1, c2, r2);
  Exchange(g.fCellLimitText, c1, r1, c2, r2);
  Exchange(g.fCellExternalData, c1, r1, c2, r2);
  Exchange(g.fCellCustom, c1, r1, c2, r2);
}

// The index that follows its content through an exchange of a and b.
void Follow(std::int64_t& selected, std::int64_t a, std::int64_t b) {
  if (selected == a)
    selected = b;
  else if (selected == b)
    selected = a;
}

// The cells from first to last (none when last < first) of two lines across
// the storage: rows r1 and r2 when byRow, else columns.
bool LinesInStorage(const TGrid& g, bool byRow, std::int64_t line1, std::int64_t line2, std::int64_t first,
                    std::int64_t last) {
  const GridVector<bool>& visible = byRow ? g.fRowVisible : g.fColumnVisible;
  if (!visible.Valid(line1) || !visible.Valid(line2)) return false;
  if (last < first) return true;
  const auto valid = [&](std::int64_t line, std::int64_t across) {
    return byRow ? g.fCellValue.Valid(across, line) : g.fCellValue.Valid(line, across);
  };
  return valid(line1, first) && valid(line1, last) && valid(line2, first) && valid(line2, last);
}

// Dictionary order: letters of either case together, ties settled by the
// code points, so that the order is total.
int CompareDictionary(const std::string& a, const std::string& b) {
  const int folded = Utf8::CompareIgnoreCase(a, b);
  return folded != 0 ? folded : a.compare(b);
}

// The order of two sort keys: the owner's answer for a custom sort.
std::int64_t CompareSortKeys(TGrid& g, const std::string& first, const std::string& second) {
  if (!g.fSortCustomEnabled) return CompareDictionary(first, second);
  return g.fVyGrid ? g.fVyGrid->DoSortCustom(first, second) : 0;
}

}  // namespace

void TGrid::SwitchRows(std::int64_t a, std::int64_t b, bool redraw) {
  SwitchRowsRange(a, b, 0, fColumnCount, redraw);
}

void TGrid::SwitchColumns(std::int64_t a, std::int64_t b, bool redraw) {
  SwitchColumnsRange(a, b, 0, fRowCount, redraw);
}

void TGrid::SwitchRowsRange(std::int64_t row1, std::int64_t row2, std::int64_t firstColumn,
                            std::int64_t lastColumn, bool redraw) {
  if (!LinesInStorage(*this, true, row1, row2, firstColumn, lastColumn)) return;
  for (std::int64_t c = firstColumn; c <= lastColumn; ++c) ExchangeCells(*this, c, row1, c, row2);
  Exchange(fRowVisible, row1, row2);
  Follow(fSelectedRow, row1, row2);
  GetSelection();
  if (redraw) Draw(true);
}

void TGrid::SwitchColumnsRange(std::int64_t column1, std::int64_t column2, std::int64_t firstRow,
                               std::int64_t lastRow, bool redraw) {
  if (!LinesInStorage(*this, false, column1, column2, firstRow, lastRow)) return;
  for (std::int64_t r = firstRow; r <= lastRow; ++r) ExchangeCells(*this, column1, r, column2, r);
  Exchange(fColumnVisible, column1, column2);
  Follow(fSelectedColumn, column1, column2);
  GetSelection();
  if (redraw) Draw(true);
}

void TGrid::RowDelete(std::int64_t row) { RowDeleteRange(row, 1); }

void TGrid::ColumnDelete(std::int64_t column) { ColumnDeleteRange(column, 1); }

// The deleted rows travel behind the new last row: the storage keeps its
// size, and growing the grid again gives those cells their column defaults.
void TGrid::RowDeleteRange(std::int64_t firstRow, std::int64_t count) {
  if (!fVyGrid || firstRow < 1 || count < 0 || count > fRowCount - firstRow + 1) return;
  SaveSelection();
  fSelectedRow = 0;
  for (std::int64_t i = firstRow + count; i <= fRowCount; ++i) SwitchRows(i, i - count, false);
  fRowCount -= count;
  if (fRowScrollBar) fRowScrollBar->SetMaximum(VisibleRowCount() - 1);
  Draw(true);
}

void TGrid::ColumnDeleteRange(std::int64_t firstColumn, std::int64_t count) {
  if (!fVyGrid || firstColumn < 1 || count < 0 || count > fColumnCount - firstColumn + 1) return;
  SaveSelection();
  fSelectedColumn = 0;
  for (std::int64_t i = firstColumn + count; i <= fColumnCount; ++i) SwitchColumns(i, i - count, false);
  fColumnCount -= count;
  if (fColumnScrollBar) fColumnScrollBar->SetMaximum(VisibleColumnCount() - 1);
  Draw(true);
}

// An exchange sort in place: each position in turn takes the smallest key
// of those from it on. Equal keys may change their order.
void TGrid::SortRowsByColumn(std::int64_t column) {
  if (!fCellValue.Valid(column, fRowCount)) return;
  for (std::int64_t i = 1; i < fRowCount; ++i) {
    std::string first = fCellValue.Get(column, i);
    for (std::int64_t j = i + 1; j <= fRowCount; ++j) {
      if (CompareSortKeys(*this, first, fCellValue.Get(column, j)) <= 0) continue;
      SwitchRows(j, i, false);
      first = fCellValue.Get(column, i);
    }
  }
  Draw(true);
}

void TGrid::SortColumnsByRow(std::int64_t row) {
  if (!fCellValue.Valid(fColumnCount, row)) return;
  for (std::int64_t i = 1; i < fColumnCount; ++i) {
    std::string first = fCellValue.Get(i, row);
    for (std::int64_t j = i + 1; j <= fColumnCount; ++j) {
      if (CompareSortKeys(*this, first, fCellValue.Get(j, row)) <= 0) continue;
      SwitchColumns(j, i, false);
      first = fCellValue.Get(i, row);
    }
  }
  Draw(true);
}

// A match in the header row gives 0 as well, the answer for no match.
std::int64_t TGrid::RowWithValue(std::int64_t column, const std::string& value, std::int64_t startRow) {
  if (column < 0 || column > fColumnCount) return 0;
  for (std::int64_t r = std::max<std::int64_t>(startRow, 0); r <= fRowCount; ++r)
    if (fCellValue.Get(column, r) == value) return r;
  return 0;
}

std::int64_t TGrid::ColumnWithValue(std::int64_t row, const std::string& value, std::int64_t startColumn) {
  if (row < 0 || row > fRowCount) return 0;
  for (std::int64_t c = std::max<std::int64_t>(startColumn, 0); c <= fColumnCount; ++c)
    if (fCellValue.Get(c, row) == value) return c;
  return 0;
}

// The target keeps its value and external flag; a picture is shared.
void TGrid::CellPropertiesAtoB(std::int64_t columnA, std::int64_t rowA, std::int64_t columnB,
                               std::int64_t rowB) {
  if (!fCellValue.Valid(columnA, rowA) || !fCellValue.Valid(columnB, rowB)) return;
  const auto copy = [&](auto& cells) { cells.Set(columnB, rowB, cells.Get(columnA, rowA)); };
  copy(fCellBackgroundColor);
  copy(fCellChoices);
  copy(fCellEnabled);
  copy(fCellPicture);
  copy(fCellTextBold);
  copy(fCellTextColor);
  copy(fCellTextFont);
  copy(fCellTextItalic);
  copy(fCellTextJustify);
  copy(fCellTextMultiLine);
  copy(fCellTextSize);
  copy(fCellTextUnderline);
  copy(fCellType);
  copy(fCellLimitText);
  copy(fCellCustom);
}
