#include "platform/RadioButtons.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace RadioButtons {

void SetValue(QRadioButton& radio, bool on) {
  QButtonGroup* set = radio.group();
  if (on || !radio.isChecked() || !set) {
    radio.setChecked(on);
    return;
  }
  // An exclusive set refuses to turn its checked button off.
  set->setExclusive(false);
  radio.setChecked(false);
  set->setExclusive(true);
}

}  // namespace RadioButtons
