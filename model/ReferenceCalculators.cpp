#include "model/ReferenceCalculators.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/MoneyText.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"

namespace ReferenceCalculators {
namespace {

// Years of roll-up added one at a time; beyond them the closed forms give the
// same bases without a loop that a mistyped entry could make endless.
constexpr std::int64_t kStepwiseYears = 10000;

std::string DollarText(double amount) { return GlobalModule::DollarsText(std::round(amount)); }

// The entries are read in the calculator's order, each whole as the person
// typed it; the first that is no number is named and nothing is computed.
// An empty entry reads as 0, which the calculator's own checks refuse.
class EntryReader {
public:
  // A dollar amount: cents at most, so "300.000" is no base of 300.
  double Amount(std::string_view text, const char* name) {
    return Take(TypedNumber::ReadAmount(text), name, "300000 or 300,000");
  }
  double Rate(std::string_view text, const char* name) { return Take(TypedNumber::Read(text), name, "6.5"); }
  double Years(std::string_view text, const char* example) {
    return Take(TypedNumber::Read(text), "Number of Years", example);
  }
  // Truncated toward zero: only whole years roll up.
  std::int64_t WholeYears(std::string_view text, const char* example) {
    return Take(TypedNumber::ReadInteger(text), "Number of Years", example);
  }

  // "<name> must be a number, such as <example>." for the first entry that
  // was none; "" when every entry was a number.
  const std::string& Refusal() const { return fRefusal; }

private:
  template <class Number>
  Number Take(std::optional<Number> value, const char* name, const char* example) {
    if (!value && fRefusal.empty()) fRefusal = std::string(name) + " must be a number, such as " + example + ".";
    return value.value_or(Number{});
  }

  std::string fRefusal;
};

}  // namespace

TIncomeBaseReturn IncomeBaseReturn(std::string_view initialBase, std::string_view currentBase,
                                   std::string_view years) {
  EntryReader read;
  const double initial = read.Amount(initialBase, "Initial Income Base");
  const double current = read.Amount(currentBase, "Current Income Base");
  const double y = read.Years(years, "8");
  if (!read.Refusal().empty()) return {read.Refusal(), {}};
  if (initial == 0) return {"Initial Income Base cannot be 0.", {}};
  if (current == 0) return {"Current Income Base cannot be 0.", {}};
  if (y == 0) return {"Number of Years cannot be 0.", {}};

  const double percent = 100 * (std::pow(current / initial, 1 / y) - 1);
  if (!std::isfinite(percent)) return {{}, "N/A"};
  return {{}, NumberText::Format(percent, "-#.00") + "%"};
}

TFutureIncome FutureIncome(std::string_view currentBase, std::string_view rollUpRate, std::string_view years,
                           std::string_view withdrawalRate) {
  EntryReader read;
  const double base = read.Amount(currentBase, "Current Income Base");
  const double r = read.Rate(rollUpRate, "Roll Up Rate") / 100;
  const std::int64_t n = read.WholeYears(years, "9");
  const double w = read.Rate(withdrawalRate, "Withdrawal rate") / 100;
  if (!read.Refusal().empty()) return {read.Refusal(), {}, {}, {}, {}};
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
