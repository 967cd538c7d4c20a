/*
 * Checks the text and the hit test of a cash flow read-out as plain function calls, with no chart
 * drawn.
 */
#include <gtest/gtest.h>

#include "chart/CashFlowReadout.h"

namespace {

TEST(CashFlowReadout, AmountsGroupEveryThreeDigitsAfterTheSign) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"12500", "12,500"},
      {"123456", "123,456"},
      {"1234567", "1,234,567"},
      {"1234567890", "1,234,567,890"},
      {"-999", "-999"},
      {"-1000", "-1,000"},
      {"-123456", "-123,456"},
      {"+1234", "+1,234"},
      {"-", "-"},
      {"12500.5", "12500.5"},
      {"12a345", "12a345"},
      {" 12345", " 12345"},
  };
  for (const auto& [amount, grouped] : cases) {
    EXPECT_EQ(CashFlowReadout::GroupedAmount(amount), grouped) << amount;
  }
}

TEST(CashFlowReadout, TextNamesIncrementRunAndAmount) {
  EXPECT_EQ(CashFlowReadout::Text(66, "Other Income", "12500"), "66 Other Income $12,500");
  // An empty run name still leaves both of its spaces, and an amount that cannot be grouped keeps
  // its dollar sign.
  EXPECT_EQ(CashFlowReadout::Text(-1, "", "12500.5"), "-1  $12500.5");
}

TEST(CashFlowReadout, HitsIncludeEveryEdgeButNeedAHeight) {
  // The bar is left 10, top 20, width 5, height 30, so x 10 to 15 and y 20 to 50 hit, ends
  // included.
  EXPECT_TRUE(CashFlowReadout::Hits(10, 20, 5, 30, 10, 20));
  EXPECT_TRUE(CashFlowReadout::Hits(10, 20, 5, 30, 15, 50));
  EXPECT_FALSE(CashFlowReadout::Hits(10, 20, 5, 30, 16, 30));
  EXPECT_FALSE(CashFlowReadout::Hits(10, 20, 5, 30, 9, 30));
  EXPECT_FALSE(CashFlowReadout::Hits(10, 20, 5, 30, 12, 19));
  EXPECT_FALSE(CashFlowReadout::Hits(10, 20, 5, 30, 12, 51));
  EXPECT_FALSE(CashFlowReadout::Hits(10, 50, 5, 0, 12, 50));
  // A negative height is not turned round: y 55 lies between 50 and 60 and still misses.
  EXPECT_FALSE(CashFlowReadout::Hits(10, 60, 5, -10, 12, 55));
}

}  // namespace
