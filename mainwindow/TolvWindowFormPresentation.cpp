#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Presentation page, all of whose rows the design makes among the later
// ones (AddLaterRows makes them at their place there): the slide and, at its
// right, its buttons.
void AddPresentationSlide(Rows& rows) {
  using RowSettings::TabStop;
  const unsigned tr = kAnchorTop | kAnchorRight;
  rows.push_back({"image well", "SlideImageWell", "TabPanel1", kPresentationPage, 40, 38, 1054, 577, "",
                  Settings().Anchors(kAnchorAll).Tab(0).HelpTag("Slide1"), "Slide1", {}});
  PageRows presentation(rows, kPresentationPage);
  presentation.Add("push button", "PreviousBtn", "TabPanel1", 1106, 38, 80, 20, "Previous", TabStop(1).Anchors(tr),
                   {On(Event::Action, &TolvWindow::PreviousBtn_Action)});
  presentation.Add("push button", "NextBtn", "TabPanel1", 1106, 70, 80, 20, "Next", TabStop(2).Anchors(tr),
                   {On(Event::Action, &TolvWindow::NextBtn_Action)});
}

}  // namespace TolvWindowForm
