/*
 * Checks that the table bounds each cell access by its Init size, with columns counted from 1 and
 * row 0 as the heading, and that a second Init discards earlier texts and column visibility.
 */
#include <gtest/gtest.h>

#include "model/ModelTable.h"

namespace {

TEST(ModelTable, CellsOutsideTheTableReadEmptyAndIgnoreWrites) {
  TModelTable table;
  table.Init(4, 2);
  table.SetCellValue(4, 2, "last");
  table.SetCellBackgroundColor(4, 2, "0.255.0");
  // Each pair breaks one bound of the 4 by 2 table: column below, column above, row above, row
  // below.
  for (const auto& [column, row] : {std::pair{0, 1}, {5, 1}, {1, 3}, {1, -1}}) {
    table.SetCellValue(column, row, "outside");
    table.SetCellBackgroundColor(column, row, "255.0.0");
    EXPECT_EQ(table.CellValue(column, row), "") << column << "," << row;
    EXPECT_EQ(table.CellBackgroundColor(column, row), "");
  }
  EXPECT_EQ(table.CellValue(4, 2), "last");
  EXPECT_EQ(table.CellBackgroundColor(4, 2), "0.255.0");

  // Init empties everything; a negative row count keeps the heading row alone.
  table.SetColumnVisible(2, false);
  table.Init(4, -5);
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.CellValue(4, 2), "");
  EXPECT_TRUE(table.ColumnVisible(2));
  table.SetCellValue(1, 0, "Age");
  EXPECT_EQ(table.CellValue(1, 0), "Age");
}

}  // namespace
