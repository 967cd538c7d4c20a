/*
 * Checks the whole-dollar texts made from a double, using tables that pair each value with its
 * expected text. DoubleToBigIntStr is tried with and without commas, and DollarsText is then held
 * to the same rules with a dollar sign in front. A whole part of zero gives an empty text, which
 * is distinct from "N/A".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/MoneyText.h"

namespace {

struct MoneyCase {
  double value;
  const char* withCommas;
  const char* plain;
};

// The cents are cut, not rounded: 999.99 stays "999", and -0.4 becomes zero and so empty, with no
// stray minus. The sign takes no place in the grouping, so -123456 has one comma.
TEST(MoneyText, TruncatesTowardZeroAndGroupsEveryThreeDigits) {
  const MoneyCase cases[] = {
      {0, "", ""},
      {7.9, "7", "7"},
      {999, "999", "999"},
      {999.99, "999", "999"},
      {1000, "1,000", "1000"},
      {1234.56, "1,234", "1234"},
      {999999.99, "999,999", "999999"},
      {1234567, "1,234,567", "1234567"},
      {123456789, "123,456,789", "123456789"},
      {1234567890, "1,234,567,890", "1234567890"},
      {1234567890123.0, "1,234,567,890,123", "1234567890123"},
      {-0.4, "", ""},
      {-500, "-500", "-500"},
      {-999.99, "-999", "-999"},
      {-1500.7, "-1,500", "-1500"},
      {-123456, "-123,456", "-123456"},
      {-1234567, "-1,234,567", "-1234567"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(GlobalModule::DoubleToBigIntStr(c.value, true), c.withCommas) << c.value;
    EXPECT_EQ(GlobalModule::DoubleToBigIntStr(c.value, false), c.plain) << c.value;
  }
}

// A value whose whole part no 64-bit integer holds has no money text: "N/A",
// never the nearest integer, which would show a wrong amount.
TEST(MoneyText, ValuesBeyondTheIntegerRangeAreNotAvailable) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The range is lopsided: -2^63 fits but 2^63 does not. Doubles just below 2^63 lie 1024 apart,
  // so the largest that fits ends in 4,784.
  const MoneyCase cases[] = {
      {1e30, "N/A", "N/A"},
      {-1e308, "N/A", "N/A"},
      {9223372036854775808.0, "N/A", "N/A"},  // 2^63
      {kInfinity, "N/A", "N/A"},
      {-kInfinity, "N/A", "N/A"},
      {9223372036854774784.0, "9,223,372,036,854,774,784", "9223372036854774784"},  // the last below 2^63
      {-9223372036854775808.0, "-9,223,372,036,854,775,808", "-9223372036854775808"},
      {-9223372036854775808.5, "-9,223,372,036,854,775,808", "-9223372036854775808"},  // the same double
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(GlobalModule::DoubleToBigIntStr(c.value, true), c.withCommas) << c.value;
    EXPECT_EQ(GlobalModule::DoubleToBigIntStr(c.value, false), c.plain) << c.value;
  }
  // NaN gives the empty text here, unlike the infinities.
  EXPECT_EQ(GlobalModule::DoubleToBigIntStr(std::numeric_limits<double>::quiet_NaN(), true), "");
}

TEST(MoneyText, DollarsTextIsTheMoneyTextAfterADollarSignOrNotAvailable) {
  // Zero leaves a bare "$", while NaN, whose money text is also empty, must still give "N/A".
  const std::pair<double, const char*> cases[] = {
      {0, "$"}, {1234.9, "$1,234"}, {-5e3, "$-5,000"}, {1e19, "N/A"},
      {std::numeric_limits<double>::quiet_NaN(), "N/A"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GlobalModule::DollarsText(value), text) << value;
}

}  // namespace
