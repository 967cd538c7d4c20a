#pragma once
// Sample cases that tests and benchmarks share. Header only: the benchmarks
// include it without linking the test support library. Each starts from a
// new case and sets the case record alone; the caller adds what it needs and
// runs the model or shows the case. The amounts are pinned by the tests that
// read them back (labels, tables, pictures): change a case, change them too.
#include <cstdint>

#include "app/GlobalModule.h"

namespace SampleCases {

// Ann, 60, who draws income from 65; years modelled. Nothing saved yet.
inline void Ann(std::int64_t years = 30) {
  using namespace GlobalModule;
  SetNewCaseValues();
  fFirstName1 = "Ann";
  fClient1Age = 60;
  fClient1StartIncomeAge = 65;
  fDuration = years;
}

// Ann with 500,000 saved, a pension of 12,000 from 65 (to 99, as a new case
// has it) and a goal of 45,000; 30 years.
inline void AnnsPension() {
  using namespace GlobalModule;
  Ann(30);
  fIRA1 = 500000;
  fPensionAmount1 = 12000;
  fTotalIncomeGoal = 45000;
}

// Ann, 60, drawing from 65, and Bob, 58, drawing from 66; years modelled.
// Nothing saved yet.
inline void TwoClients(std::int64_t years = 30) {
  using namespace GlobalModule;
  Ann(years);
  fFirstName2 = "Bob";
  fClient2Age = 58;
  fClient2StartIncomeAge = 66;
}

// The two clients with 400,000 (Ann) and 150,000 (Bob) saved; Ann saves
// 10,000 a year for 5 more years and has a pension of 12,000 from 65. A goal
// of 60,000 grows 3 % a year, 40 % of it reliable; returns range from -10 to
// 20, as in a new case.
inline void AnnAndBob(std::int64_t years = 30) {
  using namespace GlobalModule;
  TwoClients(years);
  fIRA1 = 400000;
  fNonQualified2 = 150000;
  fSavingsAmount1 = 10000;
  fSavingsYears1 = 5;
  fPensionAmount1 = 12000;
  fTotalIncomeGoal = 60000;
}

// Ann, 58, and Bob, 55, both drawing from 65, over 40 years: every amount of
// the case table given, so every income source of both, savings, assets of
// every kind and cash reserves, an annuity and a living benefit bought (its
// income reduced from 85), and a liability; every choice of the case on.
inline void EveryAmount() {
  using namespace GlobalModule;
  SetNewCaseValues();
  fFirstName1 = "Ann";
  fFirstName2 = "Bob";
  fClient1Age = 58;
  fClient2Age = 55;
  fClient1StartIncomeAge = 65;
  fClient2StartIncomeAge = 65;
  fDuration = 40;
  fTotalIncomeGoal = 90000;
  fLiabilityAnnualAmount = 12000;
  fLiabilityYearsFromToday = 10;
  fIRA1 = 600000;
  fIRA2 = 250000;
  fNonQualified1 = 150000;
  fNonQualified2 = 50000;
  fJointAssets = 100000;
  fCashReserves = 20000;
  fSavingsAmount1 = fSavingsAmount2 = 15000;
  fSavingsYears1 = 7;
  fSavingsYears2 = 10;
  fPensionAmount1 = fPensionAmount2 = 18000;
  fSocialSecurityAmount1 = 28000;
  fSocialSecurityAmount2 = 16000;
  fSocialSecurityEndAge1 = 88;
  fSocialSecurityEndAge2 = 92;
  fAnnuityAmount1 = fAnnuityAmount2 = 6000;
  fAnnuityPurchaseAmount = 100000;
  fOtherIncomeAmount1 = fOtherIncomeAmount2 = 4000;
  fOtherIncomeEndAge1 = fOtherIncomeEndAge2 = 75;
  fLivingBenefitPurchaseAmount = 200000;
  fLivingBenefitGrowthRate = 5;
  fLivingBenefitWithdrawalRate = 5;
  fLivingBenefitAge1 = fLivingBenefitAge2 = 67;
  fLivingBenefitReducedIncome = true;
  fLivingBenefitReducedAge = 85;
  fLivingBenefitReducedRate = 3;
}

}  // namespace SampleCases
