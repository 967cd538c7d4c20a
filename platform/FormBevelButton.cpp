#include "platform/FormBevelButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "platform/ResourcePictures.h"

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

void FormBevelButton::paintEvent(QPaintEvent* event) {
  if (fPicture.isNull()) {
    QToolButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const QPoint centred((width() - fPicture.width()) / 2, (height() - fPicture.height()) / 2);
  painter.drawImage(fCentred ? centred : fOffset, fPicture);
}
