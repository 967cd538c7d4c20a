#pragma once

// The columns of the model's two tables, numbered from 1 as the grids that
// show them number theirs (column 0 is a grid's hidden header column). Each
// name follows the column's heading.

// TolvModel::fDetailTable: one row a model year. Money columns hold money
// text, the age columns plain numbers.
namespace DetailColumn {
inline constexpr int kClient1Age = 1;
inline constexpr int kClient2Age = 2;  // hidden for a case with one client
inline constexpr int kPension = 3;
inline constexpr int kSocialSecurityIncome = 4;
inline constexpr int kAnnuityIncome = 5;  // "Annuity SPIA/DIA Income"
inline constexpr int kOtherIncome = 6;
inline constexpr int kLivingBenefitIncome = 7;
inline constexpr int kWithdrawalsFromAssets = 8;
inline constexpr int kReliableIncomeDesired = 9;
inline constexpr int kReliableIncomeAvailable = 10;
inline constexpr int kTotalIncomeDesired = 11;
inline constexpr int kTotalIncomeAvailable = 12;
// "Reliable Income Available / Total Income Desired": a whole percent and
// "%", on its traffic-light colour.
inline constexpr int kReliableOverTotalDesired = 13;
// The last three show the sequence chosen on the Detail page.
inline constexpr int kInvestmentValue = 14;  // at the start of the year
inline constexpr int kWithdrawalAmount = 15;
inline constexpr int kTotalWithdrawals = 16;
inline constexpr int kCount = 16;
}  // namespace DetailColumn

// TolvModel::fIncomeTable on the modeler page: one row a model year from the
// first retiree's first year; columns 2 to 4 copy detail texts of that year.
namespace IncomeColumn {
inline constexpr int kAge = 1;
inline constexpr int kReliableIncomeAvailable = 2;
inline constexpr int kTotalIncomeDesired = 3;
inline constexpr int kReliableOverTotalDesired = 4;  // "Reliable Income / Total Desired"
inline constexpr int kCount = 4;
}  // namespace IncomeColumn
