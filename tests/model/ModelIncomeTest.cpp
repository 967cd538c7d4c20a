#include <string>

#include "tests/model/ModelFixture.h"

namespace {

using namespace GlobalModule;

// The fields of one client's pension or annuity.
struct IndexedSource {
  const char* name;
  int column;
  double* amount;
  std::int64_t* start;
  std::int64_t* end;
  double* cola;
};

TEST_F(ModelTest, PensionAndAnnuityPayFromTheStartAgeWithTheirColaUntilTheEndAge) {
  const IndexedSource sources[] = {
      {"pension", DetailColumn::kPension, &fPensionAmount1, &fPensionAge1, &fPensionEndAge1, &fPensionCOLA1},
      {"annuity", DetailColumn::kAnnuityIncome, &fAnnuityAmount1, &fAnnuityAge1, &fAnnuityEndAge1, &fAnnuityCOLA1},
  };
  struct Case {
    double amount;
    std::int64_t start, end;
    Texts years1to6;  // client aged 63 in year 1
  };
  const Case cases[] = {
      {10000, 65, 99, {"", "", "10,000", "10,300", "10,609", "10,927"}},
      {10000, 60, 99, {"10,000", "10,300", "10,609", "10,927", "11,255", "11,593"}},
      {10000, 65, 67, {"", "", "10,000", "10,300", "", ""}},
      {10000, 65, 65, {"", "", "", "", "", ""}},
      {10000, 65, 60, {"", "", "", "", "", ""}},
      {0, 65, 99, {"", "", "", "", "", ""}},
  };
  for (const IndexedSource& source : sources) {
    for (const Case& c : cases) {
      SetUp();
      fClient1Age = 63;
      fDuration = 10;
      *source.amount = c.amount;
      *source.start = c.start;
      *source.end = c.end;
      *source.cola = 3;
      model.RunModel();
      EXPECT_EQ(Detail(source.column, 1, 6), c.years1to6)
          << source.name << " " << c.amount << " from " << c.start << " to " << c.end;
    }
  }
}

TEST_F(ModelTest, PensionAndAnnuityCellsRoundWhileSocialSecurityAndOtherIncomeTruncate) {
  fPensionAmount1 = fSocialSecurityAmount1 = fAnnuityAmount1 = 20000;
  fPensionCOLA1 = fSocialSecurityCOLA1 = fAnnuityCOLA1 = 2.7;
  fSocialSecurityAge1 = 65;
  fOtherIncomeAmount1 = 20000.99;
  fOtherIncomeEndAge1 = 68;
  fDuration = 10;
  model.RunModel();
  // 20,000 × 1.027² = 21,094.58 in the third year.
  EXPECT_EQ(Detail(DetailColumn::kPension, 3, 3), Texts{"21,095"});
  EXPECT_EQ(Detail(DetailColumn::kSocialSecurityIncome, 3, 3), Texts{"21,094"});
  EXPECT_EQ(Detail(DetailColumn::kAnnuityIncome, 3, 3), Texts{"21,095"});
  // Other income has no COLA and stops from its end age.
  EXPECT_EQ(Detail(DetailColumn::kOtherIncome, 1, 4), (Texts{"20,000", "20,000", "20,000", ""}));
  // The year's reliable income sums the unrounded amounts.
  EXPECT_EQ(Detail(DetailColumn::kReliableIncomeAvailable, 3, 3), Texts{"83,284"});  // 3 × 21,094.58 + 20,000.99
}

TEST_F(ModelTest, SocialSecurityOfTwoClientsContinuesWithTheLargerBenefitForTheSurvivor) {
  fFirstName2 = "Bob";
  fClient2Age = 65;
  fClient2StartIncomeAge = 65;
  fSocialSecurityAmount1 = 24000;
  fSocialSecurityAmount2 = 12000;
  fSocialSecurityAge1 = fSocialSecurityAge2 = 65;
  fSocialSecurityCOLA1 = fSocialSecurityCOLA2 = 0;
  fSocialSecurityEndAge1 = 67;  // reached in year 3
  fSocialSecurityEndAge2 = 69;  // reached in year 5
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(Detail(DetailColumn::kSocialSecurityIncome, 1, 6), (Texts{"36,000", "36,000", "24,000", "24,000", "", ""}));
}

TEST_F(ModelTest, SocialSecurityOfOneClientStopsFromItsEndAgeWhateverTheStaleSecondClientFields) {
  fFirstName2 = "";
  fClient2Age = 30;  // left from an earlier second client: never reaches its end age
  fSocialSecurityEndAge2 = 99;
  fSocialSecurityAmount2 = 12000;
  fSocialSecurityAge2 = 66;
  fSocialSecurityAmount1 = 24000;
  fSocialSecurityAge1 = 65;
  fSocialSecurityCOLA1 = 0;
  fSocialSecurityEndAge1 = 67;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(Detail(DetailColumn::kSocialSecurityIncome, 1, 5), (Texts{"24,000", "24,000", "", "", ""}));
}

// Clearing the second client's name leaves its fields in the case; the model
// takes nothing from them until the name is typed back.
TEST_F(ModelTest, AOneClientCaseTakesNothingFromTheSecondClientsFields) {
  struct Case {
    const char* what;
    std::int64_t age1, start1;
    Texts withdrawals;  // withdrawals from assets, years 1 to 5
    Texts reliable;     // reliable income available, years 1 to 5
    std::int64_t incomeRows;
    Texts withdrawalsNamed, reliableNamed;  // the same with client 2 named again
  };
  const Case cases[] = {
      // Ann 55 draws from 67; the leftover client 2 (62, from 65) would start
      // the income phase in year 4, when Ann is 58.
      {"income phase", 55, 67, Texts(5, "0"), Texts(5, ""), 8,
       {"0", "0", "0", "15,000", "15,000"}, Texts(5, "25,000")},
      // Ann 65 draws at once; the leftover pension, Social Security, annuity and
      // other income of client 2 (62) are not her income, nor its assets hers.
      {"income and assets", 65, 65, Texts(5, "40,000"), Texts(5, ""), 20, Texts(5, "15,000"), Texts(5, "25,000")},
  };
  for (const Case& c : cases) {
    SetUp();
    fClient1Age = c.age1;
    fClient1StartIncomeAge = c.start1;
    fIRA1 = 500000;
    fTotalIncomeGoal = 40000;
    fIncomeInflationRate = 0;
    fDuration = 20;
    fFirstName2 = "";
    fClient2Age = 62;
    fClient2StartIncomeAge = 65;
    fPensionAmount2 = 10000;
    fPensionAge2 = 60;
    fPensionCOLA2 = 0;
    fSocialSecurityAmount2 = fAnnuityAmount2 = fOtherIncomeAmount2 = 5000;
    fSocialSecurityAge2 = fAnnuityAge2 = fOtherIncomeAge2 = 60;
    fSocialSecurityCOLA2 = fAnnuityCOLA2 = 0;
    fIRA2 = fNonQualified2 = 100000;
    fSavingsAmount2 = 1000;
    fSavingsYears2 = 5;
    model.RunModel();
    for (const ModelColumn& column : DetailColumn::kColumns) {
      if (!column.income) continue;
      EXPECT_EQ(Detail(column.number, 1, 5), Texts(5, "")) << c.what << " " << column.heading;
    }
    EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 5), c.withdrawals) << c.what;
    EXPECT_EQ(Detail(DetailColumn::kReliableIncomeAvailable, 1, 5), c.reliable) << c.what;
    EXPECT_EQ(Detail(DetailColumn::kInvestmentValue, 1, 1), Texts{"500,000"}) << c.what;
    EXPECT_EQ(model.fContributionsPV2, 0) << c.what;
    EXPECT_EQ(model.fIncomeTable.RowCount(), c.incomeRows) << c.what;
    EXPECT_EQ(model.fFirstRetireeName, "Ann") << c.what;
    EXPECT_FALSE(model.fDetailTable.ColumnVisible(DetailColumn::kClient2Age)) << c.what;

    fFirstName2 = "Bob";
    model.RunModel();
    EXPECT_EQ(Detail(DetailColumn::kWithdrawalsFromAssets, 1, 5), c.withdrawalsNamed) << c.what << " named";
    EXPECT_EQ(Detail(DetailColumn::kReliableIncomeAvailable, 1, 5), c.reliableNamed) << c.what << " named";
    EXPECT_NE(Detail(DetailColumn::kInvestmentValue, 1, 1), Texts{"500,000"}) << c.what << " named";
  }
}

TEST_F(ModelTest, LivingBenefitRollsUpUntilItsAgeAndPaysFromIt) {
  struct Case {
    const char* name;
    bool compound;
    double purchase;
    bool reduced;
    Texts years1to5;  // client aged 62, living-benefit age 65 reached in year 4
  };
  const Case cases[] = {
      // Bases 100,000, 105,000, 110,000, 115,000; 5 % of 115,000.
      {"simple", false, 100000, false, {"", "", "", "5,750", "5,750"}},
      // Bases 100,000, 105,000, 110,250, 115,762.5; 5 % is 5,788.125.
      {"compound", true, 100000, false, {"", "", "", "5,788", "5,788"}},
      {"no purchase", true, 0, false, {"", "", "", "", ""}},
      // From age 66 the reduced rate of 4 % applies to the last base.
      {"reduced", false, 100000, true, {"", "", "", "5,750", "4,600"}},
  };
  for (const Case& c : cases) {
    SetUp();
    fClient1Age = 62;
    fDuration = 10;
    fLivingBenefitAge1 = 65;
    fLivingBenefitPurchaseAmount = c.purchase;
    fLivingBenefitGrowthRate = 5;
    fLivingBenefitWithdrawalRate = 5;
    fLivingBenefitCompound = c.compound;
    fLivingBenefitReducedIncome = c.reduced;
    fLivingBenefitReducedAge = 66;
    fLivingBenefitReducedRate = 4;
    model.RunModel();
    EXPECT_EQ(Detail(DetailColumn::kLivingBenefitIncome, 1, 5), c.years1to5) << c.name;
  }
}

TEST_F(ModelTest, LivingBenefitStartsWithASecondClientWhoReachesItsAgeFirst) {
  fFirstName2 = "Bob";
  fClient1Age = 62;
  fClient2Age = 62;
  fLivingBenefitAge1 = 70;
  fLivingBenefitAge2 = 63;  // reached in year 2
  fLivingBenefitPurchaseAmount = 100000;
  fLivingBenefitGrowthRate = 5;
  fLivingBenefitWithdrawalRate = 5;
  fLivingBenefitCompound = false;
  fDuration = 10;
  model.RunModel();
  // Rolled up once, in year 2, then no more: 5 % of 105,000.
  EXPECT_EQ(Detail(DetailColumn::kLivingBenefitIncome, 1, 4), (Texts{"", "5,250", "5,250", "5,250"}));
}

}  // namespace
