#pragma once

class QRadioButton;

namespace RadioButtons {

// Turns a radio button on (the others of its set go off) or off; off works
// also for the one that is on, so that code can leave a set all off.
void SetValue(QRadioButton& radio, bool on);

}  // namespace RadioButtons
