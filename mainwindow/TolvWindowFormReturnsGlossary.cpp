#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {
namespace {

// The glossary explains the main pages from Home to Reference Calcs, one
// page of GlossaryTabPanel each.
constexpr const char* kGlossaryCaptions =
    "Home\nReturn Strings\nAccumulation\nDistribution\nTolvModeler\nDetail\nReference Calcs";

// Four fixed columns of 16-pixel rows with lines both ways and no horizontal
// bar; it grows only in height with the window.
Settings ReturnListSettings() {
  return Settings()
      .Anchors(kAnchorLeft | kAnchorTop | kAnchorBottom)
      .Columns(4, "50,150,150,150")
      .RowHeight(16)
      .GridLines(3, 3)
      .NoHorizontalScrollBar()
      .FixedColumns()
      .Tab(0);
}

EventBinding ReturnListCellBackground() {
  return {Event::CellBackgroundPaint, [](FormWindow& w, EventArgs& a) {
            return static_cast<TolvWindow&>(w).ReturnListbox_CellBackgroundPaint(*a.g, a.row, a.column);
          }};
}

// A list on one page of GlossaryTabPanel (from 1), keeping the kind's
// defaults; like the panel it grows both ways with the window. A row grows
// to show a long definition wrapped, whole.
ControlRow GlossaryList(const char* name, int glossaryPage) {
  return {"list box", name, "GlossaryTabPanel", glossaryPage, 60, 76, 1106, 519, "",
          Settings().Anchors(kAnchorAll).Tab(0).WrapRows(), "", {}};
}

}  // namespace

// The form gives the lists no headings and no rows: the behaviour writes them.
void AddReturnStringsRows(Rows& rows) {
  PageRows(rows, kReturnStringsPage)
      .Add("list box", "ReturnListbox", "TabPanel1", 40, 46, 500, 569, "", ReturnListSettings(),
           {ReturnListCellBackground()});
}

// The page's randomise button, among the later rows (AddLaterRows makes it
// at its place there).
void AddReturnStringsRandomizer(Rows& rows) {
  AddRandomizer(rows, kReturnStringsPage, "BevelButton2", "TabPanel1", 552, 46, 2, &TolvWindow::BevelButton2_Action);
}

void AddGlossaryRows(Rows& rows) {
  PageRows(rows, kGlossaryPage)
      .Add("tab panel", "GlossaryTabPanel", "TabPanel1", 40, 38, 1146, 577, kGlossaryCaptions,
           Settings().Anchors(kAnchorAll));
  rows.push_back(GlossaryList("HomeListbox", 1));
  rows.push_back(GlossaryList("ReturnStringsListbox", 2));
  rows.push_back(GlossaryList("AccumulationListbox", 3));
  rows.push_back(GlossaryList("DistributionListbox", 4));
  rows.push_back(GlossaryList("TolvModelerListbox", 5));
  rows.push_back(GlossaryList("DetailListbox", 6));
  rows.push_back(GlossaryList("ReferenceCalcsListbox", 7));
}

}  // namespace TolvWindowForm
