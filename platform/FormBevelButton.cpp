#include "platform/FormBevelButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "platform/ResourcePictures.h"
#include "platform/WidgetDrawing.h"

FormBevelButton::FormBevelButton(QWidget* parent) : QToolButton(parent) {}

void FormBevelButton::SetPicture(const QImage& picture, QPoint offset) {
  fPicture = picture;
  fOffset = offset;
  fCentred = false;
  fPictureName.clear();
  update();
}

void FormBevelButton::SetPictureName(const std::string& name) {
  fPicture = ResourcePictures::Get(name);
  fCentred = true;
  fPictureName = name;
  update();
}

void FormBevelButton::SetIconPicture(const std::string& name) {
  fIconName = name;
  const QPixmap pixmap = QPixmap::fromImage(ResourcePictures::Get(name));
  setIcon(QIcon(pixmap));
  setIconSize(pixmap.size());
}

// The style draws the button; a picture (or an icon alone in a drawing,
// from its sharp copy) lies over it.
void FormBevelButton::paintEvent(QPaintEvent* event) {
  QStylePainter painter(this);
  const bool sharpIcon = fPicture.isNull() && !fIconName.empty() && text().isEmpty() && !PaintsPixels(painter);
  if (fPicture.isNull() && !sharpIcon) {
    painter.end();
    QToolButton::paintEvent(event);
    return;
  }
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const QImage picture = sharpIcon ? ResourcePictures::GetSharp(fIconName, PicturePixelRatio(painter)) : fPicture;
  const QSize size = picture.deviceIndependentSize().toSize();
  const QPoint centred((width() - size.width()) / 2, (height() - size.height()) / 2);
  painter.drawImage(fCentred || sharpIcon ? centred : fOffset, picture);
}
