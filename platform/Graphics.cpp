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

Graphics::Graphics(Picture& picture) : Graphics(&picture.Image()) {}

Graphics::Graphics(QPaintDevice* device)
    : fPainter(device), fWidth(device->width()), fHeight(device->height()) {
  fPainter.setRenderHint(QPainter::Antialiasing, false);
  fPainter.setRenderHint(QPainter::TextAntialiasing, true);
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

// On a picture, an opaque level or upright line one pixel wide that lies
// inside it is filled as the run of pixels from one point to the other: the
// pixels the painter gives, without its line stroker, which costs
// microseconds a line (a chart draws over a hundred). Wider pens put their
// edges on pixel centres, where the painter rounds by position; a line that
// leaves the picture is cut to it first. Both stay the painter's.
bool Graphics::FillsUprightLine(int x1, int y1, int x2, int y2) {
  if ((x1 != x2 && y1 != y2) || fPenWidth != 1 || fForeColor.alpha() != 255) return false;
  const QRect picture(0, 0, fWidth, fHeight);
  if (!picture.contains(x1, y1) || !picture.contains(x2, y2)) return false;
  if (fPainter.device()->devType() != QInternal::Image || fPainter.testRenderHint(QPainter::Antialiasing) ||
      !fPainter.worldTransform().isIdentity() || fPainter.hasClipping()) {
    return false;
  }
  fPainter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                    fForeColor);
  return true;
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
  const int p = std::min(fPenWidth, std::min(width, height));
  FillRect(x, y, width, p);
  FillRect(x, y + height - p, width, p);
  FillRect(x, y, p, height);
  FillRect(x + width - p, y, p, height);
}

void Graphics::FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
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
