/*
 * Checks the operations that move whole rows and columns: exchanging, deleting and sorting,
 * together with searching by value and copying a cell's format. Most tests fill each cell with its
 * own position as text, so that the values show afterwards where a cell came from. Deletions and
 * sorts can be read as series of exchanges, which explains the order they leave behind. Contents
 * and visibility travel with a line while heights and widths stay with the position. A count of
 * canvas invalidations tells whether a call asked for a redraw.
 */
#include <limits>

#include "tests/grid/TGridFakes.h"

namespace {

// The stored values of one column (rows 0..last) or one row (columns 0..last).
std::vector<std::string> ColumnValues(const TGrid& grid, std::int64_t column, std::int64_t last) {
  std::vector<std::string> values;
  for (std::int64_t r = 0; r <= last; ++r) values.push_back(grid.fCellValue.Get(column, r));
  return values;
}

std::vector<std::string> RowValues(const TGrid& grid, std::int64_t row, std::int64_t last) {
  std::vector<std::string> values;
  for (std::int64_t c = 0; c <= last; ++c) values.push_back(grid.fCellValue.Get(c, row));
  return values;
}

// Every cell (c, r) still holds "c.r", as Fill left it.
bool Untouched(const TGrid& grid, std::int64_t columns, std::int64_t rows) {
  for (std::int64_t c = 0; c <= columns; ++c)
    for (std::int64_t r = 0; r <= rows; ++r)
      if (grid.fCellValue.Get(c, r) != std::to_string(c) + "." + std::to_string(r)) return false;
  return true;
}

// An owner that orders sort keys its own way.
class SortingControl : public FakeGridControl {
public:
  // The sign gives the order: a positive result puts the first key after the second. Without
  // fOrder the answer is 0, so all keys count as equal and nothing moves.
  std::int64_t DoSortCustom(const std::string& first, const std::string& second) override {
    ++fCompares;
    return fOrder ? fOrder(first, second) : 0;
  }
  std::function<std::int64_t(const std::string&, const std::string&)> fOrder;
  int fCompares = 0;
};

class GridRowsTest : public GridTest {
protected:
  // Every cell (c, r) holds "c.r".
  void Fill(std::int64_t columns, std::int64_t rows) {
    // The storage must have its size first, since writes outside it are refused.
    Init(columns, rows);
    for (std::int64_t c = 0; c <= columns; ++c)
      for (std::int64_t r = 0; r <= rows; ++r)
        grid.fCellValue.Set(c, r, std::to_string(c) + "." + std::to_string(r));
  }
  // The first key goes to row 1, so the header in row 0 keeps its own text.
  void SetKeys(std::int64_t column, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      grid.fCellValue.Set(column, static_cast<std::int64_t>(i) + 1, keys[i]);
  }
};

}  // namespace

TEST_F(GridRowsTest, SwitchRowsMovesWholeRecordsWhileHeightsStayAndTheSelectionFollows) {
  Fill(3, 5);
  const PicturePtr picture = Picture::Make(4, 4);
  // Properties are set in different columns, header column 0 included, to show that the exchange
  // covers the full row and more than the texts.
  grid.fCellTextFont.Set(0, 5, "Helvetica");
  grid.fCellTextBold.Set(3, 5, true);
  grid.fCellPicture.Set(2, 5, picture);
  grid.fCellCustom.Set(1, 2, "custom");
  // Visibility belongs to the record and moves to row 2, while the height of 40 set below stays at
  // row 5.
  grid.fRowVisible.Set(5, false);
  grid.fRowHeight.Set(2, 20);
  grid.fRowHeight.Set(5, 40);
  grid.fSelectedColumn = 3;
  grid.fSelectedRow = 5;
  const int invalidations = canvas.fInvalidations;

  // The last argument asks for a redraw. With false the canvas is not invalidated, which lets a
  // caller make many exchanges and redraw once.
  grid.SwitchRows(2, 5, false);

  EXPECT_EQ(RowValues(grid, 2, 3), (std::vector<std::string>{"0.5", "1.5", "2.5", "3.5"}));
  EXPECT_EQ(RowValues(grid, 5, 3), (std::vector<std::string>{"0.2", "1.2", "2.2", "3.2"}));
  EXPECT_EQ(grid.fCellTextFont.Get(0, 2), "Helvetica");
  EXPECT_EQ(grid.fCellTextFont.Get(0, 5), "Monaco");
  EXPECT_TRUE(grid.fCellTextBold.Get(3, 2));
  EXPECT_EQ(grid.fCellPicture.Get(2, 2), picture);
  EXPECT_EQ(grid.fCellPicture.Get(2, 5), nullptr);
  EXPECT_EQ(grid.fCellCustom.Get(1, 5), "custom");
  EXPECT_FALSE(grid.fRowVisible.Get(2));
  EXPECT_TRUE(grid.fRowVisible.Get(5));
  EXPECT_EQ(grid.fRowHeight.Get(2), 20);
  EXPECT_EQ(grid.fRowHeight.Get(5), 40);
  EXPECT_EQ(grid.fSelectedRow, 2);
  EXPECT_EQ(grid.fSelectedColumn, 3);
  EXPECT_EQ(canvas.fInvalidations, invalidations);

  // A second exchange of the same rows undoes the first, this time with exactly one redraw.
  grid.SwitchRows(2, 5, true);
  EXPECT_EQ(RowValues(grid, 5, 3), (std::vector<std::string>{"0.5", "1.5", "2.5", "3.5"}));
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);
}

TEST_F(GridRowsTest, SwitchColumnsExchangesVisibilityKeepsWidthsAndMovesTheSelectedColumn) {
  Fill(3, 2);
  grid.fColumnVisible.Set(1, false);
  grid.fColumnWidth.Set(1, 30);
  // The default type is a property of the position, like the width, so it stays at column 1 when
  // the contents leave.
  grid.fDefaultColumnType.Set(1, TGrid::CellTypeEdit);
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 2;
  grid.SwitchColumns(1, 3, false);
  EXPECT_EQ(ColumnValues(grid, 1, 2), (std::vector<std::string>{"3.0", "3.1", "3.2"}));
  EXPECT_EQ(ColumnValues(grid, 3, 2), (std::vector<std::string>{"1.0", "1.1", "1.2"}));
  EXPECT_TRUE(grid.fColumnVisible.Get(1));
  EXPECT_FALSE(grid.fColumnVisible.Get(3));
  EXPECT_EQ(grid.fColumnWidth.Get(1), 30);
  EXPECT_EQ(grid.fDefaultColumnType.Get(1), TGrid::CellTypeEdit);
  EXPECT_EQ(grid.fSelectedColumn, 3);
  EXPECT_EQ(grid.fSelectedRow, 2);
}

TEST_F(GridRowsTest, AnExternalCellsStoredValueStaysInPlaceWhileItsFlagMoves) {
  Fill(2, 4);
  grid.fCellExternalData.Set(1, 2, true);
  // The owner holds the real value of an external cell, so this stored text is not carried along.
  // It is overwritten by "1.4" from row 4 and appears nowhere afterwards.
  grid.fCellValue.Set(1, 2, "stale");
  grid.SwitchRows(2, 4, false);
  // The ordinary value arrives at row 2; row 4 turns external and keeps what it stored.
  EXPECT_EQ(grid.fCellValue.Get(1, 2), "1.4");
  EXPECT_FALSE(grid.fCellExternalData.Get(1, 2));
  EXPECT_EQ(grid.fCellValue.Get(1, 4), "1.4");
  EXPECT_TRUE(grid.fCellExternalData.Get(1, 4));
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "2.4");  // ordinary cells of the rows just change places

  // The same rule across columns: (1, 4) is external now and (2, 4) holds "2.2". That text is
  // copied to (1, 4), the flag moves to (2, 4), and the stored "1.4" is lost.
  grid.SwitchColumns(1, 2, false);
  EXPECT_EQ(grid.fCellValue.Get(1, 4), "2.2");
  EXPECT_TRUE(grid.fCellExternalData.Get(2, 4));
  EXPECT_EQ(grid.fCellValue.Get(2, 4), "2.2");
}

TEST_F(GridRowsTest, SwitchesOfOneLineOrOutsideTheStorageChangeNothing) {
  Fill(3, 4);
  grid.fSelectedColumn = 2;
  grid.fSelectedRow = 3;
  // Exchanging a row with itself is allowed and has no effect. The calls after it each name a line
  // or a span end outside 3 columns and 4 rows, and they are dropped whole and not cut to fit.
  grid.SwitchRows(3, 3, false);
  grid.SwitchRows(2, 5, true);
  grid.SwitchRows(-1, 2, true);
  grid.SwitchColumns(4, 1, true);
  grid.SwitchRowsRange(1, 2, 0, 9, true);
  grid.SwitchColumnsRange(1, 2, -1, 4, true);
  EXPECT_TRUE(Untouched(grid, 3, 4));
  EXPECT_EQ(grid.fSelectedRow, 3);
  EXPECT_EQ(grid.fSelectedColumn, 2);
}

TEST_F(GridRowsTest, SwitchRowsRangeExchangesOnlyItsSpanAndTheSelectionFollowsAnyway) {
  Fill(4, 3);
  grid.fRowVisible.Set(1, false);
  grid.fSelectedColumn = 4;
  grid.fSelectedRow = 1;
  // Exchanges rows 1 and 3 in columns 2 to 3 only. Visibility moves as if the full rows had
  // changed places, and so does the selection, although its column 4 is outside the span.
  grid.SwitchRowsRange(1, 3, 2, 3, false);
  EXPECT_EQ(RowValues(grid, 1, 4), (std::vector<std::string>{"0.1", "1.1", "2.3", "3.3", "4.1"}));
  EXPECT_EQ(RowValues(grid, 3, 4), (std::vector<std::string>{"0.3", "1.3", "2.1", "3.1", "4.3"}));
  EXPECT_FALSE(grid.fRowVisible.Get(3));
  EXPECT_EQ(grid.fSelectedRow, 3);

  grid.fSelectedColumn = 2;
  // Exchanges columns 2 and 4 in rows 0 to 1. Cell (2, 1) holds "2.3" since the exchange above,
  // which is why that text turns up in column 4.
  grid.SwitchColumnsRange(2, 4, 0, 1, false);
  EXPECT_EQ(ColumnValues(grid, 4, 3), (std::vector<std::string>{"2.0", "2.3", "4.2", "4.3"}));
  EXPECT_EQ(grid.fSelectedColumn, 4);
}

TEST_F(GridRowsTest, DeletingARowMovesTheRowsBelowUpAndKeepsTheStorage) {
  Fill(2, 5);
  grid.fRowHeight.Set(5, 44);
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 4;
  const int invalidations = canvas.fInvalidations;
  // Rows 3 to 5 move up by one, and the deleted row ends at position 5, behind the new count of 4.
  // The storage does not shrink, so its text can still be read there.
  grid.RowDelete(2);
  EXPECT_EQ(grid.fRowCount, 4);
  EXPECT_EQ(ColumnValues(grid, 1, 5), (std::vector<std::string>{"1.0", "1.1", "1.3", "1.4", "1.5", "1.2"}));
  EXPECT_EQ(grid.fCellValue.Rows(), 5);
  EXPECT_EQ(grid.fRowVisible.Highest(), 5);
  EXPECT_EQ(grid.fRowHeight.Get(5), 44);  // heights stay with their positions
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(grid.fSelectedColumn, 0);
  EXPECT_EQ(rowBar.fMaximum, 3);
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);

  // Growing again gives the position behind the count its column defaults.
  grid.fDefaultColumnValue.Set(1, "new");
  grid.SetSize(2, 5);
  EXPECT_EQ(ColumnValues(grid, 1, 5), (std::vector<std::string>{"1.0", "1.1", "1.3", "1.4", "1.5", "new"}));
  EXPECT_EQ(grid.fRowHeight.Get(5), 20);
}

TEST_F(GridRowsTest, DeletingTheLastRowOnlyLowersTheCountAndKeepsTheSelectedColumn) {
  Fill(2, 3);
  grid.fSelectedColumn = 2;
  grid.fSelectedRow = 1;
  // No row has to move, so the selected column survives. When rows did move, as in the deletion of
  // a middle row, it was cleared too.
  grid.RowDelete(3);
  EXPECT_EQ(grid.fRowCount, 2);
  EXPECT_EQ(ColumnValues(grid, 2, 3), (std::vector<std::string>{"2.0", "2.1", "2.2", "2.3"}));
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(grid.fSelectedColumn, 2);
}

TEST_F(GridRowsTest, DeletionsOutsideTheDataOrWithoutTheControlDoNothing) {
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t first, count;
  } cases[] = {{0, 1}, {5, 1}, {2, -1}, {2, 4}, {2, kHuge}, {kHuge, 1}, {-kHuge, 3}};
  Fill(4, 4);
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 1;
  const int invalidations = canvas.fInvalidations;
  for (const Case& c : cases) {
    grid.RowDeleteRange(c.first, c.count);
    grid.ColumnDeleteRange(c.first, c.count);
    // The methods for a single line take the same starting positions, so they are tried wherever
    // the count is 1.
    if (c.count == 1) {
      grid.RowDelete(c.first);
      grid.ColumnDelete(c.first);
    }
  }
  // Without a control even a valid deletion is ignored: counts, contents and selection all stay.
  grid.fVyGrid = nullptr;
  grid.RowDelete(1);
  grid.ColumnDeleteRange(1, 2);
  EXPECT_EQ(grid.fRowCount, 4);
  EXPECT_EQ(grid.fColumnCount, 4);
  EXPECT_EQ(ColumnValues(grid, 1, 4), (std::vector<std::string>{"1.0", "1.1", "1.2", "1.3", "1.4"}));
  EXPECT_EQ(grid.fSelectedRow, 1);
  EXPECT_EQ(canvas.fInvalidations, invalidations);
}

TEST_F(GridRowsTest, DeletingRunsOfRowsAndColumns) {
  Fill(5, 6);
  grid.fSelectedColumn = 3;
  grid.fSelectedRow = 3;
  const int invalidations = canvas.fInvalidations;
  grid.RowDeleteRange(2, 0);  // moves nothing, but clears the selection and redraws
  EXPECT_TRUE(Untouched(grid, 5, 6));
  EXPECT_EQ(grid.fRowCount, 6);
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(grid.fSelectedColumn, 0);
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);

  // Row 2 changes places with row 5, then row 3 with row 6. This leaves the deleted rows behind
  // the count in the order 4, 2, 3 and not sorted.
  grid.RowDeleteRange(2, 3);
  EXPECT_EQ(grid.fRowCount, 3);
  EXPECT_EQ(ColumnValues(grid, 1, 6),
            (std::vector<std::string>{"1.0", "1.1", "1.5", "1.6", "1.4", "1.2", "1.3"}));
  EXPECT_EQ(rowBar.fMaximum, 2);

  grid.fColumnVisible.Set(5, false);
  // Three exchanges, 1 with 3, 2 with 4 and 3 with 5, bring the old columns 3 to 5 to the front
  // and leave the deleted ones as 2, 1. The hidden flag of column 5 arrives at column 3.
  grid.ColumnDeleteRange(1, 2);
  EXPECT_EQ(grid.fColumnCount, 3);
  EXPECT_EQ(RowValues(grid, 1, 5), (std::vector<std::string>{"0.1", "3.1", "4.1", "5.1", "2.1", "1.1"}));
  EXPECT_FALSE(grid.fColumnVisible.Get(3));
  EXPECT_EQ(columnBar.fMaximum, 1);  // two visible columns are left

  grid.ColumnDeleteRange(2, 2);  // the last columns: only the count drops
  EXPECT_EQ(grid.fColumnCount, 1);
  EXPECT_EQ(RowValues(grid, 1, 3), (std::vector<std::string>{"0.1", "3.1", "4.1", "5.1"}));
}

TEST_F(GridRowsTest, SortingIsTheExchangeSortSoEqualKeysEndInItsOrder) {
  Fill(2, 3);
  SetKeys(1, {"b", "b", "a"});
  // The second column tells the two equal keys apart. Row 1 is exchanged with row 3 because "b" is
  // greater than "a", and this puts the first "b" behind the second. A stable sort would give
  // another result.
  SetKeys(2, {"first b", "second b", "a"});
  grid.fSelectedColumn = 2;
  grid.fSelectedRow = 1;
  grid.SortRowsByColumn(1);
  EXPECT_EQ(ColumnValues(grid, 2, 3), (std::vector<std::string>{"2.0", "a", "second b", "first b"}));
  EXPECT_EQ(grid.fSelectedRow, 3);              // follows its content
  EXPECT_EQ(grid.fCellValue.Get(1, 0), "1.0");  // the header row never moves
}

TEST_F(GridRowsTest, TheBuiltInOrderIsADictionaryOrderOfHiddenAndVisibleRowsAlike) {
  Fill(1, 6);
  // Letters are compared before case, so both forms of "a" come before both forms of "b", with the
  // capital first. The empty text leads and "ä" follows "b".
  SetKeys(1, {"b", "a", "B", "A", "", "ä"});
  grid.fRowVisible.Set(2, false);
  grid.SortRowsByColumn(1);
  EXPECT_EQ(ColumnValues(grid, 1, 6), (std::vector<std::string>{"1.0", "", "A", "a", "B", "b", "ä"}));
  EXPECT_FALSE(grid.fRowVisible.Get(3));  // "a" came from the hidden row 2
}

TEST_F(GridRowsTest, SortingColumnsByARow) {
  Fill(4, 2);
  // Gives columns 1 to 4 the keys d, c, b, a, so that sorting has to reverse them. Row 1, which
  // holds no keys, shows that full columns move.
  for (std::int64_t c = 1; c <= 4; ++c) grid.fCellValue.Set(c, 2, std::string(1, static_cast<char>('e' - c)));
  grid.fColumnWidth.Set(1, 33);
  grid.SortColumnsByRow(2);
  EXPECT_EQ(RowValues(grid, 1, 4), (std::vector<std::string>{"0.1", "4.1", "3.1", "2.1", "1.1"}));
  EXPECT_EQ(grid.fColumnWidth.Get(1), 33);
}

TEST_F(GridRowsTest, ACustomSortAsksTheOwnerAndMovesNothingWhenItDoesNotAnswer) {
  SortingControl owner;
  grid.fVyGrid = &owner;
  Fill(1, 4);
  SetKeys(1, {"2", "10", "1", "3"});
  grid.fSortCustomEnabled = true;
  // The owner has no order yet and answers 0 each time. All pairs of the 4 rows are still
  // compared, 3 * 4 / 2 = 6.
  grid.SortRowsByColumn(1);
  EXPECT_EQ(ColumnValues(grid, 1, 4), (std::vector<std::string>{"1.0", "2", "10", "1", "3"}));
  EXPECT_EQ(owner.fCompares, 6);  // (n - 1) n / 2

  // The difference of the numbers sorts upwards by value, so "10" comes last.
  owner.fOrder = [](const std::string& a, const std::string& b) { return std::stoll(a) - std::stoll(b); };
  grid.SortRowsByColumn(1);
  EXPECT_EQ(ColumnValues(grid, 1, 4), (std::vector<std::string>{"1.0", "1", "2", "3", "10"}));

  grid.fSortCustomEnabled = false;
  // Back to the built-in order, which compares text: "10" now comes before "2".
  grid.SortRowsByColumn(1);
  EXPECT_EQ(ColumnValues(grid, 1, 4), (std::vector<std::string>{"1.0", "1", "10", "2", "3"}));
}

TEST_F(GridRowsTest, SortingFewRowsOnlyRedrawsAndAKeyOutsideTheStorageDoesNothing) {
  Fill(2, 1);
  int invalidations = canvas.fInvalidations;
  // One data row leaves nothing to compare, but the redraw still happens.
  grid.SortRowsByColumn(1);
  EXPECT_EQ(canvas.fInvalidations, ++invalidations);
  // The header row is accepted as a key. Its texts "1.0" and "2.0" are in order already.
  grid.SortColumnsByRow(0);
  EXPECT_EQ(canvas.fInvalidations, ++invalidations);
  // Column 3 and row -1 do not exist here, so these calls return without even a redraw.
  grid.SortRowsByColumn(3);
  grid.SortColumnsByRow(-1);
  EXPECT_EQ(canvas.fInvalidations, invalidations);
}

TEST_F(GridRowsTest, SearchesCompareExactlyAndAMatchInTheHeaderGivesZero) {
  Fill(3, 4);
  grid.fCellValue.Set(2, 3, "abc");
  grid.fCellValue.Set(2, 0, "head");
  grid.fCellValue.Set(2, 4, "ABC");
  // The search starts at the given row, so "abc" in row 3 is missed from row 4 on, and a negative
  // start begins at the header. The result 0 has two meanings: "head" is found in row 0, while the
  // other zeros mean no match or a column that does not exist.
  struct Case {
    std::int64_t column;
    std::string value;
    std::int64_t start, found;
  } cases[] = {
      {2, "abc", 1, 3},   {2, "ABC", 1, 4}, {2, "abc", 4, 0}, {2, "abc", 9, 0},
      {2, "head", -3, 0}, {2, "2.1", 0, 1}, {4, "abc", 0, 0}, {-1, "abc", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid.RowWithValue(c.column, c.value, c.start), c.found) << c.value << " from " << c.start;
  EXPECT_EQ(grid.ColumnWithValue(3, "abc", 1), 2);
  EXPECT_EQ(grid.ColumnWithValue(3, "abc", 3), 0);
  // The text stands in column 0 of that row, so this 0 is a match, while the 0 of the call before
  // means none was found.
  EXPECT_EQ(grid.ColumnWithValue(3, "0.3", 0), 0);
  EXPECT_EQ(grid.ColumnWithValue(5, "abc", 0), 0);
}

TEST_F(GridRowsTest, CellPropertiesAtoBCopiesTheFormatAndSharesThePicture) {
  Fill(2, 2);
  const PicturePtr picture = Picture::Make(3, 3);
  grid.fCellPicture.Set(1, 1, picture);
  grid.fCellType.Set(1, 1, TGrid::CellTypePicture);
  grid.fCellTextColor.Set(1, 1, QColor(255, 0, 0));
  grid.fCellLimitText.Set(1, 1, 8);
  grid.fCellCustom.Set(1, 1, "c");
  grid.fCellEnabled.Set(1, 1, false);
  // Set only on the target, to show that the flag is left out of the copy, as the cell's value is.
  grid.fCellExternalData.Set(2, 2, true);
  grid.CellPropertiesAtoB(1, 1, 2, 2);
  // Both cells hold the same picture object; it is not duplicated.
  EXPECT_EQ(grid.fCellPicture.Get(2, 2), picture);
  EXPECT_EQ(grid.fCellType.Get(2, 2), TGrid::CellTypePicture);
  EXPECT_EQ(grid.fCellTextColor.Get(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(grid.fCellLimitText.Get(2, 2), 8);
  EXPECT_EQ(grid.fCellCustom.Get(2, 2), "c");
  EXPECT_FALSE(grid.fCellEnabled.Get(2, 2));
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "2.2");
  EXPECT_TRUE(grid.fCellExternalData.Get(2, 2));

  // First the target and then the source lies outside the storage. Neither call may change a cell,
  // so (1, 2) keeps its label type.
  grid.CellPropertiesAtoB(1, 1, 3, 2);
  grid.CellPropertiesAtoB(-1, 1, 1, 2);
  EXPECT_EQ(grid.fCellType.Get(1, 2), TGrid::CellTypeLabel);
}
