// The grid control's rearranging, clipboard and range operations: each
// forwards to its engine and does nothing (answers 0 or "") while there is
// none. The exchanges never redraw; the owner calls Draw when it wants them shown.
#include "grid/TGrid.h"
#include "grid/VyGrid.h"

// Every exchange here passes a fixed false as its last argument, so a caller cannot ask for a
// redraw through this class. The numbers go to the engine as they came, with no range check at
// this level.
void VyGrid::SwitchColumns(std::int64_t column1, std::int64_t column2) {
  if (fGrid) fGrid->SwitchColumns(column1, column2, false);
}

void VyGrid::SwitchRows(std::int64_t row1, std::int64_t row2) {
  if (fGrid) fGrid->SwitchRows(row1, row2, false);
}

// The row to search comes first, then the value, then the column to start from. Without an engine
// the 0 comes back with no search made.
std::int64_t VyGrid::ColumnWithValue(std::int64_t row, const std::string& value, std::int64_t startColumn) {
  return fGrid ? fGrid->ColumnWithValue(row, value, startColumn) : 0;
}

std::int64_t VyGrid::RowWithValue(std::int64_t column, const std::string& value, std::int64_t startRow) {
  return fGrid ? fGrid->RowWithValue(column, value, startRow) : 0;
}

void VyGrid::ComboboxChanged() {
  if (fGrid) fGrid->ComboboxChanged();
}

void VyGrid::RowDelete(std::int64_t row) {
  if (fGrid) fGrid->RowDelete(row);
}

void VyGrid::ColumnDelete(std::int64_t column) {
  if (fGrid) fGrid->ColumnDelete(column);
}

// Column before row, the reverse of ColumnWithValue. Both are the same integer type, so the
// compiler accepts a swapped pair silently.
void VyGrid::CellCopy(std::int64_t column, std::int64_t row) {
  if (fGrid) fGrid->CellCopy(column, row);
}

void VyGrid::CellPaste(std::int64_t column, std::int64_t row) {
  if (fGrid) fGrid->CellPaste(column, row);
}

void VyGrid::CellPropertiesAtoB(std::int64_t columnA, std::int64_t rowA, std::int64_t columnB,
                                std::int64_t rowB) {
  if (fGrid) fGrid->CellPropertiesAtoB(columnA, rowA, columnB, rowB);
}

void VyGrid::SortRowsByColumn(std::int64_t column) {
  if (fGrid) fGrid->SortRowsByColumn(column);
}

void VyGrid::SortColumnsByRow(std::int64_t row) {
  if (fGrid) fGrid->SortColumnsByRow(row);
}

// The corners go as column, row, column, row, and both ends are named outright, unlike the delete
// ranges, which take a start and a count.
void VyGrid::CellCopyRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                           std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines) {
  if (fGrid) fGrid->CellCopyRange(firstColumn, firstRow, lastColumn, lastRow, delimiter, rowsOnLines);
}

void VyGrid::CellPasteRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                            std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines) {
  if (fGrid) fGrid->CellPasteRange(firstColumn, firstRow, lastColumn, lastRow, delimiter, rowsOnLines);
}

// The second number is a count, not a last column: columns 3 to 5 are asked for as (3, 3), while
// (3, 5) asks for five columns.
void VyGrid::ColumnDeleteRange(std::int64_t firstColumn, std::int64_t count) {
  if (fGrid) fGrid->ColumnDeleteRange(firstColumn, count);
}

void VyGrid::RowDeleteRange(std::int64_t firstRow, std::int64_t count) {
  if (fGrid) fGrid->RowDeleteRange(firstRow, count);
}

// No cells are named here or in the three calls below, so which range is meant is left to the
// engine.
void VyGrid::RangeCopyWithDelimiter(const std::string& delimiter) {
  if (fGrid) fGrid->RangeCopyWithDelimiter(delimiter);
}

void VyGrid::RangePasteWithDelimiter(const std::string& delimiter) {
  if (fGrid) fGrid->RangePasteWithDelimiter(delimiter);
}

// An empty result does not tell a caller whether there was an engine to ask.
std::string VyGrid::RangeGetWithDelimiter(const std::string& delimiter) {
  return fGrid ? fGrid->RangeGetWithDelimiter(delimiter) : "";
}

// Delimiter first, then text: both are strings, so a swap compiles. Without an engine the text is
// dropped and the caller is not told.
void VyGrid::RangePutWithDelimiter(const std::string& delimiter, const std::string& text) {
  if (fGrid) fGrid->RangePutWithDelimiter(delimiter, text);
}

// The last two numbers are columns here, but rows in SwitchColumnsRange.
void VyGrid::SwitchRowsRange(std::int64_t row1, std::int64_t row2, std::int64_t firstColumn,
                             std::int64_t lastColumn) {
  if (fGrid) fGrid->SwitchRowsRange(row1, row2, firstColumn, lastColumn, false);
}

void VyGrid::SwitchColumnsRange(std::int64_t column1, std::int64_t column2, std::int64_t firstRow,
                                std::int64_t lastRow) {
  if (fGrid) fGrid->SwitchColumnsRange(column1, column2, firstRow, lastRow, false);
}
