#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"

// One straight piece of a figure's outline.
struct ShapeSegment {
  double x1, y1, x2, y2;
};

// A retained vector shape of a view's shape list. Positions are page pixels
// (already multiplied by the view's scale); the shape's own scale multiplies
// its own sizes (width, height, corners, border, font size, picture) about
// its position, never the points it was given.
struct ViewShape {
  enum class Kind : std::uint8_t { Rectangle, RoundRectangle, Oval, Arc, Line, Figure, Text, Picture };

  explicit ViewShape(Kind k) : kind(k) {}

  Kind kind;
  double X = 0.0;  // centre; start of a line; baseline centre of a text
  double Y = 0.0;
  double scale = 1.0;
  double rotation = 0.0;  // radians, clockwise on the screen
  double fillOpacity = 100.0;    // percent
  double borderOpacity = 100.0;  // percent
  QColor fillColor = QColor(0, 0, 0);
  QColor borderColor = QColor(0, 0, 0);
  double borderWidth = 1.0;

  double width = 0.0;  // rectangles, ovals, arcs
  double height = 0.0;
  double cornerWidth = 0.0;  // rounded rectangles
  double cornerHeight = 0.0;
  std::int64_t segmentCount = 0;  // ovals and arcs
  double startAngle = 0.0;        // arcs, radians
  double arcAngle = 0.0;

  double X2 = 0.0;  // end of a line
  double Y2 = 0.0;

  std::vector<ShapeSegment> segments;  // figures

  std::string text;  // texts
  std::string font;
  std::int64_t size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  PicturePtr picture;             // pictures
  bool whiteTransparent = false;  // white pixels of the picture are not drawn

  // Filled in by the painter at the first paint of a text shape.
  mutable QString paintedText;
  mutable double paintedWidth = -1.0;
};

using ShapeList = std::vector<ViewShape>;
using ShapeListPtr = std::shared_ptr<ShapeList>;
