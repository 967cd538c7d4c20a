#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

// A column-variable chart of one value per run, 600 × 400 with margins
// 40|40|30|40: free width 460 from x 100, base line at y 345, 300 high.
ChartDrawing* Drawn(std::unique_ptr<ChartDrawing>& holder, const std::vector<std::string>& values,
                    const Items& extra = {}) {
  static const char* kColours[] = {"1#10", "1#13", "1#3"};
  std::vector<std::string> arrays, colors;
  Items data;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string name = "V" + std::to_string(i + 1);
    arrays.push_back(name);
    colors.push_back(kColours[i % 3]);
    data.push_back({name, values[i]});
  }
  Items chart = {{"ChartType", "ColumnVariable"},
                 {"ChartSize", "CustomSize|600|400"},
                 {"Margin", "40|40|30|40"},
                 {"ChartBackgroundColor", "12"},
                 {"RunArrays", JoinElements(arrays)},
                 {"RunColors", JoinElements(colors)}};
  chart.insert(chart.end(), extra.begin(), extra.end());
  holder = std::make_unique<ChartDrawing>(chart, data);
  (*holder)->Doit();
  return holder.get();
}

TEST(SingleValueColumnChart, ColumnsStepsAndScale) {
  // Three runs: first step 230, column step 153, columns 30 wide at
  // offsets 138, 291 and 444; the scale runs from 0 to 400.
  std::unique_ptr<ChartDrawing> holder;
  ChartDrawing& chart = *Drawn(holder, {"120", "45", "300"}, {{"Gridlines", "1"}});
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fLeftRuler, 60);
  EXPECT_EQ(chart->fBottomRuler, 25);
  struct Column {
    int left;
    QColor colour;
    int height;
  } columns[] = {{238, kRed, 90}, {391, kBlue, 34}, {544, kGreen, 225}};
  for (const Column& c : columns) {
    EXPECT_NE(chart.Pixel(c.left - 1, 344), c.colour) << c.left;
    EXPECT_EQ(chart.Pixel(c.left, 345 - c.height), c.colour) << c.left;
    EXPECT_EQ(chart.Pixel(c.left + 29, 344), c.colour) << c.left;
    EXPECT_NE(chart.Pixel(c.left + 30, 344), c.colour) << c.left;
    EXPECT_NE(chart.Pixel(c.left, 344 - c.height), c.colour) << c.left;
  }
  // Ticks at the column steps; background and gridlines end at 575.
  for (const int x : {253, 406, 559}) EXPECT_EQ(chart.Pixel(x, 348), kBlack) << x;
  EXPECT_EQ(chart.Pixel(574, 200), kYellow);
  EXPECT_EQ(chart.Pixel(575, 200), kWhite);
  EXPECT_EQ(chart.Pixel(574, 45), kGrey);
  for (const char* label : {"0", "40", "400"}) EXPECT_TRUE(chart.fMeasurer.Measured(label)) << label;
}

TEST(SingleValueColumnChart, ScaleBottoms) {
  struct Case {
    std::vector<std::string> values;
    Items extra;
    const char* bottomLabel;
    const char* topLabel;
    int firstHeight;  // of the first column above the base line
  } cases[] = {
      {{"2", "3"}, {{"StartScaleAtMinimumValue", "1"}}, "2.00", "4.00", 0},
      {{"-5", "10"}, {}, "-5.0", "20.0", 0},
      {{"0", "0"}, {}, "0", "0", 1},               // range 0: every column 1 high
      {{"0.5", "0.25"}, {}, "0", "0.5", 300},      // no rounding at 1 or below
  };
  for (const Case& c : cases) {
    std::unique_ptr<ChartDrawing> holder;
    ChartDrawing& chart = *Drawn(holder, c.values, c.extra);
    ASSERT_NE(chart->fBitmap, nullptr);
    EXPECT_TRUE(chart.fMeasurer.Measured(c.bottomLabel)) << c.bottomLabel;
    EXPECT_TRUE(chart.fMeasurer.Measured(c.topLabel)) << c.topLabel;
    // Two runs: the first column is centred at 100 + 230.
    const int top = 345 - c.firstHeight;
    EXPECT_EQ(chart.Pixel(330, top - 1), kYellow) << c.bottomLabel;
    if (c.firstHeight > 0) {
      EXPECT_EQ(chart.Pixel(330, top), kRed) << c.bottomLabel;
    }
  }
}

TEST(SingleValueColumnChart, OneRunStandsOnTheAxisEnd) {
  // One run: the free width is not divided; the column is centred on 560.
  std::unique_ptr<ChartDrawing> holder;
  ChartDrawing& chart = *Drawn(holder, {"7"});
  EXPECT_EQ(chart.Pixel(544, 344), kYellow);
  EXPECT_EQ(chart.Pixel(545, 344), kRed);
  EXPECT_EQ(chart.Pixel(574, 344), kRed);
  EXPECT_EQ(chart.Pixel(575, 344), kWhite);
}

TEST(SingleValueColumnChart, LogarithmicScale) {
  // 0 and 900: log range 3; 900 reaches log10(900) / 3 of 300 = 295.
  std::unique_ptr<ChartDrawing> holder;
  ChartDrawing& chart = *Drawn(holder, {"0", "900"}, {{"LogrithmicScale", "1"}});
  EXPECT_TRUE(chart->fLogrithmicScale);
  EXPECT_EQ(chart.Pixel(560, 345 - 295), kBlue);
  EXPECT_EQ(chart.Pixel(560, 345 - 296), kYellow);
  EXPECT_EQ(chart.Pixel(330, 344), kYellow);
  EXPECT_TRUE(chart.fMeasurer.Measured("1000"));

  ChartDrawing& linear = *Drawn(holder, {"-1", "900"}, {{"LogrithmicScale", "1"}});
  EXPECT_FALSE(linear->fLogrithmicScale);
}

}  // namespace
