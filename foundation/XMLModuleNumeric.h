#pragma once
#include <string_view>

// The character test of the chart renderer's module that the identifier paths
// of the XML model use.
namespace XMLModule {

// True when the text lies between "0" and "9" in the comparison that ignores
// case (for one character: a decimal digit), or is exactly "-".
bool Numeric(std::string_view text);

}  // namespace XMLModule
