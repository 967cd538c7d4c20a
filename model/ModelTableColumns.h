#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The columns of the model's two tables, numbered from 1 as the grids that
// show them number theirs (column 0 is a grid's hidden header column). Each
// table's columns are one list, a line a column: its name, its heading and
// its width on the window's grid (0 for the grid's usual width). The
// numbers (a column's place from the left), the count, the headings the
// model writes and the grid's widths follow from it, and a line without a
// heading fails to compile, naming its column.

struct ModelColumn {
  int number;
  std::string_view heading;
  int width = 0;  // on the window's grid; 0 for the grid's usual width
  // An income of the clients: the reliable income available is the sum of
  // these columns, and the cash-flow chart shows each.
  bool income = false;
};
inline constexpr bool kAnIncome = true, kNoIncome = false;

#define TOLV_COLUMN_NUMBER(name, heading, width, income) name,
#define TOLV_COLUMN_ENTRY(name, heading, width, income) ModelColumn{name, heading, width, income},
#define TOLV_COLUMN_HAS_A_HEADING(name, heading, width, income) \
  static_assert(!std::string_view(heading).empty(), "the column " #name " needs its heading in its line");

// TolvModel::fDetailTable: one row a model year. Money columns hold money
// text, the age columns plain numbers. The age columns' headings give way
// to the clients' first names and "Age" once a case is modelled; client 2's
// is hidden for a case with one client. The reliable income over the total
// desired is a whole percent and "%", on its traffic-light colour; the last
// three show the sequence chosen on the Detail page.
#define TOLV_DETAIL_COLUMNS(X)                                                                    \
  X(kClient1Age, "Client 1", 60, kNoIncome)                                                       \
  X(kClient2Age, "Client 2", 60, kNoIncome)                                                       \
  X(kPension, "Pension", 0, kAnIncome)                                                            \
  X(kSocialSecurityIncome, "Social Security Income", 0, kAnIncome)                                \
  X(kAnnuityIncome, "Annuity SPIA/DIA Income", 0, kAnIncome)                                      \
  X(kOtherIncome, "Other Income", 0, kAnIncome)                                                   \
  X(kLivingBenefitIncome, "Living Benefit Income", 0, kAnIncome)                                  \
  X(kWithdrawalsFromAssets, "Withdrawals From Assets", 0, kNoIncome)                              \
  X(kReliableIncomeDesired, "Reliable Income Desired", 0, kNoIncome)                              \
  X(kReliableIncomeAvailable, "Reliable Income Available", 0, kNoIncome)                          \
  X(kTotalIncomeDesired, "Total Income Desired", 0, kNoIncome)                                    \
  X(kTotalIncomeAvailable, "Total Income Available", 0, kNoIncome)                                \
  X(kReliableOverTotalDesired, "Reliable Income Available / Total Income Desired", 100, kNoIncome) \
  X(kInvestmentValue, "Investment Value", 0, kNoIncome) /* at the start of the year */            \
  X(kWithdrawalAmount, "Withdrawal Amount", 0, kNoIncome)                                         \
  X(kTotalWithdrawals, "Total Withdrawals", 0, kNoIncome)

namespace DetailColumn {
enum : int { kHeaderColumn, TOLV_DETAIL_COLUMNS(TOLV_COLUMN_NUMBER) kAfterLast };
inline constexpr int kCount = kAfterLast - 1;
inline constexpr std::array<ModelColumn, kCount> kColumns{{TOLV_DETAIL_COLUMNS(TOLV_COLUMN_ENTRY)}};
TOLV_DETAIL_COLUMNS(TOLV_COLUMN_HAS_A_HEADING)
}  // namespace DetailColumn

// TolvModel::fIncomeTable on the modeler page: one row a model year from the
// first retiree's first year; columns 2 to 4 copy detail texts of that year.
#define TOLV_INCOME_COLUMNS(X)                                                                    \
  X(kAge, "Age", 50, kNoIncome)                                                                   \
  X(kReliableIncomeAvailable, "Reliable Income Available", 0, kNoIncome)                          \
  X(kTotalIncomeDesired, "Total Income Desired", 0, kNoIncome)                                    \
  X(kReliableOverTotalDesired, "Reliable Income / Total Desired", 144, kNoIncome)

namespace IncomeColumn {
enum : int { kHeaderColumn, TOLV_INCOME_COLUMNS(TOLV_COLUMN_NUMBER) kAfterLast };
inline constexpr int kCount = kAfterLast - 1;
inline constexpr std::array<ModelColumn, kCount> kColumns{{TOLV_INCOME_COLUMNS(TOLV_COLUMN_ENTRY)}};
TOLV_INCOME_COLUMNS(TOLV_COLUMN_HAS_A_HEADING)
}  // namespace IncomeColumn
