#include "platform/FormTextArea.h"

#include "platform/FormStyle.h"

FormTextArea::FormTextArea(QWidget* parent) : QTextEdit(parent) {}

void FormTextArea::paintEvent(QPaintEvent* event) {
  QTextEdit::paintEvent(event);
  FormStyle::MarkFocusedViewport(*this);
}
