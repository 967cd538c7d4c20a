#pragma once
#include "platform/FormWindow.h"

// The About box: the program's icon, "Tolv 3.0", the copyright notice and the
// maker's web address, with OK. Made anew for each showing; OK records
// "OKBtn" in fBtnName and hides the box, the close box leaves fBtnName "".
// A click on the icon closes the box and opens the web page; a click on the
// address opens it and keeps the box open.
class AboutWindow : public FormWindow {
public:
  AboutWindow();

  bool ImageWell1_MouseDown(EventArgs& args);
  bool URLLabel_MouseDown(EventArgs& args);
  void PushButton1_Action();
};
