#include "app/AppResources.h"

#include <array>

#include <QImage>
#include <QPainter>

#include "platform/ResourcePictures.h"

namespace {

constexpr int kIconSide = 128;

// A rounded blue square with a dark rim, four bars rising from a white
// baseline, the last one green, and a white trend line over them; drawn
// in the icon's 128 units at ratio device pixels a unit.
QImage DrawTolvIcon(qreal ratio) {
  QImage icon(QSize(kIconSide, kIconSide) * ratio, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  icon.setDevicePixelRatio(ratio);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1d, 0x4e, 0x89));
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 20, 20);
  p.setBrush(QColor(0x2c, 0x6d, 0xb5));
  p.drawRoundedRect(QRectF(10, 10, 108, 108), 15, 15);
  constexpr std::array<int, 4> kBarTops{78, 64, 48, 30};
  for (std::size_t bar = 0; bar < kBarTops.size(); ++bar) {
    p.setBrush(bar + 1 < kBarTops.size() ? QColor(0xf2, 0xc1, 0x4e) : QColor(0x7f, 0xd1, 0x7f));
    p.drawRect(QRectF(26 + 22.0 * bar, kBarTops[bar], 17, 105 - kBarTops[bar]));
  }
  p.setBrush(Qt::white);
  p.drawRect(QRectF(19.5, 105.5, 92, 2));
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25, 69), QPointF(94.5, 24));
  return icon;
}

}  // namespace

void InitAppResources() { ResourcePictures::ProvideSharp("TolvIcon", DrawTolvIcon); }
