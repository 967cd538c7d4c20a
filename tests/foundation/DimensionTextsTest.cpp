/*
 * Tests the texts that describe array dimensions, such as "2,3": tidying them, multiplying their
 * extents into an item count, and turning a 1-based offset into one index per extent. Spaces and a
 * trailing comma are tolerated in the inputs of all three.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/DimensionTexts.h"

using namespace ViewConst;

TEST(DimensionTexts, CleanDimension) {
  EXPECT_EQ(CleanDimension(" 3, 4 ,"), "3,4");
  // Only one trailing comma is removed.
  EXPECT_EQ(CleanDimension("3,4,,"), "3,4,");
  EXPECT_EQ(CleanDimension(""), "");
  EXPECT_EQ(CleanDimension(","), "");
  EXPECT_EQ(CleanDimension("\t2,\r\n3"), "2,3");
}

TEST(DimensionTexts, CountDimensionItems) {
  // Extents below 1 or unreadable count as 1 and fractions are cut off, so "2.5,3" gives 2 * 3 =
  // 6. A product too large for 64 bits stops at the maximum.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"3,4", 12}, {"4", 4}, {"", 1}, {"0", 1}, {"-3", 1}, {"2.5,3", 6}, {"3,0,4", 12},
      {"2,3,4", 24}, {" 3, 4 ,", 12}, {"3,4,,", 12}, {"x,5", 5}, {"2.9", 2},
      {"99999999999,99999999999", std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(CountDimensionItems(text), count) << text;
}

TEST(DimensionTexts, OffsetToDimensionInRowMajorOrder) {
  // The last index runs fastest. Offset 7 lies past the six items, and the first index simply
  // grows beyond its extent.
  const char* twoByThree[] = {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3", "3,1"};
  for (int offset = 1; offset <= 7; ++offset) {
    EXPECT_EQ(OffsetToDimension(offset, "2,3"), twoByThree[offset - 1]) << offset;
  }
  EXPECT_EQ(OffsetToDimension(1, "2,3,4"), "1,1,1");
  EXPECT_EQ(OffsetToDimension(5, "2,3,4"), "1,2,1");
  EXPECT_EQ(OffsetToDimension(24, "2,3,4"), "2,3,4");
  EXPECT_EQ(OffsetToDimension(3, "5"), "3");
  EXPECT_EQ(OffsetToDimension(3, ""), "3");
  EXPECT_EQ(OffsetToDimension(3, " 2 , 3 ,"), "1,3");
}

TEST(DimensionTexts, ZeroExtentIsNotRaisedForIndexing) {
  EXPECT_EQ(CountDimensionItems("3,0,4"), 12);
  EXPECT_EQ(OffsetToDimension(1, "3,0,4"), "1,1,1");
  EXPECT_EQ(OffsetToDimension(4, "3,0,4"), "1,1,4");
  // The strides are 4, 4 and 1: 5 - 1 = 4, 4 / 4 = 1 with nothing left, giving 2,1,1.
  EXPECT_EQ(OffsetToDimension(5, "3,0,4"), "2,1,1");
  EXPECT_EQ(OffsetToDimension(12, "3,0,4"), "3,1,4");
  EXPECT_EQ(OffsetToDimension(7, "2,-3,0"), "7,1,1");  // every stride 1
}

TEST(DimensionTexts, AnyNumberOfExtentsAndExtremeValues) {
  std::string twelve = "1,1,1,1,1,1,1,1,1,1,2,3";
  EXPECT_EQ(CountDimensionItems(twelve), 6);
  EXPECT_EQ(OffsetToDimension(6, twelve), "1,1,1,1,1,1,1,1,1,1,2,3");

  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // Subtracting 1 from the smallest value must not wrap round: the expected index is the exact
  // (kMin - 1) / 3 + 1.
  EXPECT_EQ(OffsetToDimension(kMin, "2,3"), "-3074457345618258602,1");
  EXPECT_EQ(OffsetToDimension(kMax, "2,3"), "3074457345618258603,1");
  EXPECT_EQ(OffsetToDimension(kMax, "99999999999,99999999999,99999999999"), "1,92233721,36947009527");
  EXPECT_EQ(OffsetToDimension(0, "2,3"), "1,0");  // division truncates toward zero
}
