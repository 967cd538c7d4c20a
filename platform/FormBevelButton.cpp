#include "platform/FormBevelButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

FormBevelButton::FormBevelButton(QWidget* parent) : QToolButton(parent) {}

void FormBevelButton::SetPicture(const QImage& picture, QPoint offset) {
  fPicture = picture;
  fOffset = offset;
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
  painter.drawImage(fOffset, fPicture);
}
