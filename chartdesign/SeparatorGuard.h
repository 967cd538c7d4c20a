#pragma once
#include <functional>
#include <string>

#include <QValidator>

class QLineEdit;

// Keeps the element separator "$|~" out of a text field whose text becomes
// one element of an item: an edit that would put it there (typed, pasted,
// dropped, or made by deleting what stood between its characters) is refused
// as it is made, so the field keeps its text and the focus. Once the edit is
// over the message that `message` gives is shown; one refused edit shows it
// once. Text set by code is not checked.
class SeparatorGuard : public QValidator {
public:
  SeparatorGuard(QLineEdit& field, std::function<std::string()> message);

  State validate(QString& input, int& position) const override;

private:
  std::function<std::string()> fMessage;
  mutable bool fPending = false;  // a refusal's message is on its way
};
