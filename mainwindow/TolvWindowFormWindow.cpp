#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// TabPanel1 with a page for each row of the page table, captioned as there.
void AddWindowRows(Rows& rows) {
  rows.push_back({"tab panel", "TabPanel1", "", 0, 20, 0, 1186, 635, PanelCaptions(), Settings().Anchors(kAnchorAll),
                  "", {On(Event::Change, &TolvWindow::TabPanel1_Change)}});
}

// The window's timer, off, 100 ms: the last row of all (AddLaterRows makes it).
void AddWindowTimer(Rows& rows) {
  rows.push_back({"timer", "CashFlowStatusTimer", "", 0, 0, 0, 0, 0, "", Settings().Timer(0, 100), "",
                  {On(Event::Action, &TolvWindow::CashFlowStatusTimer_Action)}});
}

// The Disclosure page: read-only, filled by the window's behaviour.
void AddDisclosureRows(Rows& rows) {
  PageRows(rows, kDisclosurePage)
      .Add("text area", "DisclosureEdit", "TabPanel1", 40, 38, 1146, 573, "", Settings().Anchors(kAnchorAll));
}

}  // namespace TolvWindowForm
