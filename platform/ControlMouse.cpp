/*
 * Watches a control's mouse buttons through an event filter that holds both of its handlers.
 * Connect finds the control's filter or makes one, and a later handler for the same event replaces
 * the earlier. The filter remembers whether a press was claimed, which decides if the release is
 * reported or left to the widget.
 */
#include "platform/ControlMouse.h"

#include <QMouseEvent>
#include <QObject>

namespace ControlMouse {
namespace {

class PressFilter : public QObject {
public:
  // As the control's child, the filter is deleted with it and FilterOf can find it again.
  explicit PressFilter(QObject* control) : QObject(control) { control->installEventFilter(this); }

  std::function<bool(EventArgs&)> fDown, fUp;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:  // the second click of a pair is a press too
        // Without a fDown handler this is false, so a MouseUp handler alone is never called.
        fClaimed = Raise(fDown, watched, event);
        return fClaimed;
      case QEvent::MouseButtonRelease:
        if (!fClaimed) return false;
        fClaimed = false;
        // The result is ignored: the widget never saw the press, so its release is held back too.
        Raise(fUp, watched, event);
        return true;
      default:
        return false;
    }
  }

private:
  static bool Raise(const std::function<bool(EventArgs&)>& handler, QObject* control, QEvent* event) {
    if (!handler) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    EventArgs args;
    args.control = control;
    args.x = at.x();
    args.y = at.y();
    return handler(args);
  }

  bool fClaimed = false;
};

PressFilter* FilterOf(QObject* control) {
  for (QObject* child : control->children())
    if (auto* filter = dynamic_cast<PressFilter*>(child)) return filter;
  return new PressFilter(control);
}

}  // namespace

bool Connect(QObject* control, Event event, std::function<bool(EventArgs&)> handler) {
  if (!control || (event != Event::MouseDown && event != Event::MouseUp)) return false;
  PressFilter* filter = FilterOf(control);
  (event == Event::MouseDown ? filter->fDown : filter->fUp) = std::move(handler);
  return true;
}

}  // namespace ControlMouse
