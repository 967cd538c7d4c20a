#pragma once
#include <QTextEdit>

// The text area of forms: a text edit that shows the forms' focus mark
// while it has the keyboard focus, also when it is read-only: its viewport
// is painted afresh when the focus comes and goes. A read-only area is
// selected by the keys as by the mouse (Shift and the arrows, from a caret
// that the arrows move), so that Copy takes the part selected.
class FormTextArea : public QTextEdit {
  Q_OBJECT
public:
  explicit FormTextArea(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
};
