/*
 * Turns Qt's paint, mouse and key events into calls of the handlers set through SetHandler. Each
 * override fills an EventArgs and passes it to Raise, which picks the handler and returns its
 * answer. That answer steers what follows: a press that was accepted starts a drag, which lasts
 * until the release, and a key that was refused goes back to Qt.
 */
#include "platform/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/Graphics.h"

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // Qt fills the background before each paintEvent, so a Paint handler need not erase the previous
  // drawing.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetHandler(Event event, Handler handler) {
  switch (event) {
    case Event::Paint: fPaint = std::move(handler); break;
    case Event::MouseDown: fMouseDown = std::move(handler); break;
    case Event::MouseDrag: fMouseDrag = std::move(handler); break;
    case Event::MouseUp: fMouseUp = std::move(handler); break;
    case Event::MouseMove:
      fMouseMove = std::move(handler);
      // Without tracking, Qt reports moves only while a button is down.
      setMouseTracking(true);
      break;
    case Event::MouseExit: fMouseExit = std::move(handler); break;
    case Event::KeyDown: fKeyDown = std::move(handler); break;
    default: break;
  }
}

bool Canvas::Raise(Event event, EventArgs& args) {
  args.control = this;
  const Handler* handler = nullptr;
  switch (event) {
    case Event::Paint: handler = &fPaint; break;
    case Event::MouseDown: handler = &fMouseDown; break;
    case Event::MouseDrag: handler = &fMouseDrag; break;
    case Event::MouseUp: handler = &fMouseUp; break;
    case Event::MouseMove: handler = &fMouseMove; break;
    case Event::MouseExit: handler = &fMouseExit; break;
    case Event::KeyDown: handler = &fKeyDown; break;
    default: break;
  }
  // A missing handler counts as a refusal, as does an event without a case above.
  return handler && *handler && (*handler)(args);
}

void Canvas::paintEvent(QPaintEvent*) {
  if (!fPaint) return;
  Graphics g(this);
  EventArgs args;
  // The handler must not keep this pointer: the Graphics ends with this paintEvent.
  args.g = &g;
  Raise(Event::Paint, args);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  EventArgs args;
  args.x = event->position().toPoint().x();
  args.y = event->position().toPoint().y();
  fDragging = Raise(Event::MouseDown, args);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  EventArgs args;
  args.x = event->position().toPoint().x();
  args.y = event->position().toPoint().y();
  // After a refused press, moves with the button still down arrive as MouseMove.
  Raise(fDragging ? Event::MouseDrag : Event::MouseMove, args);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!fDragging) return;
  // Cleared first, so the MouseUp handler already finds the drag over.
  fDragging = false;
  EventArgs args;
  args.x = event->position().toPoint().x();
  args.y = event->position().toPoint().y();
  Raise(Event::MouseUp, args);
}

void Canvas::leaveEvent(QEvent*) {
  EventArgs args;
  Raise(Event::MouseExit, args);
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  EventArgs args;
  args.key = event->text().toStdString();
  args.keyCode = event->key();
  // An ignored key event goes on to the parent widget.
  if (!Raise(Event::KeyDown, args)) event->ignore();
}
