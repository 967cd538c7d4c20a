// The quick-edit dialog: window, buttons, and the way from the case record
// into its fields and back.
#include "dialogs/QuickEditDlg.h"

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "dialogs/CaseFieldControls.h"
#include "dialogs/TypedBounds.h"
#include "foundation/NumberText.h"
#include "model/TolvModel.h"
#include "platform/FormRegistry.h"

namespace {

using GlobalModule::CaseDialogs;

WindowRecord QuickEditWindow() {
  WindowRecord r;
  r.width = 771;
  r.height = 202;
  r.frame = Frame::MovableModal;
  r.title = "Quick Edit";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

const FormRegistration<QuickEditDlg> kQuickEditDlgForm("quick-edit", QuickEditWindow, QuickEditDlg::FormRows);

}  // namespace

QuickEditDlg::QuickEditDlg(TolvModel& model) : FormWindow(QuickEditWindow()), fModel(model) {
  BuildForm(FormRows());
}

// A text that is no number, an age no person can have, or an amount no
// client's, is refused here, while the user can still mend it; the dialog
// stays open with the entries as typed.
void QuickEditDlg::OKBtn_Action() {
  if (!TypedBounds::Accept(*this, CaseDialogs::QuickEdit)) return;
  fBtnName = "OKBtn";
  hide();
}

void QuickEditDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

// Numbers are shown in plain digits, as the client data dialog shows them,
// and as the shortest that reads back as the same value, so OK on an
// untouched field stores every bit again.
void QuickEditDlg::Load() {
  const bool client2 = !GlobalModule::fFirstName2.empty();  // a name of blanks is a name
  for (const std::string& name : Client2Controls()) {
    if (auto* control = Control<QWidget>(name)) control->setHidden(!client2);
  }
  CaseFieldControls::Load(*this, CaseDialogs::QuickEdit,
                          [](const GlobalModule::CaseField&, double v) { return NumberText::PlainDecimal(v); });
}

// Every field, hidden ones too; only the years to model are corrected.
void QuickEditDlg::Save() {
  using namespace GlobalModule;
  const std::int64_t oldDuration = fDuration;
  CaseFieldControls::Save(*this, CaseDialogs::QuickEdit);
  CaseFieldControls::CorrectYearsToModel();
  // Hidden client-2 ages were not refused at OK: they are held as a case
  // file's are, so no age beyond a person's reaches the model.
  HoldCaseWithinBounds();

  // New returns (and the case written at once) only when the years changed.
  fModel.InitYearsToModel(fDuration != oldDuration);
  fModel.InitControls();
  fChanged = true;
}
