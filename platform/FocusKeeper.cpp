#include "platform/FocusKeeper.h"

#include <QApplication>

#include "platform/WindowActivation.h"

namespace {

bool CanTakeFocus(const QWidget* widget) {
  return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

}  // namespace

FocusKeeper::FocusKeeper(QWidget* fallback) : fHad(QApplication::focusWidget()), fFallback(fallback) {}

FocusKeeper::~FocusKeeper() {
  if (!fHad || !fHad->window()->isVisible()) return;
  QWidget* target = CanTakeFocus(fHad) ? fHad.data() : fFallback.data();
  if (!CanTakeFocus(target) || target->window() != fHad->window()) return;
  // A window that a modal one blocks holds the focus only because the
  // desktop activated it (a click on it, on Wayland): it is no place for
  // the keys.
  const QWidget* now = QApplication::focusWidget();
  const bool nowhere = !now || WindowActivation::IsBlockedByAModalWindow(*now);
  if (!nowhere && now->window() != target->window()) return;
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
  if (nowhere) WindowActivation::Activate(*target);
}
