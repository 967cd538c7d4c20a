#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

// The texts in the order measured, a text measured twice in a row once.
std::vector<std::string> Measured(const ChartMeasurer& measurer) {
  std::vector<std::string> texts;
  for (const std::string& text : measurer.fMeasured) {
    if (texts.empty() || texts.back() != text) texts.push_back(text);
  }
  return texts;
}


// 600 × 400, margins 40|40|30|40, ten increments, two runs of 50 and 100:
// the scale runs from 0 to 200 over 300 pixels.
Items WorkedChart() {
  return {{"ChartType", "Column"},
          {"ChartSize", "CustomSize|600|400"},
          {"Margin", "40|40|30|40"},
          {"ChartBackgroundColor", "12"},
          {"Gridlines", "1"},
          {"RunArrays", "Run1_A$|~Run1_B"},
          {"RunColors", "1#10$|~1#13"}};
}

Items WorkedData() {
  return {{"IncrementCount", "10"},
          {"StartTime", "0"},
          {"TimeIncrement", "1"},
          {"Run1_A", Repeated("50", 10)},
          {"Run1_B", Repeated("100", 10)}};
}

TEST(ColumnChart, WorkedExamplePlacesGroupsLabelsAndGridlines) {
  ChartDrawing chart(WorkedChart(), WorkedData());
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fLeftRuler, 60);
  EXPECT_EQ(chart->fBottomRuler, 25);

  // At increment j run 1 fills 17 wide from 100 + 45j − 17, run 2 from
  // 100 + 45j; heights 75 and 150 above the axis at 345.
  for (const int j : {1, 5, 10}) {
    const int centre = 100 + 45 * j;
    EXPECT_EQ(chart.Pixel(centre - 18, 340), kYellow) << j;
    EXPECT_EQ(chart.Pixel(centre - 17, 340), kRed) << j;
    EXPECT_EQ(chart.Pixel(centre - 1, 271), kRed) << j;
    EXPECT_EQ(chart.Pixel(centre - 1, 269), kYellow) << j;
    EXPECT_EQ(chart.Pixel(centre, 340), kBlue) << j;
    EXPECT_EQ(chart.Pixel(centre + 16, 196), kBlue) << j;
    EXPECT_EQ(chart.Pixel(centre + 16, 194), kYellow) << j;
    EXPECT_EQ(chart.Pixel(centre + 17, 340), kYellow) << j;
    EXPECT_EQ(chart.Pixel(centre, 345), kBlack) << j;
    // The tick of the increment label under the group's centre.
    EXPECT_EQ(chart.Pixel(centre, 348), kBlack) << j;
  }
  // Background and gridlines reach x = 576.
  EXPECT_EQ(chart.Pixel(575, 300), kYellow);
  EXPECT_EQ(chart.Pixel(578, 300), kWhite);
  EXPECT_EQ(chart.Pixel(570, 315), kGrey);
  EXPECT_EQ(chart.Pixel(570, 45), kGrey);
  EXPECT_EQ(chart.Pixel(570, 44), kYellow);

  // Ten increment labels "0" to "9", after them the value labels 0 … 200.
  const std::vector<std::string> texts = Measured(chart.fMeasurer);
  ASSERT_GE(texts.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 10),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_TRUE(chart.fMeasurer.Measured("200"));
  EXPECT_TRUE(chart.fMeasurer.Measured("180"));
  EXPECT_FALSE(chart.fMeasurer.Measured("10"));
}

TEST(ColumnChart, ThreeRunsOfFivePixelsLeaveOneFreeColumn) {
  // W = 24 and one increment: q 24, c 5, the group centred at L + W.
  ChartDrawing chart({{"ChartType", "Column"},
                      {"ChartSize", "CustomSize|164|400"},
                      {"Margin", "40|40|30|40"},
                      {"RunArrays", "Run1_A$|~Run1_B$|~Run1_C"},
                      {"RunColors", "1#10$|~1#13$|~1#3"}},
                     {{"IncrementCount", "1"}, {"Run1_A", "10"}, {"Run1_B", "10"}, {"Run1_C", "10"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  const int centre = 100 + 24;
  EXPECT_EQ(chart.Pixel(centre - 9, 340), kWhite);
  EXPECT_EQ(chart.Pixel(centre - 8, 340), kRed);
  EXPECT_EQ(chart.Pixel(centre - 4, 340), kRed);
  EXPECT_EQ(chart.Pixel(centre - 3, 340), kBlue);
  EXPECT_EQ(chart.Pixel(centre + 1, 340), kBlue);
  EXPECT_EQ(chart.Pixel(centre + 2, 340), kWhite);
  EXPECT_EQ(chart.Pixel(centre + 3, 340), kGreen);
  EXPECT_EQ(chart.Pixel(centre + 7, 340), kGreen);
  EXPECT_EQ(chart.Pixel(centre + 8, 340), kWhite);
}

TEST(ColumnChart, LogarithmicValuesBelowTheBottomDrawNothingUnderTheAxis) {
  ChartDrawing chart({{"ChartType", "Column"},
                      {"ChartSize", "CustomSize|600|400"},
                      {"Margin", "40|40|30|40"},
                      {"LogrithmicScale", "1"},
                      {"RunArrays", "Run1_A"},
                      {"RunColors", "1#10"}},
                     {{"IncrementCount", "2"}, {"Run1_A", "0.01$|~100"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_TRUE(chart->fLogrithmicScale);
  // Groups at 100 + 230j, one column 30 wide from the centre less 15.
  for (int y = 346; y < 400; ++y) EXPECT_NE(chart.Pixel(330 - 10, y), kRed) << y;
  EXPECT_NE(chart.Pixel(330 - 10, 344), kRed);
  // log10(100) / log10(200) of 300 pixels: 261.
  EXPECT_EQ(chart.Pixel(560 - 10, 345 - 261), kRed);
  EXPECT_NE(chart.Pixel(560 - 10, 345 - 262), kRed);
}

TEST(ColumnChart, ManyIncrementsOnANarrowAxisLandOnTheValueAxis) {
  ChartDrawing chart({{"ChartType", "Column"},
                      {"ChartSize", "CustomSize|200|200"},
                      {"RunArrays", "Run1_A"},
                      {"RunColors", "1#10"}},
                     {{"IncrementCount", "1000000000000"}, {"Run1_A", "5$|~7"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  // One column, 1 pixel wide, at offset nearest(-0.5) = -1 from the axis.
  EXPECT_EQ(chart.Pixel(59, 170), kRed);
}

TEST(ColumnChart, NoRunsOrNoIncrementsDrawTheNoDataStub) {
  for (const Items& data : {Items{{"IncrementCount", "0"}, {"Run1_A", "1"}},
                            Items{{"IncrementCount", "x"}, {"Run1_A", "1"}}}) {
    ChartDrawing chart({{"ChartType", "Column"}, {"RunArrays", "Run1_A"}}, data);
    chart->Doit();
    ASSERT_NE(chart->fBitmap, nullptr);
    EXPECT_EQ(chart->fBitmap->Width(), 200);
  }
}

}  // namespace
