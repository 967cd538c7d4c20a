#pragma once
#include <ostream>

#include <QColor>

// A colour in a failure message as a person reads it, "rgba(255, 0, 0,
// 255)", where GoogleTest would print a QColor's bytes ("16-byte object
// <01-00 …>"). GoogleTest finds it beside QColor by argument-dependent
// lookup; every file of a test program that compares colours includes it
// (through the program's drawing support), so that they all print alike.
inline void PrintTo(const QColor& colour, std::ostream* out) {
  if (!colour.isValid()) {
    *out << "no colour (an invalid QColor)";
    return;
  }
  *out << "rgba(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ", " << colour.alpha() << ")";
}
