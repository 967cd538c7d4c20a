#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/ModelTableColumns.h"

class QScrollBar;
class TModelTable;
class VyGrid;

// How the main window shows one of the model's tables in a grid control: the
// scroll bars, the widths and heights, and the header row's text size.
struct ModelTableGridLook {
  QScrollBar* columnScrollBar = nullptr;
  QScrollBar* rowScrollBar = nullptr;
  std::int64_t columnWidth = 75;
  std::vector<std::pair<std::int64_t, std::int64_t>> columnWidths;  // (column, width) beside the default
  std::int64_t rowHeight = 18;
  std::int64_t headerRowHeight = 40;
  std::int64_t headerTextSize = 8;
};

namespace ModelTableGrid {

// The widths a table's column list gives, for ModelTableGridLook::columnWidths.
template <std::size_t N>
std::vector<std::pair<std::int64_t, std::int64_t>> WidthsOf(const std::array<ModelColumn, N>& columns) {
  std::vector<std::pair<std::int64_t, std::int64_t>> widths;
  for (const ModelColumn& column : columns) {
    if (column.width > 0) widths.emplace_back(column.number, column.width);
  }
  return widths;
}

// Sets the grid up anew at the table's size (every cell emptied, text size
// 10, grid lines on, the header row fixed, bold on light grey) and copies
// every text, background colour and hidden column of the table into it. A
// grid already set up for a table of that size is only emptied (ClearCells)
// before the copy, which leaves it the same. Nothing is drawn: the caller
// draws once at the end.
void Show(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look);

}  // namespace ModelTableGrid
