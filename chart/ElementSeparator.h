#pragma once
#include <string>
#include <string_view>
#include <vector>

// The element separator: between the element texts of an array or list value
// (a data item's value, the run lists of a chart) and after each field of a
// style text. A text that holds it cannot be stored as one element.
inline constexpr std::string_view kElementSeparator = "$|~";

// The elements joined by kElementSeparator, none before the first or after
// the last; "" for none.
inline std::string JoinElements(const std::vector<std::string>& elements) {
  std::string joined;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) joined += kElementSeparator;
    joined += elements[i];
  }
  return joined;
}
