#include "model/ReferenceCalculators.h"

#include <cmath>
#include <cstdint>

#include "app/MoneyText.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"

namespace ReferenceCalculators {
namespace {

// Years of roll-up added one at a time; beyond them the closed forms give the
// same bases without a loop that a mistyped entry could make endless.
constexpr std::int64_t kStepwiseYears = 10000;

std::string DollarText(double amount) { return GlobalModule::DollarsText(std::round(amount)); }

}  // namespace

TIncomeBaseReturn IncomeBaseReturn(std::string_view initialBase, std::string_view currentBase,
                                   std::string_view years) {
  const double initial = TypedNumber::ReadLeading(initialBase);
  const double current = TypedNumber::ReadLeading(currentBase);
  const double y = TypedNumber::ReadLeading(years);
  if (initial == 0) return {"Initial Income Base cannot be 0.", {}};
  if (current == 0) return {"Current Income Base cannot be 0.", {}};
  if (y == 0) return {"Number of Years cannot be 0.", {}};

  const double percent = 100 * (std::pow(current / initial, 1 / y) - 1);
  if (!std::isfinite(percent)) return {{}, "N/A"};
  return {{}, NumberText::Format(percent, "-#.00") + "%"};
}

TFutureIncome FutureIncome(std::string_view currentBase, std::string_view rollUpRate, std::string_view years,
                           std::string_view withdrawalRate) {
  const double base = TypedNumber::ReadLeading(currentBase);
  const double r = TypedNumber::ReadLeading(rollUpRate) / 100;
  const std::int64_t n = TypedNumber::ReadLeadingInteger(years);
  const double w = TypedNumber::ReadLeading(withdrawalRate) / 100;
  if (base == 0) return {"Current Income Base cannot be 0.", {}, {}, {}, {}};
  if (r == 0) return {"Roll Up Rate cannot be 0.", {}, {}, {}, {}};
  if (n == 0) return {"Number of Years cannot be 0.", {}, {}, {}, {}};
  if (w == 0) return {"Withdrawal rate cannot be 0.", {}, {}, {}, {}};

  double simple = base;
  double compound = base;
  if (n > kStepwiseYears) {
    simple = base * (1 + r * double(n));
    compound = base * std::pow(1 + r, double(n));
  } else {
    for (std::int64_t year = 1; year <= n; ++year) {
      simple += r * base;
      compound *= 1 + r;
    }
  }
  return {{}, DollarText(compound), DollarText(simple), DollarText(compound * w), DollarText(simple * w)};
}

}  // namespace ReferenceCalculators
