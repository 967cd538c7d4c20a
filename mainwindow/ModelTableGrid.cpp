#include "mainwindow/ModelTableGrid.h"

#include "foundation/Colors.h"
#include "grid/VyGrid.h"
#include "model/ModelTable.h"

namespace {

constexpr std::int64_t kModelCellTextSize = 10;
constexpr const char* kModelHeaderColour = "229.229.229";

// Whether the grid is set up as SetUpModelGrid sets it up for the table:
// only ModelTableGrid sets these grids up, so the sizes tell.
bool ShowsShape(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look) {
  return grid.ColumnCount() == table.ColumnCount() && grid.RowCount() == table.RowCount() &&
         grid.FixedHeaderRow() && grid.RowHeight(0) == look.headerRowHeight;
}

void SetUpModelGrid(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look) {
  const int columns = table.ColumnCount();
  grid.Init(look.columnScrollBar, look.rowScrollBar, columns, table.RowCount(), true, look.columnWidth,
            look.rowHeight, nullptr, nullptr, nullptr);
  for (int column = 1; column <= columns; ++column) grid.DefaultColumnTextSize(column, kModelCellTextSize);
  grid.SetDefaults(0, 0);
  grid.FixedHeaderRow(true);
  for (const auto& [column, width] : look.columnWidths) grid.ColumnWidth(column, width);
  grid.RowHeight(0, look.headerRowHeight);
}

void SetHeaderRow(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look) {
  const QColor headerColour = ViewConst::GetColor(kModelHeaderColour);
  for (int column = 1; column <= table.ColumnCount(); ++column) {
    grid.CellBackgroundColor(column, 0, headerColour);
    grid.CellTextBold(column, 0, true);
    grid.CellTextSize(column, 0, look.headerTextSize);
  }
}

}  // namespace

namespace ModelTableGrid {

void Show(VyGrid& grid, const TModelTable& table, const ModelTableGridLook& look) {
  // A grid of the table's shape is only emptied: set up anew, it would come
  // out the same, at the cost of a new page.
  if (ShowsShape(grid, table, look)) {
    grid.ClearCells();
  } else {
    SetUpModelGrid(grid, table, look);
  }
  SetHeaderRow(grid, table, look);
  for (int column = 1; column <= table.ColumnCount(); ++column) {
    for (std::int64_t row = 0; row <= table.RowCount(); ++row) {
      grid.CellValue(column, row, table.CellValue(column, row));
      const std::string& colour = table.CellBackgroundColor(column, row);
      if (!colour.empty()) grid.CellBackgroundColor(column, row, ViewConst::GetColor(colour));
    }
    grid.ColumnVisible(column, table.ColumnVisible(column));
  }
}

}  // namespace ModelTableGrid
