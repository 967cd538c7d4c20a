/*
 * Pairs each amount control's name with its title for a refusal and runs the shared bounds check
 * over them with one dollar limit for both signs. It keeps no state and returns the check's answer
 * unchanged.
 */
#include "dialogs/TypedAmounts.h"

#include "app/CaseFile.h"
#include "app/MoneyText.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/TypedBounds.h"

namespace {

// In the order the dialogs show them; a dialog has some of them.
constexpr TypedBounds::Field kAmountFields[] = {
    {"TotalIncomeGoalEdit", "Annual Income Goal"},
    {"AnnualLiabilityEdit", "Annual Liability"},
    {"SocialSecurityAmount1Edit", "Client 1 Social Security Amount"},
    {"SocialSecurityAmount2Edit", "Client 2 Social Security Amount"},
    {"PensionAmount1Edit", "Client 1 Pension Amount"},
    {"PensionAmount2Edit", "Client 2 Pension Amount"},
    {"OtherAmount1Edit", "Client 1 Other Income Amount"},
    {"OtherAmount2Edit", "Client 2 Other Income Amount"},
    {"AnnuityAmount1Edit", "Client 1 SPIA/DIA Amount"},
    {"AnnuityAmount2Edit", "Client 2 SPIA/DIA Amount"},
    {"AnnuityPurchaseAmountEdit", "SPIA/DIA Purchase Amount"},
    {"IRA1Edit", "Client 1 IRA/Qualified Plans"},
    {"NonQualified1Edit", "Client 1 Non-Qualified"},
    {"IRA2Edit", "Client 2 IRA/Qualified Plans"},
    {"NonQualified2Edit", "Client 2 Non-Qualified"},
    {"JointAssetsEdit", "Joint Assets"},
    {"CashReservesEdit", "Cash Reserves"},
    {"SavingsAmount1Edit", "Client 1 Savings Amount"},
    {"SavingsAmount2Edit", "Client 2 Savings Amount"},
    {"LivingBenefitAmountEdit", "Living Benefit Purchase Amount"},
};

}  // namespace

namespace TypedAmounts {

bool Accept(FormWindow& dialog) {
  using namespace GlobalModule;
  // A single limit, negated for the lower end, keeps the range symmetric. As a double it is exact,
  // since 999,999,999,999 is far below 2^53, so an amount equal to the limit is not lost to
  // rounding.
  const auto bound = static_cast<double>(kMaxAmount);
  // ReadNumber needs no wrapper here, unlike the integer reader for ages. The message texts are
  // made from the same bound as the comparison, written with separators.
  return TypedBounds::Accept(dialog, kAmountFields, ClientDataDlg::ReadNumber, -bound, bound,
                             DoubleToBigIntStr(-bound, true), DoubleToBigIntStr(bound, true));
}

}  // namespace TypedAmounts
