/*
 * Builds a fixed-size modal window from a table of control rows and reports which of its two
 * buttons closed it. The window record and the rows come from two functions that serve both the
 * form registration and the constructor, so the two descriptions cannot drift apart. The accessors
 * find controls by the names in the rows, and the button handlers are bound there too.
 */
#include "foundation/TGatekeeperTranslocationDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/FormRegistry.h"

namespace {

// Without a close box, the window's own ways out are the two buttons, whose handlers record the
// choice.
WindowRecord TranslocationRecord() {
  WindowRecord r;
  r.width = 600;
  r.height = 237;
  r.frame = Frame::MovableModal;
  r.title = "Gatekeeper Translocation Issue";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

const char* const kExplanation =
    "Gatekeeper is blocking this application due to the process in which it was downloaded to "
    "your computer, because it was launched from within the Downloads folder or because of a "
    "GateKeeper OS bug.  \r\r"
    "To correct the issue, first click Cancel and move this app to the Applications folder.  If "
    "this dialog is presented again, carefully enter the exact path to the Application including "
    "the suffix .app and your Admin account password below, then click OK.";

// The second column is the key the accessors look up, so renaming a control here means changing
// its accessor as well.
std::vector<ControlRow> TranslocationRows() {
  using Dlg = TGatekeeperTranslocationDlg;
  return {
      {"label", "Label1", "", 0, 20, 19, 560, 127, kExplanation, Settings().Multiline().Tab(0), "", {}},
      {"label", "Label2", "", 0, 20, 164, 100, 20, "Application Path:", Settings().Tab(1), "", {}},
      {"label", "Label3", "", 0, 20, 196, 100, 20, "Admin Password:", Settings().Tab(2), "", {}},
      {"text field", "AppPathEdit", "", 0, 139, 163, 441, 22, "", Settings().Tab(3), "", {}},
      {"text field", "AdminPasswordEdit", "", 0, 139, 195, 147, 22, "", Settings().Tab(4), "", {}},
      {"push button", "CancelBtn", "", 0, 408, 196, 80, 20, "Cancel", Settings().Cancel().Tab(5), "",
       {On(Event::Action, &Dlg::CancelBtn_Action)}},
      {"push button", "OKBtn", "", 0, 500, 196, 80, 20, "OK", Settings().Default().Tab(6), "",
       {On(Event::Action, &Dlg::OKBtn_Action)}},
  };
}

// Constructed during static initialisation; it is handed the two functions themselves, not a
// record or rows built in advance.
const FormRegistration<TGatekeeperTranslocationDlg> kGatekeeperTranslocationDlgForm("gatekeeper", TranslocationRecord,
                                                                                    TranslocationRows);

}  // namespace

TGatekeeperTranslocationDlg::TGatekeeperTranslocationDlg() : FormWindow(TranslocationRecord()) {
  BuildForm(TranslocationRows());
  // Must follow BuildForm, which creates the field. A placeholder is not content: an untouched
  // field still reads as empty text.
  AppPathEdit()->setPlaceholderText("/Applications/AppFolder/AppName.app");
}

QLabel* TGatekeeperTranslocationDlg::Label1() const { return Control<QLabel>("Label1"); }
QLabel* TGatekeeperTranslocationDlg::Label2() const { return Control<QLabel>("Label2"); }
QLabel* TGatekeeperTranslocationDlg::Label3() const { return Control<QLabel>("Label3"); }
QLineEdit* TGatekeeperTranslocationDlg::AppPathEdit() const { return Control<QLineEdit>("AppPathEdit"); }
QLineEdit* TGatekeeperTranslocationDlg::AdminPasswordEdit() const {
  return Control<QLineEdit>("AdminPasswordEdit");
}
QPushButton* TGatekeeperTranslocationDlg::CancelBtn() const { return Control<QPushButton>("CancelBtn"); }
QPushButton* TGatekeeperTranslocationDlg::OKBtn() const { return Control<QPushButton>("OKBtn"); }

// Hiding does not destroy the window, so the caller can still read fBtnName and the edit fields
// afterwards.
void TGatekeeperTranslocationDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

void TGatekeeperTranslocationDlg::OKBtn_Action() {
  fBtnName = "OKBtn";
  hide();
}
