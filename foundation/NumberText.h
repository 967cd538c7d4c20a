#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Numbers and flags to text and back, independent of the process locale.

namespace GlobalsVy {

// Decimal digits of n with "-" in front when negative; "0" for 0. Exact for
// every 64-bit value.
std::string Int2Str(std::int64_t n);

}  // namespace GlobalsVy

namespace ViewConst {

// The number a text begins with: an optional sign, digits, an optional "."
// with more digits (digits on at least one side of it) and an optional
// exponent ("e" or "E", optional sign, digits), read up to the first
// character that does not fit. 0 when the text does not begin with a number
// (leading blanks included). Beyond the double range: plus or minus infinity.
double MyStrToFloat(std::string_view text);

// The number a text begins with (as MyStrToFloat) truncated toward zero; read
// exactly when it has no exponent, and held at the 64-bit limits beyond them.
std::int64_t MyStrToInt(std::string_view text);

// Natural logarithm of x divided by that of 10.
double Log10(double x);

// 1 for true, 0 for false.
std::int64_t Ord(bool flag);

// "true" or "false".
std::string TrueOrFalse(bool flag);

// Digits of n with "-" in front when negative and no grouping; the empty text
// for 0, as the optional-digits-only pattern "-####################" gives.
std::string Int64ToStr(std::int64_t n);

}  // namespace ViewConst

namespace NumberText {

// value written by a format mask: "-" a minus sign where the value is
// negative (no sign without it), "#" an optional and "0" a mandatory digit,
// "," in the whole part groups the digits by three, "." the decimal point
// (always shown); the places after "." fix the decimals, "#" ones dropped when
// zero. Rounded to the nearest. "-#.00" writes 0.5 as ".50" and -3.456 as
// "-3.46". Other mask characters are ignored.
std::string Format(double value, std::string_view mask);

// The general decimal text of numbers in fields and chart files: at most 15
// significant digits, no trailing zeros, "." as the point, "-" before a
// negative value, an exponent only beyond 15 whole digits or below 0.0001
// ("3", "3.25", "-10", "0.1", "1e+20"). Negative zero is "0"; NaN and the
// infinities, which have no number text, are "N/A".
std::string GeneralDecimal(double value);

// The case file's number text: the shortest text that reads back as the
// same double ("0.1", "1e-07", "123456789012.5"), so that a value shown and
// read back unedited keeps every bit.
std::string ShortestDecimal(double value);

// The shortest text that reads back as the same double, in plain digits
// with no exponent ("100000", "0.0000001", "-2.5"), for an amount a person
// reads; negative zero is "0". NaN and the infinities are "N/A".
std::string PlainDecimal(double value);

// value truncated toward zero to a 64-bit integer, held at the 64-bit limits
// beyond them; 0 for a value that is no number.
std::int64_t TruncateToInt64(double value);

// True when value truncated toward zero is a 64-bit integer, so that
// TruncateToInt64 gives it exactly; false beyond the limits and for no number.
bool TruncatesToInt64(double value);

}  // namespace NumberText
