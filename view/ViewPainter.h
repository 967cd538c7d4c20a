#pragma once
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <optional>

#include "view/TextMeasurer.h"
#include "view/ViewShape.h"

// Draws a view's shape list into a Qt drawing context, shifted by the scroll
// offset. Points of vector shapes name pixel centres, so a one-pixel line at
// y = 5 fills exactly pixel row 5 and a rectangle from left to right covers
// those pixels inclusive; pictures and texts are placed by pixel edges, so a
// picture at x = 10 starts at pixel column 10. Borders lie inside a shape's
// outline.
class ViewPainter {
public:
  explicit ViewPainter(QPainter& g) : fG(g) {}

  void Paint(const ShapeList& shapes, double dx, double dy);

private:
  void PaintShape(const ViewShape& shape);
  void PaintRectangle(const ViewShape& shape, double ox, double oy);
  void PaintRoundRectangle(const ViewShape& shape, double ox, double oy);
  void PaintOval(const ViewShape& shape, double ox, double oy);
  void PaintArc(const ViewShape& shape, double ox, double oy);
  void PaintLine(const ViewShape& shape, double ox, double oy);
  void PaintFigure(const ViewShape& shape, double ox, double oy);
  void PaintText(const ViewShape& shape, double ox, double oy);
  void PaintPicture(const ViewShape& shape, double ox, double oy);

  // Switches antialiasing of shapes on or off when it is not so already.
  void UseAntialiasing(bool on);
  // Set the brush and pen of a shape; both return the border's width.
  double UseFillAndBorder(const ViewShape& shape);
  double UseBorder(const ViewShape& shape);
  // Set the pen of lines and borders (width 0: none) or of texts, and the
  // brush, unless the context holds them already: shapes of one style share
  // one pen and one brush instead of making their own.
  void UseStrokePen(const QColor& colour, double width);
  void UseTextPen(const QColor& colour);
  void UseBrush(const QColor& colour);
  const QFont& FontFor(const ViewShape& shape);

  QPainter& fG;
  double fDx = 0.0;
  double fDy = 0.0;
  TextStyle fFontStyle;
  std::optional<QFont> fFont;
  bool fContextFontStale = false;  // the context may not hold fFont
  // The pen and brush last set, and whether the context still holds them
  // (a restore brings back older ones).
  enum class PenUse : std::uint8_t { kNone, kStroke, kText };
  PenUse fPenUse = PenUse::kNone;
  QColor fPenColour;
  double fPenWidth = 0.0;
  std::optional<QColor> fBrushColour;
  bool fAntialiased = true;        // the context's antialiasing of shapes
};
