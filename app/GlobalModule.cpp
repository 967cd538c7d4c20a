/*
 * Defines the storage of the open case and its bookkeeping, and the operations that empty it or
 * start a new case. Case fields are cleared and started by walking the table of CaseFields(),
 * while the bookkeeping strings are cleared by name. InitDataFile fills the whole record first and
 * writes the file last, so the caller must have set fClientDataPath before.
 */
#include "app/GlobalModule.h"

#include "app/CaseFields.h"
#include "app/CaseFile.h"
#include "app/KeptElements.h"
#include "app/Preferences.h"

namespace GlobalModule {

// None of these needs an initializer: static storage starts the numbers at 0 and the flags at
// false, and the strings are built empty.
std::string fAdvisorName;
std::string fAdvisorBusinessName;
std::string fAdvisorStreetAddress;
std::string fAdvisorCityStateZip;
std::string fAdvisorPhone;
std::string fAdvisorEmail;
std::string fAdvisorDisclosure;
std::string fFirstName1;
std::string fFirstName2;
std::string fLastName1;
std::string fLastName2;
std::int64_t fClient1Age;
std::int64_t fClient2Age;
std::int64_t fClient1StartIncomeAge;
std::int64_t fClient2StartIncomeAge;
double fTotalIncomeGoal;
double fReliablePercent;
double fIRA1;
double fIRA2;
double fNonQualified1;
double fNonQualified2;
double fJointAssets;
double fCashReserves;
double fSavingsAmount1;
double fSavingsAmount2;
std::int64_t fSavingsYears1;
std::int64_t fSavingsYears2;
double fLowRange;
double fHighRange;
std::int64_t fSocialSecurityAge1;
std::int64_t fSocialSecurityAge2;
double fSocialSecurityAmount1;
double fSocialSecurityAmount2;
double fSocialSecurityCOLA1;
double fSocialSecurityCOLA2;
std::int64_t fPensionAge1;
std::int64_t fPensionAge2;
double fPensionAmount1;
double fPensionAmount2;
double fPensionCOLA1;
double fPensionCOLA2;
std::int64_t fAnnuityAge1;
std::int64_t fAnnuityAge2;
double fAnnuityAmount1;
double fAnnuityAmount2;
double fAnnuityCOLA1;
double fAnnuityCOLA2;
double fAnnuityPurchaseAmount;
std::int64_t fLivingBenefitAge1;
std::int64_t fLivingBenefitAge2;
std::string fClientDataPath;
std::string fClientDataFolder;
bool fChanged;
double fIncomeInflationRate;
double fLivingBenefitPurchaseAmount;
double fLivingBenefitGrowthRate;
double fLivingBenefitWithdrawalRate;
bool fLivingBenefitCompound;
std::int64_t fSocialSecurityEndAge1;
std::int64_t fSocialSecurityEndAge2;
std::int64_t fPensionEndAge1;
std::int64_t fPensionEndAge2;
std::int64_t fAnnuityEndAge1;
std::int64_t fAnnuityEndAge2;
std::int64_t fDuration;
std::string fPreferencePath;
std::string fPreferenceReadProblem;
std::string fDefaultAdvisorBusinessName;
std::string fDefaultAdvisorCityStateZip;
std::string fDefaultAdvisorDisclosure;
std::string fDefaultAdvisorEmail;
std::string fDefaultAdvisorName;
std::string fDefaultAdvisorPhone;
std::string fDefaultAdvisorStreetAddress;
bool fLivingBenefitReducedIncome;
std::int64_t fLivingBenefitReducedAge;
double fLivingBenefitReducedRate;
std::int64_t fOtherIncomeAge1;
std::int64_t fOtherIncomeAge2;
std::int64_t fOtherIncomeEndAge1;
std::int64_t fOtherIncomeEndAge2;
double fOtherIncomeAmount1;
double fOtherIncomeAmount2;
double fLiabilityAnnualAmount;
std::int64_t fLiabilityYearsFromToday;
double fTargetInvestmentWithdrawalRate;
std::string fPrintPageOrder;
bool fShowHover;

namespace {

// A field's value of a new case: the row's number, or no text.
void SetNewCaseValue(const CaseField& field) {
  // VisitValue picks the function that matches the field's type. The row holds its number in one
  // form for all of them: a whole-number field drops any fraction, and a flag is true for anything
  // but 0.
  VisitValue(
      field, [](std::string& v) { v.clear(); }, [&](std::int64_t& v) { v = std::int64_t(field.newCase); },
      [&](double& v) { v = field.newCase; }, [&](bool& v) { v = field.newCase != 0; });
}

}  // namespace

void ResetGlobals() {
  for (const CaseField& field : CaseFields()) {
    // The empty value of the field's own type: "", 0 or false, not the row's new-case number. Rows
    // outside this module are passed over.
    if (field.InModule()) VisitValue(field, [](auto& v) { v = {}; });
  }
  // These have no row in the table, so a bookkeeping global added later needs its own line here.
  fClientDataPath.clear();
  fClientDataFolder.clear();
  fChanged = false;
  fPreferencePath.clear();
  fPreferenceReadProblem.clear();
  fDefaultAdvisorBusinessName.clear();
  fDefaultAdvisorCityStateZip.clear();
  fDefaultAdvisorDisclosure.clear();
  fDefaultAdvisorEmail.clear();
  fDefaultAdvisorName.clear();
  fDefaultAdvisorPhone.clear();
  fDefaultAdvisorStreetAddress.clear();
  fPrintPageOrder.clear();
  fCaseKeptElements.Clear();
  fPreferenceKeptElements.Clear();
}

void SetNewCaseValues() {
  for (const CaseField& field : CaseFields()) {
    // The section test is what leaves the advisor details and fShowHover as they are.
    if (field.section == CaseSection::Client) SetNewCaseValue(field);
  }
}

bool InitDataFile() {
  // Copies, so editing the advisor in the case later leaves the defaults alone. SetNewCaseValues
  // does not touch these fields, hence the assignments by name.
  fAdvisorName = fDefaultAdvisorName;
  fAdvisorBusinessName = fDefaultAdvisorBusinessName;
  fAdvisorStreetAddress = fDefaultAdvisorStreetAddress;
  fAdvisorCityStateZip = fDefaultAdvisorCityStateZip;
  fAdvisorPhone = fDefaultAdvisorPhone;
  fAdvisorEmail = fDefaultAdvisorEmail;
  fAdvisorDisclosure = fDefaultAdvisorDisclosure;
  SetNewCaseValues();
  // Otherwise the unknown keys and sections of the case open before would be written into the new
  // file.
  fCaseKeptElements.Clear();
  // The record of CaseReturns() is not reset here, so the file takes the returns as they stand.
  // When the write fails, the record already holds the new case and the former values are gone.
  return NewCaseFileWrite();
}

}  // namespace GlobalModule
