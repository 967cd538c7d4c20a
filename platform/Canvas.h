#pragma once
#include <functional>

#include <QWidget>

#include "platform/ControlTable.h"

// The canvas control: its window draws it in the Paint event through a
// Graphics and receives its mouse and key events. A Paint handler that is
// missing leaves the erased background.
class Canvas : public QWidget {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent);

  using Handler = std::function<bool(EventArgs&)>;
  void SetHandler(Event event, Handler handler);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool Raise(Event event, EventArgs& args);

  Handler fPaint, fMouseDown, fMouseDrag, fMouseUp, fMouseMove, fMouseExit, fKeyDown;
  bool fDragging = false;
};
