#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

// 600 × 400 with margins 40|40|30|40: the plot starts at x 100, its base
// line is at y 345 and it is 300 pixels high.
Items ChartOf(const std::string& arrays, const std::string& colors, const Items& extra = {}) {
  Items items = {{"ChartType", "ColumnVariable"},
                 {"ChartSize", "CustomSize|600|400"},
                 {"Margin", "40|40|30|40"},
                 {"ChartBackgroundColor", "12"},
                 {"RunArrays", arrays},
                 {"RunNames", arrays},
                 {"RunColors", colors}};
  items.insert(items.end(), extra.begin(), extra.end());
  return items;
}

TEST(ColumnVariableChart, GroupsPerPositionOfTheFirstRun) {
  // K = 3: slots of 153 pixels, groups at 253, 406 and 559; columns 30 wide
  // (the upper limit); the scale runs from 0 to 10 (9 rounded up).
  ChartDrawing chart(ChartOf("A$|~B", "1#10$|~1#13", {{"Gridlines", "1"}}),
                     {{"A", "5$|~7$|~9"}, {"B", "4$|~8"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fLeftRuler, 60);
  EXPECT_EQ(chart->fBottomRuler, 25);

  struct Column {
    int left;
    QColor colour;
    int height;
  } columns[] = {{223, kRed, 150}, {253, kBlue, 120}, {376, kRed, 210},
                 {406, kBlue, 240}, {529, kRed, 270}};
  for (const Column& c : columns) {
    EXPECT_EQ(chart.Pixel(c.left, 344), c.colour) << c.left;
    EXPECT_EQ(chart.Pixel(c.left + 29, 345 - c.height), c.colour) << c.left;
    EXPECT_NE(chart.Pixel(c.left + 29, 344 - c.height), c.colour) << c.left;
  }
  // B lacks position 3: a column of height 0 leaves the background.
  EXPECT_EQ(chart.Pixel(570, 340), kYellow);
  EXPECT_EQ(chart.Pixel(222, 340), kYellow);
  // Background and gridlines reach half a group past the last centre.
  EXPECT_EQ(chart.Pixel(588, 300), kYellow);
  EXPECT_EQ(chart.Pixel(590, 300), kWhite);
  EXPECT_EQ(chart.Pixel(585, 315), kGrey);
  EXPECT_EQ(chart.Pixel(585, 45), kGrey);
  // Captions 1 to 3, ticked under the group centres.
  for (const int x : {253, 406, 559}) EXPECT_EQ(chart.Pixel(x, 349), kBlack) << x;
  for (const char* caption : {"1", "2", "3", "10.00", "0.00"})
    EXPECT_TRUE(chart.fMeasurer.Measured(caption)) << caption;
}

TEST(ColumnVariableChart, ColumnWidthFollowsSlotAndRunCount) {
  // (slot div 3 × 2) div runs, held within 1 and 30.
  struct Case {
    int width;  // picture width; margins 0 and two positions
    int runs;
    int barWidth;
  } cases[] = {{260, 12, 5}, {660, 1, 30}, {64, 3, 1}};
  for (const Case& c : cases) {
    std::vector<std::string> arrays, colors;
    Items data;
    for (int i = 1; i <= c.runs; ++i) {
      const std::string name = "R" + std::to_string(i);
      arrays.push_back(name);
      colors.push_back(i % 2 ? "1#10" : "1#13");
      data.push_back({name, "10$|~10"});
    }
    ChartDrawing chart({{"ChartType", "ColumnVariable"},
                        {"ChartSize", "CustomSize|" + std::to_string(c.width) + "|200"},
                        {"RunArrays", JoinElements(arrays)},
                        {"RunColors", JoinElements(colors)}},
                       data);
    chart->Doit();
    ASSERT_NE(chart->fBitmap, nullptr);
    // The first run's column starts the group of position 1.
    const int slot = (c.width - 60) / 2;
    const int start = 60 + slot - static_cast<int>(std::lround(c.runs * c.barWidth / 2.0));
    EXPECT_EQ(chart.Pixel(start + c.barWidth - 1, 170), kRed) << c.width;
    if (c.runs > 1) {
      EXPECT_EQ(chart.Pixel(start + c.barWidth, 170), kBlue) << c.width;
    }
  }
}

TEST(ColumnVariableChart, FirstRunDecidesBetweenNoDataAndSingleValues) {
  // An empty first run: no data, whatever the others hold.
  ChartDrawing empty(ChartOf("A$|~B", "1#10$|~1#13"), {{"B", "1$|~2"}});
  empty->Doit();
  EXPECT_TRUE(IsStub(empty->fBitmap, "No Data!"));
  ChartDrawing none(ChartOf("", ""), {{"A", "1"}});
  none->Doit();
  EXPECT_TRUE(IsStub(none->fBitmap, "No Data!"));

  // One value in the first run: one column per run, no captions.
  ChartDrawing single(ChartOf("A$|~B", "1#10$|~1#13"), {{"A", "42"}, {"B", "1$|~2$|~3"}});
  single->Doit();
  ASSERT_NE(single->fBitmap, nullptr);
  EXPECT_FALSE(single.fMeasurer.Measured("1"));
  // Columns of 30 pixels at 100 + 230 and 100 + 460; B's first value is 1.
  EXPECT_EQ(single.Pixel(330, 344), kRed);
  EXPECT_EQ(single.Pixel(560, 344), kBlue);
}

TEST(ColumnVariableChart, ScaleBottomAndLogarithmicAxis) {
  // Negative values start the scale at the minimum; its column has no height.
  ChartDrawing negative(ChartOf("A", "1#10"), {{"A", "-20$|~80"}});
  negative->Doit();
  EXPECT_TRUE(negative.fMeasurer.Measured("-20.0"));
  EXPECT_TRUE(negative.fMeasurer.Measured("90.0"));
  EXPECT_EQ(negative.Pixel(100 + 230 - 10, 344), kYellow);
  // 80 stands 100 of the 110 above the bottom: 273 pixels.
  EXPECT_EQ(negative.Pixel(100 + 460 - 10, 345 - 273), kRed);
  EXPECT_EQ(negative.Pixel(100 + 460 - 10, 345 - 274), kYellow);

  // Logarithmic from 0 to 1200: 120 reaches log(120) / log(1200) of 300.
  ChartDrawing log(ChartOf("A", "1#10", {{"LogrithmicScale", "1"}}), {{"A", "0$|~120$|~1150"}});
  log->Doit();
  EXPECT_TRUE(log->fLogrithmicScale);
  EXPECT_EQ(log.Pixel(100 + 306, 345 - 203), kRed);
  EXPECT_EQ(log.Pixel(100 + 306, 345 - 204), kYellow);

  // A negative value rules the logarithmic axis out.
  ChartDrawing linear(ChartOf("A", "1#10", {{"LogrithmicScale", "1"}}), {{"A", "-1$|~5"}});
  linear->Doit();
  EXPECT_FALSE(linear->fLogrithmicScale);

  // All values equal: every column is one pixel high.
  ChartDrawing flat(ChartOf("A", "1#10", {{"StartScaleAtMinimumValue", "1"}}), {{"A", "0.5$|~0.5"}});
  flat->Doit();
  EXPECT_EQ(flat.Pixel(100 + 230 - 10, 344), kRed);
  EXPECT_EQ(flat.Pixel(100 + 230 - 10, 343), kYellow);
}

}  // namespace
