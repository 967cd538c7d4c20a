/*
 * Checks that the cell storage, the arrays of column and row properties, the selection and the
 * scroll bars follow the grid's column and row counts. Init sets a grid up, SetSize changes its
 * counts, and the tests then read the public fields. Index 0 is the header, so a count of 3 means
 * indexes 0 to 3. The counts and the size of the storage are separate: rows can remain stored
 * behind a lowered count until the next size change treats them as new.
 */
#include "tests/grid/TGridFakes.h"

TEST_F(GridTest, IGridSizesEveryArrayWithTheHeadersAndSetsItsDefaults) {
  Init(3, 5);
  EXPECT_EQ(grid.fColumnCount, 3);
  EXPECT_EQ(grid.fRowCount, 5);
  // Highest gives the last valid index and not the number of elements, so it equals the count
  // although the header adds an entry.
  EXPECT_EQ(grid.fColumnWidth.Highest(), 3);
  EXPECT_EQ(grid.fDefaultColumnCustom.Highest(), 3);
  EXPECT_EQ(grid.fRowHeight.Highest(), 5);
  EXPECT_EQ(grid.fRowVisible.Highest(), 5);
  EXPECT_EQ(grid.fCellValue.Columns(), 3);
  EXPECT_EQ(grid.fCellCustom.Rows(), 5);
  EXPECT_EQ(grid.fColumnWidth.Get(0), 100);
  EXPECT_EQ(grid.fRowHeight.Get(5), 20);
  EXPECT_TRUE(grid.fColumnGridLine.Get(3));
  EXPECT_TRUE(grid.fColumnShowSelection.Get(1));
  EXPECT_FALSE(grid.fColumnWidthSizeable.Get(1));
  // New cells take the view's state as IGrid leaves it.
  EXPECT_EQ(grid.fCellTextFont.Get(2, 4), "Monaco");
  EXPECT_EQ(grid.fCellTextSize.Get(2, 4), 12);
  EXPECT_EQ(grid.fCellTextColor.Get(2, 4), QColor(0, 0, 0));
  EXPECT_EQ(grid.fCellBackgroundColor.Get(2, 4), kWhite);
  EXPECT_EQ(grid.fCellTextJustify.Get(0, 0), ViewConst::TextJustifyCentre);
  EXPECT_EQ(grid.fCellType.Get(1, 1), TGrid::CellTypeLabel);
  EXPECT_TRUE(grid.fCellEnabled.Get(1, 1));
  EXPECT_EQ(grid.fPictureAlignment, 5);
  EXPECT_EQ(grid.fSelectedRangeBackgroundColor, kGrey);
  EXPECT_EQ(grid.fSelectedRowBackgroundColor, kWhite);
  EXPECT_EQ(grid.fDefaultGridLineColor, kGrey);
  EXPECT_TRUE(grid.fFrame);
  EXPECT_FALSE(grid.fInitializing);
  EXPECT_FALSE(edit.fVisible);
  EXPECT_EQ(grid.fPopupMenu, nullptr);
  // The maximum is the number of visible rows less one, so 5 rows give 4. The column bar follows
  // the same rule, 3 columns giving 2.
  EXPECT_EQ(
      (std::array<std::int64_t, 4>{rowBar.fMinimum, rowBar.fMaximum, rowBar.fLineStep, rowBar.fPageStep}),
      (std::array<std::int64_t, 4>{0, 4, 1, 10}));
  EXPECT_EQ(columnBar.fMaximum, 2);
  EXPECT_EQ(columnBar.fPageStep, 1);
  EXPECT_EQ(ViewConst::gView, &grid);
}

TEST_F(GridTest, SetSizeWithTheSameCountsTouchesNothing) {
  Init(3, 5);
  // A real size change would clear the selection and the scroll position, so values other than
  // zero here show that nothing ran.
  grid.fSelectedColumn = 2;
  grid.fSelectedRow = 3;
  rowBar.fValue = 2;
  const ShapeListPtr shapes = grid.fObjects;
  grid.SetSize(3, 5);
  EXPECT_EQ(grid.fSelectedColumn, 2);
  EXPECT_EQ(rowBar.fValue, 2);
  EXPECT_EQ(grid.fObjects, shapes);
}

TEST_F(GridTest, GrowingKeepsCellsSizesAndFlagsAndGivesNewCellsTheirColumnDefaults) {
  Init(2, 3);
  grid.fCellValue.Set(2, 3, "kept");
  grid.fColumnWidth.Set(2, 55);
  grid.fRowHeight.Set(3, 33);
  grid.fRowVisible.Set(1, false);
  // A column default reaches only cells created after it is set: (2, 3) exists already and keeps
  // its text, while (2, 5) starts as "two" once the rows grow.
  grid.fDefaultColumnValue.Set(2, "two");
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 1;
  columnBar.fValue = 1;
  rowBar.fPageStep = 3;
  // Only the columns grow here, yet the selection, the scroll positions and the page step of the
  // row bar are reset too.
  grid.SetSize(4, 3);
  EXPECT_EQ(grid.fCellValue.Get(2, 3), "kept");
  EXPECT_EQ(grid.fColumnWidth.Get(2), 55);
  EXPECT_EQ(grid.fColumnWidth.Get(4), 100);
  EXPECT_EQ(grid.fRowHeight.Get(3), 33);
  EXPECT_FALSE(grid.fRowVisible.Get(1));
  EXPECT_TRUE(grid.fCellEnabled.Get(4, 0));  // the header row's new cells too
  EXPECT_EQ(grid.fSelectedColumn, 0);
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(columnBar.fValue, 0);
  EXPECT_EQ(columnBar.fMaximum, 3);
  EXPECT_EQ(rowBar.fMaximum, 1);  // row 1 is hidden
  EXPECT_EQ(rowBar.fPageStep, 10);

  grid.SetSize(4, 5);
  EXPECT_EQ(grid.fRowHeight.Get(3), 33);
  EXPECT_EQ(grid.fRowHeight.Get(5), 20);
  EXPECT_EQ(grid.fColumnWidth.Get(2), 55);
  EXPECT_EQ(grid.fCellValue.Get(2, 3), "kept");
  EXPECT_EQ(grid.fCellValue.Get(2, 5), "two");
}

TEST_F(GridTest, ShrinkingDropsCellsAndGrowingAgainGivesFreshDefaults) {
  Init(3, 3);
  grid.fCellValue.Set(3, 3, "gone");
  grid.fCellValue.Set(1, 1, "stays");
  grid.fColumnWidth.Set(3, 70);
  grid.SetSize(2, 2);
  EXPECT_FALSE(grid.fCellValue.Valid(3, 3));
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "stays");
  // The storage really shrank, so neither the text "gone" nor the width of 70 comes back with the
  // column.
  grid.SetSize(3, 3);
  EXPECT_EQ(grid.fCellValue.Get(3, 3), "");
  EXPECT_EQ(grid.fColumnWidth.Get(3), 100);
}

TEST_F(GridTest, NoVisibleDataRowLeavesTheRowBarMaximumAtMinusOne) {
  // With no data rows the rule of visible rows less one gives -1. The header row still has its
  // height entry at index 0.
  Init(2, 0);
  EXPECT_EQ(rowBar.fMaximum, -1);
  EXPECT_EQ(grid.fRowHeight.Highest(), 0);
}

TEST_F(GridTest, SetDefaultsResetsTheCellsFromItsFirstColumnOrRow) {
  Init(2, 2);
  auto mark = [&] {
    for (std::int64_t c = 0; c <= 2; ++c)
      for (std::int64_t r = 0; r <= 2; ++r) grid.fCellValue.Set(c, r, "x");
  };
  // Lists the cells row by row, with "." for a cell that was reset and "x" for one that kept its
  // mark.
  auto reset = [&] {
    std::vector<std::string> cells;
    for (std::int64_t r = 0; r <= 2; ++r)
      for (std::int64_t c = 0; c <= 2; ++c) cells.push_back(grid.fCellValue.Get(c, r).empty() ? "." : "x");
    return cells;
  };
  using Cells = std::vector<std::string>;
  // A cell keeps its value only if its column lies before the given column and its row before the
  // given row. From (1, 1) just the corner (0, 0) survives; from (2, 2) the four cells with both
  // indexes below 2 do. Negative starts reset the whole grid, and a start past the end resets
  // nothing.
  struct Case {
    std::int64_t column, row;
    Cells expected;  // row by row
  } cases[] = {
      {0, 0, {".", ".", ".", ".", ".", ".", ".", ".", "."}},
      {-4, -1, {".", ".", ".", ".", ".", ".", ".", ".", "."}},
      {1, 1, {"x", ".", ".", ".", ".", ".", ".", ".", "."}},
      {2, 2, {"x", "x", ".", "x", "x", ".", ".", ".", "."}},
      {9, 9, {"x", "x", "x", "x", "x", "x", "x", "x", "x"}},
  };
  for (const Case& c : cases) {
    mark();
    grid.SetDefaults(c.column, c.row);
    EXPECT_EQ(reset(), c.expected) << c.column << "," << c.row;
  }
}

TEST_F(GridTest, ASecondIGridStartsAfreshButKeepsTheFlagsItDoesNotSet) {
  Init(2, 2);
  grid.fCellValue.Set(1, 1, "old");
  grid.fDefaultColumnValue.Set(2, "default");
  grid.fColumnWidth.Set(1, 40);
  grid.fColumnVisible.Set(2, false);
  grid.fFixedHeaderRow = true;
  grid.fAutosizePageStep = true;
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 1;
  // The counts are the same as before, but unlike SetSize this starts over: texts, widths and
  // visibility are reset. Column default values outlive it and fill the new cells, as (2, 1)
  // shows.
  Init(2, 2);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "");
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "default");
  EXPECT_EQ(grid.fColumnWidth.Get(1), 100);
  EXPECT_TRUE(grid.fColumnVisible.Get(2));
  EXPECT_FALSE(grid.fFixedHeaderRow);
  EXPECT_TRUE(grid.fAutosizePageStep);
  EXPECT_EQ(grid.fSelectedColumn, 0);
}

TEST_F(GridTest, StorageRefusesBadIndexesAndKeepsItsSizeApartFromTheCounts) {
  Init(2, 3);
  // A write outside the storage returns false, and a read there gives an empty text, 0 or a null
  // picture instead of failing.
  EXPECT_FALSE(grid.fCellValue.Set(3, 1, "x"));
  EXPECT_FALSE(grid.fCellValue.Set(1, -1, "x"));
  EXPECT_EQ(grid.fCellValue.Get(-1, 0), "");
  EXPECT_EQ(grid.fColumnWidth.Get(9), 0);
  EXPECT_FALSE(grid.fRowVisible.Set(4, false));
  EXPECT_EQ(grid.fCellPicture.Get(5, 5), nullptr);

  // A deletion lowers the count only; the storage keeps its rows, and the
  // next size change treats the rows past the count as new.
  grid.fCellValue.Set(1, 3, "moved to the end");
  grid.fRowHeight.Set(3, 44);
  // Lowering the count by hand leaves the state a row deletion leaves behind: row 3 is stored but
  // no longer counted. Draw has to cope with this mismatch.
  grid.fRowCount = 2;
  EXPECT_EQ(grid.fCellValue.Get(1, 3), "moved to the end");
  grid.Draw(false);
  // The storage already has row 3, but the count says 2, so the row is treated as new: its text is
  // cleared and its height goes from 44 back to 20.
  grid.SetSize(2, 3);
  EXPECT_EQ(grid.fCellValue.Get(1, 3), "");
  EXPECT_EQ(grid.fRowHeight.Get(3), 20);
  EXPECT_EQ(rowBar.fMaximum, 2);
}

TEST_F(GridTest, NegativeAndOversizedCountsAreHeld) {
  // Negative counts become 0, which leaves a grid of just the header cell.
  Init(-3, -1);
  EXPECT_EQ(grid.fColumnCount, 0);
  EXPECT_EQ(grid.fRowCount, 0);
  EXPECT_EQ(grid.fCellValue.Columns(), 0);
  // This asks for about ten thousand million cells. The request is refused as a whole, so both
  // counts stay at 0 and are not cut down to some limit.
  grid.SetSize(100000, 100000);  // far more cells than a grid holds
  EXPECT_EQ(grid.fColumnCount, 0);
  EXPECT_EQ(grid.fRowCount, 0);
}
