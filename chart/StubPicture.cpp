/*
 * Draws a message in black System type of size 12 on a fresh picture; a null from Remake goes back
 * before any painting starts.
 */
#include "chart/StubPicture.h"

#include <QPainter>
#include <QString>

#include "platform/Fonts.h"

namespace ChartStub {

PicturePtr Make(const std::string& text, double ratio) {
  PicturePtr picture = Picture::Remake(nullptr, 200, 30, ratio);  // a new one, or a drawing
  if (!picture) return picture;
  QPainter painter(&picture->Device());
  painter.setFont(Fonts::Make("System", 12));
  painter.setPen(Qt::black);
  painter.drawText(10, 20, QString::fromStdString(text));
  return picture;
}

}  // namespace ChartStub
