/*
 * Builds a modal window with an HTML viewer above Quit and Continue. The same window record and
 * control rows serve the constructor and the form registration. The viewer's content is not set
 * here; a caller reaches the viewer through its accessor. A button press leaves its name in
 * fBtnName before the window hides.
 */
#include "installer/THTMLPageDlg.h"

#include <QPushButton>

#include "platform/FormRegistry.h"
#include "platform/HTMLViewer.h"

namespace {

WindowRecord HtmlPageRecord() {
  WindowRecord r;
  r.width = 762;
  r.height = 511;
  r.frame = Frame::MovableModal;
  r.closeBox = false;
  return r;
}

std::vector<ControlRow> HtmlPageRows() {
  using W = THTMLPageDlg;
  // The viewer is tied to all edges and the buttons to the right and bottom, so in a larger window
  // the viewer grows while the buttons keep their size and their distance from the corner:
  // Continue ends at 742, 20 short of the width 762.
  const unsigned rightBottom = kAnchorRight | kAnchorBottom;
  return {
      {"HTML viewer", "MyHTMLViewer", "", 0, 0, 0, 762, 460, "", Settings().Anchors(kAnchorAll).Tab(0), "", {}},
      {"push button", "ContinueBtn", "", 0, 642, 472, 100, 22, "Continue",
       Settings().Default().Anchors(rightBottom).Tab(1), "", {On(Event::Action, &W::ContinueBtn_Action)}},
      {"push button", "QuitBtn", "", 0, 530, 472, 100, 22, "Quit",
       Settings().Cancel().Anchors(rightBottom).Tab(2), "", {On(Event::Action, &W::QuitBtn_Action)}},
  };
}

const FormRegistration<THTMLPageDlg> kHTMLPageDlgForm("setwell-html-page", HtmlPageRecord, HtmlPageRows);

}  // namespace

THTMLPageDlg::THTMLPageDlg() : FormWindow(HtmlPageRecord()) { BuildForm(HtmlPageRows()); }

HTMLViewer* THTMLPageDlg::MyHTMLViewer() const { return Control<HTMLViewer>("MyHTMLViewer"); }
QPushButton* THTMLPageDlg::ContinueBtn() const { return Control<QPushButton>("ContinueBtn"); }
QPushButton* THTMLPageDlg::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }

void THTMLPageDlg::ContinueBtn_Action() {
  // Unlike the choice and option pages, which store "OKBtn" for Continue, this one stores the
  // control's own name; code comparing answers must tell them apart.
  fBtnName = "ContinueBtn";
  hide();
}

void THTMLPageDlg::QuitBtn_Action() {
  fBtnName = "QuitBtn";
  hide();
}
