#include "grid/VyGridQt.h"

#include <algorithm>
#include <limits>

namespace {

// Qt controls take int; the engine's values are clamped into that range.
int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

QPoint InWindow(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)); }

// Places a control by a rectangle in its top-level window's coordinates.
void PlaceInWindow(QWidget& widget, std::int64_t left, std::int64_t top, std::int64_t width,
                   std::int64_t height) {
  QPoint origin(0, 0);
  if (QWidget* parent = widget.parentWidget()) origin = InWindow(*parent);
  if (widget.isWindow()) origin = QPoint(0, 0);
  widget.setGeometry(ToInt(left) - origin.x(), ToInt(top) - origin.y(), std::max(ToInt(width), 0),
                     std::max(ToInt(height), 0));
}

}  // namespace

std::int64_t VyGridCanvas::Width() const { return fControl.width(); }
std::int64_t VyGridCanvas::Height() const { return fControl.height(); }
void VyGridCanvas::Scroll(std::int64_t dx, std::int64_t dy) { fControl.scroll(ToInt(dx), ToInt(dy)); }
void VyGridCanvas::Invalidate(bool) { fControl.update(); }
std::int64_t VyGridCanvas::Left() const { return InWindow(fControl).x(); }
std::int64_t VyGridCanvas::Top() const { return InWindow(fControl).y(); }
void VyGridCanvas::SetSize(std::int64_t width, std::int64_t height) {
  fControl.resize(std::max(ToInt(width), 0), std::max(ToInt(height), 0));
}

std::int64_t QtGridScrollBar::Value() const { return fBar ? fBar->value() : 0; }
void QtGridScrollBar::SetValue(std::int64_t value) {
  if (fBar) fBar->setValue(ToInt(value));
}
std::int64_t QtGridScrollBar::Maximum() const { return fBar ? fBar->maximum() : 0; }
void QtGridScrollBar::SetMaximum(std::int64_t maximum) {
  if (fBar) fBar->setMaximum(ToInt(maximum));
}
std::int64_t QtGridScrollBar::PageStep() const { return fBar ? fBar->pageStep() : 0; }
void QtGridScrollBar::SetPageStep(std::int64_t step) {
  if (fBar) fBar->setPageStep(ToInt(step));
}
std::int64_t QtGridScrollBar::Width() const { return fBar ? fBar->width() : 0; }
std::int64_t QtGridScrollBar::Height() const { return fBar ? fBar->height() : 0; }
bool QtGridScrollBar::Enabled() const { return fBar && fBar->isEnabled(); }
void QtGridScrollBar::SetMinimum(std::int64_t minimum) {
  if (fBar) fBar->setMinimum(ToInt(minimum));
}
void QtGridScrollBar::SetLineStep(std::int64_t step) {
  if (fBar) fBar->setSingleStep(ToInt(step));
}
std::int64_t QtGridScrollBar::Left() const { return fBar ? InWindow(*fBar).x() : 0; }
std::int64_t QtGridScrollBar::Top() const { return fBar ? InWindow(*fBar).y() : 0; }
void QtGridScrollBar::SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  if (fBar) PlaceInWindow(*fBar, left, top, width, height);
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetVisible(bool visible) {
  if (!fWidget) return;
  fWidget->setVisible(visible);
  if (visible) fWidget->raise();  // the window may have made it before the grid
}

template <class Interface, class Widget>
bool QtGridOverlay<Interface, Widget>::Visible() const {
  return fWidget && fWidget->isVisibleTo(fWidget->window());
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetBounds(std::int64_t left, std::int64_t top, std::int64_t width,
                                                 std::int64_t height) {
  if (fWidget) PlaceInWindow(*fWidget, left, top, width, height);
}

template <class Interface, class Widget>
std::int64_t QtGridOverlay<Interface, Widget>::Height() const {
  return fWidget ? fWidget->height() : 0;
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetFocus() {
  if (fWidget) fWidget->setFocus(Qt::OtherFocusReason);
}

template class QtGridOverlay<GridTextField, QLineEdit>;
template class QtGridOverlay<GridPopupMenu, QComboBox>;
template class QtGridOverlay<GridComboBox, QComboBox>;
