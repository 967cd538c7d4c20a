#pragma once
#include <string>

#include "platform/FormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The window shown when the program was started from a translocated copy:
// it explains the situation and asks for the bundle's real path and an
// administrator's password. Either button stores its name in fBtnName and
// hides the window.
class TGatekeeperTranslocationDlg : public FormWindow {
  Q_OBJECT
public:
  TGatekeeperTranslocationDlg();

  QLabel* Label1() const;
  QLabel* Label2() const;
  QLabel* Label3() const;
  QLineEdit* AppPathEdit() const;
  QLineEdit* AdminPasswordEdit() const;
  QPushButton* CancelBtn() const;
  QPushButton* OKBtn() const;

  void CancelBtn_Action();
  void OKBtn_Action();
};
