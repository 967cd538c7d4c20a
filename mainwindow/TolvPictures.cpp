/*
 * Paints the randomise button's face and the seven slides with QPainter and registers a drawing
 * function for each under its name in ResourcePictures. The button's face is drawn at the pixel
 * ratio asked for, the slides at one fixed size. Every slide is the shared frame with its own
 * drawing on top: a chart on the first, a large number on the others, whose texts come from one
 * table.
 */
#include "mainwindow/TolvPictures.h"

#include <array>
#include <string>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/Fonts.h"
#include "platform/ResourcePictures.h"

namespace {

const QColor kNavy(16, 48, 112);
const QColor kTolvBlue(0, 128, 255);
// Sets the length of kLaterSlides, the registering loop and the total at each slide's foot.
// Raising it without adding a row to the table leaves that slide with null texts.
constexpr int kSlidePictureCount = 7;

// A die showing `pips` (1 to 6) in a square of `side` pixels at (x, y).
void DrawDie(QPainter& p, int x, int y, int side, int pips) {
  p.setPen(QPen(kNavy, 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, side - 1, side - 1), 4, 4);
  // For a side of 22 the pips stand at 5.5, 11 and 16.5 from the die's corner.
  const double quarter = side / 4.0;
  const double centre = side / 2.0;
  // Row pips - 1 holds the points of that face. Shorter rows are filled up with (0, 0), which is
  // never drawn because the loop below stops after `pips` points; a value outside 1 to 6 would
  // read outside the table.
  const std::array<std::array<QPointF, 6>, 6> kPips{{
      {QPointF(centre, centre)},
      {QPointF(quarter, quarter), QPointF(3 * quarter, 3 * quarter)},
      {QPointF(quarter, quarter), QPointF(centre, centre), QPointF(3 * quarter, 3 * quarter)},
      {QPointF(quarter, quarter), QPointF(3 * quarter, quarter), QPointF(quarter, 3 * quarter),
       QPointF(3 * quarter, 3 * quarter)},
      {QPointF(quarter, quarter), QPointF(3 * quarter, quarter), QPointF(centre, centre), QPointF(quarter, 3 * quarter),
       QPointF(3 * quarter, 3 * quarter)},
      {QPointF(quarter, quarter), QPointF(3 * quarter, quarter), QPointF(quarter, centre), QPointF(3 * quarter, centre),
       QPointF(quarter, 3 * quarter), QPointF(3 * quarter, 3 * quarter)},
  }};
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  for (int i = 0; i < pips; ++i) p.drawEllipse(QPointF(x, y) + kPips[std::size_t(pips - 1)][std::size_t(i)], 2, 2);
}

// At ratio device pixels a unit (a printed page's sharper copy).
QImage DrawRandomizer(qreal ratio) {
  // Ratio 2 gives 264 by 56 pixels. The ratio is set on the image before the painter starts, so
  // all coordinates below stay in the 132 by 28 units.
  QImage image(QSize(132, 28) * ratio, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(ratio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawDie(p, 2, 3, 22, 5);
  DrawDie(p, 27, 3, 22, 3);
  p.setPen(kNavy);
  p.setFont(Fonts::Make("Helvetica", 12, true));
  p.drawText(QRect(54, 0, 78, 28), Qt::AlignVCenter | Qt::AlignLeft, "Randomize");
  return image;
}

// Two balances drawn from the same returns in opposite orders: the same
// average, a different retirement.
void DrawSequenceChart(QPainter& p, const QRect& area) {
  p.setPen(QPen(QColor(120, 120, 120), 2));
  p.drawLine(area.bottomLeft(), area.bottomRight());
  p.drawLine(area.bottomLeft(), area.topLeft());
  // Fixed figures, as multiples of the starting balance, at eleven evenly spaced points; nothing
  // here is calculated from returns.
  const std::array<double, 11> kEarlyGains{1.0, 1.12, 1.22, 1.28, 1.30, 1.27, 1.20, 1.10, 0.98, 0.86, 0.74};
  const std::array<double, 11> kEarlyLosses{1.0, 0.86, 0.74, 0.66, 0.60, 0.54, 0.47, 0.39, 0.30, 0.20, 0.10};
  const auto line = [&](const std::array<double, 11>& values, const QColor& colour) {
    QPainterPath path;
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Dividing by 10 puts the eleventh point at the full width, so another number of points
      // needs another divisor. Dividing by 1.4 leaves room above the highest value, 1.30: in an
      // area 300 high it stands about 279 above the bottom.
      const QPointF point(area.left() + area.width() * double(i) / 10.0,
                          area.bottom() - area.height() * values[i] / 1.4);
      if (i == 0)
        path.moveTo(point);
      else
        path.lineTo(point);
    }
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills with the current brush, so an empty brush leaves just the line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  };
  line(kEarlyGains, kTolvBlue);
  line(kEarlyLosses, QColor(220, 60, 40));
  p.setFont(Fonts::Make("Helvetica", 18));
  p.setPen(kTolvBlue);
  // These labels serve as the legend, each in its line's colour. They lie outside the area, so the
  // caller must leave room to its right.
  p.drawText(area.right() + 16, area.top() + area.height() / 3, "Good years first");
  p.setPen(QColor(220, 60, 40));
  p.drawText(area.right() + 16, area.bottom() - 20, "Bad years first");
}

// The frame every slide shares: the background, the title with its line of
// text, the slide's number and the program's name at the foot.
QImage DrawSlideFrame(int number, const char* title, const char* line, QPainter& p) {
  QImage image(1054, 577, QImage::Format_ARGB32);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, 0, image.height());
  background.setColorAt(0, QColor(255, 255, 255));
  background.setColorAt(1, QColor(214, 232, 255));
  // The opaque gradient covers the whole picture, so the image needs no clearing first.
  p.fillRect(image.rect(), background);
  p.fillRect(QRect(0, 0, image.width(), 10), kTolvBlue);

  p.setPen(kNavy);
  p.setFont(Fonts::Make("Helvetica", 44, true));
  p.drawText(QRect(60, 40, 934, 60), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setFont(Fonts::Make("Helvetica", 22));
  p.drawText(QRect(60, 108, 934, 34), Qt::AlignLeft | Qt::AlignVCenter, line);
  p.setPen(QColor(90, 90, 90));
  p.setFont(Fonts::Make("Helvetica", 16));
  // The name and the slide count share one rectangle and are kept apart by left and right
  // alignment.
  p.drawText(QRect(60, 527, 934, 30), Qt::AlignLeft | Qt::AlignVCenter, "Tolv Income Modeler");
  p.drawText(QRect(60, 527, 934, 30), Qt::AlignRight | Qt::AlignVCenter,
             QString("Slide %1 of %2").arg(number).arg(kSlidePictureCount));
  return image;
}

QImage DrawSlide1() {
  QPainter p;
  QImage image = DrawSlideFrame(1, "Sequence of Returns",
                                "The same returns in another order can change a retirement income.", p);
  DrawSequenceChart(p, QRect(90, 190, 640, 300));
  p.end();
  return image;
}

// Slides 2 to 7: a title, a line of text and the slide's number large in a
// circle.
QImage DrawNumberedSlide(int number, const char* title, const char* line) {
  QPainter p;
  QImage image = DrawSlideFrame(number, title, line, p);
  // Centred across the slide, as 377 + 150 is half of 1054, and it ends at 500, above the foot
  // text that starts at 527.
  const QRect circle(377, 200, 300, 300);
  p.setPen(Qt::NoPen);
  p.setBrush(kTolvBlue);
  p.drawEllipse(circle);
  p.setPen(Qt::white);
  p.setFont(Fonts::Make("Helvetica", 180, true));
  p.drawText(circle, Qt::AlignCenter, QString::number(number));
  p.end();
  return image;
}

struct SlideText {
  const char* title;
  const char* line;
};

// The order is the slide order: entry 0 belongs to slide 2, since the first slide has its own
// function.
const std::array<SlideText, kSlidePictureCount - 1> kLaterSlides{{
    {"Income Sources", "Social Security, pensions, annuities and savings each play a part."},
    {"Reliable Income", "Guaranteed income covers the needs that must be met."},
    {"Inflation", "Each year's income goal grows with the income inflation rate."},
    {"Withdrawals from Assets", "What reliable income does not cover is drawn from savings."},
    {"Living Benefit", "An annuity's income base can grow and pay an income for life."},
    {"Your Plan", "Model the case, compare return sequences and print the client report."},
}};

}  // namespace

void ProvideTolvPictures() {
  ResourcePictures::ProvideSharp("randomizer", DrawRandomizer);
  ResourcePictures::Provide("Slide1", DrawSlide1);
  for (int number = 2; number <= kSlidePictureCount; ++number) {
    const SlideText& text = kLaterSlides[std::size_t(number - 2)];
    // Number and texts are captured by value, so each function keeps its own slide after the loop
    // moves on. The copied pointers stay valid because they point to string literals.
    ResourcePictures::Provide("Slide" + std::to_string(number),
                              [number, text] { return DrawNumberedSlide(number, text.title, text.line); });
  }
}
