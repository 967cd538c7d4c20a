#pragma once
#include <functional>

#include "platform/ControlTable.h"

class QObject;

// Mouse-down and mouse-up with their positions for controls whose widgets
// raise no such events of their own (the bevel button, the rectangle, the
// label and the image well).
// A mouse-down answered true claims the press: the control's own handling of
// it is skipped, and the release that follows is reported with its position
// relative to the control as delivered, also when the mouse was let go
// outside it (negative values included). An unclaimed press reports no
// release.
namespace ControlMouse {

// Attaches a MouseDown or MouseUp handler; false for any other event.
bool Connect(QObject* control, Event event, std::function<bool(EventArgs&)> handler);

}  // namespace ControlMouse
