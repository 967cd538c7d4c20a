#include "platform/FormScrollBarStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// Dark against the style's light grey track; darker while held, pale when
// the bar is disabled.
QColor ThumbColour(const QStyleOptionSlider& bar) {
  if (!(bar.state & QStyle::State_Enabled)) return {176, 176, 176};
  const bool held = (bar.activeSubControls & QStyle::SC_ScrollBarSlider) && (bar.state & QStyle::State_Sunken);
  return held ? QColor(48, 48, 48) : QColor(88, 88, 88);
}

}  // namespace

FormScrollBarStyle* FormScrollBarStyle::Shared() { return SharedInstance<FormScrollBarStyle>(); }

int FormScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_ScrollBarSliderMin) return kThumbMinimum;
  return FormStyle::pixelMetric(metric, option, widget);
}

int FormScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
  if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return 0;
  return FormStyle::styleHint(hint, option, widget, returnData);
}

// The forms' style draws the arrows and the track; the thumb is ours.
void FormScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar) {
    FormStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionSlider rest(*bar);
  rest.subControls &= ~SC_ScrollBarSlider;
  FormStyle::drawComplexControl(control, &rest, painter, widget);
  if ((bar->subControls & SC_ScrollBarSlider) && bar->minimum != bar->maximum) {
    const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    const QRect inset = bar->orientation == Qt::Horizontal ? thumb.adjusted(0, 1, 0, -1) : thumb.adjusted(1, 0, -1, 0);
    painter->fillRect(inset, ThumbColour(*bar));
  }
  // The keyboard focus frames the bar, over its arrows and track.
  if (bar->state & State_HasFocus) DrawFocusMark(*painter, bar->rect, bar->palette);
}
