/*
 * Shows a small modal palette and returns the colour ID at the spot clicked. ChooseColorID runs
 * the dialog between DialogStart and DialogEnd; releasing the mouse on the grid turns the position
 * into an ID and hides the dialog, and the ID is then read from the dialog object, which outlives
 * its window.
 */
#include "chartdesign/TChooseColorDlg.h"

#include "chartdesign/MoreColorGrid.h"
#include "foundation/DialogBracket.h"
#include "platform/FormBevelButton.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord ChooseColorWindow() {
  WindowRecord r;
  r.width = 135;
  r.height = 85;
  r.frame = Frame::MovableModal;
  r.title = "Color";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ChooseColorRows() {
  return {
      {"bevel button", "PickColorGrid", "", 0, 20, 19, 98, 48, "", Settings().NoFocus(), "",
       {On(Event::MouseDown, &TChooseColorDlg::PickColorGrid_MouseDown),
        On(Event::MouseUp, &TChooseColorDlg::PickColorGrid_MouseUp)}},
  };
}

// Registration and constructor use the same two functions, so a changed size or row reaches both.
const FormRegistration<TChooseColorDlg> kChooseColorDlgForm("colour-picker", ChooseColorWindow, ChooseColorRows);

}  // namespace

TChooseColorDlg::TChooseColorDlg() : BracketDialog(ChooseColorWindow()) {
  BuildForm(ChooseColorRows());
}

bool TChooseColorDlg::PickColorGrid_MouseDown(EventArgs&) { return true; }

bool TChooseColorDlg::PickColorGrid_MouseUp(EventArgs& args) {
  fColorID = MoreColorGrid::PickerColorID(args.x, args.y);
  hide();
  return false;
}

std::int64_t ChooseColorID() {
  ViewConst::DialogStart("ChooseColorDlg");
  TChooseColorDlg picker;
  MoreColorGrid::SetIcon(*picker.Control<FormBevelButton>("PickColorGrid"));
  ViewConst::ModalScriptShow(picker);
  const std::int64_t id = picker.fColorID;
  ViewConst::DialogEnd(&picker);
  return id;
}
