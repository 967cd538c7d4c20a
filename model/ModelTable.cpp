/*
 * Keeps a grid's texts and background colours in two flat vectors of the same layout, one row
 * after another, plus one visibility flag for each column. Init sizes them all together; the cell
 * accessors then pass Contains before IndexOf turns a column and row into an offset.
 */
#include "model/ModelTable.h"

#include <algorithm>

namespace {

// The getters return references, so an index outside the table needs an object that outlives the
// call; a temporary would dangle.
const std::string kNoText;

}  // namespace

void TModelTable::Init(int columns, std::int64_t rows) {
  fColumns = std::max(columns, 0);
  fRows = std::max<std::int64_t>(rows, 0);
  const std::size_t cells = static_cast<std::size_t>(fColumns) * static_cast<std::size_t>(fRows + 1);
  fTexts.assign(cells, std::string());
  fColours.assign(cells, std::string());
  fVisible.assign(static_cast<std::size_t>(fColumns), true);
}

bool TModelTable::Contains(int column, std::int64_t row) const {
  return column >= 1 && column <= fColumns && row >= 0 && row <= fRows;
}

std::size_t TModelTable::IndexOf(int column, std::int64_t row) const {
  // Rows count from 0 but columns from 1: with 4 columns, column 2 of row 3 is element 3 * 4 + 1 =
  // 13.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(fColumns) +
         static_cast<std::size_t>(column - 1);
}

const std::string& TModelTable::CellValue(int column, std::int64_t row) const {
  return Contains(column, row) ? fTexts[IndexOf(column, row)] : kNoText;
}

void TModelTable::SetCellValue(int column, std::int64_t row, std::string text) {
  if (Contains(column, row)) fTexts[IndexOf(column, row)] = std::move(text);
}

const std::string& TModelTable::CellBackgroundColor(int column, std::int64_t row) const {
  return Contains(column, row) ? fColours[IndexOf(column, row)] : kNoText;
}

void TModelTable::SetCellBackgroundColor(int column, std::int64_t row, std::string colourText) {
  if (Contains(column, row)) fColours[IndexOf(column, row)] = std::move(colourText);
}

bool TModelTable::ColumnVisible(int column) const {
  return column >= 1 && column <= fColumns && fVisible[static_cast<std::size_t>(column - 1)];
}

void TModelTable::SetColumnVisible(int column, bool visible) {
  if (column >= 1 && column <= fColumns) fVisible[static_cast<std::size_t>(column - 1)] = visible;
}
