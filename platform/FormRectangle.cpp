/*
 * Paints a filled box with a two-colour border from stored settings, each setter scheduling the
 * repaint that shows its change.
 */
#include "platform/FormRectangle.h"

#include <algorithm>

#include <QPainter>

FormRectangle::FormRectangle(QWidget* parent) : QWidget(parent) {}

void FormRectangle::SetFillColor(QColor colour) {
  fFill = colour;
  update();
}

void FormRectangle::SetBorderWidth(int width) {
  fBorderWidth = std::max(0, width);
  update();
}

void FormRectangle::SetBorderColors(QColor topLeft, QColor bottomRight) {
  fTopLeft = topLeft;
  fBottomRight = bottomRight;
  update();
}

void FormRectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A border of 10 on a box 6 high becomes 6, keeping the bands inside.
  const int w = width(), h = height(), b = std::min({fBorderWidth, w, h});
  p.fillRect(rect(), fFill);
  if (b == 0) return;
  p.fillRect(0, 0, w, b, fTopLeft);
  p.fillRect(0, 0, b, h, fTopLeft);
  // Drawn last, so the bottom-right colour takes the top-right and bottom-left corners.
  p.fillRect(0, h - b, w, b, fBottomRight);
  p.fillRect(w - b, 0, b, h, fBottomRight);
}
