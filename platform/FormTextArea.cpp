#include "platform/FormTextArea.h"

#include <QEvent>
#include <QPainter>

#include "platform/FormStyle.h"
#include "platform/WidgetDrawing.h"

FormTextArea::FormTextArea(QWidget* parent) : QTextEdit(parent) {}

// Paper shows no focus, and so no caret (which a read-only area shows too,
// being selected by the keys).
void FormTextArea::paintEvent(QPaintEvent* event) {
  const bool onPaper = hasFocus() && !PaintsPixels(QPainter(viewport()));
  const int caret = cursorWidth();
  if (onPaper) setCursorWidth(0);
  QTextEdit::paintEvent(event);
  if (onPaper) setCursorWidth(caret);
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
