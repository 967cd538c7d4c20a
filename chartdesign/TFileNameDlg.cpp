/*
 * Asks for one file name and records which button closed the dialog. The opener constructs it,
 * presets the name field, shows it, and then reads fBtnName and the field's text while the object
 * still exists.
 */
#include "chartdesign/TFileNameDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "platform/FormRegistry.h"

namespace {

constexpr const char* kFileNameMemo =
    "Data and chart files are stored as XML formatted text files in the Chart folder.";

WindowRecord FileNameWindow() {
  WindowRecord r;
  r.width = 444;
  r.height = 156;
  r.frame = Frame::MovableModal;
  r.title = "File Name";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> FileNameRows() {
  return {
      {"push button", "OKBtn", "", 0, 354, 116, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &TFileNameDlg::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 273, 116, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &TFileNameDlg::CancelBtn_Action)}},
      {"label", "Memo", "", 0, 15, 14, 413, 64, kFileNameMemo, Settings().Multiline().Alignment(Align::Left).Tab(2),
       "", {}},
      {"text field", "FileNameEdit", "", 0, 15, 82, 407, 22, "", Settings().Tab(3), "", {}},
  };
}

const FormRegistration<TFileNameDlg> kFileNameDlgForm("file-name", FileNameWindow, FileNameRows);

}  // namespace

TFileNameDlg::TFileNameDlg() : BracketDialog(FileNameWindow()) {
  BuildForm(FileNameRows());
  Event_Open();
}

// fBtnName is the only sign of how the dialog ended; TManageDataFilesDlg::AskFileName compares it
// with "OKBtn" and treats anything else as a cancel.
void TFileNameDlg::OKBtn_Action() {
  hide();
  fBtnName = "OKBtn";
}

void TFileNameDlg::CancelBtn_Action() {
  hide();
  fBtnName = "CancelBtn";
}

void TFileNameDlg::Event_Open() { Control<QLabel>("Memo")->setText(kFileNameMemo); }

// Selecting has to wait until the dialog is shown: the opener sets the field's text after
// construction, and QLineEdit::setText drops a selection made earlier.
void TFileNameDlg::showEvent(QShowEvent* event) {
  BracketDialog::showEvent(event);
  if (event->spontaneous()) return;  // shown again after a minimise: left as it was
  auto* name = Control<QLineEdit>("FileNameEdit");
  name->setFocus();
  name->selectAll();
}
