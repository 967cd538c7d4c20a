#include "platform/FormStyle.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionMenuItem>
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

// The style draws the bar without its arrows' pictures; the arrows follow.
void DrawScrollBarAsLines(const QProxyStyle& style, QPainter& painter, const QStyleOptionSlider& bar,
                          const QWidget* widget) {
  {
    PicturesLeftOut arrows(painter);
    style.QProxyStyle::drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter, widget);
  }
  QColor colour = bar.palette.windowText().color();
  colour.setAlpha(160);
  const bool horizontal = bar.orientation == Qt::Horizontal;
  const bool leftToRight = bar.direction == Qt::LeftToRight;
  // The first button's area keeps clear of its line towards the track.
  const QRect first = style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubLine, widget)
                          .adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, horizontal ? -2 : -1, horizontal ? -1 : -2);
  const QRect last =
      style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, widget).adjusted(1, 1, -1, -1);
  if (bar.subControls & QStyle::SC_ScrollBarSubLine)
    DrawScrollArrow(painter, first, horizontal ? (leftToRight ? Qt::LeftArrow : Qt::RightArrow) : Qt::UpArrow, colour);
  if (bar.subControls & QStyle::SC_ScrollBarAddLine)
    DrawScrollArrow(painter, last, horizontal ? (leftToRight ? Qt::RightArrow : Qt::LeftArrow) : Qt::DownArrow, colour);
}

bool IsInItemView(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(widget)) return true;
  return false;
}

// While it lives, the option says the control has no keyboard focus when
// hide is true. The options are the callers' own, made for the one call.
class FocusHidden {
public:
  FocusHidden(const QStyleOption& option, bool hide) : fState(const_cast<QStyleOption&>(option).state), fWas(fState) {
    if (hide) fState &= ~QStyle::State_HasFocus;
  }
  ~FocusHidden() { fState = fWas; }
  FocusHidden(const FocusHidden&) = delete;
  FocusHidden& operator=(const FocusHidden&) = delete;

private:
  QStyle::State& fState;
  const QStyle::State fWas;
};

// Paper shows no keyboard focus.
bool FocusShows(const QStyleOption& option, const QPainter& painter) {
  return (option.state & QStyle::State_HasFocus) && PaintsPixels(painter);
}

// Where a control that the style draws whole shows the forms' focus mark in
// place of the style's own (which shows only once a key moved the focus):
// inside a push button's outline, along a check box's, radio button's or
// slider's edges, inside a popup menu's outline. An empty area: none.
QRect FocusMarkArea(QStyle::ControlElement element, const QRect& rect) {
  switch (element) {
    case QStyle::CE_PushButton: return rect.adjusted(1, 2, -2, -1);
    case QStyle::CE_CheckBox:
    case QStyle::CE_RadioButton: return rect;
    case QStyle::CE_TabBarTab: return rect.adjusted(2, 2, -2, -1);
    default: return {};
  }
}

QRect FocusMarkArea(QStyle::ComplexControl control, const QRect& rect) {
  switch (control) {
    case QStyle::CC_Slider: return rect;
    case QStyle::CC_ComboBox: return rect.adjusted(1, 1, -1, -1);
    default: return {};
  }
}

}  // namespace

FormStyle* FormStyle::Shared() { return SharedInstance<FormStyle>(); }

void FormStyle::Dress(QWidget& window) {
  window.setStyle(Shared());
  for (QWidget* control : window.findChildren<QWidget*>()) control->setStyle(Shared());
}

// Four filled bands, not a stroked line, so that they cover whole device
// pixels at any ratio: the area's edges are rounded to device pixels and
// the bands drawn there with a transform that is none.
void FormStyle::DrawFocusMark(QPainter& painter, const QRect& area, const QPalette& palette) {
  if (area.isEmpty() || !PaintsPixels(painter)) return;
  const QTransform toDevice = painter.deviceTransform();
  const QRectF mapped = toDevice.mapRect(QRectF(area));
  const int left = qRound(mapped.left()), top = qRound(mapped.top());
  const int width = qRound(mapped.right()) - left, height = qRound(mapped.bottom()) - top;
  const int band = std::min({std::max(1, qRound(kFocusMarkWidth * toDevice.m11())), width, height});
  if (band <= 0) return;
  const QColor colour = palette.highlight().color();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
  painter.fillRect(QRect(left, top, width, band), colour);
  painter.fillRect(QRect(left, top + height - band, width, band), colour);
  painter.fillRect(QRect(left, top, band, height), colour);
  painter.fillRect(QRect(left + width - band, top, band, height), colour);
  painter.restore();
}

void FormStyle::MarkFocusedViewport(QAbstractScrollArea& area) {
  if (!area.hasFocus()) return;
  QPainter painter(area.viewport());
  DrawFocusMark(painter, area.viewport()->rect(), area.palette());
}

void FormStyle::RepaintFocusedViewport(QAbstractScrollArea& area) {
  if (area.hasFocus()) area.viewport()->update();
}

// A text field asks for its cursor's width right after drawing its panel:
// on paper it has none.
int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_TextCursorWidth && option && fFieldOnPaper && option->styleObject == fFieldOnPaper) {
    fFieldOnPaper = nullptr;
    return 0;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// A focus rectangle that a control asks for is the forms' mark, whenever
// the control has the focus; a text field's lies inside its outline, over
// the style's own.
void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const bool focusShows = FocusShows(*option, *painter);
  const FocusHidden onPaper(*option, !PaintsPixels(*painter));
  if (element == PE_FrameGroupBox && !PaintsPixels(*painter)) {
    DrawGroupBoxFrame(*painter, *this, *option, widget);
    return;
  }
  if (element == PE_FrameFocusRect) {
    // A list's current row shows none: the whole list is marked.
    if (focusShows && !IsInItemView(widget)) DrawFocusMark(*painter, option->rect, option->palette);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_PanelLineEdit) fFieldOnPaper = PaintsPixels(*painter) ? nullptr : option->styleObject;
  if (element == PE_PanelLineEdit && focusShows) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const int outline = frame && frame->lineWidth > 0 ? 1 : 0;
    DrawFocusMark(*painter, option->rect.adjusted(outline, outline, -outline, -outline), option->palette);
  }
}

// A control that the style draws whole shows the forms' focus mark in place
// of the style's own; a list header in a drawing is drawn as lines. A menu
// bar that holds the keys has the focus, and no menu need be open: its
// current title is marked as an open menu's.
void FormStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* title = element == CE_MenuBarItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr;
  if (title && (title->state & State_Selected) && widget && widget->hasFocus()) {
    QStyleOptionMenuItem open = *title;
    open.state |= State_Sunken;
    QProxyStyle::drawControl(element, &open, painter, widget);
    return;
  }
  const QRect markArea = FocusShows(*option, *painter) ? FocusMarkArea(element, option->rect) : QRect();
  {
    const FocusHidden hidden(*option, !markArea.isEmpty() || !PaintsPixels(*painter));
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element == CE_HeaderSection && header && !PaintsPixels(*painter))
      DrawHeaderSection(*painter, *header);
    else
      QProxyStyle::drawControl(element, option, painter, widget);
  }
  DrawFocusMark(*painter, markArea, option->palette);
}

// A control that the style draws whole shows the forms' focus mark in place
// of the style's own; a scroll bar in a drawing is drawn as lines.
void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const QRect markArea = FocusShows(*option, *painter) ? FocusMarkArea(control, option->rect) : QRect();
  {
    const FocusHidden hidden(*option, !markArea.isEmpty() || !PaintsPixels(*painter));
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar && !PaintsPixels(*painter))
      DrawScrollBarAsLines(*this, *painter, *bar, widget);
    else
      QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  DrawFocusMark(*painter, markArea, option->palette);
}

