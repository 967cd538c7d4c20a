/*
 * Checks how the grid turns scroll bar values into the first row and column shown, and how hiding,
 * selecting, scrolling and resizing act back on the bars. The tests set the grid's fields
 * directly, run a step and read the bars, the canvas's invalidation count and the cells reported
 * to the control. A bar value counts visible indices to skip, so hiding a row changes what the
 * same value shows. Writing fValue just sets a position, while SetValue makes the grid react as to
 * a scroll.
 */
#include "tests/grid/TGridFakes.h"

namespace {

// Both start at -1, which no case expects, so an output left unwritten shows up as a failure.
std::array<std::int64_t, 2> TopLeft(TGrid& grid) {
  std::int64_t top = -1, left = -1;
  grid.TopRowLeftColumn(top, left);
  return {top, left};
}

std::array<std::int64_t, 4> Selection(const TGrid& grid) {
  return {grid.fSelectionTop, grid.fSelectionLeft, grid.fSelectionBottom, grid.fSelectionRight};
}

}  // namespace

TEST_F(GridTest, ScrollValuesCountVisibleRowsAndColumns) {
  Init(3, 6);
  grid.fRowVisible.Set(2, false);
  grid.fRowVisible.Set(3, false);
  grid.fRowVisible.Set(6, false);
  grid.fColumnVisible.Set(1, false);
  // Rows 1, 4 and 5 and columns 2 and 3 stay visible. Row value 1 skips row 1 and passes over the
  // hidden 2 and 3, giving 4; a negative value skips nothing.
  struct Case {
    std::int64_t rowValue, columnValue, top, left;
  } cases[] = {
      {0, 0, 1, 2},   {1, 1, 4, 3},
      {2, 0, 5, 2},   {3, 2, 6, 3},  // past the last visible: the walk ends on the last index, hidden or not
      {-7, 99, 1, 3},
  };
  for (const Case& c : cases) {
    rowBar.fValue = c.rowValue;
    columnBar.fValue = c.columnValue;
    EXPECT_EQ(TopLeft(grid), (std::array<std::int64_t, 2>{c.top, c.left})) << c.rowValue;
  }
  Init(3, 0);
  EXPECT_EQ(TopLeft(grid)[0], 0);
  grid.fRowScrollBar = nullptr;
  Init(3, 4);
  grid.fRowScrollBar = nullptr;
  EXPECT_EQ(TopLeft(grid)[0], 1);
}

// Five of six rows stay visible, so the maximum becomes 5 - 1 = 4. The selected cell is reported
// as {column, row} before it is cleared, hence {2, 5} and not zeros.
TEST_F(GridTest, HidingARowShiftsTheRowBarsMaximumResetsItAndClearsTheSelection) {
  Init(3, 6);
  rowBar.fValue = 3;
  columnBar.fValue = 2;
  grid.fSelectedColumn = 2;
  grid.fSelectedRow = 5;
  const int invalidations = canvas.fInvalidations;
  grid.SetRowVisible(2, false, true);
  EXPECT_EQ(rowBar.fMaximum, 4);
  EXPECT_EQ(rowBar.fValue, 0);
  EXPECT_EQ(columnBar.fValue, 2);
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(grid.fSelectedColumn, 0);
  EXPECT_EQ(control.fChanged, (std::vector<std::array<std::int64_t, 2>>{{2, 5}}));
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);  // the bar's own change was ignored
  EXPECT_FALSE(grid.fInitializing);

  // With the last argument false the bar is still updated, but nothing is redrawn.
  grid.SetColumnVisible(3, false, false);
  EXPECT_EQ(columnBar.fMaximum, 1);
  EXPECT_EQ(columnBar.fValue, 0);
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);
  grid.SetRowVisible(2, true, true);
  EXPECT_EQ(rowBar.fMaximum, 5);
}

TEST_F(GridTest, SettingTheVisibilityARowHasOnlyReportsTheSelectedCell) {
  Init(3, 6);
  rowBar.fValue = 3;
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 4;
  const int invalidations = canvas.fInvalidations;
  grid.SetRowVisible(2, true, true);
  EXPECT_EQ(control.fChanged.size(), 1u);
  EXPECT_EQ(rowBar.fValue, 3);
  EXPECT_EQ(grid.fSelectedRow, 4);
  EXPECT_EQ(canvas.fInvalidations, invalidations);
}

// Unlike a visibility that is merely unchanged, a bad index does not even report the selected
// cell.
TEST_F(GridTest, VisibilityOfABadIndexIsRefused) {
  Init(3, 6);
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 1;
  for (std::int64_t index : {-1, 7, 100}) grid.SetRowVisible(index, false, true);
  for (std::int64_t index : {-1, 4}) grid.SetColumnVisible(index, false, true);
  EXPECT_TRUE(control.fChanged.empty());
  EXPECT_EQ(grid.fSelectedRow, 1);
  EXPECT_EQ(grid.VisibleRowCount(), 6);
  EXPECT_EQ(grid.VisibleColumnCount(), 3);
}

TEST_F(GridTest, ASelectedCellCutOffAtTheBottomBecomesTheFirstRowShown) {
  Init(3, 10);  // 400 x 100 canvas, rows 20 high
  grid.fFixedHeaderRow = true;
  grid.fRowVisible.Set(2, false);
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 6;
  grid.GetSelection();  // rows 1, 3, 4, 5 and 6 under the header: 100 to 120
  EXPECT_EQ(Selection(grid), (std::array<std::int64_t, 4>{100, 0, 120, 100}));
  grid.ScrollSelectionIntoView();
  EXPECT_EQ(rowBar.fValue, 4);  // rows 1, 3, 4 and 5 come before it
  EXPECT_EQ(TopLeft(grid)[0], 6);
  // The rectangle is worked out again after the scroll, and the selection has to survive it,
  // although a scroll by the bar can drop a selection.
  EXPECT_EQ(Selection(grid), (std::array<std::int64_t, 4>{20, 0, 40, 100}));
  EXPECT_EQ(grid.fSelectedRow, 6);
  EXPECT_EQ(columnBar.fValue, 0);

  // A cell only partly under the header stays where it is.
  grid.fSelectionTop = 10;
  grid.fSelectionBottom = 30;
  grid.ScrollSelectionIntoView();
  EXPECT_EQ(rowBar.fValue, 4);
}

// Columns are 100 wide on a canvas of 400, so column 5 starts right at the edge; the four columns
// before it give the bar value 4.
TEST_F(GridTest, ASelectedColumnPastTheRightEdgeComesFirst) {
  Init(6, 2);
  grid.fSelectedColumn = 5;
  grid.fSelectedRow = 1;
  grid.GetSelection();
  EXPECT_EQ(Selection(grid), (std::array<std::int64_t, 4>{0, 400, 20, 500}));
  grid.ScrollSelectionIntoView();
  EXPECT_EQ(columnBar.fValue, 4);
  EXPECT_EQ(Selection(grid), (std::array<std::int64_t, 4>{0, 0, 20, 100}));
}

TEST_F(GridTest, AScrollDropsASelectionThatLeftTheViewAndRedraws) {
  Init(3, 10);
  grid.fFixedHeaderRow = true;
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 2;
  grid.GetSelection();
  const int invalidations = canvas.fInvalidations;
  rowBar.SetValue(2);  // row 2 scrolled out above: under the header
  EXPECT_EQ(grid.fSelectedRow, 0);
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);

  // The bar still stands at 2, so going back to 1 pushes row 6 down by 20 and out at the bottom.
  grid.fSelectedColumn = 1;
  grid.fSelectedRow = 6;  // rows 3 to 6 under the header: 80 to 100, inside
  rowBar.SetValue(1);     // now rows 2 to 6: 100 to 120, cut off
  EXPECT_EQ(grid.fSelectedRow, 0);
}

TEST_F(GridTest, AScrollBarChangeWhileInitializingDoesNothing) {
  Init(3, 10);
  grid.fInitializing = true;
  // An unchanged list pointer is the sign that the shapes were not rebuilt.
  const ShapeListPtr shapes = grid.fObjects;
  rowBar.SetValue(3);
  EXPECT_EQ(grid.fObjects, shapes);
}

TEST_F(GridTest, ResizeCanvasMovesTheBarsReplacesThePageAndRemembersTheSize) {
  Init(3, 10);
  // The bars lie along the right and bottom edges: a resize moves and stretches them but keeps
  // their thickness of 15.
  rowBar.SetBounds(400, 0, 15, 80);
  columnBar.SetBounds(0, 100, 400, 15);
  const int invalidations = canvas.fInvalidations;
  grid.ResizeCanvas(500, 150);
  EXPECT_EQ((std::array<std::int64_t, 4>{rowBar.fLeft, rowBar.fTop, rowBar.fWidth, rowBar.fHeight}),
            (std::array<std::int64_t, 4>{500, 0, 15, 150}));
  EXPECT_EQ(
      (std::array<std::int64_t, 4>{columnBar.fLeft, columnBar.fTop, columnBar.fWidth, columnBar.fHeight}),
      (std::array<std::int64_t, 4>{0, 150, 500, 15}));
  EXPECT_EQ(canvas.fWidth, 500);
  ASSERT_TRUE(grid.fPic);
  EXPECT_EQ(grid.fPic->Width(), 500);
  EXPECT_EQ(grid.fPic->Height(), 150);
  EXPECT_EQ(grid.fSavedWidth, 500);
  EXPECT_EQ(grid.fSavedHeight, 150);
  EXPECT_EQ(canvas.fInvalidations, invalidations + 1);
  // The frame follows the new size.
  EXPECT_EQ(GridLinesOf(Shapes()).back(), (std::array<double, 4>{499, 0, 499, 149}));

  const PicturePtr page = grid.fPic;
  // Even an unchanged size replaces the page, so a picture taken before the call is no longer the
  // grid's.
  grid.ResizeCanvas(500, 150);
  EXPECT_NE(grid.fPic, page);
}

// The step is one less than the rows needed to reach the bar's length: 20 + 4 * 20 = 100 gives 3,
// so a row ending exactly at the edge is not counted. Three columns of 100 pass 250, giving 2.
TEST_F(GridTest, AutosizedPageStepsCountTheRowsThatFit) {
  Init(3, 10);
  rowBar.SetBounds(400, 0, 15, 100);
  columnBar.SetBounds(0, 100, 250, 15);
  grid.fFixedHeaderRow = true;
  grid.SetPageStep();
  EXPECT_EQ(rowBar.fPageStep, 10);  // off: left as SetSize set it
  grid.fAutosizePageStep = true;
  grid.SetPageStep();
  EXPECT_EQ(rowBar.fPageStep, 3);  // header 20 and rows of 20 reach 100 after four rows
  EXPECT_EQ(columnBar.fPageStep, 2);
  // Without rows the step is 1, not 0.
  Init(3, 0);
  grid.fAutosizePageStep = true;
  grid.SetPageStep();
  EXPECT_EQ(rowBar.fPageStep, 1);
}
