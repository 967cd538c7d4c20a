/*
 * Builds a fixed-size modal page of ten check boxes above Quit and Continue. The window record and
 * the control rows feed both the constructor and the form registration, so the two cannot drift
 * apart. The ticks stay in the check boxes themselves; a button press only records which button it
 * was in fBtnName and hides the page.
 */
#include "installer/TOptionsDlg.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/ControlArray.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord OptionPageRecord() {
  WindowRecord r;
  r.width = 340;
  r.height = 383;
  r.frame = Frame::MovableModal;
  r.title = "Select Options";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> OptionPageRows() {
  using W = TOptionsDlg;
  std::vector<ControlRow> rows{
      {"push button", "QuitBtn", "", 0, 148, 343, 80, 20, "Quit", Settings().Tab(0), "",
       {On(Event::Action, &W::QuitBtn_Action)}},
      {"push button", "ContinueBtn", "", 0, 240, 343, 80, 20, "Continue", Settings().Default().Tab(1), "",
       {On(Event::Action, &W::ContinueBtn_Action)}},
  };
  // Tab numbers 0 and 1 belong to the buttons, so box k takes 2 + k, ending at 11. The boxes step
  // down by 32: the last covers 302 to 322, and one more would overlap the buttons at 343.
  for (int k = 0; k < W::kControls; ++k) {
    rows.push_back({"check box", ControlArray::ElementName("OptionCheckBox", k), "", 0, 20, 14 + 32 * k, 300, 20,
                    "Untitled", Settings().Tab(2 + k), "", {}});
  }
  return rows;
}

const FormRegistration<TOptionsDlg> kOptionsDlgForm("setwell-option-page", OptionPageRecord, OptionPageRows);

}  // namespace

TOptionsDlg::TOptionsDlg() : FormWindow(OptionPageRecord()) { BuildForm(OptionPageRows()); }

QPushButton* TOptionsDlg::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }
QPushButton* TOptionsDlg::ContinueBtn() const { return Control<QPushButton>("ContinueBtn"); }
QCheckBox* TOptionsDlg::OptionCheckBox(int index) const {
  // The element name must match the one the rows were built with, or the lookup finds no box.
  return ControlArray::Element<QCheckBox>(*this, "OptionCheckBox", index);
}

void TOptionsDlg::QuitBtn_Action() {
  fBtnName = "Quit";
  hide();
}

void TOptionsDlg::ContinueBtn_Action() {
  fBtnName = "OKBtn";
  hide();
}
