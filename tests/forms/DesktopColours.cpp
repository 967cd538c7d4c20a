#include "tests/forms/DesktopColours.h"

#include <set>

#include <QImage>
#include <QWidget>

#include "platform/TabPanel.h"

namespace {

constexpr std::size_t kControlsNamed = 12;

// The control a pixel of the window lies in: the deepest widget there that
// has a name (a form's controls are named after their rows).
QWidget* ControlAt(QWidget& window, const QPoint& at) {
  QWidget* widget = window.childAt(at);
  while (widget && widget->objectName().isEmpty()) widget = widget->parentWidget();
  return widget;
}

// "TabPanel1 page 3 "Home"" for a control on a page of a tab panel, else "".
std::string PageOf(const QWidget& control) {
  for (const QWidget* page = &control; page && page->parentWidget(); page = page->parentWidget()) {
    const auto* panel = qobject_cast<const TabPanel*>(page->parentWidget());
    if (!panel) continue;
    for (int index = 0; index < panel->PageCount(); ++index)
      if (panel->Page(index) == page)
        return panel->objectName().toStdString() + " page " + std::to_string(index + 1) + " \"" +
               panel->Caption(index) + "\"";
  }
  return "";
}

// The first most of the names, and "and more" when there are more.
std::string Joined(const std::set<std::string>& names, std::size_t most) {
  std::string joined;
  std::size_t count = 0;
  for (const std::string& name : names) {
    if (count++ == most) return joined + " and more";
    joined += (joined.empty() ? "" : ", ") + name;
  }
  return joined;
}

}  // namespace

std::string DifferencesFromTheLightDesktop(QWidget& window, const std::string& windowName, const QImage& dark,
                                           const QImage& light) {
  if (light.isNull()) return windowName + ": no picture of it under a light desktop to compare with\n";
  if (dark.size() != light.size())
    return windowName + ": its picture is " + std::to_string(dark.width()) + " x " + std::to_string(dark.height()) +
           " pixels under a dark desktop, " + std::to_string(light.width()) + " x " + std::to_string(light.height()) +
           " under a light one\n";
  const QImage a = dark.convertToFormat(QImage::Format_RGB32), b = light.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  std::set<std::string> controls, pages;
  const QWidget* last = nullptr;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++differing;
      if (controls.size() > kControlsNamed) continue;  // enough named, and a look-up costs
      QWidget* control = ControlAt(window, QPoint(x, y));
      if (!control || control == last) continue;
      last = control;
      controls.insert(control->objectName().toStdString());
      if (const std::string page = PageOf(*control); !page.empty()) pages.insert(page);
    }
  if (differing == 0) return "";
  return windowName + ": " + std::to_string(differing) + " pixels differ from its picture under a light desktop, in " +
         (controls.empty() ? "the window itself" : Joined(controls, kControlsNamed)) +
         (pages.empty() ? "" : " on " + Joined(pages, kControlsNamed)) + "\n";
}
