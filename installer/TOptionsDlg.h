#pragma once
#include "platform/FormWindow.h"

class QCheckBox;
class QPushButton;

// The option page: up to ten optional parts, each ticked or not. Quit
// stores "Quit" in fBtnName, Continue (also Return) "OKBtn"; either hides
// the page. Escape does nothing.
class TOptionsDlg : public FormWindow {
  Q_OBJECT
public:
  static constexpr int kControls = 10;

  TOptionsDlg();

  QPushButton* QuitBtn() const;
  QPushButton* ContinueBtn() const;
  // Element index (0 to 9) of the check box array; null outside it.
  QCheckBox* OptionCheckBox(int index) const;

  void QuitBtn_Action();
  void ContinueBtn_Action();
};
