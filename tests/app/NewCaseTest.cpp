#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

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

// A field of the Client section and the value a new case gives it, as the
// design gives it: a text "", a flag 0 or 1. Named by its global, so that a
// field the tests' list lacks is named by the check of that list, not by the
// compiler here.
struct NewCaseValue {
  const char* name;
  FieldValue global;
  double value;
};
#define TOLV_NEW(name, value) {#name, &GlobalModule::name, value}
const NewCaseValue kNewCaseValues[] = {
    TOLV_NEW(fFirstName1, 0), TOLV_NEW(fFirstName2, 0), TOLV_NEW(fLastName1, 0), TOLV_NEW(fLastName2, 0),
    TOLV_NEW(fClient1Age, 0), TOLV_NEW(fClient2Age, 0), TOLV_NEW(fClient1StartIncomeAge, 0),
    TOLV_NEW(fClient2StartIncomeAge, 0), TOLV_NEW(fTotalIncomeGoal, 0), TOLV_NEW(fReliablePercent, 40),
    TOLV_NEW(fTargetInvestmentWithdrawalRate, 4), TOLV_NEW(fDuration, 40), TOLV_NEW(fLiabilityAnnualAmount, 0),
    TOLV_NEW(fLiabilityYearsFromToday, 0), TOLV_NEW(fIRA1, 0), TOLV_NEW(fIRA2, 0), TOLV_NEW(fNonQualified1, 0),
    TOLV_NEW(fNonQualified2, 0), TOLV_NEW(fJointAssets, 0), TOLV_NEW(fCashReserves, 0),
    TOLV_NEW(fSavingsAmount1, 0), TOLV_NEW(fSavingsAmount2, 0), TOLV_NEW(fSavingsYears1, 0),
    TOLV_NEW(fSavingsYears2, 0), TOLV_NEW(fLowRange, -10), TOLV_NEW(fHighRange, 20),
    TOLV_NEW(fSocialSecurityAge1, 66), TOLV_NEW(fSocialSecurityAge2, 66), TOLV_NEW(fPensionAge1, 65),
    TOLV_NEW(fPensionAge2, 65), TOLV_NEW(fAnnuityAge1, 65), TOLV_NEW(fAnnuityAge2, 65),
    TOLV_NEW(fOtherIncomeAge1, 65), TOLV_NEW(fOtherIncomeAge2, 65), TOLV_NEW(fLivingBenefitAge1, 65),
    TOLV_NEW(fLivingBenefitAge2, 65), TOLV_NEW(fSocialSecurityEndAge1, 99), TOLV_NEW(fSocialSecurityEndAge2, 99),
    TOLV_NEW(fPensionEndAge1, 99), TOLV_NEW(fPensionEndAge2, 99), TOLV_NEW(fAnnuityEndAge1, 99),
    TOLV_NEW(fAnnuityEndAge2, 99), TOLV_NEW(fOtherIncomeEndAge1, 99), TOLV_NEW(fOtherIncomeEndAge2, 99),
    TOLV_NEW(fSocialSecurityAmount1, 0), TOLV_NEW(fSocialSecurityAmount2, 0), TOLV_NEW(fPensionAmount1, 0),
    TOLV_NEW(fPensionAmount2, 0), TOLV_NEW(fAnnuityAmount1, 0), TOLV_NEW(fAnnuityAmount2, 0),
    TOLV_NEW(fOtherIncomeAmount1, 0), TOLV_NEW(fOtherIncomeAmount2, 0), TOLV_NEW(fSocialSecurityCOLA1, 3),
    TOLV_NEW(fSocialSecurityCOLA2, 3), TOLV_NEW(fPensionCOLA1, 3), TOLV_NEW(fPensionCOLA2, 3),
    TOLV_NEW(fAnnuityCOLA1, 3), TOLV_NEW(fAnnuityCOLA2, 3), TOLV_NEW(fAnnuityPurchaseAmount, 0),
    TOLV_NEW(fIncomeInflationRate, 3), TOLV_NEW(fLivingBenefitPurchaseAmount, 0),
    TOLV_NEW(fLivingBenefitGrowthRate, 0),
    TOLV_NEW(fLivingBenefitWithdrawalRate, 5),  // within the client data dialog's 3 to 10
    TOLV_NEW(fLivingBenefitCompound, 1), TOLV_NEW(fLivingBenefitReducedIncome, 0),
    TOLV_NEW(fLivingBenefitReducedAge, 0), TOLV_NEW(fLivingBenefitReducedRate, 0),
};
#undef TOLV_NEW

const void* GlobalAddress(const FieldValue& global) {
  return std::visit([](auto* value) -> const void* { return value; }, global);
}

// The global's value as the table above writes it.
double AsNumber(const FieldValue& global) {
  return std::visit(
      [](auto* value) -> double {
        using Value = std::remove_pointer_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return value->empty() ? 0 : 1;
        } else {
          return static_cast<double>(*value);
        }
      },
      global);
}

const NewCaseValue* ExpectedOf(const void* global) {
  for (const NewCaseValue& expected : kNewCaseValues)
    if (GlobalAddress(expected.global) == global) return &expected;
  return nullptr;
}

// The name of a global of the tests' list, TOLV_CASE_FIELDS; "f…" for one it
// lacks, which the list's own check names.
std::string ListedNameOf(const void* global) {
#define TOLV_NAME_IF_AT(name) \
  if (global == &GlobalModule::name) return #name;
  TOLV_CASE_FIELDS(TOLV_NAME_IF_AT)
#undef TOLV_NAME_IF_AT
  return "f…";
}

TEST(CaseRecord, NewCaseValuesAreExactlyTheDefaults) {
  SetEveryCaseFieldDistinct();
  fClientDataPath = "/somewhere/Case.tolv";
  fChanged = true;
  fDefaultAdvisorName = "Default";
  const auto returnsBefore = TheTolvWindow().fReturnValues;

  SetNewCaseValues();

  // A global without its row takes no new-case value: the check of the
  // table names it (CaseFields.EveryGlobalOfTheCaseRecordHasARow).
  for (const NewCaseValue& expected : kNewCaseValues) {
    if (!HasRow(GlobalAddress(expected.global))) continue;
    EXPECT_EQ(AsNumber(expected.global), expected.value)
        << expected.name << " takes " << expected.value << " in a new case, as the design gives it: its row's "
        << "new-case value in app/CaseFields.cpp";
  }
  for (const CaseField& field : CaseFields()) {
    if (field.section == CaseSection::Client && field.InModule() && !ExpectedOf(PlaceOf(field))) {
      ADD_FAILURE() << field.key << ": a field of the Client section, which a new case starts anew at its row's "
                    << "value (" << field.newCase << "), has no value expected in kNewCaseValues "
                    << "(tests/app/NewCaseTest.cpp): add TOLV_NEW(" << ListedNameOf(PlaceOf(field)) << ", "
                    << field.newCase << ") there, or the value the design gives it where that differs";
    }
  }
  // The returns and the bookkeeping stay (the Advisor section's fields keep
  // theirs too: CaseFields.NewCaseValuesAndBoundsHold).
  EXPECT_EQ(TheTolvWindow().fReturnValues, returnsBefore);
  EXPECT_EQ(fClientDataPath, "/somewhere/Case.tolv");
  EXPECT_TRUE(fChanged);
  EXPECT_EQ(fDefaultAdvisorName, "Default");
}

}  // namespace
