#pragma once
#include "platform/FormWindow.h"

class QLabel;
class QPushButton;

// The installer's confirmation before an existing folder is deleted. Each
// button stores its name in fBtnName and hides the window. Return, Escape
// and Space keep the folder (Cancel); deleting it takes a click on OK, or a
// Tab to OK and Space.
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
