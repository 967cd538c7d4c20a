#include "tests/forms/ScreenWalk.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include "platform/FormWindow.h"
#include "tests/common/ScreenPixels.h"
#include "tests/forms/EveryPage.h"

namespace {

// The control a person sees the focus on: the form's Tab stop that holds the
// focused widget (an editable popup holds its field), or the page tabs.
QWidget* ControlOf(const FormWindow& window, QWidget* focus) {
  if (!focus || focus->window() != &window) return nullptr;
  const auto& stops = window.TabStops();
  for (QWidget* widget = focus; widget && widget != &window; widget = widget->parentWidget()) {
    if (qobject_cast<QTabBar*>(widget)) return widget;
    if (std::any_of(stops.begin(), stops.end(), [widget](const auto& stop) { return stop.widget == widget; }))
      return widget;
  }
  return focus;
}

std::string NameOf(const QWidget& control) {
  if (qobject_cast<const QTabBar*>(&control) && control.parentWidget())
    return control.parentWidget()->objectName().toStdString() + "'s page tabs";
  return control.objectName().toStdString() + " (" + control.metaObject()->className() + ")";
}

// Where a control shows the focus, in its own coordinates: page tabs on their
// current tab, any other control over the whole of it.
QRect MarkedArea(const QWidget& control) {
  if (const auto* tabs = qobject_cast<const QTabBar*>(&control)) return tabs->tabRect(tabs->currentIndex());
  return control.rect();
}

// A change a person sees at a glance: a pixel whose red, green or blue
// moves by a quarter of its range (the forms' band does; a faint tint
// drawn over a control does not).
constexpr int kClearChange = 64;

int Change(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The pixels of area that change by at least least between two pictures of
// the screen, apart from those of leftOut.
long Differing(const QImage& a, const QImage& b, const QRect& area, const QRect& leftOut, int least) {
  const QRect inside = area & a.rect() & b.rect();
  long differing = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* first = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* second = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x)
      differing += first[x] != second[x] && !leftOut.contains(x, y) && Change(first[x], second[x]) >= least;
  }
  return differing;
}

class ScreenWalker {
public:
  explicit ScreenWalker(FormWindow& window) : fWindow(window) {}

  // Tab once round the page shown now, from no focus, and Shift+Tab back.
  void WalkPage(const std::string& where) {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    fWindow.update();
    fUnfocused = ScreenPixels::Shown(fWindow);
    fWhere = where;
    QTest::keyClick(&fWindow, Qt::Key_Tab);
    QWidget* first = Focused();
    if (!first) return;
    LookAfter("Tab", nullptr, first);
    const int most = 2 * int(fWindow.findChildren<QWidget*>().size()) + 2;
    for (const auto& [key, modifiers, name] :
         {std::tuple{Qt::Key_Tab, Qt::NoModifier, "Tab"}, std::tuple{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}}) {
      int press = 0;
      for (; press < most; ++press) {
        QWidget* lost = Focused();
        if (!lost) break;
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QWidget* got = Focused();
        LookAfter(name, lost, got);
        if (got == first) break;
      }
      if (press == most) fFaults += where + ": " + name + " never came round to " + NameOf(*first) + " again\n";
    }
  }

  std::string fFaults;

private:
  QWidget* Focused() const { return ControlOf(fWindow, QApplication::focusWidget()); }

  QRect Pixels(const QImage& screen, const QWidget& control, const QRect& area) const {
    return ScreenPixels::AreaPixels(screen, fWindow, control, area);
  }

  void LookAfter(const char* key, QWidget* lost, QWidget* got) {
    const QImage now = ScreenPixels::Shown(fWindow);
    const std::string after = fWhere + ": after " + key + ", ";
    QRect gotPixels;
    if (got) {
      gotPixels = Pixels(now, *got, MarkedArea(*got));
      const long outline = 2L * (gotPixels.width() + gotPixels.height());
      const long changed = Differing(fUnfocused, now, gotPixels, {}, kClearChange);
      if (changed < outline)
        fFaults += after + NameOf(*got) + " has the focus, but the screen shows no clear mark on it: " +
                   std::to_string(changed) + " pixels differ clearly from its look without the focus, its outline has " +
                   std::to_string(outline) + "\n";
    }
    if (lost && lost != got) {
      const long left = Differing(fUnfocused, now, Pixels(now, *lost, lost->rect()), gotPixels, 1);
      if (left > 0)
        fFaults += after + NameOf(*lost) + " lost the focus, but the screen still shows it otherwise than before "
                   "it had the focus: " + std::to_string(left) + " pixels differ\n";
    }
  }

  FormWindow& fWindow;
  QImage fUnfocused;
  std::string fWhere;
};

}  // namespace

std::string WalkScreen(FormWindow& window, const std::string& windowName) {
  ScreenWalker walker(window);
  OnEveryPage(window, windowName, [&](const std::string& where) { walker.WalkPage(where); });
  return walker.fFaults;
}
