#pragma once
#include <QRegion>
#include <QWidget>

class QPainter;
class QPaintEngine;

// Paints widget as QWidget::render does (offset: where its corner lands;
// region: the part painted, in its coordinates, empty for all of it; flags:
// its children, its background), but through painter call by call; only
// the controls in the region paint, and only what lies there of those that
// paint in parts (a list's rows). So on a printer or a
// PDF writer text stays text and lines stay lines; QWidget::render prints a
// picture of the widget there. What painter clips stays clipped, and each
// widget is confined to its own area as on the screen. Pictures that the
// widgets make for their device (icons, a canvas's picture) are made for
// pixelRatio device pixels a widget unit, and controls the style would copy
// from pictures it keeps are drawn afresh.
void RenderWidgetAsDrawing(QWidget& widget, QPainter& painter, QPoint offset, const QRegion& region,
                           QWidget::RenderFlags flags, qreal pixelRatio);

// Whether painter draws into pixels (the screen, a picture or a pixmap),
// which a widget may prepare in a picture of its own; false when it makes a
// drawing (a printer, a PDF writer, RenderWidgetAsDrawing), where such a
// picture would stay a picture.
bool PaintsPixels(const QPainter& painter);

// The device pixels a widget unit that a picture painted through painter
// is made for: RenderWidgetAsDrawing's pixelRatio in a drawing it makes,
// elsewhere the device's.
qreal PicturePixelRatio(const QPainter& painter);

// While it lives, the pictures drawn through painter into a drawing that
// RenderWidgetAsDrawing makes are left out: the caller draws as lines what a
// style would copy from a picture it keeps at the screen's resolution.
// Elsewhere it does nothing.
class PicturesLeftOut {
public:
  explicit PicturesLeftOut(QPainter& painter);
  ~PicturesLeftOut();
  PicturesLeftOut(const PicturesLeftOut&) = delete;
  PicturesLeftOut& operator=(const PicturesLeftOut&) = delete;

private:
  QPaintEngine* fEngine;
};
