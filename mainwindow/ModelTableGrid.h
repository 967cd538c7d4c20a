#pragma once
#include <cstdint>
#include <utility>
#include <vector>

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

// Sets the grid up anew at the table's size (every cell emptied, text size
// 10, grid lines on, the header row fixed, bold on light grey) and copies
// every text, background colour and hidden column of the table into it. A
// grid already set up for a table of that size is only emptied (ClearCells)
// before the copy, which leaves it the same. Nothing is drawn: the caller
// draws once at the end.
void Show(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look);

}  // namespace ModelTableGrid
