#pragma once
#include "platform/FormWindow.h"

class QPushButton;
class QTextEdit;

// The installer's text page: a read-only text above a Quit and an accept
// button. Each button stores its name in fBtnName and hides the window.
class LicenseAgreementWindow : public FormWindow {
  Q_OBJECT
public:
  LicenseAgreementWindow();

  QTextEdit* AgreementEdit() const;
  QPushButton* QuitBtn() const;
  QPushButton* OKBtn() const;

  void QuitBtn_Action();
  void OKBtn_Action();
};
