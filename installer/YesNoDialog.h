#pragma once
#include "platform/FormWindow.h"

class QLabel;
class QPushButton;

// The installer's confirmation before an existing folder is deleted. Each
// button stores its name in fBtnName and hides the window.
class YesNoDialog : public FormWindow {
  Q_OBJECT
public:
  YesNoDialog();

  QLabel* ConfirmLabel1() const;
  QLabel* ConfirmLabel2() const;
  QLabel* ConfirmLabel3() const;
  QPushButton* CancelBtn() const;
  QPushButton* OKBtn() const;

  void CancelBtn_Action();
  void OKBtn_Action();
};
