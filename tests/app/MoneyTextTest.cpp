#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/MoneyText.h"

namespace {

struct MoneyCase {
  double value;
  const char* withCommas;
  const char* plain;
};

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

TEST(MoneyText, ValuesBeyondTheIntegerRangeGiveTextWithoutFailing) {
  EXPECT_EQ(GlobalModule::DoubleToBigIntStr(1e30, false), "9223372036854775807");
  EXPECT_EQ(GlobalModule::DoubleToBigIntStr(-1e30, true), "-9,223,372,036,854,775,808");
  EXPECT_EQ(GlobalModule::DoubleToBigIntStr(std::numeric_limits<double>::quiet_NaN(), true), "");
}

}  // namespace
