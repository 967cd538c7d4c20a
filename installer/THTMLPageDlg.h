#pragma once
#include "platform/FormWindow.h"

class QPushButton;
class HTMLViewer;

// The installer's HTML page: the page above a Quit and a Continue button.
// Each button stores its name in fBtnName and hides the window; Escape
// presses Quit.
class THTMLPageDlg : public FormWindow {
  Q_OBJECT
public:
  THTMLPageDlg();

  HTMLViewer* MyHTMLViewer() const;
  QPushButton* ContinueBtn() const;
  QPushButton* QuitBtn() const;

  void ContinueBtn_Action();
  void QuitBtn_Action();
};
