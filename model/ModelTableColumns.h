#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The columns of the model's two tables, numbered from 1 as the grids that
// show them number theirs (column 0 is a grid's hidden header column). Each
// table's columns are one list: a column's number, its heading and its
// width on the window; the count, the headings the model writes and the
// grid's widths follow from it. A column added to the numbers without its
// entry in the list, or an entry without a heading, does not compile.

struct ModelColumn {
  int number;
  std::string_view heading;
  int width = 0;  // on the window's grid; 0 for the grid's usual width
};

// True when the list holds the columns 1, 2, … in order, each with a heading.
template <std::size_t N>
constexpr bool EveryColumnInOrderWithAHeading(const std::array<ModelColumn, N>& columns) {
  for (std::size_t i = 0; i < N; ++i) {
    if (columns[i].number != int(i) + 1 || columns[i].heading.empty()) return false;
  }
  return true;
}

// TolvModel::fDetailTable: one row a model year. Money columns hold money
// text, the age columns plain numbers.
namespace DetailColumn {
enum : int {
  kClient1Age = 1,
  kClient2Age,  // hidden for a case with one client
  kPension,
  kSocialSecurityIncome,
  kAnnuityIncome,
  kOtherIncome,
  kLivingBenefitIncome,
  kWithdrawalsFromAssets,
  kReliableIncomeDesired,
  kReliableIncomeAvailable,
  kTotalIncomeDesired,
  kTotalIncomeAvailable,
  // A whole percent and "%", on its traffic-light colour.
  kReliableOverTotalDesired,
  // The last three show the sequence chosen on the Detail page.
  kInvestmentValue,  // at the start of the year
  kWithdrawalAmount,
  kTotalWithdrawals,
  kAfterLast
};
inline constexpr int kCount = kAfterLast - 1;

// The age columns' headings give way to the clients' first names and "Age"
// once a case is modelled.
inline constexpr std::array<ModelColumn, kCount> kColumns{{
    {kClient1Age, "Client 1", 60},
    {kClient2Age, "Client 2", 60},
    {kPension, "Pension"},
    {kSocialSecurityIncome, "Social Security Income"},
    {kAnnuityIncome, "Annuity SPIA/DIA Income"},
    {kOtherIncome, "Other Income"},
    {kLivingBenefitIncome, "Living Benefit Income"},
    {kWithdrawalsFromAssets, "Withdrawals From Assets"},
    {kReliableIncomeDesired, "Reliable Income Desired"},
    {kReliableIncomeAvailable, "Reliable Income Available"},
    {kTotalIncomeDesired, "Total Income Desired"},
    {kTotalIncomeAvailable, "Total Income Available"},
    {kReliableOverTotalDesired, "Reliable Income Available / Total Income Desired", 100},
    {kInvestmentValue, "Investment Value"},
    {kWithdrawalAmount, "Withdrawal Amount"},
    {kTotalWithdrawals, "Total Withdrawals"},
}};
static_assert(EveryColumnInOrderWithAHeading(kColumns),
              "every detail column needs its entry in DetailColumn::kColumns, in number order, with a heading");
}  // namespace DetailColumn

// TolvModel::fIncomeTable on the modeler page: one row a model year from the
// first retiree's first year; columns 2 to 4 copy detail texts of that year.
namespace IncomeColumn {
enum : int { kAge = 1, kReliableIncomeAvailable, kTotalIncomeDesired, kReliableOverTotalDesired, kAfterLast };
inline constexpr int kCount = kAfterLast - 1;

inline constexpr std::array<ModelColumn, kCount> kColumns{{
    {kAge, "Age", 50},
    {kReliableIncomeAvailable, "Reliable Income Available"},
    {kTotalIncomeDesired, "Total Income Desired"},
    {kReliableOverTotalDesired, "Reliable Income / Total Desired", 144},
}};
static_assert(EveryColumnInOrderWithAHeading(kColumns),
              "every income column needs its entry in IncomeColumn::kColumns, in number order, with a heading");
}  // namespace IncomeColumn
