#pragma once
#include "platform/FormStyle.h"

// The look of the form's scroll bars, over the forms' style. The
// thumb is as long as its page's share of the track and never shorter than
// kThumbMinimum, so a bar used as a slider (a page of one step in a long
// range) keeps nearly its whole track as travel; it is drawn dark, so it
// stands out from the light track. A click in the track moves one page,
// never straight to the point clicked. A bar with the keyboard focus is
// framed by the forms' focus mark.
class FormScrollBarStyle : public FormStyle {
  Q_OBJECT
public:
  static constexpr int kThumbMinimum = 6;

  // The one instance every form scroll bar uses, made on first use and
  // owned by the application.
  static FormScrollBarStyle* Shared();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};
