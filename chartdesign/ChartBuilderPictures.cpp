/*
 * Draws small button pictures with QPainter and hands them to ResourcePictures as named drawing
 * functions rather than finished images. Provide pairs each chart name with a function,
 * ProvideChartType makes an On and an Off entry from it, and DrawIcon later gives that function a
 * painter on a clear image. One function serves both states, because the Ink passed to it is all
 * that differs. The arrows take the same path without an Ink.
 */
#include "chartdesign/ChartBuilderPictures.h"

#include <functional>
#include <string>

#include <QPainter>
#include <QPainterPath>

#include "platform/Picture.h"
#include "platform/ResourcePictures.h"

namespace ChartBuilderPictures {
namespace {

constexpr int kIconWidth = 20, kIconHeight = 18;  // inside a 24 x 22 button
constexpr int kArrowWidth = 18, kArrowHeight = 16;  // inside a 26 x 24 button

// The colours of a picture: an "On" picture in colour, an "Off" one in greys.
struct Ink {
  QColor first, second, third, lines;
};

Ink InkFor(bool on) {
  if (on) return {QColor(0, 0, 200), QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 0)};
  return {QColor(150, 150, 150), QColor(180, 180, 180), QColor(120, 120, 120), QColor(130, 130, 130)};
}

QImage DrawIcon(int width, int height, const std::function<void(QPainter&)>& draw) {
  const PicturePtr picture = Picture::Make(width, height);
  picture->Image().fill(Qt::transparent);
  QPainter painter(&picture->Image());
  draw(painter);
  // Painting must finish before the image is returned, since the return copies the QImage that the
  // painter is working on.
  painter.end();
  return picture->Image();
}

void DrawAxes(QPainter& p, const Ink& ink) {
  p.setPen(ink.lines);
  p.drawLine(1, 1, 1, kIconHeight - 2);
  p.drawLine(1, kIconHeight - 2, kIconWidth - 2, kIconHeight - 2);
}

void DrawTable(QPainter& p, const Ink& ink) {
  p.fillRect(1, 1, kIconWidth - 2, 4, ink.first);
  p.setPen(ink.lines);
  // A one-pixel outline covers one pixel more than the width and height given: from 1, 17 by 15
  // reaches x 18 and y 16, where the inner lines end too.
  p.drawRect(1, 1, kIconWidth - 3, kIconHeight - 3);
  for (int y : {5, 9, 13}) p.drawLine(1, y, kIconWidth - 2, y);
  for (int x : {7, 13}) p.drawLine(x, 1, x, kIconHeight - 2);
}

void DrawColumnVariable(QPainter& p, const Ink& ink) {
  DrawAxes(p, ink);
  // In each bar the top and height add up to 16, the row of the horizontal axis (6 + 10, 2 + 14, 9
  // + 7), so the bars stand on it without covering it.
  p.fillRect(4, 6, 4, 10, ink.first);
  p.fillRect(9, 2, 4, 14, ink.second);
  p.fillRect(14, 9, 4, 7, ink.third);
}

void DrawPie(QPainter& p, const Ink& ink) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(2, 1, kIconWidth - 4, kIconHeight - 2);
  p.setPen(Qt::NoPen);
  p.setBrush(ink.first);
  // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. The slices
  // run 90 to 240, 240 to 370 (that is 10) and 10 to 90, closing the circle without overlap.
  p.drawPie(disc, 90 * 16, 150 * 16);
  p.setBrush(ink.second);
  p.drawPie(disc, 240 * 16, 130 * 16);
  p.setBrush(ink.third);
  p.drawPie(disc, 10 * 16, 80 * 16);
}

void DrawLine(QPainter& p, const Ink& ink) {
  DrawAxes(p, ink);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink.first, 2));
  const QPointF first[] = {{3, 13}, {8, 7}, {12, 10}, {17, 3}};
  p.drawPolyline(first, 4);
  p.setPen(QPen(ink.second, 2));
  const QPointF second[] = {{3, 15}, {8, 12}, {12, 14}, {17, 9}};
  p.drawPolyline(second, 4);
}

void DrawColumn(QPainter& p, const Ink& ink) {
  DrawAxes(p, ink);
  for (int i = 0; i < 3; ++i) {
    const int heights[] = {8, 13, 10};
    p.fillRect(4 + 5 * i, kIconHeight - 2 - heights[i], 3, heights[i], ink.first);
  }
}

void DrawArea(QPainter& p, const Ink& ink) {
  DrawAxes(p, ink);
  QPainterPath lower, upper;
  lower.moveTo(2, 16);
  for (const QPointF& point : {QPointF(2, 11), QPointF(8, 9), QPointF(13, 12), QPointF(18, 8), QPointF(18, 16)})
    lower.lineTo(point);
  // Goes along its own top edge, then back over the top edge of the lower area in reverse, so the
  // two share a border. A changed point there must change in both paths.
  upper.moveTo(2, 11);
  for (const QPointF& point : {QPointF(2, 6), QPointF(8, 3), QPointF(13, 7), QPointF(18, 2), QPointF(18, 8),
                               QPointF(13, 12), QPointF(8, 9)})
    upper.lineTo(point);
  p.fillPath(lower, ink.first);
  p.fillPath(upper, ink.third);
}

void DrawArrow(QPainter& p, bool up) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // Up puts the tip at y 2 and the base at 13; down puts them at 14 and 3.
  const qreal tip = up ? 2 : kArrowHeight - 2, base = up ? kArrowHeight - 3 : 3;
  const QPointF triangle[] = {{kArrowWidth / 2.0, tip}, {3, base}, {kArrowWidth - 3.0, base}};
  p.drawPolygon(triangle, 3);
}

// The provided function may run after this call has returned, so it holds draw and on by value.
// The inner one may use references because DrawIcon runs it before returning.
void ProvideChartType(const std::string& name, void (*draw)(QPainter&, const Ink&)) {
  for (const bool on : {true, false})
    ResourcePictures::Provide(name + (on ? "On" : "Off"), [draw, on] {
      return DrawIcon(kIconWidth, kIconHeight, [&](QPainter& p) { draw(p, InkFor(on)); });
    });
}

}  // namespace

void Provide() {
  ProvideChartType("ChartTable", DrawTable);
  ProvideChartType("ChartColumnVariable", DrawColumnVariable);
  ProvideChartType("ChartPie", DrawPie);
  ProvideChartType("ChartLine", DrawLine);
  ProvideChartType("ChartColumn", DrawColumn);
  ProvideChartType("ChartArea", DrawArea);
  for (const bool up : {true, false})
    ResourcePictures::Provide(up ? "uparrow" : "downarrow", [up] {
      return DrawIcon(kArrowWidth, kArrowHeight, [up](QPainter& p) { DrawArrow(p, up); });
    });
}

}  // namespace ChartBuilderPictures
