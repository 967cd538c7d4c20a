#pragma once
#include <string>

namespace GlobalModule {

// The text of an amount that has no money text.
inline constexpr const char* kNoMoneyText = "N/A";

// The money text: value truncated toward zero to whole dollars, "-" before a
// negative amount, the empty text for zero (and for no number); with commas
// the digits are grouped by three with "," ("1,234,567,890"). Readers remove
// the "," before converting. A value beyond the 64-bit integer range has no
// whole-dollar text and gives "N/A", never the nearest integer.
std::string DoubleToBigIntStr(double value, bool commas);

// "$" and the money text with commas; "N/A" for a value that has none (no
// number, or beyond the integer range).
std::string DollarsText(double value);

}  // namespace GlobalModule
