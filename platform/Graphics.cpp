#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/TextWidths.h"

namespace {

// A run of pixels, from its first pixel edge to its last.
struct PixelSpan {
  long long start = 0, end = 0;
};

// A span of units on pixels: its start on the nearest pixel edge, and its end
// either its own length in pixels later, that length rounded alone, or on the
// pixel edge nearest to where it ends. Halves go away from zero.
PixelSpan OnPixels(int start, int length, double ratio, bool keepLength) {
  const long long first = std::llround(start * ratio);
  const long long last = keepLength ? first + std::llround(length * ratio)
                                    : std::llround((static_cast<double>(start) + length) * ratio);
  return {first, last};
}

}  // namespace

Graphics::Graphics(Picture& picture) : Graphics(&picture.Device(), picture.Width(), picture.Height()) {}

Graphics::Graphics(QPaintDevice* device) : Graphics(device, device->width(), device->height()) {}

Graphics::Graphics(QPaintDevice* device, int width, int height)
    : fPainter(device), fWidth(width), fHeight(height) {
  if (device->devType() == QInternal::Image) fPixelRatio = device->devicePixelRatioF();
  fPainter.setRenderHint(QPainter::Antialiasing, false);
  fPainter.setRenderHint(QPainter::TextAntialiasing, true);
  // A picture goes into a PDF (the printed report) with all its pixels, not
  // JPEG-compressed; other devices ignore the hint.
  fPainter.setRenderHint(QPainter::LosslessImageRendering, true);
  UpdateFont();
}

void Graphics::SetTextFont(const std::string& name) {
  fFontName = name;
  UpdateFont();
}

void Graphics::SetTextSize(int pixels) {
  fFontSize = pixels;
  UpdateFont();
}

void Graphics::SetBold(bool on) {
  fBold = on;
  UpdateFont();
}

void Graphics::SetItalic(bool on) {
  fItalic = on;
  UpdateFont();
}

void Graphics::SetUnderline(bool on) {
  fUnderline = on;
  UpdateFont();
}

void Graphics::UpdateFont() {
  fFont = Fonts::Make(fFontName, fFontSize, fBold, fItalic, fUnderline);
  fFontKey = Fonts::Key(fFontName, fFontSize, fBold, fItalic, fUnderline);
  fPainter.setFont(fFont);
}

// On a picture, an opaque level or upright line one unit wide that lies
// inside it is filled as the run of pixels from one point to the other: the
// pixels the painter gives, without its line stroker, which costs
// microseconds a line (a chart draws over a hundred). Wider pens put their
// edges on pixel centres, where the painter rounds by position; a line that
// leaves the picture is cut to it first. Both stay the painter's. At another
// ratio than 1 every such line is equally thick, and an upright one runs
// edge to edge like the height of a filled rectangle.
bool Graphics::FillsUprightLine(int x1, int y1, int x2, int y2) {
  if ((x1 != x2 && y1 != y2) || fPenWidth != 1 || fForeColor.alpha() != 255) return false;
  const QRect picture(0, 0, fWidth, fHeight);
  if (!picture.contains(x1, y1) || !picture.contains(x2, y2)) return false;
  if (fPainter.device()->devType() != QInternal::Image || fPainter.testRenderHint(QPainter::Antialiasing) ||
      !fPainter.worldTransform().isIdentity() || fPainter.hasClipping()) {
    return false;
  }
  const QRect line(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  if (fPixelRatio == 1) {
    fPainter.fillRect(line, fForeColor);
  } else {
    fPainter.fillRect(PixelAligned(line.x(), line.y(), line.width(), line.height(), y1 == y2), fForeColor);
  }
  return true;
}

bool Graphics::AlignsToPixels() const { return fPixelRatio != 1 && fPainter.worldTransform().isIdentity(); }

// Widths keep their length in pixels wherever they stand, so bars of one
// width stay one width; heights run from edge to edge, so bars stand on
// their axis and stacked segments meet; with keepHeight a level line (or a
// frame's side) is as thick everywhere.
QRectF Graphics::PixelAligned(int x, int y, int width, int height, bool keepHeight) const {
  const PixelSpan across = OnPixels(x, width, fPixelRatio, true);
  const PixelSpan down = OnPixels(y, height, fPixelRatio, keepHeight);
  const double r = fPixelRatio;
  return {static_cast<double>(across.start) / r, static_cast<double>(down.start) / r,
          static_cast<double>(across.end - across.start) / r, static_cast<double>(down.end - down.start) / r};
}

// The frame's outer edges as a filled rectangle's, its sides the pen's width
// in pixels, rounded, inside them.
void Graphics::DrawAlignedFrame(int x, int y, int width, int height) {
  const QRectF outer = PixelAligned(x, y, width, height, false);
  const double side = std::max(1.0, std::round(std::min({fPenWidth, width, height}) * fPixelRatio)) / fPixelRatio;
  const double across = std::min(side, outer.width());
  const double down = std::min(side, outer.height());
  fPainter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), down), fForeColor);
  fPainter.fillRect(QRectF(outer.left(), outer.bottom() - down, outer.width(), down), fForeColor);
  fPainter.fillRect(QRectF(outer.left(), outer.top(), across, outer.height()), fForeColor);
  fPainter.fillRect(QRectF(outer.right() - across, outer.top(), across, outer.height()), fForeColor);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  if (FillsUprightLine(x1, y1, x2, y2)) return;
  QPen pen(fForeColor, fPenWidth);
  pen.setCapStyle(Qt::SquareCap);
  fPainter.setPen(pen);
  fPainter.drawLine(x1, y1, x2, y2);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (AlignsToPixels()) {
    DrawAlignedFrame(x, y, width, height);
    return;
  }
  const int p = std::min(fPenWidth, std::min(width, height));
  FillRect(x, y, width, p);
  FillRect(x, y + height - p, width, p);
  FillRect(x, y, p, height);
  FillRect(x + width - p, y, p, height);
}

void Graphics::FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (AlignsToPixels()) {
    fPainter.fillRect(PixelAligned(x, y, width, height, false), fForeColor);
    return;
  }
  fPainter.fillRect(x, y, width, height, fForeColor);
}

void Graphics::DrawOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const double half = fPenWidth / 2.0;
  fPainter.setPen(QPen(fForeColor, fPenWidth));
  fPainter.setBrush(Qt::NoBrush);
  fPainter.drawEllipse(QRectF(x + half, y + half, width - fPenWidth, height - fPenWidth));
}

void Graphics::FillOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  fPainter.setPen(Qt::NoPen);
  fPainter.setBrush(fForeColor);
  fPainter.drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
  if (width <= 0 || height <= 0) return;
  const double half = fPenWidth / 2.0;
  fPainter.setPen(QPen(fForeColor, fPenWidth));
  fPainter.setBrush(Qt::NoBrush);
  fPainter.drawRoundedRect(QRectF(x + half, y + half, width - fPenWidth, height - fPenWidth),
                           arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
  if (width <= 0 || height <= 0) return;
  fPainter.setPen(Qt::NoPen);
  fPainter.setBrush(fForeColor);
  fPainter.drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::FillArc(int centreX, int centreY, int width, int height, double rotation,
                       double startAngle, double arcAngle) {
  if (width <= 0 || height <= 0) return;
  if (!std::isfinite(rotation) || !std::isfinite(startAngle) || !std::isfinite(arcAngle)) return;
  const QRectF bounds(-width / 2.0, -height / 2.0, width, height);
  const double sweep = qRadiansToDegrees(arcAngle);
  QPainterPath slice;
  if (std::abs(sweep) >= 360) {
    slice.addEllipse(bounds);
  } else {
    // Qt counts its degrees counter-clockwise on screen.
    slice.moveTo(0, 0);
    slice.arcTo(bounds, -std::fmod(qRadiansToDegrees(startAngle), 360.0), -sweep);
    slice.closeSubpath();
  }
  QTransform place;
  place.translate(centreX + 0.5, centreY + 0.5);
  place.rotateRadians(std::fmod(rotation, 2 * std::numbers::pi));
  fPainter.fillPath(place.map(slice), fForeColor);
}

void Graphics::DrawString(const std::string& text, int x, int y) {
  fPainter.setPen(fForeColor);
  fPainter.drawText(x, y, QString::fromStdString(text));
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (picture.IsDrawing()) {
    // On the white a picture starts with.
    const QRectF target(x, y, width, height);
    fPainter.fillRect(target, Qt::white);
    picture.Play(fPainter, target);
    return;
  }
  if (width == picture.Width() && height == picture.Height()) {
    // Drawn at its own size: a picture made at the device's ratio is copied
    // pixel for pixel. A rectangle of its units, whose corner a ratio may put
    // between two pixels, can be a part pixel short of its pixels and would
    // squeeze them.
    fPainter.drawImage(QPointF(x, y), picture.Image());
    return;
  }
  fPainter.drawImage(QRect(x, y, width, height), picture.Image());
}

// Remembered per font and text: charts measure their captions, and each
// prefix a wrap tries, at every redraw.
int Graphics::StringWidth(const std::string& text) const {
  thread_local TextWidths widths;
  return static_cast<int>(widths.Width(
      fFontKey, text, [&] { return QFontMetrics(fFont).horizontalAdvance(QString::fromStdString(text)); }));
}

int Graphics::TextHeight() const { return QFontMetrics(fFont).height(); }

int Graphics::TextAscent() const { return QFontMetrics(fFont).ascent(); }
