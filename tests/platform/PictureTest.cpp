#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <cmath>

#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

TEST(Picture, NewPictureIsWhite32BitAt72Dpi) {
  auto pic = Picture::Make(3, 2);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), 3);
  EXPECT_EQ(pic->Height(), 2);
  EXPECT_EQ(pic->Image().depth(), 32);
  EXPECT_EQ(pic->Pixel(2, 1), qRgb(255, 255, 255));
  EXPECT_NEAR(pic->Image().logicalDpiX(), 72, 1);
  pic->SetPixel(9, 9, qRgb(0, 0, 0));  // outside: ignored
  EXPECT_EQ(pic->Pixel(9, 9), 0u);
}

TEST(Picture, RefusesSizesOverTheCaps) {
  EXPECT_FALSE(Picture::Make(0, 10));
  EXPECT_FALSE(Picture::Make(-1, 10));
  EXPECT_FALSE(Picture::Make(Picture::kMaxSide + 1, 1));
  EXPECT_FALSE(Picture::Make(20000, 20000));
}

// Units of the window at a device pixel ratio: as many pixels across as
// the units times the ratio, rounded up, and a painter on it draws in units.
TEST(Picture, AtARatioItCoversItsUnitsWithTheRatiosPixels) {
  struct Case {
    int width, height;
    double ratio;
    QSize pixels;
  };
  for (const Case& c : {Case{747, 229, 1, {747, 229}}, Case{747, 229, 2, {1494, 458}}, Case{747, 229, 1.5, {1121, 344}},
                        Case{10, 10, 2.8, {28, 28}}, Case{3, 1, 0.5, {2, 1}}}) {
    SCOPED_TRACE(c.ratio);
    const auto pic = Picture::Make(c.width, c.height, c.ratio);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width(), c.width);
    EXPECT_EQ(pic->Height(), c.height);
    EXPECT_EQ(pic->Ratio(), c.ratio);
    EXPECT_EQ(pic->Image().size(), c.pixels);
    EXPECT_EQ(pic->Pixel(c.pixels.width() - 1, c.pixels.height() - 1), qRgb(255, 255, 255));
  }
  for (const double ratio : {0.0, -1.0, std::nan(""), HUGE_VAL}) EXPECT_FALSE(Picture::Make(10, 10, ratio)) << ratio;
  EXPECT_FALSE(Picture::Make(20000, 10, 2)) << "pixels over the side cap";
  EXPECT_FALSE(Picture::Make(5000, 5000, 2)) << "pixels over the count cap";
}

TEST(Picture, RemakeDrawsAgainOnlyOnAPictureOfTheSameSizeAndRatio) {
  auto first = Picture::Make(40, 30, 2);
  const Picture* memory = first.get();
  first->SetPixel(3, 3, qRgb(0, 0, 0));
  auto again = Picture::Remake(std::move(first), 40, 30, 2);
  EXPECT_EQ(again.get(), memory);
  EXPECT_EQ(again->Pixel(3, 3), qRgb(255, 255, 255)) << "white again";
  auto other = Picture::Remake(std::move(again), 40, 30, 1.5);
  EXPECT_NE(other.get(), memory);
  EXPECT_EQ(other->Ratio(), 1.5);
}

// A drawing keeps the calls, not pixels: played onto a device it is drawn
// there (on white) as on a picture of pixels, and onto a PDF its text stays
// text; Remake gives a drawing at kAsDrawing, never reusing pixels.
TEST(Picture, ADrawingPlaysItsCallsWhereverItIsDrawn) {
  const auto drawing = Picture::Remake(Picture::Make(40, 20), 40, 20, Picture::kAsDrawing);
  ASSERT_TRUE(drawing);
  EXPECT_TRUE(drawing->IsDrawing());
  EXPECT_EQ(drawing->Ratio(), Picture::kAsDrawing);
  EXPECT_TRUE(drawing->Image().isNull());
  EXPECT_EQ(QSize(drawing->Device().width(), drawing->Device().height()), QSize(40, 20));
  EXPECT_FALSE(Picture::MakeDrawing(Picture::kMaxSide + 1, 1));
  EXPECT_FALSE(Picture::MakeDrawing(20000, 20000));
  const auto pixels = Picture::Make(40, 20);
  for (const PicturePtr& target : {drawing, pixels}) {
    Graphics g(*target);
    g.SetForeColor(Qt::red);
    g.FillRect(5, 5, 10, 4);
    g.DrawLine(0, 19, 39, 19);
  }
  const auto played = Picture::Make(120, 60);
  {
    Graphics g(*played);
    g.SetForeColor(Qt::black);
    g.FillRect(0, 0, 120, 60);
    g.DrawPicture(*drawing, 0, 0, 40, 20);
    g.DrawPicture(*drawing, 40, 20, 80, 40);  // stretched into the rest
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(played->Pixel(x, y), pixels->Pixel(x, y)) << x << ", " << y;
  EXPECT_EQ(played->Pixel(40 + 2 * 6, 20 + 2 * 6), qRgb(255, 0, 0));
  EXPECT_EQ(played->Pixel(40 + 2 * 30, 20 + 2 * 3), qRgb(255, 255, 255));
}

// Text drawn in black, the pen a painter starts with, came out white on
// paper under a dark desktop: the recording kept no pen it did not change,
// so playing took the pen of the page's painter (its widget's text colour).
TEST(Picture, ADrawingPlaysInItsOwnColoursWhateverThePaintersPen) {
  const auto drawing = Picture::MakeDrawing(60, 20);
  ASSERT_TRUE(drawing);
  {
    Graphics g(*drawing);
    g.SetForeColor(Qt::black);
    g.DrawString("MMMM", 2, 15);
  }
  QImage page(60, 20, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setPen(Qt::white);
  painter.setBrush(Qt::white);
  drawing->Play(painter, QRectF(0, 0, 60, 20));
  painter.end();
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 64;
  EXPECT_GT(dark, 20) << "the text in black";
}

TEST(Picture, ScaledDrawsTheWholePictureAtTheNewSizeOrNothing) {
  auto source = Picture::Make(2, 1);
  ASSERT_TRUE(source);
  source->SetPixel(0, 0, qRgb(0, 0, 0));
  const auto scaled = Picture::Scaled(*source, 8, 4);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Width(), 8);
  EXPECT_EQ(scaled->Height(), 4);
  EXPECT_EQ(scaled->Pixel(0, 2), qRgb(0, 0, 0));  // the black half on the left
  EXPECT_EQ(scaled->Pixel(7, 2), qRgb(255, 255, 255));
  for (const auto& [width, height] : {std::pair<std::int64_t, std::int64_t>{0, 4}, {8, -1},
                                      {std::int64_t{Picture::kMaxSide} + 1, 4}, {std::int64_t{1} << 32, 4},
                                      {20000, 20000}})
    EXPECT_FALSE(Picture::Scaled(*source, width, height)) << width << " x " << height;
}

TEST(Fonts, SubstitutesNamesLinuxLacks) {
  EXPECT_EQ(Fonts::Substitute("Helvetica"), "Liberation Sans");
  EXPECT_EQ(Fonts::Substitute("System"), "Liberation Sans");
  EXPECT_EQ(Fonts::Substitute("monaco"), "DejaVu Sans Mono");
  EXPECT_EQ(Fonts::Substitute("Times New Roman"), "DejaVu Serif");
  EXPECT_EQ(Fonts::Substitute("DejaVu Serif"), "DejaVu Serif");
  const QFont font = Fonts::Make("Helvetica", 14);
  EXPECT_EQ(font.pixelSize(), 14);
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");  // installed, not a fallback
  EXPECT_EQ(Fonts::Make("System", 0).pixelSize(), 12);
}
