#pragma once
#include "platform/FormWindow.h"

class QPushButton;
class QTextEdit;

// The installer's HTML page: the page above a Quit and a Continue button.
// Each button stores its name in fBtnName and hides the window. Until the
// HTML viewer kind exists, a read-only rich text area shows the page.
class THTMLPageDlg : public FormWindow {
  Q_OBJECT
public:
  THTMLPageDlg();

  QTextEdit* MyHTMLViewer() const;
  QPushButton* ContinueBtn() const;
  QPushButton* QuitBtn() const;

  // Shows the HTML text as the page.
  void LoadPage(const std::string& html);

  void ContinueBtn_Action();
  void QuitBtn_Action();
};
