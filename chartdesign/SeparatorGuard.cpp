#include "chartdesign/SeparatorGuard.h"

#include <QLineEdit>

#include "chartdesign/DelimitedData.h"
#include "platform/UIServices.h"

SeparatorGuard::SeparatorGuard(QLineEdit& field, std::function<std::string()> message)
    : QValidator(&field), fMessage(std::move(message)) {
  field.setValidator(this);
}

// The field validates while it applies the edit; a message box opened there
// would run the event loop over a half-made edit, so it waits for the edit
// to end.
QValidator::State SeparatorGuard::validate(QString& input, int&) const {
  static const QString separator = QString::fromUtf8(DelimitedData::kElementSeparator.data(),
                                                     static_cast<qsizetype>(DelimitedData::kElementSeparator.size()));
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
