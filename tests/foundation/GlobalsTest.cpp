/*
 * Tests that application start-up sets the line break and creates the random generator, and that
 * the generator keeps to its range. These are globals, so the first test resets them before it
 * checks their empty state.
 */
#include <gtest/gtest.h>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"

TEST(VyAppInit, SetsLineBreakAndReplacesTheGenerator) {
  GlobalsVy::ResetGlobals();
  EXPECT_TRUE(ViewConst::gLineBreak.empty());
  EXPECT_EQ(ViewConst::gRandom, nullptr);

  GlobalsVy::VyAppInit();
  EXPECT_EQ(ViewConst::gLineBreak, "\n");
  TRandom* first = ViewConst::gRandom.get();
  ASSERT_NE(first, nullptr);

  GlobalsVy::VyAppInit();
  EXPECT_EQ(ViewConst::gLineBreak, "\n");
  EXPECT_NE(ViewConst::gRandom, nullptr);
}

TEST(VyAppInit, RandomStaysWithinTheInclusiveRange) {
  GlobalsVy::VyAppInit();
  bool sawLow = false, sawHigh = false;
  // With 20000 draws from 127 values, a uniform generator practically cannot miss either end.
  for (int i = 0; i < 20000; ++i) {
    auto n = ViewConst::gRandom->InRange(1, 127);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 127);
    sawLow |= n == 1;
    sawHigh |= n == 127;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(ViewConstGlobals, CarriageReturnGlobalIsAlwaysEmpty) {
  EXPECT_EQ("abc" + ViewConst::gCR, "abc");
}
