// The grid control's rearranging and range members: without an engine they
// answer empty; with one they forward, and the exchanges wait for Draw.
#include "foundation/GlobalsVy.h"
#include "platform/Clipboard.h"
#include "tests/gridcontrol/GridWindow.h"

namespace {

TEST(VyGridRearrangeNoEngine, AnswersEmptyAndDoesNothing) {
  VyGrid grid;  // its Open event has not run
  grid.SwitchRows(1, 2);
  grid.SwitchColumns(1, 2);
  grid.RowDelete(1);
  grid.ColumnDeleteRange(1, 2);
  grid.SortRowsByColumn(1);
  grid.CellCopyRange(1, 1, 2, 2, ",", true);
  grid.RangePutWithDelimiter(",", "a,b");
  EXPECT_EQ(grid.RowWithValue(1, "x", 1), 0);
  EXPECT_EQ(grid.ColumnWithValue(1, "x", 1), 0);
  EXPECT_EQ(grid.RangeGetWithDelimiter(","), "");
}

TEST(VyGridRearrange, ForwardsToTheEngine) {
  GridWindow window;
  window.InitGrid();
  VyGrid& grid = *window.grid;
  grid.CellValue(1, 1, "top");
  grid.CellValue(1, 2, "bottom");
  grid.SwitchRows(1, 2);
  EXPECT_EQ(grid.CellValue(1, 1), "bottom");
  EXPECT_EQ(grid.RowWithValue(1, "top", 1), 2);
  grid.CellCopyRange(1, 1, 1, 2, ",", true);
  EXPECT_EQ(SystemClipboard().Text(), "bottom\ntop");
}

}  // namespace
