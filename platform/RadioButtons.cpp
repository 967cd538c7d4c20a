#include "platform/RadioButtons.h"

#include <QRadioButton>

namespace RadioButtons {

void SetValue(QRadioButton& radio, bool on) {
  if (on || !radio.isChecked()) {
    radio.setChecked(on);
    return;
  }
  // An exclusive set refuses to turn its checked button off.
  radio.setAutoExclusive(false);
  radio.setChecked(false);
  radio.setAutoExclusive(true);
}

}  // namespace RadioButtons
