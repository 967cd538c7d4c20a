/*
 * Finds the shown controls of a form that reach past the widget holding them and says by how much.
 * Each control is measured in its parent's coordinates, while the reported bounds are converted to
 * window coordinates. A container without a name is described by the nearest tab panel above it,
 * or else as the window.
 */
#include "tests/common/ControlsInside.h"

#include <algorithm>

#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace {

// Both rectangles must use the same coordinates. With a container spanning 0 to 99 and a control
// ending at 104, the result is 5; the final 0 covers a control that lies inside.
int Overhang(const QRect& control, const QRect& container) {
  return std::max({container.left() - control.left(), container.top() - control.top(),
                   control.right() - container.right(), control.bottom() - container.bottom(), 0});
}

}  // namespace

std::string ContainerName(const QWidget& container) {
  if (!container.objectName().isEmpty()) return container.objectName().toStdString();
  for (const QWidget* above = container.parentWidget(); above; above = above->parentWidget()) {
    if (qobject_cast<const TabPanel*>(above)) return "a page of " + above->objectName().toStdString();
  }
  return "the window";
}

std::vector<ControlOutside> ControlsOutsideTheirContainers(const FormWindow& window) {
  std::vector<ControlOutside> outside;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const std::string name = control->objectName().toStdString();
    // Skips widgets the form does not know by that name. isHidden reads the control's own flag, so
    // controls on a tab page that is not in front are still measured.
    if (name.empty() || window.Find(name) != control || control->isHidden()) continue;
    const QWidget& container = *control->parentWidget();
    const int overhang = Overhang(control->geometry(), container.rect());
    if (overhang > 0)
      outside.push_back(
          {name, overhang, ContainerName(container), window.Bounds(control), window.Bounds(&container)});
  }
  return outside;
}
