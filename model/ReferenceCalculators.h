#pragma once
#include <string>
#include <string_view>

// The two calculators of the Reference Calcs page as plain computation: they
// take the entry fields' texts and give either the result texts or the one
// message that refuses the entries (message empty on success). Each entry is
// read whole as a typed number (TypedNumber: "$489,361", "6.5", "6%"; an
// income base with cents at most): the first that is no number is named
// ("Roll Up Rate must be a number, such as 6.5."), so "6,5" is never
// computed as 6. An empty entry reads as 0. They touch neither the case nor
// the model.
namespace ReferenceCalculators {

// "IRR on Income Base": the yearly growth rate from an initial to a current
// income base over a number of years (fractions count as they are), as
// percent text with two decimals and "%"; "N/A" where the rate is no number
// (a negative ratio over fractional years).
struct TIncomeBaseReturn {
  std::string message;
  std::string returnText;
};
TIncomeBaseReturn IncomeBaseReturn(std::string_view initialBase, std::string_view currentBase,
                                   std::string_view years);

// "Future Income Value": the base after the whole number of years (truncated
// toward zero) of compound and of simple roll-up at a percent rate, and the
// yearly income a percent withdrawal rate gives on each (computed from the
// unrounded bases). Each amount is rounded to the nearest dollar and shown as
// "$" and its money text.
struct TFutureIncome {
  std::string message;
  std::string compoundBase;
  std::string simpleBase;
  std::string compoundPayment;
  std::string simplePayment;
};
TFutureIncome FutureIncome(std::string_view currentBase, std::string_view rollUpRate, std::string_view years,
                           std::string_view withdrawalRate);

}  // namespace ReferenceCalculators
