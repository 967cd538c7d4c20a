// The way from the case record into the client data dialog and back: Load
// puts the 67 client fields into the controls (the change handlers run as
// they would for the user), Save stores them with their range corrections,
// shows at most six messages and has the model run the case again.
#include <QCheckBox>
#include <QRadioButton>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/MoneyText.h"
#include "app/UserMessage.h"
#include "dialogs/ClientDataDlg.h"
#include "foundation/NumberText.h"
#include "model/TolvModel.h"
#include "platform/RadioButtons.h"

namespace {

constexpr std::int64_t kMinYearsToModel = 10;
constexpr std::int64_t kMaxYearsToModel = 40;

// Tests a value already stored: outside its bounds (both included) the
// message shows, and once it is dismissed the replacement is stored.
void CorrectWithMessage(double& stored, double low, double high, const std::string& message, double replacement) {
  if (stored >= low && stored <= high) return;
  GlobalModule::ShowMessage(message);
  stored = replacement;
}

}  // namespace

void ClientDataDlg::Load() {
  LoadTexts();
  LoadLivingBenefit();
  ShowHideClient2();
}

// The names, then the fields of the case record in its order, each with the
// text form of its kind: integers and numbers as plain text, amounts as whole
// dollars without separators ("" for 0).
void ClientDataDlg::LoadTexts() {
  using namespace GlobalModule;
  using GlobalsVy::Int2Str;
  const auto number = [](double v) { return NumberText::GeneralDecimal(v); };
  // An amount beyond what a money text shows (only a case file holds one)
  // is shown as its number, so that OK refuses it rather than reading "N/A".
  const auto dollars = [&number](double v) {
    const std::string text = DoubleToBigIntStr(v, false);
    return text == kNoMoneyText ? number(v) : text;
  };
  SetText("FirstName1Edit", fFirstName1);
  SetText("FirstName2Edit", fFirstName2);
  SetText("LastName1Edit", fLastName1);
  SetText("LastName2Edit", fLastName2);
  SetText("Client1AgeEdit", Int2Str(fClient1Age));
  SetText("Client2AgeEdit", Int2Str(fClient2Age));
  SetText("Client1StartAgeEdit", Int2Str(fClient1StartIncomeAge));
  SetText("Client2StartAgeEdit", Int2Str(fClient2StartIncomeAge));
  SetText("TotalIncomeGoalEdit", dollars(fTotalIncomeGoal));
  SetText("ReliablePercentEdit", number(fReliablePercent));
  SetText("TargetInvestmentWithdrawalRateEdit", number(fTargetInvestmentWithdrawalRate));
  SetText("DurationEdit", Int2Str(fDuration));
  SetText("IncomeInflationRateEdit", number(fIncomeInflationRate));
  SetText("AnnualLiabilityEdit", number(fLiabilityAnnualAmount));
  SetText("LiabilityYearsEdit", Int2Str(fLiabilityYearsFromToday));
  SetText("IRA1Edit", dollars(fIRA1));
  SetText("IRA2Edit", dollars(fIRA2));
  SetText("NonQualified1Edit", dollars(fNonQualified1));
  SetText("NonQualified2Edit", dollars(fNonQualified2));
  SetText("JointAssetsEdit", dollars(fJointAssets));
  SetText("CashReservesEdit", dollars(fCashReserves));
  SetText("SavingsAmount1Edit", number(fSavingsAmount1));
  SetText("SavingsAmount2Edit", number(fSavingsAmount2));
  SetText("SavingsYears1Edit", Int2Str(fSavingsYears1));
  SetText("SavingsYears2Edit", Int2Str(fSavingsYears2));
  SetText("LowRangeEdit", number(fLowRange));
  SetText("HighRangeEdit", number(fHighRange));
  SetText("SocialSecurityAge1Edit", Int2Str(fSocialSecurityAge1));
  SetText("SocialSecurityAge2Edit", Int2Str(fSocialSecurityAge2));
  SetText("SocialSecurityEndAge1Edit", Int2Str(fSocialSecurityEndAge1));
  SetText("SocialSecurityEndAge2Edit", Int2Str(fSocialSecurityEndAge2));
  SetText("SocialSecurityAmount1Edit", number(fSocialSecurityAmount1));
  SetText("SocialSecurityAmount2Edit", number(fSocialSecurityAmount2));
  SetText("SocialSecurityCola1Edit", number(fSocialSecurityCOLA1));
  SetText("SocialSecurityCola2Edit", number(fSocialSecurityCOLA2));
  SetText("PensionAge1Edit", Int2Str(fPensionAge1));
  SetText("PensionAge2Edit", Int2Str(fPensionAge2));
  SetText("PensionEndAge1Edit", Int2Str(fPensionEndAge1));
  SetText("PensionEndAge2Edit", Int2Str(fPensionEndAge2));
  SetText("PensionAmount1Edit", number(fPensionAmount1));
  SetText("PensionAmount2Edit", number(fPensionAmount2));
  SetText("PensionCola1Edit", number(fPensionCOLA1));
  SetText("PensionCola2Edit", number(fPensionCOLA2));
  SetText("AnnuityAge1Edit", Int2Str(fAnnuityAge1));
  SetText("AnnuityAge2Edit", Int2Str(fAnnuityAge2));
  SetText("AnnuityEndAge1Edit", Int2Str(fAnnuityEndAge1));
  SetText("AnnuityEndAge2Edit", Int2Str(fAnnuityEndAge2));
  SetText("AnnuityAmount1Edit", number(fAnnuityAmount1));
  SetText("AnnuityAmount2Edit", number(fAnnuityAmount2));
  SetText("AnnuityCola1Edit", number(fAnnuityCOLA1));
  SetText("AnnuityCola2Edit", number(fAnnuityCOLA2));
  SetText("AnnuityPurchaseAmountEdit", dollars(fAnnuityPurchaseAmount));
  SetText("OtherAge1Edit", Int2Str(fOtherIncomeAge1));
  SetText("OtherAge2Edit", Int2Str(fOtherIncomeAge2));
  SetText("OtherEndAge1Edit", Int2Str(fOtherIncomeEndAge1));
  SetText("OtherEndAge2Edit", Int2Str(fOtherIncomeEndAge2));
  SetText("OtherAmount1Edit", number(fOtherIncomeAmount1));
  SetText("OtherAmount2Edit", number(fOtherIncomeAmount2));
  SetText("LivingBenefitAge1Edit", Int2Str(fLivingBenefitAge1));
  SetText("LivingBenefitAge2Edit", Int2Str(fLivingBenefitAge2));
  SetText("LivingBenefitGrowthRateEdit", number(fLivingBenefitGrowthRate));
  SetText("LivingBenefitWithdrawalRateEdit", number(fLivingBenefitWithdrawalRate));
  SetText("LivingBenefitAmountEdit", dollars(fLivingBenefitPurchaseAmount));
}

void ClientDataDlg::LoadLivingBenefit() {
  using namespace GlobalModule;
  auto& compound = *Control<QRadioButton>("CompoundRadio");
  RadioButtons::SetValue(compound, fLivingBenefitCompound);
  RadioButtons::SetValue(*Control<QRadioButton>("SimpleRadio"), !compound.isChecked());
  Control<QCheckBox>("ReducedIncomeCheckBox")->setChecked(fLivingBenefitReducedIncome);
  SetText("LivingBenefitReducedAgeEdit", GlobalsVy::Int2Str(fLivingBenefitReducedAge));
  SetText("LivingBenefitReducedRateEdit", NumberText::GeneralDecimal(fLivingBenefitReducedRate));
}

void ClientDataDlg::Save() {
  const std::int64_t yearsBefore = GlobalModule::fDuration;
  SaveNamesAndAges();
  const bool yearsCorrected = SaveGoalAndYears();
  SaveAssetsAndRanges();
  SaveIncomeSources();
  SaveLivingBenefit();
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

void ClientDataDlg::SaveNamesAndAges() {
  using namespace GlobalModule;
  fFirstName1 = Text("FirstName1Edit");
  fFirstName2 = Text("FirstName2Edit");
  fLastName1 = Text("LastName1Edit");
  fLastName2 = Text("LastName2Edit");
  fClient1Age = Integer("Client1AgeEdit");
  fClient2Age = Integer("Client2AgeEdit");
  fClient1StartIncomeAge = Integer("Client1StartAgeEdit");
  if (fClient1StartIncomeAge < 40) fClient1StartIncomeAge = 65;
  fClient2StartIncomeAge = Integer("Client2StartAgeEdit");
  if (!fFirstName2.empty() && fClient2StartIncomeAge < 40) fClient2StartIncomeAge = 65;
}

bool ClientDataDlg::SaveGoalAndYears() {
  using namespace GlobalModule;
  fTotalIncomeGoal = Number("TotalIncomeGoalEdit");
  fReliablePercent = Number("ReliablePercentEdit");
  fTargetInvestmentWithdrawalRate = Number("TargetInvestmentWithdrawalRateEdit");
  if (Text("TargetInvestmentWithdrawalRateEdit").empty()) fTargetInvestmentWithdrawalRate = 4;

  fDuration = Integer("DurationEdit");
  const bool corrected = fDuration < kMinYearsToModel || fDuration > kMaxYearsToModel;
  if (corrected) {
    fDuration = kMaxYearsToModel;
    fModel.InitReturnListBox();
    ShowMessage("Years To Model\n\nThis value was changed to 40 since it must be in the range 10 to " +
                GlobalsVy::Int2Str(kMaxYearsToModel));
  }
  if (fClient1Age == 0) fClient1Age = 50;
  if (fClient2Age == 0) fClient2Age = 50;
  fLiabilityAnnualAmount = Number("AnnualLiabilityEdit");
  fLiabilityYearsFromToday = Integer("LiabilityYearsEdit");
  fIncomeInflationRate = Number("IncomeInflationRateEdit");
  CorrectWithMessage(fIncomeInflationRate, 0, 6, "Income Inflation Rate must be a value between 0 and 6.", 3);
  return corrected;
}

void ClientDataDlg::SaveAssetsAndRanges() {
  using namespace GlobalModule;
  fIRA1 = Number("IRA1Edit");
  fIRA2 = Number("IRA2Edit");
  fNonQualified1 = Number("NonQualified1Edit");
  fNonQualified2 = Number("NonQualified2Edit");
  fJointAssets = Number("JointAssetsEdit");
  fCashReserves = Number("CashReservesEdit");
  fSavingsAmount1 = Number("SavingsAmount1Edit");
  fSavingsAmount2 = Number("SavingsAmount2Edit");
  fSavingsYears1 = Integer("SavingsYears1Edit");
  fSavingsYears2 = Integer("SavingsYears2Edit");
  fLowRange = Number("LowRangeEdit");
  CorrectWithMessage(fLowRange, -50, 50, "Low Range must be a value between -50 and 50.", -10);
  fHighRange = Number("HighRangeEdit");
  CorrectWithMessage(fHighRange, -50, 50, "High Range must be a value between -50 and 50.", 20);
}

void ClientDataDlg::SaveIncomeSources() {
  using namespace GlobalModule;
  fSocialSecurityAge1 = Integer("SocialSecurityAge1Edit");
  fSocialSecurityAge2 = Integer("SocialSecurityAge2Edit");
  fSocialSecurityEndAge1 = Integer("SocialSecurityEndAge1Edit");
  fSocialSecurityEndAge2 = Integer("SocialSecurityEndAge2Edit");
  fSocialSecurityAmount1 = Number("SocialSecurityAmount1Edit");
  fSocialSecurityAmount2 = Number("SocialSecurityAmount2Edit");
  fSocialSecurityCOLA1 = Number("SocialSecurityCola1Edit");
  fSocialSecurityCOLA2 = Number("SocialSecurityCola2Edit");
  fPensionAge1 = Integer("PensionAge1Edit");
  fPensionAge2 = Integer("PensionAge2Edit");
  fPensionEndAge1 = Integer("PensionEndAge1Edit");
  fPensionEndAge2 = Integer("PensionEndAge2Edit");
  fPensionAmount1 = Number("PensionAmount1Edit");
  fPensionAmount2 = Number("PensionAmount2Edit");
  fPensionCOLA1 = Number("PensionCola1Edit");
  fPensionCOLA2 = Number("PensionCola2Edit");
  fAnnuityAge1 = Integer("AnnuityAge1Edit");
  fAnnuityAge2 = Integer("AnnuityAge2Edit");
  fAnnuityEndAge1 = Integer("AnnuityEndAge1Edit");
  fAnnuityEndAge2 = Integer("AnnuityEndAge2Edit");
  fAnnuityAmount1 = Number("AnnuityAmount1Edit");
  fAnnuityAmount2 = Number("AnnuityAmount2Edit");
  fAnnuityCOLA1 = Number("AnnuityCola1Edit");
  fAnnuityCOLA2 = Number("AnnuityCola2Edit");
  fAnnuityPurchaseAmount = Number("AnnuityPurchaseAmountEdit");
  fOtherIncomeAge1 = Integer("OtherAge1Edit");
  fOtherIncomeAge2 = Integer("OtherAge2Edit");
  fOtherIncomeEndAge1 = Integer("OtherEndAge1Edit");
  fOtherIncomeEndAge2 = Integer("OtherEndAge2Edit");
  fOtherIncomeAmount1 = Number("OtherAmount1Edit");
  fOtherIncomeAmount2 = Number("OtherAmount2Edit");
}

void ClientDataDlg::SaveLivingBenefit() {
  using namespace GlobalModule;
  fLivingBenefitAge1 = Integer("LivingBenefitAge1Edit");
  fLivingBenefitAge2 = Integer("LivingBenefitAge2Edit");
  fLivingBenefitGrowthRate = Number("LivingBenefitGrowthRateEdit");
  CorrectWithMessage(fLivingBenefitGrowthRate, 0, 15, "Annuity Income Growth Rate must be a value between 0 and 15.",
                     5);
  fLivingBenefitWithdrawalRate = Number("LivingBenefitWithdrawalRateEdit");
  CorrectWithMessage(fLivingBenefitWithdrawalRate, 3, 10,
                     "Annuity Income Withdrawal Rate must be a value between 3 and 10.", 5);
  fLivingBenefitPurchaseAmount = Number("LivingBenefitAmountEdit");
  fLivingBenefitCompound = Control<QRadioButton>("CompoundRadio")->isChecked();
  fLivingBenefitReducedIncome = Control<QCheckBox>("ReducedIncomeCheckBox")->isChecked();
  fLivingBenefitReducedAge = Integer("LivingBenefitReducedAgeEdit");
  fLivingBenefitReducedRate = Number("LivingBenefitReducedRateEdit");
}
