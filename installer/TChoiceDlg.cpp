/*
 * Builds a fixed-size modal page of ten radio buttons above Quit and Continue. One function
 * describes the window and another its controls; the constructor and the form registration both
 * use them, so a change to either reaches both. A button press records its answer in fBtnName and
 * then hides the page rather than closing it.
 */
#include "installer/TChoiceDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "platform/ControlArray.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord ChoicePageRecord() {
  WindowRecord r;
  r.width = 340;
  r.height = 383;
  r.frame = Frame::MovableModal;
  r.title = "Pick One Choice";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ChoicePageRows() {
  using W = TChoiceDlg;
  std::vector<ControlRow> rows;
  // The ten radio buttons share their container, so they form one group.
  for (int k = 0; k < W::kControls; ++k) {
    // Rows are 32 apart: the last, k = 9, starts at 302 and ends at 322, above the buttons at 343.
    // An eleventh would span 334 to 354 and run into them, and its tab number 10 would clash with
    // Quit's.
    rows.push_back({"radio button", ControlArray::ElementName("ChoiceRadio", k), "", 0, 20, 14 + 32 * k, 300, 20,
                    "Untitled", Settings().Tab(k), "", {}});
  }
  rows.push_back({"push button", "QuitBtn", "", 0, 148, 343, 80, 20, "Quit", Settings().Tab(10), "",
                  {On(Event::Action, &W::QuitBtn_Action)}});
  rows.push_back({"push button", "ContinueBtn", "", 0, 240, 343, 80, 20, "Continue", Settings().Default().Tab(11), "",
                  {On(Event::Action, &W::ContinueBtn_Action)}});
  return rows;
}

const FormRegistration<TChoiceDlg> kChoiceDlgForm("setwell-choice-page", ChoicePageRecord, ChoicePageRows);

}  // namespace

TChoiceDlg::TChoiceDlg() : FormWindow(ChoicePageRecord()) { BuildForm(ChoicePageRows()); }

QRadioButton* TChoiceDlg::ChoiceRadio(int index) const {
  return ControlArray::Element<QRadioButton>(*this, "ChoiceRadio", index);
}
QPushButton* TChoiceDlg::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }
QPushButton* TChoiceDlg::ContinueBtn() const { return Control<QPushButton>("ContinueBtn"); }

void TChoiceDlg::QuitBtn_Action() {
  fBtnName = "Quit";
  hide();
}

void TChoiceDlg::ContinueBtn_Action() {
  // The answer is stored before hiding, so code that runs once the page disappears already finds
  // it.
  fBtnName = "OKBtn";
  hide();
}
