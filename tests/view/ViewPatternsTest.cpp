/*
 * Checks the line patterns and outlined shapes a view produces by reading its shape list rather
 * than its pixels. Each drawing call appends shapes to the list; the tests filter out the line
 * shapes and compare their end points in order, while the first shape is often the filled area
 * lying beneath the dashes. Pen position, dash length, colours and dash mode persist in the view
 * between calls, so many tests also check what a call leaves behind, and clear the list before
 * drawing again.
 */
#include "tests/view/ViewFakes.h"

TEST_F(ViewTest, LineDashCutsTheLineIntoDashesAndGaps) {
  struct Case {
    std::int64_t x1, y1, x2, y2;
    LineList pieces;
  };
  // With the starting dash length of 3, dashes and gaps are both 3 long, and a dash that does not
  // fit completely is left out. The slanted line is 10 long, so its steps at 3, 6 and 9 fall on
  // (1.8, 2.4), (3.6, 4.8) and (5.4, 7.2) before truncation.
  const Case cases[] = {
      {0, 0, 10, 0, {{0, 0, 3, 0}, {6, 0, 9, 0}}},  // the unit from 9 to 10 stays empty
      {0, 0, 9, 0, {{0, 0, 3, 0}, {6, 0, 9, 0}}},   // a step ending on the end point is taken
      {0, 0, 2, 0, {}},
      {10, 0, 0, 0, {{10, 0, 7, 0}, {4, 0, 1, 0}}},
      {0, 0, 6, 8, {{0, 0, 1, 2}, {3, 4, 5, 7}}},  // slanted: points truncated toward zero
  };
  for (const Case& c : cases) {
    view.fObjects->clear();
    view.LineDash(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(LinesOf(Shapes()), c.pieces) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    // The pen ends on the requested end point, not on the end of the last dash, even when no dash
    // was drawn.
    EXPECT_FLOAT_EQ(view.fPenPosX, static_cast<float>(c.x2));
    EXPECT_FLOAT_EQ(view.fPenPosY, static_cast<float>(c.y2));
  }
}

TEST_F(ViewTest, LineDashOnEqualPointsChangesNothing) {
  view.MoveTo(1, 2);
  view.LineDash(5, 5, 5, 5);
  view.LineDot(5, 5, 5, 5);
  EXPECT_TRUE(Shapes().empty());
  // The pen stays where MoveTo put it, unlike with a line that is merely too short for a dash.
  EXPECT_FLOAT_EQ(view.fPenPosX, 1.0f);
  EXPECT_EQ(view.fDashLen, 3);
}

TEST_F(ViewTest, DashLengthOfZeroOrLessDrawsNothing) {
  // A step of zero or less could never reach the end of the line, so no pieces come out, but the
  // pen still moves and the odd length is kept.
  for (std::int64_t length : {0, -3}) {
    view.fDashLen = length;
    view.LineDash(0, 0, 10, 0);
    view.LineDashDot(0, 0, 10, 0);
    view.LineDashDotDot(0, 0, 10, 0);
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(view.fDashLen, length);
    EXPECT_FLOAT_EQ(view.fPenPosX, 10.0f);
  }
}

TEST_F(ViewTest, DotAndDashDotPatterns) {
  view.LineDot(0, 0, 10, 0);
  // Dots are 2 long with gaps of 2.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 2, 0}, {4, 0, 6, 0}, {8, 0, 10, 0}}));
  view.fObjects->clear();
  view.LineDashDot(0, 0, 20, 0);
  // A dot of 2, a gap of 3, a dash of 3 and a gap of 2 repeat every 10 units.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 2, 0}, {5, 0, 8, 0}, {10, 0, 12, 0}, {15, 0, 18, 0}}));
  view.fObjects->clear();
  view.LineDashDotDot(0, 0, 30, 0);
  // After one opening dot, two dots and a dash repeat every 14 units: they start at 4, 8 and 13,
  // then at 18, 22 and 27.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 2, 0},
                                         {4, 0, 6, 0},
                                         {8, 0, 10, 0},
                                         {13, 0, 16, 0},
                                         {18, 0, 20, 0},
                                         {22, 0, 24, 0},
                                         {27, 0, 30, 0}}));
  EXPECT_EQ(view.fDashLen, 3);  // the caller's length is back
  EXPECT_FLOAT_EQ(view.fPenPosX, 30.0f);
}

TEST_F(ViewTest, LineToDrawsDashedWhileDashingIsOn) {
  view.MoveTo(0, 0);
  view.fDash = true;
  view.LineTo(10, 0);
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 3, 0}, {6, 0, 9, 0}}));
  EXPECT_FLOAT_EQ(view.fPenPosX, 10.0f);
  view.Line(0, 1, 10, 1);  // Line has no dashed form
  EXPECT_EQ(LinesOf(Shapes()).back(), (std::array<double, 4>{0, 1, 10, 1}));
}

TEST_F(ViewTest, FrameRectDashIsAWhiteBorderedRectangleWithDashedEdges) {
  view.fDash = true;
  view.FrameRect(0, 0, 10, 10);
  const ViewShape& frame = Shapes().front();
  EXPECT_EQ(frame.kind, ViewShape::Kind::Rectangle);
  // The plain frame's pixels, 0 to 10 inclusive, under the dashes.
  EXPECT_EQ((std::array<double, 4>{frame.X, frame.Y, frame.width, frame.height}),
            (std::array<double, 4>{5, 5, 11, 11}));
  EXPECT_EQ(frame.borderColor, QColor(255, 255, 255));
  // The edges run clockwise from the top left, and each starts with a new dash instead of carrying
  // on the pattern of the edge before.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 3, 0},
                                         {6, 0, 9, 0},
                                         {10, 0, 10, 3},
                                         {10, 6, 10, 9},
                                         {10, 10, 7, 10},
                                         {4, 10, 1, 10},
                                         {0, 10, 0, 7},
                                         {0, 4, 0, 1}}));
}

TEST_F(ViewTest, DashedRoundRectGetsHalfCornersAndChamferedEdges) {
  view.fDash = true;
  view.FrameRoundRect(0, 0, 20, 20, 8, 8);
  const ViewShape& frame = Shapes().front();
  EXPECT_EQ(frame.kind, ViewShape::Kind::RoundRectangle);
  EXPECT_EQ(frame.cornerWidth, 4.0);
  EXPECT_EQ(frame.borderColor, QColor(255, 255, 255));
  const LineList lines = LinesOf(Shapes());
  // Guards the indexing below, as a shorter list would be read past its end.
  ASSERT_GE(lines.size(), 4u);
  // Top edge from x 2 to 18, then the 45-degree chamfer (too short for a dash).
  EXPECT_EQ(lines[0], (std::array<double, 4>{2, 0, 5, 0}));
  EXPECT_EQ(lines[2], (std::array<double, 4>{14, 0, 17, 0}));
  // The chamfer from (18, 0) to (20, 2) is about 2.8 long, less than one dash, so the fourth line
  // already belongs to the right edge.
  EXPECT_EQ(lines[3], (std::array<double, 4>{20, 2, 20, 5}));
}

TEST_F(ViewTest, FrameCircleDashDrawsChordsOfACircle) {
  view.fDash = true;
  view.FrameOval(0, 0, 40, 40);
  const ViewShape& oval = Shapes().front();
  EXPECT_EQ((std::array<double, 4>{oval.X, oval.Y, oval.width, oval.height}),
            (std::array<double, 4>{20, 20, 39, 39}));
  EXPECT_EQ(oval.borderColor, view.fFillColor);
  const LineList lines = LinesOf(Shapes());
  ASSERT_EQ(lines.size(), 31u);
  // The chords start at the circle's rightmost point and go clockwise on the screen, as y grows
  // downwards; the last one ends at (40, 18), just short of the start.
  EXPECT_EQ(lines[0], (std::array<double, 4>{40, 20, 40, 24}));
  EXPECT_EQ(lines[1], (std::array<double, 4>{39, 26, 38, 28}));
  EXPECT_EQ(lines.back()[2], 40.0);
  EXPECT_EQ(lines.back()[3], 18.0);
  // The oval's border takes the fill colour, yet the pen colour and dash mode are as before once
  // the call returns.
  EXPECT_TRUE(view.fDash);
  EXPECT_EQ(view.fPenColor, QColor(0, 0, 0));

  view.fObjects->clear();
  // The arguments are top, left, bottom, right, so the box is 60 wide and 20 high. The chords
  // follow a circle of radius 10 around (30, 10) and start at x 40, although the oval beneath is
  // 59 wide.
  view.FrameCircleDash(0, 0, 20, 60);  // the height gives the radius
  EXPECT_EQ(Shapes().front().width, 59.0);
  EXPECT_EQ(LinesOf(Shapes())[0], (std::array<double, 4>{40, 10, 40, 12}));
}

TEST_F(ViewTest, PolygonCloseDashFillsAndDashesEveryEdge) {
  view.fDash = true;
  view.fFillColor = QColor(0, 0, 255);
  view.PolygonAdd(0, 0);
  view.PolygonAdd(10, 0);
  view.PolygonAdd(10, 10);
  view.PolygonClose();
  const ViewShape& figure = Shapes().front();
  EXPECT_EQ(figure.kind, ViewShape::Kind::Figure);
  EXPECT_EQ(figure.segments.size(), 3u);
  EXPECT_EQ(figure.borderColor, QColor(0, 0, 255));
  // The closing edge back to (0, 0) is added without a third PolygonAdd for it. It is about 14.1
  // long, so its third dash, from 12 to 15, does not fit.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 3, 0},
                                         {6, 0, 9, 0},
                                         {10, 0, 10, 3},
                                         {10, 6, 10, 9},
                                         {10, 10, 7, 7},
                                         {5, 5, 3, 3}}));
  EXPECT_EQ(view.fPenColor, QColor(0, 0, 0));
  // The collected points are gone after closing, so the next polygon starts empty.
  EXPECT_EQ(view.fPolygonCount, 0);
  EXPECT_TRUE(view.fPolygonX.empty());
}

TEST_F(ViewTest, ThinFormsUseAFractionOfAPixel) {
  // A width the thin forms must ignore while drawing and leave in place afterwards.
  view.fPenWidth = 3;
  view.LineThin(0, 0, 5, 5);
  EXPECT_EQ(Last().borderWidth, 0.4);
  EXPECT_FLOAT_EQ(view.fPenPosX, 5.0f);
  view.FrameRectThin(0, 0, 5, 5);
  EXPECT_EQ(Last().kind, ViewShape::Kind::Rectangle);
  EXPECT_EQ(Last().width, 6.0);
  EXPECT_EQ(Last().borderWidth, 0.4);
  EXPECT_EQ(view.fPenWidth, 3);
}

TEST_F(ViewTest, HatchRectIsAFrameAndTwoFans) {
  view.HatchRect(0, 0, 9, 9);
  EXPECT_EQ(Shapes().front().kind, ViewShape::Kind::Rectangle);
  // The first fan joins the top left corner to the right edge at y 0, 3 and 6; the second joins
  // the top edge at x 0, 3 and 6 to the bottom left corner. Both stop before the far corner at 9.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{0, 0, 9, 0},
                                         {0, 0, 9, 3},
                                         {0, 0, 9, 6},
                                         {0, 0, 0, 9},
                                         {3, 0, 0, 9},
                                         {6, 0, 0, 9}}));
}
