/*
 * Builds the modal question shown over an existing folder: three lines of text above Cancel and
 * OK. The constructor and the form registration share the window record and control rows. Nothing
 * is deleted here; a button press records its name in fBtnName and hides the window, and acting on
 * the answer is left to the caller.
 */
#include "installer/YesNoDialog.h"

#include <QLabel>
#include <QPushButton>

#include "platform/FormRegistry.h"

namespace {

WindowRecord ConfirmationRecord() {
  WindowRecord r;
  r.width = 452;
  r.height = 155;
  r.frame = Frame::MovableModal;
  r.title = "Confirmation";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ConfirmationRows() {
  using W = YesNoDialog;
  // The third label is multiline and 42 high, so a long path can wrap; it ends at 103, 12 above
  // the buttons.
  return {
      {"label", "ConfirmLabel1", "", 0, 20, 14, 412, 20, "Destination folder already exists.",
       Settings().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"label", "ConfirmLabel2", "", 0, 20, 37, 412, 20, "Delete folder to continue?",
       Settings().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"label", "ConfirmLabel3", "", 0, 20, 61, 412, 42, "Target Folder Path",
       Settings().Multiline().Alignment(Align::Left).Text({0, 0, 255}), "", {}},
      // The button that keeps the folder is the default and the cancel
      // button: Return and Escape never delete it.
      {"push button", "CancelBtn", "", 0, 260, 115, 80, 20, "Cancel", Settings().Default().Cancel().Tab(2), "",
       {On(Event::Action, &W::CancelBtn_Action)}},
      {"push button", "OKBtn", "", 0, 352, 115, 80, 20, "OK", Settings().Tab(1), "",
       {On(Event::Action, &W::OKBtn_Action)}},
  };
}

const FormRegistration<YesNoDialog> kYesNoDialogForm("setwell-question", ConfirmationRecord, ConfirmationRows);

}  // namespace

YesNoDialog::YesNoDialog() : FormWindow(ConfirmationRecord()) {
  // The controls must exist before the focus is set, since CancelBtn() looks up a control these
  // rows create and its result is used at once.
  BuildForm(ConfirmationRows());
  // Space too keeps the folder until a Tab or a click reaches OK.
  CancelBtn()->setFocus();
}

QLabel* YesNoDialog::ConfirmLabel1() const { return Control<QLabel>("ConfirmLabel1"); }
QLabel* YesNoDialog::ConfirmLabel2() const { return Control<QLabel>("ConfirmLabel2"); }
QLabel* YesNoDialog::ConfirmLabel3() const { return Control<QLabel>("ConfirmLabel3"); }
QPushButton* YesNoDialog::CancelBtn() const { return Control<QPushButton>("CancelBtn"); }
QPushButton* YesNoDialog::OKBtn() const { return Control<QPushButton>("OKBtn"); }

void YesNoDialog::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

void YesNoDialog::OKBtn_Action() {
  // This is the one place that stores "OKBtn", so any other value in fBtnName, including one left
  // from before the window was shown, is no consent to delete.
  fBtnName = "OKBtn";
  hide();
}
