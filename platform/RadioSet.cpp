#include "platform/RadioSet.h"

#include <QEvent>
#include <QRadioButton>

RadioSet::RadioSet(QWidget& container) : QButtonGroup(&container) {
  connect(this, &QButtonGroup::buttonToggled, this, &RadioSet::PutTheStopOnTheChoice);
}

RadioSet& RadioSet::Of(QWidget& container) {
  auto* set = container.findChild<RadioSet*>(QString(), Qt::FindDirectChildrenOnly);
  return set ? *set : *new RadioSet(container);
}

void RadioSet::Add(QRadioButton& radio) {
  addButton(&radio);
  radio.installEventFilter(this);
}

// The form gives every control that takes the focus a Tab stop after making
// it; the stops are the set's own again by the time its buttons show.
bool RadioSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut || event->type() == QEvent::Show) PutTheStopOnTheChoice();
  return QButtonGroup::eventFilter(watched, event);
}

void RadioSet::PutTheStopOnTheChoice() {
  const QList<QAbstractButton*> radios = buttons();
  if (radios.isEmpty()) return;
  const QAbstractButton* entry = checkedButton() ? checkedButton() : radios.front();
  for (QAbstractButton* radio : radios) {
    const Qt::FocusPolicy policy = radio->focusPolicy();
    radio->setFocusPolicy(radio == entry ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                         : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}
