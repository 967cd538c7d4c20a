#pragma once
#include <cstdint>
#include <string>

#include "app/GlobalModuleBookkeeping.h"

// The case record: the one open client case, held as module properties that
// every part of the program reads and assigns by name. Every property
// declared here is a field of the case, with its row in the table of case
// fields (CaseFields.cpp), which saves, reads, clears and starts it anew
// (CaseFields.EveryGlobalOfTheCaseRecordHasARow reads this file and names a
// global without one); the bookkeeping of the open file, the folders and the
// preferences stands apart in GlobalModuleBookkeeping.h. Every property
// starts the run empty. The module's operations are declared in the headers
// of their topics (CaseFile.h, ClientFolders.h, Preferences.h, Disclosure.h,
// MoneyText.h).
namespace GlobalModule {

// Advisor details as stored with the case; line breaks of the disclosure held as "|".
extern std::string fAdvisorName;
extern std::string fAdvisorBusinessName;
extern std::string fAdvisorStreetAddress;
extern std::string fAdvisorCityStateZip;
extern std::string fAdvisorPhone;
extern std::string fAdvisorEmail;
extern std::string fAdvisorDisclosure;

// Clients; an empty fFirstName1 means the case is not filled in yet, an empty
// fFirstName2 a single-client case.
extern std::string fFirstName1;
extern std::string fFirstName2;
extern std::string fLastName1;
extern std::string fLastName2;
extern std::int64_t fClient1Age;
extern std::int64_t fClient2Age;
extern std::int64_t fClient1StartIncomeAge;
extern std::int64_t fClient2StartIncomeAge;

// Money in dollars (per year for income, savings and liability); rates in percent.
extern double fTotalIncomeGoal;
extern double fReliablePercent;
extern double fIRA1;
extern double fIRA2;
extern double fNonQualified1;
extern double fNonQualified2;
extern double fJointAssets;
extern double fCashReserves;
extern double fSavingsAmount1;
extern double fSavingsAmount2;
extern std::int64_t fSavingsYears1;
extern std::int64_t fSavingsYears2;
extern double fLowRange;   // lowest random yearly return, whole percent
extern double fHighRange;  // highest random yearly return, whole percent
extern std::int64_t fSocialSecurityAge1;
extern std::int64_t fSocialSecurityAge2;
extern double fSocialSecurityAmount1;
extern double fSocialSecurityAmount2;
extern double fSocialSecurityCOLA1;
extern double fSocialSecurityCOLA2;
extern std::int64_t fPensionAge1;
extern std::int64_t fPensionAge2;
extern double fPensionAmount1;
extern double fPensionAmount2;
extern double fPensionCOLA1;
extern double fPensionCOLA2;
extern std::int64_t fAnnuityAge1;
extern std::int64_t fAnnuityAge2;
extern double fAnnuityAmount1;
extern double fAnnuityAmount2;
extern double fAnnuityCOLA1;
extern double fAnnuityCOLA2;
extern double fAnnuityPurchaseAmount;
extern std::int64_t fLivingBenefitAge1;
extern std::int64_t fLivingBenefitAge2;

extern double fIncomeInflationRate;
extern double fLivingBenefitPurchaseAmount;
extern double fLivingBenefitGrowthRate;
extern double fLivingBenefitWithdrawalRate;
extern bool fLivingBenefitCompound;  // growth figured on the grown base
extern std::int64_t fSocialSecurityEndAge1;
extern std::int64_t fSocialSecurityEndAge2;
extern std::int64_t fPensionEndAge1;
extern std::int64_t fPensionEndAge2;
extern std::int64_t fAnnuityEndAge1;
extern std::int64_t fAnnuityEndAge2;
extern std::int64_t fDuration;  // number of years to model

extern bool fLivingBenefitReducedIncome;
extern std::int64_t fLivingBenefitReducedAge;
extern double fLivingBenefitReducedRate;
extern std::int64_t fOtherIncomeAge1;
extern std::int64_t fOtherIncomeAge2;
extern std::int64_t fOtherIncomeEndAge1;
extern std::int64_t fOtherIncomeEndAge2;
extern double fOtherIncomeAmount1;
extern double fOtherIncomeAmount2;
extern double fLiabilityAnnualAmount;
extern std::int64_t fLiabilityYearsFromToday;
extern double fTargetInvestmentWithdrawalRate;

// Hover read-out of the cash-flow chart; a new case keeps the current setting.
extern bool fShowHover;

// Every property back to its empty value, as at the start of a run (tests).
void ResetGlobals();

// Names, ages, amounts, rates and flags of a new case; the advisor details,
// fShowHover, the returns of the main window and the bookkeeping stay.
void SetNewCaseValues();

// A new case at fClientDataPath: the default advisor details copied into the
// case, the new-case values, then the case file written. False when the file
// could not be written (the user has been told).
bool InitDataFile();

}  // namespace GlobalModule
