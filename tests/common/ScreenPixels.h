#pragma once
#include <QImage>
#include <QRect>

class QWidget;

// What a window shows on the screen, in the screen's own pixels: a grab of
// the window at its device pixel ratio (2 gives twice its units across).
namespace ScreenPixels {

// What the screen shows of a window once the paints due have run: the
// pixels of its backing store, which the platform puts on the screen, not a
// fresh picture, so that a control not painted again keeps what it showed
// before; at the window's device pixel ratio. (The offscreen platform's
// grab of a window reads the same store, but under a scale factor only the
// part of it the window's size in units covers.)
QImage Shown(QWidget& window);

// The widget's pixels on the grab of its window: from where its top-left
// corner falls, cut where a ratio puts it between pixels.
QRect WidgetPixels(const QImage& screen, const QWidget& window, const QWidget& widget);
// The same for an area of the widget, in the widget's coordinates.
QRect AreaPixels(const QImage& screen, const QWidget& window, const QWidget& widget, const QRect& area);

// The pixels of that area in the widget's highlight colour, the colour of
// the forms' focus mark.
long HighlightPixels(const QImage& screen, const QWidget& window, const QWidget& widget, const QRect& area);

// Whether the widget shows the picture's pixels one for one: the picture's
// top-left pixel on the widget's first pixel, either way of a corner that
// falls between pixels. The picture's last column and row, which the
// widget's edge may cut, are left out.
bool ShowsPixelForPixel(const QImage& screen, const QWidget& window, const QWidget& widget, const QImage& picture);

// The 2 x 2 blocks at even offsets from the area's corner whose four pixels
// are not all one colour: none where a picture of half the pixels was
// stretched to twice its size.
int DifferingBlocks(const QImage& image, const QRect& area);

// The pixels that differ between two pictures of one size (every pixel of
// the first when their sizes differ).
long DifferingPixels(const QImage& a, const QImage& b);

}  // namespace ScreenPixels
