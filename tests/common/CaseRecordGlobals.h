#pragma once
#include <cstdint>
#include <string>

#include "app/GlobalModule.h"

// The case fields that a case file stores, by their globals, listed here on
// their own so that the tests do not lean on the table of case fields they
// test. CaseFields.EveryGlobalOfTheCaseRecordHasARow holds the list, the
// table (app/CaseFields.cpp) and the declarations of app/GlobalModule.h
// together. FreshState resets each listed global before every test, also
// one the table has no row for, so that a missed row fails where it is
// missed and its value never carries into a later test.
#define TOLV_CASE_FIELDS(X)                                                                          \
  X(fAdvisorName) X(fAdvisorBusinessName) X(fAdvisorStreetAddress) X(fAdvisorCityStateZip)            \
  X(fAdvisorPhone) X(fAdvisorEmail) X(fAdvisorDisclosure) X(fShowHover) X(fFirstName1)                \
  X(fFirstName2) X(fLastName1) X(fLastName2) X(fClient1Age) X(fClient2Age)                            \
  X(fClient1StartIncomeAge) X(fClient2StartIncomeAge) X(fTotalIncomeGoal) X(fReliablePercent)         \
  X(fTargetInvestmentWithdrawalRate) X(fDuration) X(fLiabilityAnnualAmount)                           \
  X(fLiabilityYearsFromToday) X(fIRA1) X(fIRA2) X(fNonQualified1) X(fNonQualified2) X(fJointAssets)   \
  X(fCashReserves) X(fSavingsAmount1) X(fSavingsAmount2) X(fSavingsYears1) X(fSavingsYears2)          \
  X(fLowRange) X(fHighRange) X(fSocialSecurityAge1) X(fSocialSecurityAge2) X(fSocialSecurityEndAge1)  \
  X(fSocialSecurityEndAge2) X(fSocialSecurityAmount1) X(fSocialSecurityAmount2)                       \
  X(fSocialSecurityCOLA1) X(fSocialSecurityCOLA2) X(fPensionAge1) X(fPensionAge2) X(fPensionEndAge1)  \
  X(fPensionEndAge2) X(fPensionAmount1) X(fPensionAmount2) X(fPensionCOLA1) X(fPensionCOLA2)          \
  X(fAnnuityAge1) X(fAnnuityAge2) X(fAnnuityEndAge1) X(fAnnuityEndAge2) X(fAnnuityAmount1)            \
  X(fAnnuityAmount2) X(fAnnuityCOLA1) X(fAnnuityCOLA2) X(fAnnuityPurchaseAmount) X(fOtherIncomeAge1)  \
  X(fOtherIncomeAge2) X(fOtherIncomeEndAge1) X(fOtherIncomeEndAge2) X(fOtherIncomeAmount1)            \
  X(fOtherIncomeAmount2) X(fLivingBenefitAge1) X(fLivingBenefitAge2) X(fIncomeInflationRate)          \
  X(fLivingBenefitPurchaseAmount) X(fLivingBenefitGrowthRate) X(fLivingBenefitWithdrawalRate)         \
  X(fLivingBenefitCompound) X(fLivingBenefitReducedIncome) X(fLivingBenefitReducedAge)                \
  X(fLivingBenefitReducedRate)

// Every listed global back to its empty value, as GlobalModule::ResetGlobals
// puts those of the table's rows.
inline void ResetEveryListedGlobal() {
#define TOLV_RESET(name) GlobalModule::name = {};
  TOLV_CASE_FIELDS(TOLV_RESET)
#undef TOLV_RESET
}
