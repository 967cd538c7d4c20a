/*
 * Answers whether a point lies on a bar segment and builds the text that names it, keeping no
 * state between calls.
 */
#include "chart/CashFlowReadout.h"

#include <algorithm>

#include "foundation/NumberText.h"

namespace CashFlowReadout {

bool Hits(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
          std::int64_t x, std::int64_t y) {
  if (height <= 0) return false;
  return left <= x && x <= left + width && top <= y && y <= top + height;
}

std::string GroupedAmount(const std::string& amount) {
  const std::size_t signLength = !amount.empty() && (amount[0] == '-' || amount[0] == '+') ? 1 : 0;
  const std::string digits = amount.substr(signLength);
  // Fails for empty digits too, so "" and a lone "-" come back unchanged.
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!allDigits) return amount;
  std::string grouped = amount.substr(0, signLength);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The digits still to come decide: 12500 gets its comma at i = 2, where 5 - 2 = 3 remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Text(std::int64_t increment, const std::string& name, const std::string& amount) {
  return GlobalsVy::Int2Str(increment) + " " + name + " $" + GroupedAmount(amount);
}

}  // namespace CashFlowReadout
