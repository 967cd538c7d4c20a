/*
 * Turns a double into whole-dollar text by truncating it to a 64-bit integer and, on request,
 * putting commas into its digits.
 */
#include "app/MoneyText.h"

#include <cmath>

#include "foundation/NumberText.h"

namespace GlobalModule {
namespace {

std::string GroupByThousands(const std::string& digits) {
  const std::size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  std::string grouped = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: "-1234567" has six left at i = 2
    // and becomes "-1,234,567".
    if (i > first && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string DoubleToBigIntStr(double value, bool commas) {
  // NaN is let through here, while DollarsText turns it into "N/A".
  if (!std::isnan(value) && !NumberText::TruncatesToInt64(value)) return kNoMoneyText;
  const std::string digits = ViewConst::Int64ToStr(NumberText::TruncateToInt64(value));
  return commas ? GroupByThousands(digits) : digits;
}

std::string DollarsText(double value) {
  if (!NumberText::TruncatesToInt64(value)) return kNoMoneyText;
  return "$" + DoubleToBigIntStr(value, true);
}

}  // namespace GlobalModule
