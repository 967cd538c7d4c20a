#include "platform/FocusKeeper.h"

#include <QApplication>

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
  const QWidget* now = QApplication::focusWidget();
  if (now && now->window() != target->window()) return;
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
  if (!now) target->activateWindow();
}
