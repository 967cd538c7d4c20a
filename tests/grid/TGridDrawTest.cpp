/*
 * Checks what the grid records when it draws. A test sizes the grid with Init, writes cell,
 * header, scroll or selection fields straight into it, calls Draw and reads the recorded shapes
 * back through BoxesOf, TextsOf, GridLinesOf or FillsOf. The field changes show only from the next
 * Draw on. The expected lists depend on drawing order: cells go row by row with the header row
 * first, and among the lines the row lines precede the column lines and the frame.
 */
#include "tests/grid/TGridFakes.h"

namespace {

using Lines = std::vector<std::array<double, 4>>;

// Keeps the drawing order, so a fill's place names its cell: with three columns, index 4 is the
// second cell of the second row drawn.
std::vector<QColor> FillsOf(const ShapeList& shapes) {
  std::vector<QColor> fills;
  for (const ViewShape& shape : shapes)
    if (shape.kind == ViewShape::Kind::Rectangle) fills.push_back(shape.fillColor);
  return fills;
}

}  // namespace

class GridLayoutTest : public GridTest {
protected:
  // Header row and column on, column 0 50 wide, columns 1 to 3 100 wide,
  // every row 20 high, ten data rows, on the 400 x 100 canvas.
  void SetUp() override {
    // The base wiring has to be in place before Init, whose IGrid call already draws.
    GridTest::SetUp();
    Init(3, 10);
    grid.fColumnWidth.Set(0, 50);
    grid.fFixedHeaderRow = true;
    grid.fFixedHeaderColumn = true;
  }
};

TEST_F(GridLayoutTest, HeadersAndBodyRowsAreLaidOutFromTheCornerAndStopAtTheCanvasEdge) {
  grid.Draw(true);
  // The header row: the corner from 0 to 50, then three columns of 100 that end at 350.
  std::vector<Box> expected = {RectBox(0, 0, 20, 50), RectBox(0, 50, 20, 150), RectBox(0, 150, 20, 250),
                               RectBox(0, 250, 20, 350)};
  for (std::int64_t top = 20; top <= 80; top += 20) {  // rows 1 to 4; row 5 starts at the edge
    expected.push_back(RectBox(top, 0, top + 20, 50));
    for (std::int64_t left = 50; left < 350; left += 100)
      expected.push_back(RectBox(top, left, top + 20, left + 100));
  }
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle), expected);
  EXPECT_EQ(canvas.fInvalidations, 2);  // IGrid's drawing and this one
}

TEST_F(GridLayoutTest, GridLinesRunOverThePageForEveryRowAndColumnAndTheFrameComesLast) {
  grid.Draw(false);
  Lines expected;
  // Eleven lines, from the header's at 20 to row 10's at 20 + 10 * 20 = 220. They are recorded
  // past the canvas height of 100, unlike the cell boxes, which stop after row 4.
  for (double y = 20; y <= 220; y += 20) expected.push_back({1, y, 399, y});
  for (double x : {50.0, 150.0, 250.0, 350.0}) expected.push_back({x, 1, x, 99});
  // The frame lies on the outermost pixels, so its far sides are at 400 - 1 = 399 and 100 - 1 =
  // 99.
  expected.push_back({0, 0, 399, 0});
  expected.push_back({0, 99, 399, 99});
  expected.push_back({0, 0, 0, 99});
  expected.push_back({399, 0, 399, 99});
  EXPECT_EQ(GridLinesOf(Shapes()), expected);
  EXPECT_EQ(Shapes().back().borderColor, QColor(200, 200, 200));
  EXPECT_EQ(grid.fPenColor, QColor(200, 200, 200));  // the grid-line colour stays
}

TEST_F(GridTest, TheFirstDrawingInsideIGridHasNoFrame) {
  Init(3, 2);  // no headers: row lines 20 and 40, column lines 100, 200, 300
  EXPECT_EQ(GridLinesOf(Shapes()).size(), 5u);
  grid.Draw(false);
  // The same five lines plus four frame sides. If shapes of the earlier drawing were kept, there
  // would be 14.
  EXPECT_EQ(GridLinesOf(Shapes()).size(), 9u);
}

TEST_F(GridLayoutTest, ScrolledRowsTakeNoSpaceAndTheHeaderRowStays) {
  grid.fCellValue.Set(0, 7, "seven");
  grid.fCellValue.Set(1, 0, "One");
  // Written to the field and not through SetValue, so ScrollbarYChanged does not run and the Draw
  // below picks the value up by itself.
  rowBar.fValue = 6;  // row 7 first
  grid.Draw(false);
  const std::vector<Box> boxes = BoxesOf(Shapes(), ViewShape::Kind::Rectangle);
  ASSERT_GE(boxes.size(), 6u);
  // Boxes 0 to 3 are the header row, so box 4 is column 0 of row 7, directly under the header.
  EXPECT_EQ(boxes[4], RectBox(20, 0, 40, 50));
  EXPECT_EQ(TextsOf(Shapes()), (std::vector<std::string>{"One", "seven"}));
  // Four rows lines: header, rows 7 to 10.
  EXPECT_EQ(GridLinesOf(Shapes())[4], (std::array<double, 4>{1, 100, 399, 100}));
}

TEST_F(GridTest, AHiddenColumnIsSkippedAndTheScrolledColumnFollowsTheHeaderColumn) {
  Init(5, 1);
  grid.fColumnWidth.Set(0, 50);
  grid.fFixedHeaderColumn = true;
  grid.fColumnVisible.Set(2, false);
  // Column 2 does not count, so the visible order is 1, 3, 4, 5 and a value of 1 passes over
  // column 1 only.
  columnBar.fValue = 1;  // the second visible column: 3
  grid.fCellValue.Set(3, 1, "three");
  grid.Draw(false);
  const std::vector<Box> boxes = BoxesOf(Shapes(), ViewShape::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 4u);  // header cell, columns 3, 4 and 5 (5 starts at 250)
  EXPECT_EQ(boxes[1], RectBox(0, 50, 20, 150));
  EXPECT_EQ(boxes[3], RectBox(0, 250, 20, 350));
  EXPECT_EQ(TextsOf(Shapes()), std::vector<std::string>{"three"});
  grid.fFixedHeaderColumn = false;
  grid.Draw(false);
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle)[0], RectBox(0, 0, 20, 100));
}

TEST_F(GridTest, ACellStartingOnTheCanvasEdgeIsNotDrawnOneStartingInsideIsDrawnWhole) {
  Init(2, 1);
  // Column 2 now starts at 399, the last pixel inside the canvas, and its box runs on to 499
  // unclipped. With a width of 400 it starts outside and only column 1 is left.
  grid.fColumnWidth.Set(1, 399);
  grid.Draw(false);
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle).back(), RectBox(0, 399, 20, 499));
  grid.fColumnWidth.Set(1, 400);
  grid.Draw(false);
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle).size(), 1u);
}

TEST_F(GridTest, HeaderRowIsDrawnWhenMarkedHiddenAndEmptyBodiesStillGetLinesAndFrame) {
  Init(2, 0);
  grid.fFixedHeaderRow = true;
  grid.fRowVisible.Set(0, false);
  grid.fCellValue.Set(1, 0, "Age");
  grid.Draw(false);
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle).size(), 2u);
  EXPECT_EQ(TextsOf(Shapes()), std::vector<std::string>{"Age"});
  // One row line under the header, a line at the right of each of the two columns, then the four
  // frame sides.
  EXPECT_EQ(GridLinesOf(Shapes()), (Lines{{1, 20, 399, 20},
                                          {100, 1, 100, 99},
                                          {200, 1, 200, 99},
                                          {0, 0, 399, 0},
                                          {0, 99, 399, 99},
                                          {0, 0, 0, 99},
                                          {399, 0, 399, 99}}));
}

TEST_F(GridTest, NoDataColumnsDrawsNothingInColumnZerosPlace) {
  Init(0, 2);
  grid.Draw(false);
  EXPECT_TRUE(BoxesOf(Shapes(), ViewShape::Kind::Rectangle).empty());
}

TEST_F(GridTest, SelectionAndRangeColoursFollowTheirOrder) {
  Init(3, 2);
  grid.fFixedHeaderRow = true;
  grid.fSelectedRow = 1;
  grid.fSelectedColumn = 2;
  grid.fSelectedRowBackgroundColor = kRed;
  // Keeps the red row tint off column 2, although that is the selected column. The blue set
  // further down still colours its cell in row 1.
  grid.fColumnShowSelection.Set(2, false);
  grid.Draw(false);
  // Header row, then row 1 (tinted in columns 1 and 3 only), then row 2.
  EXPECT_EQ(FillsOf(Shapes()),
            (std::vector<QColor>{kWhite, kWhite, kWhite, kRed, kWhite, kRed, kWhite, kWhite, kWhite}));

  grid.fSelectedColumnBackgroundColor = kBlue;
  grid.fMultiCellSelection = true;
  grid.fMultiCellTop = 2;
  grid.fMultiCellBottom = 2;
  grid.fMultiCellLeft = 2;
  grid.fMultiCellRight = 3;
  grid.fCellBackgroundColor.Set(2, 0, kGreen);
  grid.Draw(false);
  // Row 1 keeps its red on both sides of the blue selected cell, the range over columns 2 and 3 of
  // row 2 is grey, and the header cell shows its own green.
  EXPECT_EQ(FillsOf(Shapes()), (std::vector<QColor>{kWhite, kGreen, kWhite, kRed, kBlue, kRed, kWhite,
                                                    QColor(200, 200, 200), QColor(200, 200, 200)}));
}

TEST_F(GridTest, WhiteHighlightsLeaveTheSelectionUntinted) {
  Init(2, 2);
  grid.fSelectedRow = 1;
  grid.fSelectedColumn = 1;
  grid.Draw(false);
  for (const QColor& fill : FillsOf(Shapes())) EXPECT_EQ(fill, kWhite);
}

TEST_F(GridTest, PictureTextBackgroundStartsRightOfThePicture) {
  Init(1, 1);
  grid.fCellType.Set(1, 1, TGrid::CellTypePictureText);
  grid.Draw(false);
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle)[0], RectBox(0, 0, 20, 100));
  grid.fCellPicture.Set(1, 1, Picture::Make(30, 10));
  grid.Draw(false);
  // The picture's 30 pixels and a gap of 4 put the left edge at 34.
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle)[0], RectBox(0, 34, 20, 100));
  grid.fCellPicture.Set(1, 1, Picture::Make(150, 10));
  grid.Draw(false);
  // The picture counts for no more than the cell's 100 pixels, so the left edge is 104 and not
  // 154. That is right of the right edge, and RectBox gives a width of 100 - 104 + 1 = -3.
  EXPECT_EQ(BoxesOf(Shapes(), ViewShape::Kind::Rectangle)[0], RectBox(0, 104, 20, 100));
}

TEST_F(GridTest, HeaderCellsShowExternalAndWidgetValuesAsPlainText) {
  Init(2, 1);
  grid.fFixedHeaderRow = true;
  grid.fCellType.Set(1, 0, TGrid::CellTypeSlider);
  grid.fCellValue.Set(1, 0, "50");
  grid.fCellExternalData.Set(2, 0, true);
  control.fExternal[{2, 0}] = "outside";
  control.fFormat = [](std::int64_t, std::int64_t, const std::string&) { return std::string("formatted"); };
  // Init has already drawn with this control attached, so the count restarts to cover the next
  // Draw alone.
  control.fFormats = 0;
  grid.Draw(false);
  const std::vector<std::string> texts = TextsOf(Shapes());
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "50");
  EXPECT_EQ(texts[1], "outside");
  EXPECT_EQ(control.fFormats, 2);  // the two data cells only
}

TEST_F(GridTest, HeaderAndDataCellsTakeTheirFontState) {
  Init(1, 1);
  grid.fFixedHeaderColumn = true;
  grid.fColumnWidth.Set(0, 60);
  grid.fCellValue.Set(0, 1, "Year");
  grid.fCellTextBold.Set(0, 1, true);
  grid.fCellTextColor.Set(0, 1, kRed);
  grid.fCellTextSize.Set(0, 1, 9);
  grid.fCellTextJustify.Set(0, 1, ViewConst::TextJustifyLeft);
  grid.Draw(false);
  // Ends on the last text shape; the header cell is the only one with a value. The pointer leads
  // into the grid's own list, so no Draw may come between the search and the checks.
  const ViewShape* text = nullptr;
  for (const ViewShape& shape : Shapes())
    if (shape.kind == ViewShape::Kind::Text) text = &shape;
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(text->fillColor, kRed);
  EXPECT_EQ(text->size, 9);
  EXPECT_EQ(text->font, "Monaco");
  // Left-justified from left + 4: 4 characters of 7 pixels centred on 4 + 14.
  EXPECT_EQ(text->X, 18.0);
}

TEST_F(GridTest, WhileQuittingDrawChangesNothing) {
  Init(2, 2);
  TView other;
  other.SetMeasurer(measurer);
  other.IView(nullptr, nullptr, nullptr, 10, 10);
  // Compared as a pointer, so a new list with equal shapes would fail too.
  const ShapeListPtr shapes = grid.fObjects;
  const int invalidations = canvas.fInvalidations;
  ViewConst::gIsQuitting = true;
  grid.Draw(true);
  EXPECT_EQ(grid.fObjects, shapes);
  EXPECT_EQ(ViewConst::gView, &other);
  EXPECT_EQ(canvas.fInvalidations, invalidations);
}
