#include "platform/FormTextArea.h"

#include <QEvent>

#include "platform/FormStyle.h"

FormTextArea::FormTextArea(QWidget* parent) : QTextEdit(parent) {}

void FormTextArea::paintEvent(QPaintEvent* event) {
  QTextEdit::paintEvent(event);
  FormStyle::MarkFocusedViewport(*this);
}

void FormTextArea::scrollContentsBy(int dx, int dy) {
  QTextEdit::scrollContentsBy(dx, dy);
  FormStyle::RepaintFocusedViewport(*this);
}

void FormTextArea::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  viewport()->update();
}

void FormTextArea::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  viewport()->update();
}

// Made read-only, Qt's text edit is selected by the mouse alone.
void FormTextArea::changeEvent(QEvent* event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}
