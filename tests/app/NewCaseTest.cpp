#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "tests/app/CaseFixture.h"

namespace {

using namespace GlobalModule;

TEST(CaseRecord, EveryPropertyStartsEmpty) {
  ClearCase();
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), CaseSnapshot::Empty()));
  EXPECT_EQ(fDuration, 0);
  EXPECT_EQ(fClientDataPath, "");
}

TEST(CaseRecord, NewCaseValuesAreExactlyTheDefaults) {
  SetEveryCaseFieldDistinct();
  fClientDataPath = "/somewhere/Case.tolv";
  fChanged = true;
  fDefaultAdvisorName = "Default";
  const CaseSnapshot before = CaseSnapshot::Take();

  SetNewCaseValues();

  CaseSnapshot expected = before;
  expected.fFirstName1 = expected.fFirstName2 = expected.fLastName1 = expected.fLastName2 = "";
  expected.fClient1Age = expected.fClient2Age = 0;
  expected.fClient1StartIncomeAge = expected.fClient2StartIncomeAge = 0;
  expected.fTotalIncomeGoal = 0;
  expected.fReliablePercent = 40;
  expected.fTargetInvestmentWithdrawalRate = 4;
  expected.fDuration = 40;
  expected.fLiabilityAnnualAmount = 0;
  expected.fLiabilityYearsFromToday = 0;
  expected.fIRA1 = expected.fIRA2 = expected.fNonQualified1 = expected.fNonQualified2 = 0;
  expected.fJointAssets = expected.fCashReserves = 0;
  expected.fSavingsAmount1 = expected.fSavingsAmount2 = 0;
  expected.fSavingsYears1 = expected.fSavingsYears2 = 0;
  expected.fLowRange = -10;
  expected.fHighRange = 20;
  expected.fSocialSecurityAge1 = expected.fSocialSecurityAge2 = 66;
  expected.fPensionAge1 = expected.fPensionAge2 = 65;
  expected.fAnnuityAge1 = expected.fAnnuityAge2 = 65;
  expected.fOtherIncomeAge1 = expected.fOtherIncomeAge2 = 65;
  expected.fLivingBenefitAge1 = expected.fLivingBenefitAge2 = 65;
  expected.fSocialSecurityEndAge1 = expected.fSocialSecurityEndAge2 = 99;
  expected.fPensionEndAge1 = expected.fPensionEndAge2 = 99;
  expected.fAnnuityEndAge1 = expected.fAnnuityEndAge2 = 99;
  expected.fOtherIncomeEndAge1 = expected.fOtherIncomeEndAge2 = 99;
  expected.fSocialSecurityAmount1 = expected.fSocialSecurityAmount2 = 0;
  expected.fPensionAmount1 = expected.fPensionAmount2 = 0;
  expected.fAnnuityAmount1 = expected.fAnnuityAmount2 = 0;
  expected.fOtherIncomeAmount1 = expected.fOtherIncomeAmount2 = 0;
  expected.fSocialSecurityCOLA1 = expected.fSocialSecurityCOLA2 = 3;
  expected.fPensionCOLA1 = expected.fPensionCOLA2 = 3;
  expected.fAnnuityCOLA1 = expected.fAnnuityCOLA2 = 3;
  expected.fAnnuityPurchaseAmount = 0;
  expected.fIncomeInflationRate = 3;
  expected.fLivingBenefitPurchaseAmount = 0;
  expected.fLivingBenefitGrowthRate = 0;
  expected.fLivingBenefitWithdrawalRate = 5;  // within the client data dialog's 3 to 10
  expected.fLivingBenefitCompound = true;
  expected.fLivingBenefitReducedIncome = false;
  expected.fLivingBenefitReducedAge = 0;
  expected.fLivingBenefitReducedRate = 0;
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), expected))
      << "\nEvery field of the Client section takes its new-case value, its row's in app/CaseFields.cpp; a "
         "new field's value is expected here too, beside the others in CaseRecord.NewCaseValuesAreExactlyTheDefaults "
         "(tests/app/NewCaseTest.cpp), as the design gives it.";
  // The advisor details, the hover switch, the returns and the bookkeeping stay.
  EXPECT_EQ(fClientDataPath, "/somewhere/Case.tolv");
  EXPECT_TRUE(fChanged);
  EXPECT_EQ(fDefaultAdvisorName, "Default");
}

}  // namespace
