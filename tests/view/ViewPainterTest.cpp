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

}  // namespace

TEST_F(ViewTest, RectangleCoversItsPixelsInclusiveWithTheBorderInside) {
  view.fPenColor = QColor(255, 0, 0);
  view.fFillColor = QColor(0, 0, 255);
  view.FrameRect(10, 20, 30, 60);
  const QImage image = PaintView(view);
  EXPECT_EQ(image.pixel(20, 20), kRed);  // left border column
  EXPECT_EQ(image.pixel(60, 20), kRed);  // right border column
  EXPECT_EQ(image.pixel(40, 10), kRed);
  EXPECT_EQ(image.pixel(40, 30), kRed);
  EXPECT_EQ(image.pixel(40, 20), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(19, 20), kWhite);
  EXPECT_EQ(image.pixel(61, 20), kWhite);
  EXPECT_EQ(image.pixel(40, 31), kWhite);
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
  view.SetMeasurer(measurer);
  view.fTextFont = "Monaco";
  view.fTextSize = 20;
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
