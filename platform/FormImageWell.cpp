/*
 * Shows a named picture as an ordinary label on screen, and paints the label itself from a sharp
 * copy when the painter does not paint pixels.
 */
#include "platform/FormImageWell.h"

#include <QPainter>
#include <QStyle>

#include "platform/ResourcePictures.h"
#include "platform/WidgetDrawing.h"

FormImageWell::FormImageWell(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void FormImageWell::SetPictureName(const std::string& name) {
  fPictureName = name;
  setPixmap(QPixmap::fromImage(ResourcePictures::Get(name)));
}

void FormImageWell::paintEvent(QPaintEvent* event) {
  if (!fPictureName.empty() && !pixmap().isNull()) {
    QPainter painter(this);
    if (!PaintsPixels(painter)) {
      // QLabel's own painting is skipped on this path, so the frame has to be drawn here.
      drawFrame(&painter);
      // Measured from the screen's pixmap, so a copy with more pixels is scaled into the same
      // place.
      const QRect place = QStyle::alignedRect(layoutDirection(), alignment(),
                                              pixmap().deviceIndependentSize().toSize(), contentsRect());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(place, ResourcePictures::GetSharp(fPictureName, PicturePixelRatio(painter)));
      return;
    }
  }
  QLabel::paintEvent(event);
}
