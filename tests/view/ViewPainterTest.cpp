#include <QPainter>

#include "tests/view/ViewFakes.h"
#include "view/QtTextMeasurer.h"

namespace {

QImage PaintView(TView& view) {
  QImage image(300, 200, QImage::Format_ARGB32);
  image.fill(kWhite);
  QPainter g(&image);
  view.refreshCanvas(g, 0, 0, 300, 200);
  return image;
}

// Texts in a 20-pixel font, measured by the installed fonts.
void UseRealFont(TView& view, QtTextMeasurer& measurer) {
  view.SetMeasurer(measurer);
  view.fTextFont = "Monaco";
  view.fTextSize = 20;
}

}  // namespace

namespace {

enum class Look { Fill, Frame, Dashed };

struct EdgeCase {
  Look look;
  std::int64_t top, left, bottom, right;
  std::int64_t penWidth;
};

// What a pixel at (x, y) may be for the case: the border colour on the
// outermost pen-width pixels, the fill within, white outside. A dashed
// frame's outermost pixels are a dash (black) or a gap (its white border).
bool Expected(const EdgeCase& c, int x, int y, QRgb pixel) {
  constexpr QRgb kBlue = 0xff0000ff;
  const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
  if (!inside) return pixel == kWhite;
  const std::int64_t depth = std::min({x - c.left, c.right - x, y - c.top, c.bottom - y});
  if (depth >= c.penWidth || c.look == Look::Fill) return pixel == kBlue;
  if (c.look == Look::Frame) return pixel == kRed;
  return pixel == 0xff000000 || pixel == kWhite;
}

}  // namespace

// Each rectangle covers exactly the pixels from left to right and top to
// bottom, for odd and even spans, with no blended pixel at any edge.
TEST_F(ViewTest, RectanglesCoverExactlyTheirPixels) {
  const EdgeCase cases[] = {
      {Look::Fill, 10, 20, 23, 39, 1},  // 20 x 14: even spans
      {Look::Fill, 10, 20, 30, 60, 1},  // 41 x 21: odd spans
      {Look::Fill, 5, 5, 5, 5, 1},      // one pixel
      {Look::Fill, 5, 5, 6, 6, 1},
      {Look::Frame, 10, 20, 23, 39, 1},
      {Look::Frame, 10, 20, 30, 60, 1},
      {Look::Frame, 10, 20, 23, 40, 2},
      {Look::Frame, 10, 20, 11, 21, 1},  // all border
      {Look::Dashed, 10, 20, 23, 39, 1},
      {Look::Dashed, 10, 20, 30, 60, 1},
  };
  for (const EdgeCase& c : cases) {
    view.IView(nullptr, nullptr, nullptr, 300, 200);
    view.fFillColor = QColor(0, 0, 255);
    view.fPenColor = c.look == Look::Fill ? view.fFillColor : QColor(c.look == Look::Frame ? 255 : 0, 0, 0);
    view.fPenWidth = c.penWidth;
    view.fDash = c.look == Look::Dashed;
    view.FrameRect(c.top, c.left, c.bottom, c.right);
    const QImage image = PaintView(view);
    int wrong = 0;
    for (int y = static_cast<int>(c.top) - 2; y <= c.bottom + 2; ++y)
      for (int x = static_cast<int>(c.left) - 2; x <= c.right + 2; ++x)
        if (!Expected(c, x, y, image.pixel(x, y)) && ++wrong <= 3)
          ADD_FAILURE() << "look " << static_cast<int>(c.look) << " of " << c.top << "," << c.left << ","
                        << c.bottom << "," << c.right << ": pixel " << x << "," << y << " is "
                        << std::hex << image.pixel(x, y) << std::dec;
    if (c.look == Look::Dashed) {
      EXPECT_EQ(image.pixel(c.left, c.top), 0xff000000u);  // a dash starts there
    }
  }
}

TEST_F(ViewTest, OnePixelLineFillsExactlyItsRow) {
  view.fPenColor = QColor(255, 0, 0);
  view.Line(0, 5, 100, 5);
  const QImage image = PaintView(view);
  EXPECT_EQ(image.pixel(50, 5), kRed);
  EXPECT_EQ(image.pixel(0, 5), kRed);  // both end pixels
  EXPECT_EQ(image.pixel(100, 5), kRed);
  EXPECT_EQ(image.pixel(101, 5), kWhite);
  EXPECT_EQ(image.pixel(50, 4), kWhite);
  EXPECT_EQ(image.pixel(50, 6), kWhite);
}

TEST_F(ViewTest, PictureStartsAtItsPixelColumn) {
  const PicturePtr picture = Picture::Make(4, 4);
  picture->Image().fill(kRed);
  view.DrawPictureAt(picture, 10, 20, 4, 4);
  const QImage image = PaintView(view);
  EXPECT_EQ(image.pixel(10, 20), kRed);
  EXPECT_EQ(image.pixel(13, 23), kRed);
  EXPECT_EQ(image.pixel(9, 20), kWhite);
  EXPECT_EQ(image.pixel(14, 23), kWhite);
}

TEST_F(ViewTest, IconDrawsWhiteAsTransparent) {
  view.FrameRect(0, 0, 299, 199);  // black border, white inside
  view.fFillColor = QColor(0, 255, 0);
  view.FrameRect(0, 0, 299, 199);
  const PicturePtr icon = Picture::Make(32, 32);  // white with one red pixel
  icon->SetPixel(5, 5, kRed);
  view.DrawIconAt(icon, 10, 10);
  const QImage image = PaintView(view);
  EXPECT_EQ(image.pixel(15, 15), kRed);
  EXPECT_EQ(image.pixel(20, 20), qRgb(0, 255, 0));
}

TEST_F(ViewTest, TextIsDrawnInThePenColourFromItsLeftEdge) {
  QtTextMeasurer measurer;
  UseRealFont(view, measurer);
  view.fPenColor = QColor(255, 0, 0);
  view.TextOut(100, 50, "WWWW");
  const std::int64_t width = view.StringWidth("WWWW");
  const QImage image = PaintView(view);
  auto redInColumns = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 40; y < 80; ++y)
        if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(redInColumns(100, 110));
  EXPECT_TRUE(redInColumns(static_cast<int>(100 + width) - 10, static_cast<int>(100 + width)));
  EXPECT_FALSE(redInColumns(0, 98));
  EXPECT_FALSE(redInColumns(static_cast<int>(100 + width) + 2, 300));
}

// Shapes of one colour share a pen; a turned shape between them sets its own
// inside a saved state, and the shape after it must not take the older pen
// that the state's restore brings back.
TEST_F(ViewTest, AShapeAfterATurnedOneKeepsItsOwnColour) {
  QtTextMeasurer measurer;
  UseRealFont(view, measurer);
  view.fPenColor = QColor(255, 0, 0);
  view.Line(0, 5, 100, 5);
  view.fPenColor = QColor(0, 0, 255);
  view.TextOutRotate(250, 100, "WW", 1);
  view.TextOut(100, 50, "WWWW");
  const std::int64_t width = view.StringWidth("WWWW");
  const QImage image = PaintView(view);
  int blue = 0, red = 0;
  for (int x = 100; x < 100 + width; ++x) {
    for (int y = 40; y < 80; ++y) {
      const QRgb pixel = image.pixel(x, y);
      blue += qBlue(pixel) > 200 && qRed(pixel) < 100;
      red += qRed(pixel) > 200 && qBlue(pixel) < 100;
    }
  }
  EXPECT_GT(blue, 50);
  EXPECT_EQ(red, 0);
  EXPECT_EQ(image.pixel(50, 5), kRed);
}

TEST_F(ViewTest, ArcSweepsClockwiseOnTheScreen) {
  view.fFillColor = QColor(255, 0, 0);
  view.fPenColor = QColor(255, 0, 0);
  view.Arc(0, 0, 100, 100, 100, 50, 50, 100);  // from east to south
  const QImage image = PaintView(view);
  EXPECT_EQ(image.pixel(75, 75), kRed);
  EXPECT_EQ(image.pixel(25, 25), kWhite);
  EXPECT_EQ(image.pixel(75, 25), kWhite);
  EXPECT_EQ(image.pixel(25, 75), kWhite);
}
