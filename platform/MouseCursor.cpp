#include "platform/MouseCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace MouseCursor {

namespace {

Shape gShape = Shape::Standard;

Qt::CursorShape QtShape(Shape shape) {
  return shape == Shape::SplitterEastWest ? Qt::SplitHCursor : Qt::SplitVCursor;
}

}  // namespace

// A splitter cursor is one override cursor of the application, changed in
// place, so the standard arrow comes back by removing just that one.
void Set(Shape shape) {
  if (shape == gShape) return;
  if (qGuiApp) {
    if (gShape == Shape::Standard)
      QGuiApplication::setOverrideCursor(QCursor(QtShape(shape)));
    else if (shape == Shape::Standard)
      QGuiApplication::restoreOverrideCursor();
    else
      QGuiApplication::changeOverrideCursor(QCursor(QtShape(shape)));
  }
  gShape = shape;
}

Shape Current() { return gShape; }

}  // namespace MouseCursor
