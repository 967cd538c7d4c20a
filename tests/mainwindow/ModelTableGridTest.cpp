// A model table shown in a grid control: a grid that already shows a table
// of that size is emptied and refilled, and then holds exactly what a grid
// set up anew holds, on the page it had.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "grid/TGrid.h"
#include "grid/VyGrid.h"
#include "mainwindow/ModelTableGrid.h"
#include "model/ModelTable.h"

namespace {

TModelTable Table(const std::string& prefix, int colouredRow, bool thirdColumnVisible) {
  TModelTable table;
  table.Init(3, 4);
  for (int column = 1; column <= 3; ++column) {
    for (std::int64_t row = 0; row <= 4; ++row) {
      table.SetCellValue(column, row, prefix + std::to_string(column) + "," + std::to_string(row));
    }
  }
  table.SetCellBackgroundColor(2, colouredRow, "255.0.0");
  table.SetColumnVisible(3, thirdColumnVisible);
  return table;
}

}  // namespace

TEST(ModelTableGrid, ARefilledGridHoldsWhatAGridSetUpAnewHolds) {
  QScrollBar rows;
  const ModelTableGridLook look{.rowScrollBar = &rows, .columnWidths = {{2, 60}}, .headerRowHeight = 30};
  VyGrid refilled;
  refilled.Event_Open();
  ModelTableGrid::Show(refilled, Table("a", 3, false), look);
  const PicturePtr page = refilled.fGrid->fPic;
  rows.setValue(2);
  refilled.SetSelectionColumnRow(2, 2);

  const TModelTable next = Table("b", 1, true);
  ModelTableGrid::Show(refilled, next, look);
  QScrollBar freshRows;
  VyGrid fresh;
  fresh.Event_Open();
  ModelTableGrid::Show(fresh, next, {.rowScrollBar = &freshRows, .columnWidths = {{2, 60}}, .headerRowHeight = 30});

  EXPECT_EQ(refilled.fGrid->fPic, page);
  EXPECT_EQ(rows.value(), 0);
  EXPECT_EQ(refilled.fGrid->fSelectedRow, 0);
  for (int column = 0; column <= 3; ++column) {
    EXPECT_EQ(refilled.ColumnVisible(column), fresh.ColumnVisible(column));
    EXPECT_EQ(refilled.ColumnWidth(column), fresh.ColumnWidth(column));
    for (std::int64_t row = 0; row <= 4; ++row) {
      SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
      EXPECT_EQ(refilled.CellValue(column, row), fresh.CellValue(column, row));
      EXPECT_EQ(refilled.CellBackgroundColor(column, row), fresh.CellBackgroundColor(column, row));
      EXPECT_EQ(refilled.CellTextBold(column, row), fresh.CellTextBold(column, row));
      EXPECT_EQ(refilled.CellTextSize(column, row), fresh.CellTextSize(column, row));
    }
  }
  EXPECT_EQ(refilled.CellBackgroundColor(2, 3), QColor(Qt::white));  // last table's colour gone

  // A table of another size sets the grid up anew.
  TModelTable longer;
  longer.Init(3, 6);
  ModelTableGrid::Show(refilled, longer, look);
  EXPECT_EQ(refilled.RowCount(), 6);
  EXPECT_EQ(refilled.CellValue(1, 1), "");
}
