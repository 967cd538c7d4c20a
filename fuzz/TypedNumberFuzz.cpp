// The reader of numbers a person types, over any text. A pattern written
// apart from the reader says which texts are one whole number and which
// value each has: the reader must agree, so that no text reads as a number
// at its start with the rest ignored. Every number read, written back in
// plain digits, in the case file's number text or as money ("1,234",
// "$-1,234"), reads back as the same value; an amount is such a number with
// no more than two digits after its point, and a number with cents written
// as money text reads back as its amount. Any 8 input bytes as a whole
// amount read back from its money text.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

#include "app/MoneyText.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Longer texts would make std::regex recurse too deep.
constexpr std::size_t kPatternLimit = 200;

// Blanks, a sign before or after an optional "$" (one at most), digits plain
// or grouped by three after a first group that does not begin with 0, a
// fraction, an exponent, a "%", blanks.
const std::regex& TypedPattern() {
  static const std::regex pattern(
      R"(^[ \t\r\n]*([+-]?)(\$?)([+-]?)([1-9][0-9]{0,2}(,[0-9]{3})+|[0-9]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?(%?)[ \t\r\n]*$)");
  return pattern;
}

bool AllBlanks(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

struct PatternNumber {
  double value;
  std::size_t fractionDigits;
};

// The value the pattern gives a text and the digits after its point, or
// none when it is no whole number.
std::optional<PatternNumber> PatternValue(const std::string& text) {
  if (AllBlanks(text)) return PatternNumber{0.0, 0};
  std::smatch m;
  if (!std::regex_match(text, m, TypedPattern())) return std::nullopt;
  const bool dollar = m[2].length() > 0, percent = m[8].length() > 0;
  const bool oneSign = !(m[1].length() > 0 && m[3].length() > 0) && (m[3].length() == 0 || dollar);
  const bool digits = m[4].length() > 0 || m[6].length() > 1;
  if (!oneSign || !digits || (dollar && percent)) return std::nullopt;
  std::string whole = m[4].str();
  std::erase(whole, ',');
  const double value = ViewConst::MyStrToFloat(m[1].str() + m[3].str() + whole + m[6].str() + m[7].str());
  if (!std::isfinite(value)) return std::nullopt;
  return PatternNumber{value, m[6].length() > 0 ? std::size_t(m[6].length() - 1) : 0};
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The same value; a zero's sign is lost in plain digits.
bool SameValue(std::optional<double> read, double value) {
  return read && (SameBits(*read, value) || (*read == 0 && value == 0));
}

// A whole amount reads back from its money text, with and without "$".
void RequireMoneyRoundTrip(double value) {
  if (!NumberText::TruncatesToInt64(value)) return;
  const double whole = double(NumberText::TruncateToInt64(value));
  const std::string money = GlobalModule::DoubleToBigIntStr(value, true);
  FuzzSupport::Require(SameValue(TypedNumber::Read(money), whole), "a money text reads back as its amount");
  if (money.empty()) return;  // "$" alone is no number
  FuzzSupport::Require(SameValue(TypedNumber::Read(GlobalModule::DollarsText(value)), whole),
                       "a dollars text reads back as its amount");
  FuzzSupport::Require(SameValue(TypedNumber::Read("$" + money), whole), "$ and a money text read back");
}

// An amount written with its cents as the pages write money ("1,234.50",
// "-0.05") reads back as the amount rounded to cents.
void RequireCentsRoundTrip(double amount) {
  const double rounded = std::round(amount * 100);
  if (!(std::fabs(rounded) < 0x1p53)) return;
  const auto cents = std::int64_t(rounded);
  const std::int64_t whole = cents / 100, part = std::abs(cents % 100);
  const std::string wholeText =
      whole != 0 ? GlobalModule::DoubleToBigIntStr(double(whole), true) : cents < 0 ? "-0" : "0";
  const std::string text = wholeText + (part < 10 ? ".0" : ".") + std::to_string(part);
  FuzzSupport::Require(SameValue(TypedNumber::ReadAmount(text), double(cents) / 100),
                       "an amount with cents reads back from its money text");
}

void RequireRoundTrips(double value) {
  FuzzSupport::Require(SameValue(TypedNumber::Read(NumberText::PlainDecimal(value)), value),
                       "plain digits read back as the same value");
  FuzzSupport::Require(SameValue(TypedNumber::Read(NumberText::ShortestDecimal(value)), value),
                       "the case file's number text reads back as the same value");
  RequireMoneyRoundTrip(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> read = TypedNumber::Read(text);
  const std::optional<std::int64_t> integer = TypedNumber::ReadInteger(text);
  FuzzSupport::Require(read.has_value() == integer.has_value(), "a number reads as an integer too");

  const std::optional<double> amount = TypedNumber::ReadAmount(text);
  FuzzSupport::Reached({"no number", "no amount"}, !read ? "no number" : !amount ? "no amount" : "");
  FuzzSupport::Require(!amount || (read && SameBits(*amount, *read)), "an amount is the number read");
  if (size <= kPatternLimit) {
    const std::optional<PatternNumber> expected = PatternValue(text);
    FuzzSupport::Require(read.has_value() == expected.has_value(), "the whole text is one number, or none");
    FuzzSupport::Require(!read || SameBits(*read, expected->value), "the number read is the number typed");
    FuzzSupport::Require(amount.has_value() == (expected && expected->fractionDigits <= TypedNumber::kCentDigits),
                         "an amount is a number with cents at most");
  }
  if (read) {
    FuzzSupport::Require(std::isfinite(*read), "a number read is finite");
    RequireRoundTrips(*read);
    FuzzSupport::Require(!TypedNumber::Read(text + "x"), "nothing may follow the number");
  }
  if (amount) RequireCentsRoundTrip(*amount);
  if (size >= sizeof(std::int64_t)) {
    std::int64_t amount = 0;
    std::memcpy(&amount, data, sizeof amount);
    RequireMoneyRoundTrip(double(amount));
  }
  return 0;
}
