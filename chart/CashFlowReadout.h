#pragma once
#include <cstdint>
#include <string>

// The hover read-out of the area-bar chart (the cash-flow chart of the main
// window): which bar segment lies under a point and the text that names it.
namespace CashFlowReadout {

// True when (x, y) lies on the segment filled from (left, top), width wide
// and height high, edges included. A segment of no height never answers, so
// a point on the axis cannot name a run that shows nothing there.
bool Hits(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
          std::int64_t x, std::int64_t y);

// The amount as money text: an optional sign and digits get "," between
// every three digits, as the case writes its money; any other text (one
// holding ".", letters, blanks) is kept as it stands.
std::string GroupedAmount(const std::string& amount);

// increment, " ", name, " $", the grouped amount: "66 Other Income $12,500".
std::string Text(std::int64_t increment, const std::string& name, const std::string& amount);

}  // namespace CashFlowReadout
