#pragma once
// Where a list of names parts from the list it should be, said of the first
// place that differs, for a failure message that shows what to mend rather
// than two whole lists: "place 3 holds B where A should stand (B belongs at
// place 4)".
#include <algorithm>
#include <string>
#include <vector>

inline std::string FirstDifference(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  const auto [at, expectedAt] = std::ranges::mismatch(actual, expected);
  if (at == actual.end() && expectedAt == expected.end()) return "no difference";
  const std::size_t at1 = static_cast<std::size_t>(at - actual.begin()) + 1;
  const std::string place = "place " + std::to_string(at1);
  if (at == actual.end()) return "the list ends before " + place + ", which should hold " + *expectedAt;
  const auto belongs = std::ranges::find(expected, *at);
  const std::string itsPlace = belongs == expected.end()
                                   ? " (" + *at + " has no place in the list it should match)"
                                   : " (" + *at + " belongs at place " +
                                         std::to_string(belongs - expected.begin() + 1) + ")";
  if (expectedAt == expected.end())
    return place + " holds " + *at + ", beyond the " + std::to_string(expected.size()) +
           " places of the list it should match" + itsPlace;
  return place + " holds " + *at + " where " + *expectedAt + " should stand" + itsPlace;
}
