#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The ten pages of TabPanel1; the current page counts them from 0.
static const char* const kPageCaptions =
    "Disclosure\nPresentation\nHome\nReturn Strings\nAccumulation\nDistribution\nTolvModeler\nDetail\n"
    "Reference Calcs\nGlossary";

void AddWindowRows(Rows& rows) {
  rows.push_back({"tab panel", "TabPanel1", "", 0, 20, 0, 1186, 635, kPageCaptions, Settings().Anchors(kAnchorAll), "",
                  {On(Event::Change, &TolvWindow::TabPanel1_Change)}});
  // Page 1, Disclosure: read-only, filled by the window's behaviour.
  rows.push_back({"text area", "DisclosureEdit", "TabPanel1", 1, 40, 38, 1146, 573, "", Settings().Anchors(kAnchorAll),
                  "", {}});
}

}  // namespace TolvWindowForm
