#pragma once
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

// The application's style as the forms' controls use it. On the screen it
// is that style. In a drawing (a printed report: PaintsPixels false) it
// draws as lines and fills the pieces that the style copies from pictures
// it keeps at the screen's resolution, whatever the device: a group box's
// frame, a list header's sections and a scroll bar's arrows.
class FormStyle : public QProxyStyle {
  Q_OBJECT
public:
  // The one instance the forms' controls share, made on first use and owned
  // by the application.
  static FormStyle* Shared();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

protected:
  // The one instance of a style, made on first use and owned by the
  // application.
  template <class Style>
  static Style* SharedInstance() {
    static QPointer<Style> shared;
    if (!shared) {
      shared = new Style;
      shared->setParent(qApp);
    }
    return shared;
  }
};
