#pragma once
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

// The application's style as the forms' controls use it. On the screen it
// is that style. In a drawing (a printed report: PaintsPixels false) it
// draws as lines and fills the pieces that the style copies from pictures
// it keeps at the screen's resolution, whatever the device: a group box's
// frame, a list header's sections and a scroll bar's arrows.
//
// Its controls show the keyboard focus by one mark (DrawFocusMark), also
// before any key was pressed, and distinct from a default button's tint:
// inside a push button's, text field's or popup menu's outline, along a
// check box's, radio button's, slider's or bevel button's edges. Paper
// shows none. A menu bar that holds the keys (Alt, or Escape after a menu
// closed) marks its current title as an open menu's.
class FormStyle : public QProxyStyle {
  Q_OBJECT
public:
  // The one instance the forms' controls share, made on first use and owned
  // by the application.
  static FormStyle* Shared();

  // Gives the style to a window that Qt builds (its print dialog) and to
  // every control it holds, so that its focus shows the forms' mark from
  // the moment it opens, as every form's does.
  static void Dress(QWidget& window);

  // The mark of the keyboard focus: a band of the palette's highlight
  // kFocusMarkWidth units wide along the inside of area's edges, on whole
  // device pixels at any pixel ratio. In a drawing (a printed page) it
  // draws nothing.
  static constexpr int kFocusMarkWidth = 2;
  static void DrawFocusMark(QPainter& painter, const QRect& area, const QPalette& palette);
  // A scrolling control's mark, along its viewport's edges over what the
  // viewport shows, while the control has the focus; its paintEvent calls
  // it after painting. Its contents scrolled, the viewport of a control that
  // shows the mark is painted afresh (RepaintFocusedViewport), or the mark
  // would be left among them.
  static void MarkFocusedViewport(QAbstractScrollArea& area);
  static void RepaintFocusedViewport(QAbstractScrollArea& area);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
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

private:
  // The text field whose panel was just drawn onto paper: its text cursor,
  // which it draws next, is left out there.
  mutable const QObject* fFieldOnPaper = nullptr;
};
