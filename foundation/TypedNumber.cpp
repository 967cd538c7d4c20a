#include "foundation/TypedNumber.h"

#include <cmath>
#include <string>

#include "foundation/NumberText.h"

namespace {

bool IsTypedDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTypedBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t TypedDigitsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsTypedDigit(text[pos])) ++pos;
  return pos;
}

// A "+" or "-" at pos joins the plain number.
bool TakeTypedSign(std::string_view text, std::size_t& pos, std::string& plain) {
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  plain += text[pos++];
  return true;
}

// The groups ",ddd" after a first group, each exactly three digits, as the
// money text writes them; a group of two or four digits is none.
std::size_t TakeDigitGroups(std::string_view text, std::size_t pos, std::string& plain) {
  const auto digit = [&](std::size_t at) { return at < text.size() && IsTypedDigit(text[at]); };
  while (pos < text.size() && text[pos] == ',' && digit(pos + 1) && digit(pos + 2) && digit(pos + 3) &&
         !digit(pos + 4)) {
    plain.append(text.substr(pos + 1, 3));
    pos += 4;
  }
  return pos;
}

// The typed number at the start of a text: the plain number it stands for
// (sign, digits without separators, fraction, exponent), which
// ViewConst::MyStrToFloat reads whole, where it ends, whether it had "$",
// and how many digits it has after its point.
struct TypedPrefix {
  std::string plain;
  std::size_t end = 0;
  bool dollar = false;
  std::size_t fractionDigits = 0;
};

std::optional<TypedPrefix> ScanTyped(std::string_view text) {
  TypedPrefix number;
  std::size_t pos = 0;
  const bool signFirst = TakeTypedSign(text, pos, number.plain);
  if (pos < text.size() && text[pos] == '$') {
    number.dollar = true;
    ++pos;
    if (!signFirst) TakeTypedSign(text, pos, number.plain);
  }
  const std::size_t whole = pos;
  pos = TypedDigitsEnd(text, pos);
  number.plain.append(text.substr(whole, pos - whole));
  // A first group of one to three digits, "0" only alone: "0,500" is a
  // decimal comma, not five hundred.
  if (pos - whole <= 3 && pos > whole && text[whole] != '0') pos = TakeDigitGroups(text, pos, number.plain);
  bool anyDigit = pos > whole;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t after = TypedDigitsEnd(text, pos + 1);
    number.fractionDigits = after - (pos + 1);
    anyDigit = anyDigit || number.fractionDigits > 0;
    number.plain.append(text.substr(pos, after - pos));
    pos = after;
  }
  if (!anyDigit) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t digits = pos + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    const std::size_t after = TypedDigitsEnd(text, digits);
    if (after > digits) {
      number.plain.append(text.substr(pos, after - pos));
      pos = after;
    }
  }
  number.end = pos;
  return number;
}

// A whole typed text as one number (an empty one as plain ""), or none.
std::optional<TypedPrefix> WholeTyped(std::string_view text) {
  while (!text.empty() && IsTypedBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTypedBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return TypedPrefix();
  std::optional<TypedPrefix> number = ScanTyped(text);
  if (!number) return std::nullopt;
  std::size_t end = number->end;
  if (end < text.size() && text[end] == '%' && !number->dollar) ++end;
  if (end != text.size()) return std::nullopt;
  return number;
}

std::optional<double> FiniteValue(const std::optional<TypedPrefix>& number) {
  if (!number) return std::nullopt;
  const double value = ViewConst::MyStrToFloat(number->plain);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

namespace TypedNumber {

std::optional<double> Read(std::string_view text) { return FiniteValue(WholeTyped(text)); }

std::optional<std::int64_t> ReadInteger(std::string_view text) {
  const std::optional<TypedPrefix> number = WholeTyped(text);
  if (!FiniteValue(number)) return std::nullopt;
  return ViewConst::MyStrToInt(number->plain);
}

std::optional<double> ReadAmount(std::string_view text) {
  const std::optional<TypedPrefix> number = WholeTyped(text);
  if (number && number->fractionDigits > kCentDigits) return std::nullopt;
  return FiniteValue(number);
}

}  // namespace TypedNumber
