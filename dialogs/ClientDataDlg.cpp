// The client data dialog: window, buttons, and the handlers that keep the
// client rows in step with the names and the living-benefit ages.
#include "dialogs/ClientDataDlg.h"

#include <stdexcept>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/CaseFieldControls.h"
#include "dialogs/TypedBounds.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"
#include "platform/FormRegistry.h"
#include "platform/QtText.h"

namespace {

using GlobalModule::CaseDialogs;

WindowRecord ClientDataWindow() {
  WindowRecord r;
  r.width = 1003;
  r.height = 604;
  r.frame = Frame::MovableModal;
  r.title = "Client Data";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

const FormRegistration<ClientDataDlg> kClientDataDlgForm("client-data", ClientDataWindow, ClientDataDlg::FormRows);

}  // namespace

ClientDataDlg::ClientDataDlg(TolvModel& model) : FormWindow(ClientDataWindow()), fModel(model) {
  BuildForm(FormRows());
}

const std::vector<std::string>& ClientDataDlg::Client1RowLabels() {
  static const std::vector<std::string> labels{"Client1SSLabel",    "Client1PLabel", "Client1ALabel",
                                               "Client1AssetLabel", "Client1SLabel", "Client1LLabel",
                                               "Client1OtherLabel"};
  return labels;
}

const std::vector<std::string>& ClientDataDlg::Client2RowLabels() {
  static const std::vector<std::string> labels{"Client2SSLabel",    "Client2PLabel", "Client2ALabel",
                                               "Client2AssetLabel", "Client2SLabel", "Client2LLabel",
                                               "Client2OtherLabel"};
  return labels;
}

const std::vector<std::string>& ClientDataDlg::Client2Controls() {
  static const std::vector<std::string> controls = CaseFieldControls::ControlsOfRows(Client2Rows());
  return controls;
}

// A text that is no number, an age no person can have, or an amount no
// client's, is refused here, while the user can still mend it; the dialog
// stays open with the entries as typed.
void ClientDataDlg::OKBtn_Action() {
  if (!TypedBounds::Accept(*this, CaseDialogs::ClientData)) return;
  fBtnName = "OKBtn";
  hide();
}

void ClientDataDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

void ClientDataDlg::FirstName1Edit_TextChange() {
  const std::string name = Text("FirstName1Edit");
  SetLabels(Client1RowLabels(), name.empty() ? "Client 1" : name);
  Control<QCheckBox>("ReducedIncomeCheckBox")
      ->setText(ToLiteralCaption(name.empty() ? "Adjust Income" : "Adjust income for " + name));
}

void ClientDataDlg::FirstName2Edit_TextChange() {
  if (Text("LastName2Edit").empty()) SetText("LastName2Edit", Text("LastName1Edit"));
  const std::string name = Text("FirstName2Edit");
  SetLabels(Client2RowLabels(), name.empty() ? "Client 2" : name);
  ShowHideClient2();
}

// Client 2's living-benefit age: the age client 2 has in the year client 1
// reaches the living-benefit age typed for client 1. Nothing is derived
// from a text that is no number (yet): OK will name that field.
void ClientDataDlg::LivingBenefitAge1Edit_TextChange() {
  if (Text("Client1AgeEdit").empty() || Text("Client2AgeEdit").empty()) return;
  const std::optional<double> age2 = Number("Client2AgeEdit");
  if (!age2 || *age2 == 0) return;
  const std::optional<double> age1 = Number("Client1AgeEdit");
  const std::optional<double> livingBenefitAge1 = Number("LivingBenefitAge1Edit");
  if (!age1 || !livingBenefitAge1) return;
  const auto difference = NumberText::TruncateToInt64(*age2 - *age1);
  SetText("LivingBenefitAge2Edit", NumberText::GeneralDecimal(*livingBenefitAge1 + double(difference)));
}

// The reduced age takes part in no computation here. Deriving client 2's
// living-benefit age from it, as a change of client 1's does, would replace
// the stored age at every opening (Load sets this field after it), so a change
// of it does nothing.
void ClientDataDlg::LivingBenefitReducedAgeEdit_TextChange() {}

void ClientDataDlg::ShowHideClient2() {
  const bool shown = !Text("FirstName2Edit").empty();
  for (const std::string& name : Client2Controls()) {
    if (auto* control = qobject_cast<QWidget*>(Find(name))) control->setHidden(!shown);
  }
}

QLineEdit& ClientDataDlg::Field(const char* name) const {
  auto* field = Control<QLineEdit>(name);
  if (!field) throw std::logic_error(std::string("ClientDataDlg has no field ") + name);
  return *field;
}

std::string ClientDataDlg::Text(const char* name) const { return Field(name).text().toStdString(); }

std::optional<double> ClientDataDlg::Number(const char* name) const { return TypedNumber::Read(Text(name)); }

void ClientDataDlg::SetText(const char* name, const std::string& text) {
  Field(name).setText(QString::fromStdString(text));
}

void ClientDataDlg::SetLabels(const std::vector<std::string>& labels, const std::string& text) {
  for (const std::string& name : labels) {
    if (auto* label = Control<QLabel>(name)) label->setText(QString::fromStdString(text));
  }
}
