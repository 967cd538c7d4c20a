/*
 * Checks colour parsing, the numbered colour table and the rectangle helpers against fixed values.
 * Rectangles are passed as four edges in the order top, left, bottom, right. InsetRect and
 * OffsetRect change those edges in place, so the later checks in a test build on the calls before
 * them.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "foundation/Colors.h"

using namespace ViewConst;

namespace {

struct ColorCase {
  const char* text;
  int red, green, blue;
};

}  // namespace

TEST(Colors, GetColorReadsThreeFields) {
  // A missing or unreadable field counts as 0, values are clamped to 0..255 and a fourth field is
  // ignored. "12px" is read up to its first letter as 12, while "1e9" is taken as an exponent and
  // clamped to 255.
  const ColorCase cases[] = {
      {"0.0.0", 0, 0, 0},         {"255.255.255", 255, 255, 255}, {"", 0, 0, 0},
      {"255.255", 255, 255, 0},   {"10.20.30.40", 10, 20, 30},    {"200.x.7", 200, 0, 7},
      {"12px.3.4", 12, 3, 4},     {"300.-5.128", 255, 0, 128},    {"1e9.9.9", 255, 9, 9},
      {"1..3", 1, 0, 3},          {".5.6", 0, 5, 6},              {"7.", 7, 0, 0},
  };
  for (const auto& c : cases) {
    const QColor color = GetColor(c.text);
    EXPECT_EQ(color.red(), c.red) << c.text;
    EXPECT_EQ(color.green(), c.green) << c.text;
    EXPECT_EQ(color.blue(), c.blue) << c.text;
    EXPECT_EQ(color.alpha(), 255) << c.text;
  }
}

TEST(Colors, ColorTableByID) {
  const QColor white(255, 255, 255);
  // White is entry 16 and also the answer for numbers below 1 or above 32.
  for (std::int64_t id : {std::int64_t(16), 0l, -1l, 33l, 1000l, std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_EQ(GetColorByID(id), white) << id;
  }
  EXPECT_EQ(GetColorByID(1), QColor(0, 0, 0));
  EXPECT_EQ(GetColorByID(2), QColor(96, 0, 0));
  EXPECT_EQ(GetColorByID(15), QColor(0, 192, 192));
  EXPECT_EQ(GetColorByID(17), QColor(240, 255, 255));
  EXPECT_EQ(GetColorByID(26), QColor(198, 255, 255));
  EXPECT_EQ(GetColorByID(32), QColor(225, 225, 225));
  EXPECT_EQ(API_GetDblTime(), 30);
}

TEST(Rectangles, PointsAndEdges) {
  EXPECT_TRUE(PtInRect(10, 20, 30, 40, 20, 10));   // top-left corner inside
  EXPECT_FALSE(PtInRect(10, 20, 30, 40, 40, 10));  // right edge outside
  EXPECT_FALSE(PtInRect(10, 20, 30, 40, 20, 30));  // bottom edge outside
  EXPECT_TRUE(PtInRect(10, 20, 30, 40, 39, 29));

  EXPECT_TRUE(ReasonablePt(29999, -29999));
  EXPECT_FALSE(ReasonablePt(30000, 0));
  EXPECT_FALSE(ReasonablePt(0, -30000));
}

TEST(Rectangles, InsetAndOffset) {
  std::int64_t top = 10, left = 20, bottom = 30, right = 40;
  InsetRect(top, left, bottom, right, -1, -1);
  EXPECT_EQ((std::array{top, left, bottom, right}), (std::array<std::int64_t, 4>{9, 19, 31, 41}));
  // The first amount moves left and right, the second top and bottom: 9 + 3 = 12, 19 + 2 = 21, 31
  // - 3 = 28, 41 - 2 = 39.
  InsetRect(top, left, bottom, right, 2, 3);
  EXPECT_EQ((std::array{top, left, bottom, right}), (std::array<std::int64_t, 4>{12, 21, 28, 39}));

  top = 0, left = 0, bottom = 10, right = 29999;
  OffsetRect(top, left, bottom, right, 1, 1);
  EXPECT_EQ((std::array{top, left, bottom, right}), (std::array<std::int64_t, 4>{1, 1, 11, 30000}));
  OffsetRect(top, left, bottom, right, 1, 1);  // right is now 30000: unreasonable
  EXPECT_EQ((std::array{top, left, bottom, right}), (std::array<std::int64_t, 4>{1, 1, 11, 30000}));

  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  top = left = 0, bottom = right = 5;
  // The edges may cross: nothing is clamped, and right becomes 5 - kMax.
  InsetRect(top, left, bottom, right, kMax, 0);
  EXPECT_EQ(left, kMax);
  EXPECT_EQ(right, 5 - kMax);
}
