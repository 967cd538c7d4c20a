#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

int CountColour(const Picture& p, QRgb colour, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += p.Pixel(x, y) == colour;
  return n;
}

}  // namespace

TEST(Graphics, RectangleOutlineLiesInsideItsBoundsWithThePenWidth) {
  auto pic = Picture::Make(20, 20);
  {
    Graphics g(*pic);
    g.SetForeColor(Qt::red);
    g.SetPenWidth(2);
    g.DrawRect(2, 3, 10, 8);
  }
  EXPECT_EQ(pic->Pixel(2, 3), kRed);
  EXPECT_EQ(pic->Pixel(11, 10), kRed);  // last pixel inside
  EXPECT_EQ(pic->Pixel(3, 4), kRed);    // second ring of a 2-pixel pen
  EXPECT_EQ(pic->Pixel(4, 5), kWhite);  // interior
  EXPECT_EQ(pic->Pixel(12, 10), kWhite);
  EXPECT_EQ(pic->Pixel(11, 11), kWhite);
  EXPECT_EQ(CountColour(*pic, kRed, QRect(0, 0, 20, 20)), 10 * 8 - 6 * 4);
}

TEST(Graphics, FilledShapesAndLines) {
  auto pic = Picture::Make(40, 40);
  {
    Graphics g(*pic);
    g.SetForeColor(Qt::red);
    g.FillRect(0, 0, 5, 5);
    g.FillOval(10, 10, 20, 20);
    g.SetForeColor(QColor(0, 0, 255));
    g.DrawLine(0, 39, 39, 39);
  }
  EXPECT_EQ(CountColour(*pic, kRed, QRect(0, 0, 5, 5)), 25);
  EXPECT_EQ(pic->Pixel(20, 20), kRed);   // centre of the oval
  EXPECT_EQ(pic->Pixel(10, 10), kWhite); // its corner stays white
  EXPECT_EQ(CountColour(*pic, qRgb(0, 0, 255), QRect(0, 39, 40, 1)), 40);
}

// Thin level and upright lines are filled as runs of pixels: the pixels the
// painter's square-capped pen gives, for every width, direction and place,
// also partly outside the picture, in both picture formats.
TEST(Graphics, UprightLinesCoverThePixelsOfThePaintersPen) {
  std::mt19937 random(54);
  for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (int round = 0; round < 2000; ++round) {
      const int width = int(random() % 7), a = int(random() % 50) - 10, b = int(random() % 50) - 10,
                at = int(random() % 50) - 10;
      const bool level = random() % 2;
      const QColor colour(int(random() % 256), int(random() % 256), int(random() % 256));
      QImage drawn(32, 32, format), expected(32, 32, format);
      drawn.fill(Qt::white);
      expected.fill(Qt::white);
      {
        Graphics g(&drawn);
        g.SetForeColor(colour);
        g.SetPenWidth(width);
        level ? g.DrawLine(a, at, b, at) : g.DrawLine(at, a, at, b);
      }
      {
        QPainter painter(&expected);
        QPen pen(colour, std::max(width, 1));
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        level ? painter.drawLine(a, at, b, at) : painter.drawLine(at, a, at, b);
      }
      ASSERT_EQ(drawn, expected) << "width " << width << (level ? " level " : " upright ") << a << " to " << b
                                 << " at " << at;
    }
  }
}

TEST(Graphics, TextSitsOnItsBaselineAndIsMeasuredInPixels) {
  auto pic = Picture::Make(200, 60);
  Graphics g(*pic);
  g.SetTextFont("Helvetica");
  g.SetTextSize(20);
  EXPECT_GE(g.TextHeight(), 20);
  EXPECT_LE(g.TextHeight(), 30);
  EXPECT_GT(g.StringWidth("MMMM"), g.StringWidth("MM"));
  EXPECT_EQ(g.StringWidth(""), 0);
  g.SetBold(true);
  EXPECT_GT(g.StringWidth("MMMM"), 0);
  g.SetForeColor(Qt::black);
  g.DrawString("HH", 10, 40);
  g.Painter().end();
  int above = 0, below = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(pic->Pixel(x, y)) < 128) (y < 40 ? above : below)++;
  EXPECT_GT(above, 20);  // capitals stand on the baseline
  EXPECT_EQ(below, 0);
}
