/*
 * Converts between numbers and text with from_chars and to_chars, which do not depend on the
 * locale. For reading, LeadingNumber marks out the number at the start of a text, the part after
 * the sign is converted, and the sign is applied last; whatever follows the number is ignored.
 * Integers beyond the 64-bit range stop at its limits, while doubles go to infinity or 0. Format
 * rounds first and then trims, pads and groups the digits to suit its mask.
 */
#include "foundation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

using Limits = std::numeric_limits<std::int64_t>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// Where the number at the start of a text lies: text[digits, end) without its
// sign; the whole part ends at wholeEnd; exponentAt is where "e" stands, if any.
struct LeadingNumber {
  bool found = false;
  bool negative = false;
  std::size_t digits = 0, wholeEnd = 0, exponentAt = 0, end = 0;

  explicit LeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    // Leading blanks are not skipped, so " 5" holds no number.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    digits = pos;
    wholeEnd = pos = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') pos = SkipDigits(text, pos + 1);
    // Without digits, pos has moved by nothing or by the point alone. So "." and "-." are refused,
    // while "5." and ".5" are accepted.
    if (pos - digits == (pos > wholeEnd ? 1u : 0u)) return;  // no digit at all
    found = true;
    exponentAt = end = pos;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
      std::size_t sign = pos + 1;
      if (sign < text.size() && (text[sign] == '+' || text[sign] == '-')) ++sign;
      const std::size_t after = SkipDigits(text, sign);
      // An "e" without digits after it is not part of the number: "2e+" reads as 2.
      if (after > sign) end = after;
    }
  }
  bool HasExponent() const { return end > exponentAt; }
};

// Whether a number too large or too small for a double overflows: its decimal
// magnitude is its count of whole digits plus the exponent.
bool Overflows(std::string_view text, const LeadingNumber& number) {
  // from_chars reports both directions with the same error, so the sign of the magnitude decides:
  // "1e400" gives 1 + 400 and overflows, "1e-400" gives 1 - 400 and does not.
  std::string_view whole = text.substr(number.digits, number.wholeEnd - number.digits);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  std::int64_t magnitude = std::int64_t(whole.size());
  if (number.HasExponent()) {
    std::size_t pos = number.exponentAt + 1;
    const bool negative = text[pos] == '-';
    if (text[pos] == '+' || text[pos] == '-') ++pos;
    std::int64_t exponent = 0;
    // The cap keeps a very long exponent from overflowing the integer.
    for (; pos < number.end; ++pos) exponent = std::min<std::int64_t>(exponent * 10 + (text[pos] - '0'), 1'000'000);
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

std::int64_t Saturated(bool negative) { return negative ? Limits::min() : Limits::max(); }

std::string UnsignedDigits(std::uint64_t magnitude) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  return std::string(buffer, result.ptr);
}

std::uint64_t Magnitude(std::int64_t n) {
  // Unsigned subtraction also handles the minimum, -2^63, whose positive value does not fit in an
  // int64.
  return n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
}

std::string WithSign(bool negative, std::string digits) {
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

std::string SignedDigits(std::int64_t n) { return WithSign(n < 0, UnsignedDigits(Magnitude(n))); }

// Digits of |value| rounded to the given decimals, as "whole.fraction".
std::string FixedDigits(double value, int decimals) {
  // The largest double has 309 whole digits, so 330 leaves room for them and the point beside the
  // decimals.
  std::string buffer(330 + std::size_t(decimals), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::fixed, decimals);
  buffer.resize(result.ptr - buffer.data());
  return buffer;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" gets one with 6 and
    // one with 3 left, giving "1,234,567". The input must be bare digits.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

namespace GlobalsVy {

std::string Int2Str(std::int64_t n) { return SignedDigits(n); }

}  // namespace GlobalsVy

namespace ViewConst {

double MyStrToFloat(std::string_view text) {
  const LeadingNumber number(text);
  if (!number.found) return 0.0;
  double value = 0.0;
  const char* first = text.data() + number.digits;
  // from_chars does not accept a leading "+", so the slice starts after the sign.
  const auto result = std::from_chars(first, text.data() + number.end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves value untouched when out of range, so the result is chosen here.
    value = Overflows(text, number) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number.negative ? -value : value;
}

std::int64_t MyStrToInt(std::string_view text) {
  const LeadingNumber number(text);
  if (!number.found) return 0;
  // With an exponent the value goes through a double, so "1.5e3" gives 1500. Otherwise just the
  // whole digits are read, which keeps large integers exact and cuts "12.9" to 12.
  if (number.HasExponent()) {
    const double value = MyStrToFloat(text);
    if (std::isnan(value)) return 0;
    if (std::fabs(value) >= 0x1p63) return Saturated(value < 0);
    return std::int64_t(value);
  }
  std::uint64_t magnitude = 0;
  const char* first = text.data() + number.digits;
  // For ".5" the slice is empty; from_chars fails and magnitude stays 0.
  const auto result = std::from_chars(first, text.data() + number.wholeEnd, magnitude);
  if (result.ec == std::errc::result_out_of_range) return Saturated(number.negative);
  if (number.negative) {
    // The negative side reaches one further than the positive, so "-9223372036854775808" is
    // converted exactly.
    return magnitude > Magnitude(Limits::min()) ? Limits::min() : std::int64_t(std::uint64_t(0) - magnitude);
  }
  return magnitude > std::uint64_t(Limits::max()) ? Limits::max() : std::int64_t(magnitude);
}

// The quotient is rounded: for 1000 it can come out just below 3, so truncating it may lose a
// unit.
double Log10(double x) { return std::log(x) / std::log(10.0); }

std::int64_t Ord(bool flag) { return flag ? 1 : 0; }

std::string TrueOrFalse(bool flag) { return flag ? "true" : "false"; }

// Zero gives an empty text here, whereas GlobalsVy::Int2Str gives "0".
std::string Int64ToStr(std::int64_t n) { return n == 0 ? std::string() : SignedDigits(n); }

}  // namespace ViewConst

namespace NumberText {

// 1234.5 under "#,##0.00" is first fixed as "1234.50", then split at the point, grouped and joined
// to "1,234.50".
std::string Format(double value, std::string_view mask) {
  const std::size_t point = mask.find('.');
  const std::string_view wholeMask = mask.substr(0, point);
  const std::string_view fractionMask = point == std::string_view::npos ? "" : mask.substr(point + 1);
  const auto places = [](std::string_view part, char c) { return int(std::count(part.begin(), part.end(), c)); };
  const int mandatoryDecimals = places(fractionMask, '0');
  const int decimals = mandatoryDecimals + places(fractionMask, '#');

  const std::string fixed = FixedDigits(value, decimals);
  if (!std::isfinite(value)) return WithSign(value < 0, fixed);
  const std::size_t fixedPoint = std::min(fixed.find('.'), fixed.size());
  std::string whole = fixed.substr(0, fixedPoint);
  std::string fraction = fixedPoint < fixed.size() ? fixed.substr(fixedPoint + 1) : "";

  // All leading zeros go, then those the mask demands come back: 0.5 gives ".50" under "#.00" and
  // "0.50" under "0.00".
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const std::size_t mandatoryWhole = std::size_t(places(wholeMask, '0'));
  if (whole.size() < mandatoryWhole) whole.insert(0, mandatoryWhole - whole.size(), '0');
  while (int(fraction.size()) > mandatoryDecimals && fraction.back() == '0') fraction.pop_back();

  // Judged on the rounded digits, so -0.004 under "-0.00" gives "0.00" without a minus.
  const bool shownNonZero = whole.find_first_not_of('0') != std::string::npos ||
                            fraction.find_first_not_of('0') != std::string::npos;
  // A mask without "-" drops the sign: -5 under "0" gives "5".
  const bool minus = value < 0 && shownNonZero && mask.find('-') != std::string_view::npos;
  std::string out = wholeMask.find(',') != std::string_view::npos ? Grouped(whole) : whole;
  // The point stays even when every optional decimal was trimmed: 3 under "0.##" gives "3."
  if (point != std::string_view::npos) {
    out += '.';
    out += fraction;
  }
  return WithSign(minus, std::move(out));
}

std::string ShortestDecimal(double value) {
  char buffer[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same double.
  // Infinity and NaN are not caught here, unlike in the two functions below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string PlainDecimal(double value) {
  if (!std::isfinite(value)) return "N/A";
  if (value == 0) return "0";  // also negative zero
  // The longest is a subnormal's: "-0.", 323 zeros and 17 digits.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string GeneralDecimal(double value) {
  if (!std::isfinite(value)) return "N/A";
  if (value == 0) return "0";  // also negative zero
  char buffer[32];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", where ShortestDecimal
  // gives "0.30000000000000004".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

namespace {
// Exact as a double, whereas the int64 maximum, 2^63 - 1, is not and would round up to this.
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
}  // namespace

std::int64_t TruncateToInt64(double value) {
  // Casting NaN or a value out of range is undefined, so those cases are settled before the cast,
  // which cuts towards zero: -2.7 gives -2.
  if (std::isnan(value)) return 0;
  if (value >= kInt64Limit) return Limits::max();
  if (value <= -kInt64Limit) return Limits::min();
  return static_cast<std::int64_t>(value);
}

// -2^63 is itself a double; no double lies between it and -2^63 - 1.
bool TruncatesToInt64(double value) { return value >= -kInt64Limit && value < kInt64Limit; }

}  // namespace NumberText
