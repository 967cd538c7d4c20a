/*
 * Pins the geometry and style that the view records for rectangles, ovals, lines, polygons and
 * text, and the text measuring behind them. Style comes from the view's public pen, fill and font
 * fields, so a test sets these before it draws and then compares the recorded shape. Text in the
 * fixture is 7 pixels a character, which makes widths predictable. The last test uses a plain
 * TView instead and so compares font widths with one another rather than with fixed numbers.
 */
#include "tests/view/ViewFakes.h"
#include "view/QtTextMeasurer.h"

namespace {

// One FrameRect call and its result: the corners in argument order, then the expected centre and
// size.
struct Frame {
  std::int64_t top, left, bottom, right;
  double x, y, width, height;
};

}  // namespace

TEST_F(ViewTest, FrameRectCentresOnTheExactMiddleAndCoversBothEdges) {
  // The width is right - left + 1, so that both edge pixels count: 60 - 20 + 1 = 41 in the first
  // row. The last row keeps its sign: 5 - 10 + 1 = -4.
  const Frame cases[] = {
      {10, 20, 30, 60, 40, 20, 41, 21},
      {0, 0, 5, 5, 2.5, 2.5, 6, 6},  // an even span keeps its half pixel
      {-5, -5, 0, 0, -2.5, -2.5, 6, 6},
      {10, 10, 5, 5, 7.5, 7.5, -4, -4},  // reversed corners are kept as they are
  };
  for (const Frame& c : cases) {
    view.FrameRect(c.top, c.left, c.bottom, c.right);
    const ViewShape& shape = Last();
    EXPECT_EQ(shape.kind, ViewShape::Kind::Rectangle);
    EXPECT_EQ((std::array<double, 4>{shape.X, shape.Y, shape.width, shape.height}),
              (std::array<double, 4>{c.x, c.y, c.width, c.height}))
        << c.top << "," << c.left << "," << c.bottom << "," << c.right;
  }
}

TEST_F(ViewTest, FramesTakeThePenFillAndOpacity) {
  view.fPenColor = QColor(1, 2, 3);
  view.fFillColor = QColor(4, 5, 6);
  view.fPenWidth = 2;
  view.fOpacity = 40;
  view.FrameRect(0, 0, 1, 1);
  const ViewShape& shape = Last();
  EXPECT_EQ(shape.borderColor, QColor(1, 2, 3));
  EXPECT_EQ(shape.fillColor, QColor(4, 5, 6));
  EXPECT_EQ(shape.borderWidth, 2.0);
  EXPECT_EQ(shape.fillOpacity, 40.0);
  // fOpacity reaches the fill alone; the border stays fully opaque.
  EXPECT_EQ(shape.borderOpacity, 100.0);
  EXPECT_EQ(shape.scale, 1.0);
}

TEST_F(ViewTest, RoundRectAndOvalCentreOnTheTruncatedMiddle) {
  // Unlike in FrameRect, the size is the plain difference, 32 - 20 = 12, without the extra pixel.
  // The corner height comes before the corner width.
  view.FrameRoundRect(10, 20, 22, 32, 2, 4);
  const ViewShape& round = Last();
  EXPECT_EQ(round.kind, ViewShape::Kind::RoundRectangle);
  EXPECT_EQ((std::array<double, 6>{round.X, round.Y, round.width, round.height, round.cornerHeight,
                                   round.cornerWidth}),
            (std::array<double, 6>{26, 16, 12, 12, 2, 4}));
  view.FrameOval(10, 20, 24, 34);
  const ViewShape& oval = Last();
  EXPECT_EQ(oval.kind, ViewShape::Kind::Oval);
  EXPECT_EQ((std::array<double, 4>{oval.X, oval.Y, oval.width, oval.height}),
            (std::array<double, 4>{27, 17, 14, 14}));
  EXPECT_EQ(oval.segmentCount, 40);
  view.FrameOval(-3, -3, 0, 0);  // truncation toward zero: -1.5 gives -1
  // The sum of the edges is halved, (-3 + 0) / 2. Adding half the width to the left edge, -3 + 3 /
  // 2, would give -2 instead.
  EXPECT_EQ(Last().X, -1.0);
}

TEST_F(ViewTest, DashedOvalThatIsNoCircleIsSolidLightGrey) {
  view.fDash = true;
  // With unequal axes, 14 by 10, the oval becomes one ordinary shape and not a row of dashes. The
  // grey is written to the view's own pen field, so later drawing uses it too until the colour is
  // set again.
  view.FrameOval(0, 0, 10, 14);
  ASSERT_EQ(Shapes().size(), 1u);
  EXPECT_EQ(Last().kind, ViewShape::Kind::Oval);
  EXPECT_EQ(Last().borderColor, QColor(200, 200, 200));
  EXPECT_EQ(view.fPenColor, QColor(200, 200, 200));  // stays grey
}

TEST_F(ViewTest, LinesMoveThePen) {
  view.Line(0, 5, 100, 5);
  // LineTo starts where the pen was left, here at (100, 5), the end of the Line before it. MoveTo
  // changes that point without recording a line.
  view.LineTo(100, 50);
  view.MoveTo(10, 10);
  view.LineTo(20, 10);
  view.LineTo(20, 20);
  EXPECT_EQ(LinesOf(Shapes()),
            (LineList{{0, 5, 100, 5}, {100, 5, 100, 50}, {10, 10, 20, 10}, {20, 10, 20, 20}}));
  EXPECT_FLOAT_EQ(view.fPenPosX, 20.0f);
  EXPECT_FLOAT_EQ(view.fPenPosY, 20.0f);
}

TEST_F(ViewTest, PositionsAreMultipliedByTheScale) {
  view.fScale = 2.0f;
  view.Line(1, 2, 3, 4);
  view.FrameRect(0, 0, 5, 5);
  // The rectangle is in the list as well, but LinesOf picks out just the lines.
  EXPECT_EQ(LinesOf(Shapes()), (LineList{{2, 4, 6, 8}}));
  EXPECT_EQ(Last().X, 5.0);
  EXPECT_EQ(Last().width, 6.0);  // sizes stay: the shape's scale scales them
  EXPECT_EQ(Last().scale, 2.0);
}

TEST_F(ViewTest, PolygonClosesOnItsFirstPointOnce) {
  view.PolygonAdd(0, 0);
  view.PolygonAdd(10, 0);
  view.PolygonAdd(10, 10);
  // Three points give three segments, because closing adds the one from (10, 10) back to (0, 0).
  view.PolygonClose();
  ASSERT_EQ(Shapes().size(), 1u);
  const ViewShape& figure = Last();
  EXPECT_EQ(figure.kind, ViewShape::Kind::Figure);
  ASSERT_EQ(figure.segments.size(), 3u);
  const auto& s = figure.segments;
  EXPECT_EQ((std::array<double, 4>{s[2].x1, s[2].y1, s[2].x2, s[2].y2}),
            (std::array<double, 4>{10, 10, 0, 0}));
  EXPECT_EQ((std::array<double, 4>{s[0].x1, s[0].y1, s[0].x2, s[0].y2}),
            (std::array<double, 4>{0, 0, 10, 0}));
  EXPECT_EQ(view.fPolygonCount, 0);
  // Closing has set the point count back to 0, so a second close adds no shape.
  view.PolygonClose();
  EXPECT_EQ(Shapes().size(), 1u);

  view.PolygonAdd(4, 4);  // one point: one segment of length zero
  view.PolygonClose();
  EXPECT_EQ(Last().segments.size(), 1u);
}

TEST_F(ViewTest, TextOutAnchorsAtTheMiddleOfItsBaseline) {
  view.fTextSize = 12;
  view.fTextFont = "Monaco";
  view.fTextBold = true;
  view.fPenColor = QColor(9, 9, 9);
  view.TextOut(10, 20, "abc");  // 21 wide: 10 + 10.5 rounds up
  const ViewShape& text = Last();
  EXPECT_EQ(text.kind, ViewShape::Kind::Text);
  EXPECT_EQ(text.X, 21.0);
  EXPECT_EQ(text.Y, 29.0);
  EXPECT_EQ(text.text, "abc");
  EXPECT_EQ(text.font, "Monaco");
  EXPECT_EQ(text.size, 12);
  EXPECT_TRUE(text.bold);
  EXPECT_EQ(text.fillColor, QColor(9, 9, 9));  // drawn in the pen colour
  view.fTextSize = 0;
  // Two characters are 14 wide, so X is 7. Y is still moved down by 3 at text size 0, against 9 at
  // size 12.
  view.TextOut(0, 0, "ab");
  EXPECT_EQ(Last().Y, 3.0);
  EXPECT_EQ(Last().X, 7.0);
}

TEST_F(ViewTest, PenNormalResetsPenFillAndStyleButNotTheFont) {
  view.fPenColor = QColor(255, 0, 0);
  view.fFillColor = QColor(128, 128, 128);
  view.fTextBold = true;
  view.fTextUnderline = true;
  view.fDash = true;
  view.fPenWidth = 3;
  view.fTextFont = "Monaco";
  view.fTextSize = 12;
  view.PenNormal();
  EXPECT_EQ(view.fPenColor, QColor(0, 0, 0));
  EXPECT_EQ(view.fFillColor, QColor(255, 255, 255));
  EXPECT_EQ(view.fPenWidth, 1);
  // One check covers three flags: it fails if any of them is still set.
  EXPECT_FALSE(view.fTextBold || view.fTextUnderline || view.fDash);
  EXPECT_EQ(view.fTextFont, "Monaco");
  EXPECT_EQ(view.fTextSize, 12);
}

TEST_F(ViewTest, MeasuresThroughTheMeasurerWithThePrintAdjustment) {
  // Five characters at 7 pixels give 35, although the accented one takes two bytes in UTF-8.
  EXPECT_EQ(view.StringWidth("héllo"), 35);  // characters, not bytes
  EXPECT_EQ(view.StringHeight(""), view.StringHeight("anything"));
  view.fPrintFontAdjustment = 2;
  EXPECT_EQ(view.StringWidth("héllo"), 35);  // only while printing
  view.fIsPrinting = true;
  EXPECT_EQ(view.StringWidth("héllo"), 71);  // 35 * 2 * 1.01 = 70.7
}

// The candidates grow by one character at a time, at the front or at the back, and the widest one
// below the maximum wins. At 49 the candidate ABC..GH is exactly 49 wide and therefore too wide,
// so the 42 pixels of ABC..H are the result.
TEST_F(ViewTest, LengthAdjustedNameShortensInTheMiddle) {
  // 7 pixels a character: A.. 21, AB.. 28, AB..H 35, ABC..H 42, ABC..GH 49, ABCD..GH 56.
  struct Case {
    std::int64_t maxWidth;
    const char* expected;
  };
  const Case cases[] = {
      {56, "ABCDEFGH"},  // the text fits when its width equals the maximum
      {55, "ABC..GH"},   // a candidate must be strictly narrower
      {49, "ABC..H"},
      {36, "AB..H"},
      {35, "AB.."},
      {22, "A.."},
      {21, ""},  // not even one character and ".."
  };
  for (const Case& c : cases)
    EXPECT_EQ(view.LengthAdjustedName("ABCDEFGH", c.maxWidth), c.expected) << c.maxWidth;
  // An empty name fits even in 0, as its width equals the maximum.
  EXPECT_EQ(view.LengthAdjustedName("", 0), "");
  EXPECT_EQ(view.LengthAdjustedName("äöüß", 24), "ä..");  // characters, not bytes
}

TEST(QtTextMeasurer, MeasuresWithTheSubstitutedFonts) {
  TView view;
  view.IView(nullptr, nullptr, nullptr, 10, 10);
  view.fTextFont = "Monaco";
  view.fTextSize = 12;
  const std::int64_t one = view.StringWidth("W");
  EXPECT_GT(one, 0);
  EXPECT_EQ(view.StringWidth("WWWW"), 4 * one);  // a monospaced face
  EXPECT_GE(view.StringHeight(""), 12);
  view.fTextSize = 24;
  EXPECT_GT(view.StringWidth("W"), one);
  view.fTextSize = 12;  // widths are kept per font state
  // A width remembered by its text alone would come back here as the one for size 24.
  EXPECT_EQ(view.StringWidth("W"), one);
  view.fTextFont = "Helvetica";
  const std::int64_t plain = view.StringWidth("mmmm");
  view.fTextBold = true;
  EXPECT_GT(view.StringWidth("mmmm"), plain);
}
