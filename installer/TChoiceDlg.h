#pragma once
#include "platform/FormWindow.h"

class QPushButton;
class QRadioButton;

// The choice page: up to ten alternative parts, exactly one of them on.
// Quit stores "Quit" in fBtnName, Continue (also Return) "OKBtn"; either
// hides the page. Escape does nothing.
class TChoiceDlg : public FormWindow {
  Q_OBJECT
public:
  static constexpr int kControls = 10;

  TChoiceDlg();

  // Element index (0 to 9) of the radio button array; null outside it.
  QRadioButton* ChoiceRadio(int index) const;
  QPushButton* QuitBtn() const;
  QPushButton* ContinueBtn() const;

  void QuitBtn_Action();
  void ContinueBtn_Action();
};
