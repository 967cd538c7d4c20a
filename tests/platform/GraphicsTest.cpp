#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

namespace {

// The first and one past the last pixel of colour on a row or column of the
// picture's image; {-1, -1} when there is none.
std::pair<int, int> ColourSpan(const Picture& p, QRgb colour, int at, bool across) {
  const int length = across ? p.Image().width() : p.Image().height();
  int first = -1, end = -1;
  for (int i = 0; i < length; ++i) {
    if ((across ? p.Pixel(i, at) : p.Pixel(at, i)) != colour) continue;
    if (first < 0) first = i;
    end = i + 1;
  }
  return {first, end};
}

}  // namespace

// On a picture of another ratio than 1 a filled rectangle's width in pixels
// is its width in units times the ratio, rounded alone, wherever it stands
// (bars of one width stay one width); its top and bottom fall on the pixel
// edges nearest to them, so a rectangle stacked on another meets it; a thin
// level or upright line is as thick everywhere.
TEST(Graphics, OnAPictureOfAnotherRatioShapesFallOnWholePixels) {
  const QRgb kBlue = qRgb(0, 0, 255);
  for (const double ratio : {1.25, 1.5, 1.75, 2.0, 2.8}) {
    for (int at = 0; at < 7; ++at) {
      for (int size = 1; size < 6; ++size) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", at " << at << ", size " << size);
        auto pic = Picture::Make(20, 20, ratio);
        {
          Graphics g(*pic);
          g.SetForeColor(Qt::red);
          g.FillRect(at, at, size, size);
          g.SetForeColor(QColor(kBlue));
          g.FillRect(at, at + size, size, 2);
          g.SetForeColor(Qt::black);
          g.DrawLine(at, 15, at + size, 15);  // level
          g.DrawLine(17, at, 17, at + size);  // upright
        }
        const long long left = std::llround(at * ratio), width = std::llround(size * ratio);
        EXPECT_EQ(ColourSpan(*pic, kRed, int(left), false),
                  std::make_pair(int(left), int(std::llround((at + size) * ratio))));
        EXPECT_EQ(ColourSpan(*pic, kRed, int(left), true), std::make_pair(int(left), int(left + width)));
        EXPECT_EQ(ColourSpan(*pic, kBlue, int(left), false).first, int(std::llround((at + size) * ratio)))
            << "stacked rectangles meet";
        EXPECT_EQ(ColourSpan(*pic, qRgb(0, 0, 0), int(left), false).second -
                      ColourSpan(*pic, qRgb(0, 0, 0), int(left), false).first,
                  std::llround(ratio));
        EXPECT_EQ(ColourSpan(*pic, qRgb(0, 0, 0), int(std::llround(at * ratio)), true).first,
                  int(std::llround(17 * ratio)));
        EXPECT_EQ(ColourSpan(*pic, qRgb(0, 0, 0), int(std::llround(at * ratio)), true).second,
                  int(std::llround(17 * ratio) + std::llround(ratio)));
      }
    }
  }
}

// A frame's sides are the pen's width times the ratio, rounded, all four
// alike, inside the rectangle a fill of the same units covers.
TEST(Graphics, OnAPictureOfAnotherRatioAFrameHasFourSidesOfOneThickness) {
  for (const double ratio : {1.5, 2.8}) {
    SCOPED_TRACE(ratio);
    auto pic = Picture::Make(30, 30, ratio);
    {
      Graphics g(*pic);
      g.SetForeColor(Qt::red);
      g.SetPenWidth(2);
      g.DrawRect(3, 5, 15, 11);
    }
    const int side = int(std::llround(2 * ratio));
    const int left = int(std::llround(3 * ratio)), right = left + int(std::llround(15 * ratio));
    const int top = int(std::llround(5 * ratio)), bottom = int(std::llround(16 * ratio));
    const int middleY = (top + bottom) / 2, middleX = (left + right) / 2;
    EXPECT_EQ(ColourSpan(*pic, kRed, middleY, true), std::make_pair(left, right));
    EXPECT_EQ(pic->Pixel(left + side - 1, middleY), kRed);
    EXPECT_EQ(pic->Pixel(left + side, middleY), kWhite);
    EXPECT_EQ(pic->Pixel(right - side, middleY), kRed);
    EXPECT_EQ(pic->Pixel(right - side - 1, middleY), kWhite);
    EXPECT_EQ(ColourSpan(*pic, kRed, middleX, false), std::make_pair(top, bottom));
    EXPECT_EQ(pic->Pixel(middleX, top + side - 1), kRed);
    EXPECT_EQ(pic->Pixel(middleX, top + side), kWhite);
    EXPECT_EQ(pic->Pixel(middleX, bottom - side), kRed);
    EXPECT_EQ(pic->Pixel(middleX, bottom - side - 1), kWhite);
  }
}

// A picture drawn at its own size in units lands pixel for pixel on a device
// of the same ratio, also where its corner falls between two pixels: its
// part pixel beyond its units is not squeezed into the units.
TEST(Graphics, APictureAtItsOwnSizeIsCopiedPixelForPixel) {
  auto source = Picture::Make(41, 9, 1.5);  // 62 x 14 pixels
  for (int y = 0; y < source->Image().height(); ++y)
    for (int x = 0; x < source->Image().width(); ++x) source->SetPixel(x, y, qRgb(x * 4, y * 18, 0));
  auto target = Picture::Make(60, 20, 1.5);
  {
    Graphics g(*target);
    g.DrawPicture(*source, 3, 1, 41, 9);  // at 4.5, 1.5 pixels
  }
  bool copied = false;
  for (const int x : {4, 5})
    for (const int y : {1, 2}) copied = copied || target->Image().copy(x, y, 62, 14) == source->Image();
  EXPECT_TRUE(copied);
}

// On a PDF (the printed report) a picture keeps all its pixels, compressed
// without loss: a picture at ratio 4 of a sheet at 72 units an inch is an
// image of 288 pixels an inch, not a JPEG.
TEST(Graphics, OnAPdfAPictureKeepsItsPixelsWithoutLoss) {
  const QString pdfimages = QStandardPaths::findExecutable("pdfimages");
  if (pdfimages.isEmpty()) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
  auto picture = Picture::Make(100, 50, 4);
  {
    Graphics g(*picture);
    g.SetForeColor(QColor(0, 96, 96));
    g.FillRect(10, 10, 30, 20);
    g.SetTextSize(14);
    g.DrawString("Chart", 50, 30);
  }
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.pdf");
  {
    QPdfWriter pdf(path);
    pdf.setResolution(72);
    Graphics g(&pdf);
    g.DrawPicture(*picture, 20, 20, 100, 50);
  }
  QProcess list;
  list.start(pdfimages, {"-list", path});
  ASSERT_TRUE(list.waitForFinished(20000)) << "pdfimages -list had not ended after 20 s, where it takes a moment: a hang";
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();  // two heading lines, one image
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  const QStringList image = lines[2].split(' ', Qt::SkipEmptyParts);
  ASSERT_GE(image.size(), 14);
  EXPECT_EQ(image[3].toInt(), 400);
  EXPECT_EQ(image[4].toInt(), 200);
  EXPECT_EQ(image[8].toStdString(), "image") << "compressed without loss";
  EXPECT_EQ(image[12].toInt(), 288);
}
