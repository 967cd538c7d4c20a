#pragma once
#include "platform/FormWindow.h"

// A chart-design dialog shown through the dialog bracket: a click on its
// background goes to ViewConst::ModalScriptClick and is not consumed, and a
// move goes to ViewConst::UnderToolbar, which keeps it below the top 80
// pixels of the screen.
class BracketDialog : public FormWindow {
public:
  using FormWindow::FormWindow;

protected:
  bool Event_MouseDown(int x, int y) override;
  void Event_Moved() override;
};
