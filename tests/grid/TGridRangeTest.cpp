#include "foundation/Colors.h"
#include "tests/grid/TGridFakes.h"

namespace {

using Range = std::array<std::int64_t, 4>;  // top, left, bottom, right

Range MultiCell(const TGrid& grid) {
  return {grid.fMultiCellTop, grid.fMultiCellLeft, grid.fMultiCellBottom, grid.fMultiCellRight};
}

}  // namespace

// Columns 0..100, 100..200, 200..300 and rows of 20 pixels from the top.
TEST_F(GridEditTest, ADragSelectsARangeInEitherDirection) {
  grid.fMultiCellSelection = true;
  grid.MouseDown(250, 70);  // cell (3, 4)
  EXPECT_EQ(MultiCell(grid), (Range{0, 0, 0, 0}));
  grid.MouseDrag(150, 50);
  EXPECT_EQ(MultiCell(grid), (Range{3, 2, 4, 3}));
  grid.MouseUp(50, 30);  // cell (1, 2)
  EXPECT_EQ(MultiCell(grid), (Range{2, 1, 4, 3}));
  grid.MouseDown(50, 30);
  grid.MouseUp(250, 70);
  EXPECT_EQ(MultiCell(grid), (Range{2, 1, 4, 3}));
  EXPECT_TRUE(owner.fEvents.empty());  // no clicks in this mode
  EXPECT_EQ(grid.fSelectedColumn, 0);

  // Over no cell the hit cell is (0, 0), so the range reaches row and column 0.
  grid.MouseUp(350, 70);
  EXPECT_EQ(MultiCell(grid), (Range{0, 0, 2, 1}));
}

TEST_F(GridEditTest, TheRangeIsDrawnInItsColour) {
  grid.fMultiCellSelection = true;
  grid.MouseDown(50, 10);
  grid.MouseUp(150, 30);
  const QColor range = grid.fSelectedRangeBackgroundColor;
  int ranged = 0;
  for (const ViewShape& shape : *grid.fObjects)
    if (shape.kind == ViewShape::Kind::Rectangle && shape.fillColor == range) ++ranged;
  EXPECT_EQ(ranged, 4);
}

TEST_F(GridEditTest, ARangeHitCellPastTheCanvasIsScrolledToTheFirstPlace) {
  grid.SetSize(3, 10);
  grid.SetRangeSelection(50, 110);  // row 6 lies at 100..120, below the canvas
  EXPECT_EQ(grid.fRangeRow, 6);
  EXPECT_EQ(rowBar.fValue, 5);
  grid.SetRangeSelection(50, 20);  // on a border: no cell, no scrolling
  EXPECT_EQ(grid.fRangeRow, 0);
  EXPECT_EQ(grid.fRangeBottom, 0);
  rowBar.fValue = 0;
  grid.SetRangeSelection(50, 90);  // row 5 ends on the canvas's edge
  EXPECT_EQ(rowBar.fValue, 0);
}

TEST_F(GridEditTest, TheRangeFrameSpansTheSelectedCellAndTheReleaseCell) {
  grid.fRangeSelection = true;
  grid.MouseDown(50, 10);
  grid.MouseUp(250, 50);
  EXPECT_EQ(grid.fSelectedColumnLast, 3);
  EXPECT_EQ(grid.fSelectedRowLast, 3);
  std::vector<std::array<double, 4>> red;
  for (const ViewShape& shape : *grid.fObjects)
    if (shape.kind == ViewShape::Kind::Line && shape.borderColor == ViewConst::GetColor("255.0.0"))
      red.push_back({shape.X, shape.Y, shape.X2, shape.Y2});
  EXPECT_EQ(red.size(), 4u);

  // Over a column below the last row: the column counts, the rows stay the selected cell's.
  grid.MouseDown(50, 10);
  grid.MouseUp(250, 99 + 50);
  EXPECT_EQ(grid.fSelectedColumnLast, 3);
  EXPECT_EQ(grid.fSelectedRowLast, 0);
  EXPECT_EQ(grid.fSelectionTopLast, 0);
  EXPECT_EQ(grid.fSelectionBottomLast, 20);
}
