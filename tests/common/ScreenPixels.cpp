/*
 * Copies a window's backing store into an image and measures such images. AreaPixels turns widget
 * units into device pixels by the ratio the image carries, and WidgetPixels and HighlightPixels
 * build on it, so an image passed as the screen must keep its ratio. The two difference counts
 * work on plain pixels.
 */
#include "tests/common/ScreenPixels.h"

#include <cmath>

#include <QApplication>
#include <QBackingStore>
#include <QWidget>

namespace ScreenPixels {

namespace {

// Opaque pixels, compared as pixels whatever ratio the image carries.
QImage Opaque(const QImage& image) {
  // QImage's equality is false for images of different formats, so both sides are brought to one.
  QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);
  return pixels;
}

}  // namespace

QImage Shown(QWidget& window) {
  QApplication::processEvents();
  QPaintDevice* store = window.backingStore()->paintDevice();
  // The cast below holds only for a store that is a QImage; for another kind a null image is
  // returned.
  if (!store || store->devType() != QInternal::Image) return {};
  // A picture of its own: one sharing the store's pixels would be painted into.
  const QImage& pixels = *static_cast<const QImage*>(store);
  return pixels.format() == QImage::Format_RGB32 ? pixels.copy() : pixels.convertToFormat(QImage::Format_RGB32);
}

QRect WidgetPixels(const QImage& screen, const QWidget& window, const QWidget& widget) {
  return AreaPixels(screen, window, widget, widget.rect());
}

QRect AreaPixels(const QImage& screen, const QWidget& window, const QWidget& widget, const QRect& area) {
  const double ratio = screen.devicePixelRatio();
  const QPointF corner = QPointF(widget.mapTo(&window, area.topLeft())) * ratio;
  const QPointF end = corner + QPointF(area.width(), area.height()) * ratio;
  // QRect's second corner is inclusive, hence the -1. At ratio 1.5, an area 5 units wide starting
  // at 3 runs from 4.5 to 12, which gives pixels 5 to 11.
  return QRect(QPoint(int(std::ceil(corner.x())), int(std::ceil(corner.y()))),
               QPoint(int(std::floor(end.x())) - 1, int(std::floor(end.y())) - 1));
}

long HighlightPixels(const QImage& screen, const QWidget& window, const QWidget& widget, const QRect& area) {
  const QRect pixels = AreaPixels(screen, window, widget, area);
  const QColor highlight = widget.palette().highlight().color();
  long count = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) count += screen.pixelColor(x, y) == highlight;
  return count;
}

bool ShowsPixelForPixel(const QImage& screen, const QWidget& window, const QWidget& widget, const QImage& picture) {
  const double ratio = screen.devicePixelRatio();
  const QPointF corner = QPointF(widget.mapTo(&window, QPoint(0, 0))) * ratio;
  const QImage shown = Opaque(picture);
  const QSize compared = shown.size() - QSize(1, 1);
  // A corner at 4.5 is tried at 4 and at 5; on a whole pixel both tries are the same.
  for (const int x : {int(std::floor(corner.x())), int(std::ceil(corner.x()))}) {
    for (const int y : {int(std::floor(corner.y())), int(std::ceil(corner.y()))}) {
      if (Opaque(screen.copy(QRect(QPoint(x, y), compared))) == shown.copy(QRect(QPoint(0, 0), compared))) return true;
    }
  }
  return false;
}

int DifferingBlocks(const QImage& image, const QRect& area) {
  int differing = 0;
  // An odd last row or column is left out: 5 pixels across give two blocks. The area must lie
  // within the image.
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb corner = image.pixel(x, y);
      differing += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner;
    }
  }
  return differing;
}

long DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return long(a.width()) * a.height();
  long differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

}  // namespace ScreenPixels
