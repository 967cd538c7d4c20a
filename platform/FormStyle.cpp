#include "platform/FormStyle.h"

#include <algorithm>

#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>

#include "platform/WidgetDrawing.h"

// The drawings below repeat the application style's (Fusion's) pictures:
// their geometry and colours, from the palette where the style takes them
// from it.
namespace {

// The style's tone of buttons and headers: the palette's button colour,
// lightened the more the darker it is, with less saturation.
QColor ButtonTone(const QPalette& palette) {
  QColor tone = palette.button().color();
  tone = tone.lighter(100 + std::max(1, (180 - qGray(tone.rgb())) / 6));
  tone.setHsv(tone.hue(), tone.saturation() * 3 / 4, tone.value());
  return tone;
}

// share percent of a, the rest of b.
QColor Mixed(const QColor& a, const QColor& b, int share) {
  return QColor((a.red() * share + b.red() * (100 - share)) / 100, (a.green() * share + b.green() * (100 - share)) / 100,
                (a.blue() * share + b.blue() * (100 - share)) / 100);
}

const QColor kInnerContrast(255, 255, 255, 30);

// A light rounded border one pixel in from the frame's top and left edges
// and on its right and bottom ones, a faint shade inside it and a slightly
// darker line along its inside.
void DrawGroupBoxFrame(QPainter& painter, const QStyle& style, const QStyleOption& option, const QWidget* widget) {
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const bool bare = box && !box->isCheckable() && box->title().isEmpty();
  const int titleLine =
      bare ? 0 : std::max(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, widget), option.fontMetrics.height());
  const QRectF border = QRectF(option.rect.adjusted(0, titleLine + 3, 0, 0)).adjusted(1.5, 1.5, -0.5, -0.5);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(117, 117, 117, 50), 1));
  painter.setBrush(QColor(0, 0, 0, 3));
  painter.drawRoundedRect(border, 2, 2);
  painter.setPen(QPen(QColor(0, 0, 0, 4), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(border.adjusted(1, 1, -1, -1));
  painter.restore();
}

// A section of a list's header: a light gradient downwards, a bright line
// on top, the window's dark outline below, and between two sections a
// shaded line with a bright one beside it.
void DrawHeaderSection(QPainter& painter, const QStyleOptionHeader& header) {
  const QRect r = header.rect;
  const QColor start = ButtonTone(header.palette).lighter(104), stop = ButtonTone(header.palette).darker(102);
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0, start);
  gradient.setColorAt(0.5, Mixed(start, stop, 60));
  gradient.setColorAt(0.501, Mixed(start, stop, 40));
  gradient.setColorAt(0.92, stop);
  gradient.setColorAt(1, stop.darker(104));
  painter.save();
  painter.fillRect(r, gradient);
  painter.setPen(kInnerContrast);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.setPen(header.palette.window().color().darker(140));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  const bool last = header.position == QStyleOptionHeader::End || header.position == QStyleOptionHeader::OnlyOneSection;
  if (header.orientation == Qt::Horizontal && !last) {
    painter.setPen(QColor(0, 0, 0, 40));
    painter.drawLine(r.topRight(), r.bottomRight() + QPoint(0, -1));
    painter.setPen(kInnerContrast);
    painter.drawLine(r.topRight() + QPoint(-1, 0), r.bottomRight() + QPoint(-1, -1));
  }
  painter.restore();
}

// A triangle 8 across (or as wide as the area allows), 8/14 of that deep,
// centred on the area and pointing its way.
void DrawScrollArrow(QPainter& painter, const QRect& area, Qt::ArrowType type, const QColor& colour) {
  const int across = std::min(8, std::min(area.width(), area.height()));
  QRectF arrow(0, 0, across, 8.0 * across / 14);
  if (type == Qt::LeftArrow || type == Qt::RightArrow) arrow = arrow.transposed();
  arrow.moveCenter(QRectF(area).center());
  QPolygonF triangle;
  switch (type) {
    case Qt::DownArrow:
      triangle << arrow.topLeft() << arrow.topRight() << QPointF(arrow.center().x(), arrow.bottom());
      break;
    case Qt::RightArrow:
      triangle << arrow.topLeft() << arrow.bottomLeft() << QPointF(arrow.right(), arrow.center().y());
      break;
    case Qt::LeftArrow:
      triangle << arrow.topRight() << arrow.bottomRight() << QPointF(arrow.left(), arrow.center().y());
      break;
    default:
      triangle << arrow.bottomLeft() << arrow.bottomRight() << QPointF(arrow.center().x(), arrow.top());
      break;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(triangle);
  painter.restore();
}

}  // namespace

FormStyle* FormStyle::Shared() { return SharedInstance<FormStyle>(); }

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (element == PE_FrameGroupBox && !PaintsPixels(*painter)) {
    DrawGroupBoxFrame(*painter, *this, *option, widget);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  if (element == CE_HeaderSection && header && !PaintsPixels(*painter)) {
    DrawHeaderSection(*painter, *header);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

// The style draws the bar without its arrows' pictures; the arrows follow.
void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || PaintsPixels(*painter)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  {
    PicturesLeftOut arrows(*painter);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  QColor colour = bar->palette.windowText().color();
  colour.setAlpha(160);
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const bool leftToRight = bar->direction == Qt::LeftToRight;
  // The first button's area keeps clear of its line towards the track.
  const QRect first = subControlRect(control, bar, SC_ScrollBarSubLine, widget)
                          .adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, horizontal ? -2 : -1, horizontal ? -1 : -2);
  const QRect last = subControlRect(control, bar, SC_ScrollBarAddLine, widget).adjusted(1, 1, -1, -1);
  if (bar->subControls & SC_ScrollBarSubLine)
    DrawScrollArrow(*painter, first, horizontal ? (leftToRight ? Qt::LeftArrow : Qt::RightArrow) : Qt::UpArrow,
                    colour);
  if (bar->subControls & SC_ScrollBarAddLine)
    DrawScrollArrow(*painter, last, horizontal ? (leftToRight ? Qt::RightArrow : Qt::LeftArrow) : Qt::DownArrow,
                    colour);
}
