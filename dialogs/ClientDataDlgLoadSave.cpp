// The way from the case record into the client data dialog and back: Load
// puts the fields the dialog shows into the controls (the change handlers run as
// they would for the user), Save stores them with their range corrections
// (the years to model and each rate held within a range of its own with a
// message) and has the model run the case again.
#include <QLineEdit>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/MoneyText.h"
#include "dialogs/CaseFieldControls.h"
#include "dialogs/ClientDataDlg.h"
#include "foundation/NumberText.h"
#include "model/TolvModel.h"

namespace {

using GlobalModule::CaseDialogs;

// Numbers as plain text; amounts shown in whole dollars without separators
// ("" for 0). An amount beyond what a money text shows (only a case file
// holds one) is shown as its number, so that OK refuses it rather than
// reading "N/A".
std::string ClientDataNumber(const GlobalModule::CaseField& field, double value) {
  const std::string number = NumberText::GeneralDecimal(value);
  if (!field.wholeDollars) return number;
  const std::string dollars = GlobalModule::DoubleToBigIntStr(value, false);
  return dollars == GlobalModule::kNoMoneyText ? number : dollars;
}

}  // namespace

// The fields in the order of the case record, so that the change handlers
// run on what is loaded before them: client 2's living-benefit age, which a
// change of client 1's derives, is loaded after it and shows the stored age.
void ClientDataDlg::Load() {
  CaseFieldControls::Load(*this, CaseDialogs::ClientData, ClientDataNumber);
  ShowHideClient2();
}

// Every field is stored first; the corrections follow in the dialog's order,
// each message shown over the value it replaces.
void ClientDataDlg::Save() {
  const std::int64_t yearsBefore = GlobalModule::fDuration;
  CaseFieldControls::Save(*this, CaseDialogs::ClientData);
  const bool yearsCorrected = CorrectEntries();
  // Hidden client-2 ages were not refused at OK: they are held as a case
  // file's are, so no age beyond a person's reaches the model.
  GlobalModule::HoldCaseWithinBounds();

  const bool resetReturns = GlobalModule::fDuration != yearsBefore;
  fModel.InitYearsToModel(resetReturns);
  // A correction renumbered the return list and emptied its returns; when it
  // brought the years back to what they were, no new sequence refills it, so
  // the stored one does.
  if (yearsCorrected && !resetReturns) fModel.RandomListBoxInit();
  fModel.InitControls();
  GlobalModule::fChanged = true;
}

// The client data dialog's own corrections: the quick-edit dialog makes none
// but that of the years to model.
bool ClientDataDlg::CorrectEntries() {
  using namespace GlobalModule;
  if (fClient1StartIncomeAge < 40) fClient1StartIncomeAge = 65;
  if (!fFirstName2.empty() && fClient2StartIncomeAge < 40) fClient2StartIncomeAge = 65;
  if (Text("TargetInvestmentWithdrawalRateEdit").empty()) fTargetInvestmentWithdrawalRate = 4;
  const bool yearsCorrected = CaseFieldControls::CorrectYearsToModel([this] { fModel.InitReturnListBox(); });
  if (fClient1Age == 0) fClient1Age = 50;
  if (fClient2Age == 0) fClient2Age = 50;
  CaseFieldControls::CorrectRates();
  return yearsCorrected;
}
