/*
 * Finds controls that look almost the same with and without the keyboard focus. One MarkLooker
 * serves all pages of the window: on each it pictures the newly reachable controls without and
 * then with the focus, and adds a line to fFaults for one that refuses the focus or changes too
 * little. fLooked carries over between pages, so a control is judged only once.
 */
#include "tests/forms/FocusMarks.h"

#include <set>

#include <QApplication>
#include <QImage>

#include "platform/FormWindow.h"
#include "tests/common/ScreenPixels.h"
#include "tests/forms/EveryPage.h"

namespace {

QImage Picture(QWidget& widget) {
  QApplication::processEvents();
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

std::string KindOf(const FormWindow& window, const QWidget& widget) {
  std::string kind = widget.metaObject()->className();
  if (window.DefaultButton() == &widget) kind += ", the default button";
  return kind;
}

class MarkLooker {
public:
  explicit MarkLooker(FormWindow& window) : fWindow(window) {}

  // The controls a person can reach on the page shown now, each once.
  void LookAtShownControls(const std::string& where) {
    for (const FormWindow::TabStop& stop : fWindow.TabStops()) {
      QWidget& widget = *stop.widget;
      // The insert comes last, so a control hidden or disabled here is not counted as looked at
      // and can still be judged on a later page.
      if (!widget.isVisibleTo(&fWindow) || !widget.isEnabled() || !fLooked.insert(&widget).second) continue;
      LookAt(widget, where);
    }
  }

  std::string fFaults;

private:
  void LookAt(QWidget& widget, const std::string& where) {
    // Otherwise a control that already has the focus would show its mark in both pictures.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    const QImage without = Picture(widget);
    widget.setFocus(Qt::OtherFocusReason);
    if (!widget.hasFocus()) {
      fFaults += where + ": " + widget.objectName().toStdString() + " (" + KindOf(fWindow, widget) +
                 ") takes no focus\n";
      return;
    }
    const QImage with = Picture(widget);
    // A picture of 80 by 20 pixels needs 2 * (80 + 20) = 200 changed pixels; 199 are a fault.
    const long outline = 2L * (with.width() + with.height());
    const long changed = ScreenPixels::DifferingPixels(without, with);
    if (changed < outline)
      fFaults += where + ": " + widget.objectName().toStdString() + " (" + KindOf(fWindow, widget) +
                 ") shows no clear focus mark: " + std::to_string(changed) + " pixels change, its outline has " +
                 std::to_string(outline) + "\n";
  }

  FormWindow& fWindow;
  std::set<const QWidget*> fLooked;
};

}  // namespace

std::string ControlsWithoutFocusMark(FormWindow& window, const std::string& windowName) {
  MarkLooker looker(window);
  OnEveryPage(window, windowName, [&](const std::string& where) { looker.LookAtShownControls(where); });
  return looker.fFaults;
}
