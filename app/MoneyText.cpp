#include "app/MoneyText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/NumberText.h"

namespace GlobalModule {
namespace {

// Truncated toward zero; held at the 64-bit limits, 0 for a value that is no number.
std::int64_t TruncateToInt64(double value) {
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::string GroupByThousands(const std::string& digits) {
  const std::size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  std::string grouped = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (i > first && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string DoubleToBigIntStr(double value, bool commas) {
  const std::string digits = ViewConst::Int64ToStr(TruncateToInt64(value));
  return commas ? GroupByThousands(digits) : digits;
}

}  // namespace GlobalModule
