#include "chartdesign/SeparatorGuard.h"

#include <QLineEdit>

#include "chart/ElementSeparator.h"
#include "platform/UIServices.h"

SeparatorGuard::SeparatorGuard(QLineEdit& field, std::function<std::string()> message)
    : QValidator(&field), fMessage(std::move(message)) {
  field.setValidator(this);
}

// The field validates while it applies the edit; a message box opened there
// would run the event loop over a half-made edit, so it waits for the edit
// to end.
QValidator::State SeparatorGuard::validate(QString& input, int&) const {
  static const QString separator =
      QString::fromUtf8(kElementSeparator.data(), static_cast<qsizetype>(kElementSeparator.size()));
  if (!input.contains(separator)) return Acceptable;
  if (!fPending) {
    fPending = true;
    QMetaObject::invokeMethod(
        const_cast<SeparatorGuard*>(this),
        [this, text = fMessage()] {
          fPending = false;
          UI().MessageBox(text);
        },
        Qt::QueuedConnection);
  }
  return Invalid;
}

std::string SeparatorGuard::Refusal(const std::string& subject) {
  return subject + " cannot hold \"" + std::string(kElementSeparator) + "\": it separates the elements of an item.";
}
