/*
 * Draws area charts through Doit and checks the finished bitmap by pixel colour or by width, so
 * the expected points depend on the margins, rulers and scale working together. AreaChart supplies
 * the chart items and the tests add their own data items. The null check on fBitmap comes before
 * the bitmap is used, because Pixel dereferences it.
 */
#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

// 600 × 400, margins 40|40|30|100: plot from x 100 to 500, baseline 345,
// 300 pixels of scale; 41 increments 10 pixels apart.
Items AreaChart(bool logarithmic) {
  return {{"ChartType", "area"},
          {"ChartSize", "CustomSize|600|400"},
          {"Margin", "40|40|30|100"},
          {"ChartBackgroundColor", "12"},
          {"LogrithmicScale", logarithmic ? "1" : "0"},
          {"RunArrays", "Run1_A$|~Run1_B"},
          {"RunColors", "1#10$|~1#13"}};
}

TEST(AreaChart, RunsStackWithTheFirstOnTop) {
  // Totals of 200 give a scale top of 300: run A's polygon reaches y 145,
  // run B's y 245.
  ChartDrawing chart(AreaChart(false), {{"IncrementCount", "41"},
                                        {"Run1_A", Repeated("100", 41)},
                                        {"Run1_B", Repeated("100", 41)}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  // Rulers add to margins: 40 + 60 puts the left edge at x 100, and 400 - 30 - 25 puts the
  // baseline at y 345.
  EXPECT_EQ(chart->fLeftRuler, 60);
  EXPECT_EQ(chart->fBottomRuler, 25);
  EXPECT_EQ(chart.Pixel(310, 143), kYellow);
  EXPECT_EQ(chart.Pixel(310, 147), kRed);
  EXPECT_EQ(chart.Pixel(310, 243), kRed);
  EXPECT_EQ(chart.Pixel(310, 247), kBlue);
  EXPECT_EQ(chart.Pixel(310, 340), kBlue);
  EXPECT_EQ(chart.Pixel(105, 200), kRed);
  EXPECT_EQ(chart.Pixel(495, 200), kRed);
  EXPECT_EQ(chart.Pixel(505, 200), kWhite);
}

TEST(AreaChart, LogarithmicValuesBelowTheBottomStayOnTheBaseline) {
  // 0.5 lies below the logarithmic scale's bottom; only the peak of 100 at
  // x 300 rises, 261 pixels high.
  std::string values = Repeated("0.5", 20) + "$|~100$|~" + Repeated("0.5", 20);
  ChartDrawing chart(AreaChart(true), {{"IncrementCount", "41"}, {"Run1_A", values}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_TRUE(chart->fLogrithmicScale);
  // Rows 346 to 399 are everything under the baseline, where a point below the scale's bottom
  // would land if it were not held.
  for (int y = 346; y < 400; ++y) {
    EXPECT_NE(chart.Pixel(120, y), kRed) << y;
    EXPECT_NE(chart.Pixel(120, y), kBlue) << y;
  }
  EXPECT_EQ(chart.Pixel(300, 200), kRed);
  // The peak ends at 345 - 261 = y 84, so y 80 is just above it.
  EXPECT_NE(chart.Pixel(300, 80), kRed);
}

TEST(AreaChart, NoRunsOrNoIncrementsDrawTheNoDataStub) {
  for (const Items& data : {Items{{"IncrementCount", "0"}, {"Run1_A", "1"}},
                            Items{{"IncrementCount", "-3"}, {"Run1_A", "1"}}}) {
    ChartDrawing chart(AreaChart(false), data);
    chart->Doit();
    ASSERT_NE(chart->fBitmap, nullptr);
    // The stub is 200 wide and the chart 600, so the width tells them apart.
    EXPECT_EQ(chart->fBitmap->Width(), 200);
  }
}

TEST(AreaChart, ManyIncrementsOnANarrowAxisEndInTime) {
  ChartDrawing chart(AreaChart(false), {{"IncrementCount", "999999999999"}, {"Run1_A", "5$|~7"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 600);
}

}  // namespace
