/*
 * Describes the case's values in one constant table and gives, in a second list, the order in
 * which typed numbers are checked. The rows hold no current values, only the way to them, so a
 * read or write through Value() acts on the open case itself. FieldsInOrderOfRefusals joins list
 * and table by key and keeps pointers to the rows, which works because the table lives for the
 * whole run. The table's own order matters too, since the case file is written by walking it from
 * top to bottom.
 */
#include "app/CaseFields.h"

#include <string_view>

#include "app/CaseReturns.h"
#include "app/GlobalModule.h"

namespace GlobalModule {
namespace {

// Asks for the returns record at each call. The table is a compile-time constant and can hold the
// address of this function, but not the address of a field in a record that is registered while
// the program runs. The reference belongs to the record that is registered at the time of the
// call, so fetch it again through the row instead of keeping it.
double& CaseAverageReturn() { return CaseReturns().fAverageReturn; }

}  // namespace

// Reduces the five forms a row's global can take to the four pointer types of FieldValue. For
// "Duration" the result is &fDuration, passed through as it stands; for "AverageReturn" the
// function is called and the address of fAverageReturn comes back. The caller can no longer tell
// the two ways apart from the pointer, which is what InModule is for. The method is const because
// the row does not change, yet the value behind the pointer can be written, and Assign in the case
// file reader relies on that.
FieldValue CaseField::Value() const {
  // std::visit needs the same return type for every alternative, so the lambda names FieldValue as
  // its result; left to deduction, each pointer type would give a different one and the call would
  // not compile.
  return std::visit(
      [](auto place) -> FieldValue {
        // The choice has to be made at compile time: a data pointer cannot be called, and the
        // function pointer does not convert to any of FieldValue's alternatives, so with a plain
        // if neither branch would compile for the other's types.
        if constexpr (std::is_same_v<decltype(place), ReturnsValue>) {
          // The function returns a reference, so this is the address of the field in the record
          // and not of a temporary.
          return &place();
        } else {
          return place;
        }
      },
      global);
}

// The rows are filled by position, so a member added to CaseField belongs at the end, with a
// default, unless every row is changed. A row may stop early: "AdvisorName" ends after its owner
// and so has no control, dialog, bounds, title or range. A row that needs a later column fills the
// ones before it, as "ReliablePercent" writes {} for its bounds to reach its title. Example:
// "Duration" starts a new case at 40, is shown by both dialogs, and is held to 10 to 40, so that a
// file's 75 becomes 40 and a 3 becomes 10.
std::span<const CaseField> CaseFields() {
  using enum CaseSection;
  using enum FieldKind;
  using enum FieldOwner;
  using enum CaseDialogs;
  // Gives the bare bool in a row a readable name; a row with a range has to write !kWholeDollars,
  // because the range is the column after it. The turns in the ranges are independent of row
  // order: IncomeInflationRate stands far below LowRange but has turn 1 against 2, so its message
  // comes first. A replacement need not equal the new case value: LivingBenefitGrowthRate starts
  // at 0, which its range of 0 to 15 accepts, and only a rate outside, such as 16, becomes 5.
  constexpr bool kWholeDollars = true;
  // key, section, kind, global, new case, owner, control, dialogs, bounds, title, whole dollars, range
  static constexpr CaseField kFields[] = {
      {"AdvisorName", Advisor, Text, &fAdvisorName, 0, Case},
      {"BusinessName", Advisor, Text, &fAdvisorBusinessName, 0, Case},
      {"StreetAddress", Advisor, Text, &fAdvisorStreetAddress, 0, Case},
      {"CityStateZip", Advisor, Text, &fAdvisorCityStateZip, 0, Case},
      {"Phone", Advisor, Text, &fAdvisorPhone, 0, Case},
      {"Email", Advisor, Text, &fAdvisorEmail, 0, Case},
      {"Disclosure", Advisor, Text, &fAdvisorDisclosure, 0, Case},
      {"AverageReturn", Advisor, Rate, &CaseAverageReturn, 0, Case},
      {"ShowHover", Advisor, Flag, &fShowHover, 0, Case, "ShowHoverCheckBox", QuickEdit},

      {"FirstName1", Client, Text, &fFirstName1, 0, Client1, "FirstName1Edit", ClientData},
      {"FirstName2", Client, Text, &fFirstName2, 0, Client2, "FirstName2Edit", ClientData},
      {"LastName1", Client, Text, &fLastName1, 0, Client1, "LastName1Edit", ClientData},
      {"LastName2", Client, Text, &fLastName2, 0, Client2, "LastName2Edit", ClientData},
      {"Client1Age", Client, Age, &fClient1Age, 0, Client1, "Client1AgeEdit", ClientData, kAgeBounds, "Client 1 Age"},
      {"Client2Age", Client, Age, &fClient2Age, 0, Client2, "Client2AgeEdit", ClientData, kAgeBounds, "Client 2 Age"},
      {"Client1StartIncomeAge", Client, Age, &fClient1StartIncomeAge, 0, Client1, "Client1StartAgeEdit", Both,
       kAgeBounds, "Client 1 Start Income Age"},
      {"Client2StartIncomeAge", Client, Age, &fClient2StartIncomeAge, 0, Client2, "Client2StartAgeEdit", Both,
       kAgeBounds, "Client 2 Start Income Age"},
      {"TotalIncomeGoal", Client, Amount, &fTotalIncomeGoal, 0, Case, "TotalIncomeGoalEdit", Both, kAmountBounds,
       "Annual Income Goal", kWholeDollars},
      {"ReliablePercent", Client, Rate, &fReliablePercent, 40, Case, "ReliablePercentEdit", Both, {},
       "Reliable Percent"},
      {"TargetInvestmentWithdrawalRate", Client, Rate, &fTargetInvestmentWithdrawalRate, 4, Case,
       "TargetInvestmentWithdrawalRateEdit", ClientData, {}, "Target Investment Withdrawal Rate"},
      {"Duration", Client, Count, &fDuration, 40, Case, "DurationEdit", Both, kDurationBounds, "Years To Model"},
      {"LiabilityAnnualAmount", Client, Amount, &fLiabilityAnnualAmount, 0, Case, "AnnualLiabilityEdit", ClientData,
       kAmountBounds, "Annual Liability"},
      {"LiabilityYearsFromToday", Client, Count, &fLiabilityYearsFromToday, 0, Case, "LiabilityYearsEdit",
       ClientData, {}, "Liability Years"},
      {"IRA1", Client, Amount, &fIRA1, 0, Client1, "IRA1Edit", ClientData, kAmountBounds,
       "Client 1 IRA/Qualified Plans", kWholeDollars},
      {"IRA2", Client, Amount, &fIRA2, 0, Client2, "IRA2Edit", ClientData, kAmountBounds,
       "Client 2 IRA/Qualified Plans", kWholeDollars},
      {"NonQualified1", Client, Amount, &fNonQualified1, 0, Client1, "NonQualified1Edit", ClientData, kAmountBounds,
       "Client 1 Non-Qualified", kWholeDollars},
      {"NonQualified2", Client, Amount, &fNonQualified2, 0, Client2, "NonQualified2Edit", ClientData, kAmountBounds,
       "Client 2 Non-Qualified", kWholeDollars},
      {"JointAssets", Client, Amount, &fJointAssets, 0, Case, "JointAssetsEdit", ClientData, kAmountBounds,
       "Joint Assets", kWholeDollars},
      {"CashReserves", Client, Amount, &fCashReserves, 0, Case, "CashReservesEdit", ClientData, kAmountBounds,
       "Cash Reserves", kWholeDollars},
      {"SavingsAmount1", Client, Amount, &fSavingsAmount1, 0, Client1, "SavingsAmount1Edit", ClientData,
       kAmountBounds, "Client 1 Savings Amount"},
      {"SavingsAmount2", Client, Amount, &fSavingsAmount2, 0, Client2, "SavingsAmount2Edit", ClientData,
       kAmountBounds, "Client 2 Savings Amount"},
      {"SavingsYears1", Client, Count, &fSavingsYears1, 0, Client1, "SavingsYears1Edit", ClientData, {},
       "Client 1 Savings Years"},
      {"SavingsYears2", Client, Count, &fSavingsYears2, 0, Client2, "SavingsYears2Edit", ClientData, {},
       "Client 2 Savings Years"},
      {"LowRange", Client, Rate, &fLowRange, -10, Case, "LowRangeEdit", Both, {}, "Low Range", !kWholeDollars,
       RateRange{.turn = 2, .low = -50, .high = 50, .replacement = -10}},
      {"HighRange", Client, Rate, &fHighRange, 20, Case, "HighRangeEdit", Both, {}, "High Range", !kWholeDollars,
       RateRange{.turn = 3, .low = -50, .high = 50, .replacement = 20}},
      {"SocialSecurityAge1", Client, Age, &fSocialSecurityAge1, 66, Client1, "SocialSecurityAge1Edit", Both,
       kAgeBounds, "Client 1 Social Security Age"},
      {"SocialSecurityAge2", Client, Age, &fSocialSecurityAge2, 66, Client2, "SocialSecurityAge2Edit", Both,
       kAgeBounds, "Client 2 Social Security Age"},
      {"SocialSecurityEndAge1", Client, Age, &fSocialSecurityEndAge1, 99, Client1, "SocialSecurityEndAge1Edit", Both,
       kAgeBounds, "Client 1 Social Security End Age"},
      {"SocialSecurityEndAge2", Client, Age, &fSocialSecurityEndAge2, 99, Client2, "SocialSecurityEndAge2Edit", Both,
       kAgeBounds, "Client 2 Social Security End Age"},
      {"SocialSecurityAmount1", Client, Amount, &fSocialSecurityAmount1, 0, Client1, "SocialSecurityAmount1Edit",
       Both, kAmountBounds, "Client 1 Social Security Amount"},
      {"SocialSecurityAmount2", Client, Amount, &fSocialSecurityAmount2, 0, Client2, "SocialSecurityAmount2Edit",
       Both, kAmountBounds, "Client 2 Social Security Amount"},
      {"SocialSecurityCOLA1", Client, Rate, &fSocialSecurityCOLA1, 3, Client1, "SocialSecurityCola1Edit", Both, {},
       "Client 1 Social Security COLA"},
      {"SocialSecurityCOLA2", Client, Rate, &fSocialSecurityCOLA2, 3, Client2, "SocialSecurityCola2Edit", Both, {},
       "Client 2 Social Security COLA"},
      {"PensionAge1", Client, Age, &fPensionAge1, 65, Client1, "PensionAge1Edit", ClientData, kAgeBounds,
       "Client 1 Pension Age"},
      {"PensionAge2", Client, Age, &fPensionAge2, 65, Client2, "PensionAge2Edit", ClientData, kAgeBounds,
       "Client 2 Pension Age"},
      {"PensionEndAge1", Client, Age, &fPensionEndAge1, 99, Client1, "PensionEndAge1Edit", ClientData, kAgeBounds,
       "Client 1 Pension End Age"},
      {"PensionEndAge2", Client, Age, &fPensionEndAge2, 99, Client2, "PensionEndAge2Edit", ClientData, kAgeBounds,
       "Client 2 Pension End Age"},
      {"PensionAmount1", Client, Amount, &fPensionAmount1, 0, Client1, "PensionAmount1Edit", ClientData,
       kAmountBounds, "Client 1 Pension Amount"},
      {"PensionAmount2", Client, Amount, &fPensionAmount2, 0, Client2, "PensionAmount2Edit", ClientData,
       kAmountBounds, "Client 2 Pension Amount"},
      {"PensionCOLA1", Client, Rate, &fPensionCOLA1, 3, Client1, "PensionCola1Edit", ClientData, {},
       "Client 1 Pension COLA"},
      {"PensionCOLA2", Client, Rate, &fPensionCOLA2, 3, Client2, "PensionCola2Edit", ClientData, {},
       "Client 2 Pension COLA"},
      {"AnnuityAge1", Client, Age, &fAnnuityAge1, 65, Client1, "AnnuityAge1Edit", Both, kAgeBounds,
       "Client 1 SPIA/DIA Age"},
      {"AnnuityAge2", Client, Age, &fAnnuityAge2, 65, Client2, "AnnuityAge2Edit", Both, kAgeBounds,
       "Client 2 SPIA/DIA Age"},
      {"AnnuityEndAge1", Client, Age, &fAnnuityEndAge1, 99, Client1, "AnnuityEndAge1Edit", Both, kAgeBounds,
       "Client 1 SPIA/DIA End Age"},
      {"AnnuityEndAge2", Client, Age, &fAnnuityEndAge2, 99, Client2, "AnnuityEndAge2Edit", Both, kAgeBounds,
       "Client 2 SPIA/DIA End Age"},
      {"AnnuityAmount1", Client, Amount, &fAnnuityAmount1, 0, Client1, "AnnuityAmount1Edit", Both, kAmountBounds,
       "Client 1 SPIA/DIA Amount"},
      {"AnnuityAmount2", Client, Amount, &fAnnuityAmount2, 0, Client2, "AnnuityAmount2Edit", Both, kAmountBounds,
       "Client 2 SPIA/DIA Amount"},
      {"AnnuityCOLA1", Client, Rate, &fAnnuityCOLA1, 3, Client1, "AnnuityCola1Edit", Both, {},
       "Client 1 SPIA/DIA COLA"},
      {"AnnuityCOLA2", Client, Rate, &fAnnuityCOLA2, 3, Client2, "AnnuityCola2Edit", Both, {},
       "Client 2 SPIA/DIA COLA"},
      {"AnnuityPurchaseAmount", Client, Amount, &fAnnuityPurchaseAmount, 0, Case, "AnnuityPurchaseAmountEdit", Both,
       kAmountBounds, "SPIA/DIA Purchase Amount", kWholeDollars},
      {"OtherIncomeAge1", Client, Age, &fOtherIncomeAge1, 65, Client1, "OtherAge1Edit", ClientData, kAgeBounds,
       "Client 1 Other Income Age"},
      {"OtherIncomeAge2", Client, Age, &fOtherIncomeAge2, 65, Client2, "OtherAge2Edit", ClientData, kAgeBounds,
       "Client 2 Other Income Age"},
      {"OtherIncomeEndAge1", Client, Age, &fOtherIncomeEndAge1, 99, Client1, "OtherEndAge1Edit", ClientData,
       kAgeBounds, "Client 1 Other Income End Age"},
      {"OtherIncomeEndAge2", Client, Age, &fOtherIncomeEndAge2, 99, Client2, "OtherEndAge2Edit", ClientData,
       kAgeBounds, "Client 2 Other Income End Age"},
      {"OtherIncomeAmount1", Client, Amount, &fOtherIncomeAmount1, 0, Client1, "OtherAmount1Edit", ClientData,
       kAmountBounds, "Client 1 Other Income Amount"},
      {"OtherIncomeAmount2", Client, Amount, &fOtherIncomeAmount2, 0, Client2, "OtherAmount2Edit", ClientData,
       kAmountBounds, "Client 2 Other Income Amount"},
      {"LivingBenefitAge1", Client, Age, &fLivingBenefitAge1, 65, Client1, "LivingBenefitAge1Edit", Both, kAgeBounds,
       "Client 1 Living Benefit Age"},
      {"LivingBenefitAge2", Client, Age, &fLivingBenefitAge2, 65, Client2, "LivingBenefitAge2Edit", Both, kAgeBounds,
       "Client 2 Living Benefit Age"},
      {"IncomeInflationRate", Client, Rate, &fIncomeInflationRate, 3, Case, "IncomeInflationRateEdit", ClientData,
       {}, "Income Inflation Rate", !kWholeDollars, RateRange{.turn = 1, .low = 0, .high = 6, .replacement = 3}},
      {"LivingBenefitPurchaseAmount", Client, Amount, &fLivingBenefitPurchaseAmount, 0, Case,
       "LivingBenefitAmountEdit", ClientData, kAmountBounds, "Living Benefit Purchase Amount", kWholeDollars},
      {"LivingBenefitGrowthRate", Client, Rate, &fLivingBenefitGrowthRate, 0, Case, "LivingBenefitGrowthRateEdit",
       ClientData, {}, "Annuity Income Growth Rate", !kWholeDollars,
       RateRange{.turn = 4, .low = 0, .high = 15, .replacement = 5}},
      // 5: the value the client data dialog would put in its range (3 to
      // 10), so an untouched new case passes its checks.
      {"LivingBenefitWithdrawalRate", Client, Rate, &fLivingBenefitWithdrawalRate, 5, Case,
       "LivingBenefitWithdrawalRateEdit", ClientData, {}, "Annuity Income Withdrawal Rate", !kWholeDollars,
       RateRange{.turn = 5, .low = 3, .high = 10, .replacement = 5}},
      {"LivingBenefitCompound", Client, Flag, &fLivingBenefitCompound, 1, Case, "CompoundRadio", Both},
      {"LivingBenefitReducedIncome", Client, Flag, &fLivingBenefitReducedIncome, 0, Case, "ReducedIncomeCheckBox",
       Both},
      {"LivingBenefitReducedAge", Client, Age, &fLivingBenefitReducedAge, 0, Client1, "LivingBenefitReducedAgeEdit",
       Both, kAgeBounds, "Adjust Income Age"},
      {"LivingBenefitReducedRate", Client, Rate, &fLivingBenefitReducedRate, 0, Case, "LivingBenefitReducedRateEdit",
       Both, {}, "Adjust Income Rate"},
  };
  // The span carries just an address and a length. The array is static, so the span and pointers
  // to single rows stay valid after the return.
  return kFields;
}

// This order cannot be taken from the table, which mixes the kinds: there "Duration" stands before
// "LiabilityAnnualAmount", here the amounts come before the years. If Client 2 Age and the Annual
// Income Goal are both mistyped, the message names the age. Texts and flags are absent because
// they are not checked as numbers, and "AverageReturn" because no dialog shows it. A key must be
// spelled exactly as in its row, capitals included, since the lookup compares the texts as they
// are.
std::span<const char* const> OrderOfRefusals() {
  // A field a line, but for two kinds of pair that share one: a field of
  // both clients with its twin, and a client's two assets, which OK checks
  // client by client as Tab visits them (IRA, then non-qualified).
  static constexpr const char* kKeys[] = {
      // Ages.
      "Client1Age", "Client2Age",
      "Client1StartIncomeAge", "Client2StartIncomeAge",
      "SocialSecurityAge1", "SocialSecurityAge2",
      "SocialSecurityEndAge1", "SocialSecurityEndAge2",
      "PensionAge1", "PensionAge2",
      "PensionEndAge1", "PensionEndAge2",
      "AnnuityAge1", "AnnuityAge2",
      "AnnuityEndAge1", "AnnuityEndAge2",
      "OtherIncomeAge1", "OtherIncomeAge2",
      "OtherIncomeEndAge1", "OtherIncomeEndAge2",
      "LivingBenefitAge1", "LivingBenefitAge2",
      "LivingBenefitReducedAge",
      // Amounts: the goal first, then the incomes, then the assets.
      "TotalIncomeGoal",
      "LiabilityAnnualAmount",
      "SocialSecurityAmount1", "SocialSecurityAmount2",
      "PensionAmount1", "PensionAmount2",
      "OtherIncomeAmount1", "OtherIncomeAmount2",
      "AnnuityAmount1", "AnnuityAmount2",
      "AnnuityPurchaseAmount",
      "IRA1", "NonQualified1",
      "IRA2", "NonQualified2",
      "JointAssets",
      "CashReserves",
      "SavingsAmount1", "SavingsAmount2",
      "LivingBenefitPurchaseAmount",
      // Rates and years.
      "ReliablePercent",
      "TargetInvestmentWithdrawalRate",
      "Duration",
      "LiabilityYearsFromToday",
      "SavingsYears1", "SavingsYears2",
      "LowRange",
      "HighRange",
      "SocialSecurityCOLA1", "SocialSecurityCOLA2",
      "PensionCOLA1", "PensionCOLA2",
      "AnnuityCOLA1", "AnnuityCOLA2",
      "IncomeInflationRate",
      "LivingBenefitGrowthRate",
      "LivingBenefitWithdrawalRate",
      "LivingBenefitReducedRate",
  };
  return kKeys;
}

// A key that names no row is left out (CaseFieldsTest holds the list and
// the table together).
const std::vector<const CaseField*>& FieldsInOrderOfRefusals() {
  // Filled at the first call and kept; the language runs the initialiser of a local static once,
  // even if several threads arrive together. Table and key list are constants, so the result never
  // needs rebuilding.
  static const std::vector<const CaseField*> fields = [] {
    std::vector<const CaseField*> inOrder;
    // The keys form the outer loop because they decide the order of the result; with the loops
    // exchanged the rows would come out in table order. Searching the whole table for each key is
    // slow in principle, but it happens just once.
    for (const std::string_view key : OrderOfRefusals()) {
      // The row is taken by reference, since its address is stored below; a copy would leave the
      // vector pointing at a loop variable that is gone.
      for (const CaseField& field : CaseFields()) {
        // With a string_view on one side this compares characters and not addresses. The search
        // does not stop at a match, so it counts on each key standing in one row only.
        if (field.key == key) inOrder.push_back(&field);
      }
    }
    return inOrder;
  }();
  // Callers share this one vector by reference, and the pointers in it lead to the rows of
  // CaseFields, not to copies.
  return fields;
}

}  // namespace GlobalModule
