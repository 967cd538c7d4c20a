#pragma once
#include <string>

namespace GlobalModule {

// The money text: value truncated toward zero to whole dollars, "-" before a
// negative amount, the empty text for zero; with commas the digits are grouped
// by three with "," ("1,234,567,890"). Readers remove the "," before converting.
std::string DoubleToBigIntStr(double value, bool commas);

}  // namespace GlobalModule
