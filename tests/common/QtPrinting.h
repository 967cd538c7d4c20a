#pragma once
// How a failure shows Qt's sizes, points and rectangles: "1300 x 900",
// "(20, 34)", "1186 x 635 at (20, 0)", where GoogleTest would show their
// bytes. Every test file sees these (the tests' precompiled headers hold
// this file, or the build includes it first), so that each printer of a type
// is one and the same across the program.
#include <ostream>

#include <QPoint>
#include <QRect>
#include <QSize>

inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }
inline void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  PrintTo(rect.size(), out);
  *out << " at ";
  PrintTo(rect.topLeft(), out);
}
