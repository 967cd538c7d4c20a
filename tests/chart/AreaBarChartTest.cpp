#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"
#include "chart/AxisLayout.h"
#include "chart/StackedCharts.h"

namespace {

Items CashFlowChart(const std::string& runs, const std::string& colors) {
  return {{"ChartType", "AreaBar"},
          {"ChartSize", "CustomSize|700|400"},
          {"Margin", "40|40|30|220"},
          {"ChartBackgroundColor", "12"},
          {"Gridlines", "1"},
          {"RunArrays", runs},
          {"RunNames", "A$|~B$|~C"},
          {"RunColors", colors}};
}

std::string ReadOut(const Items& chartItems, const Items& data, int x, int y) {
  ChartDrawing chart(chartItems, data);
  chart->fMouseStatusCollect = true;
  chart->fMouseStatusX = x;
  chart->fMouseStatusY = y;
  chart->Doit();
  return chart->fMouseStatus;
}

TEST(AreaBarChart, LayoutOfTheWorkedExamples) {
  // The cash-flow chart: 700 × 400, margins 40|40|30|220, 41 increments.
  const AxisLayout cashFlow = AxisLayout::Of(41, 700, 400, 40, 40, 30, 220);
  EXPECT_EQ(cashFlow.uncutWidth, 380);
  EXPECT_EQ(cashFlow.step, 9);
  EXPECT_EQ(cashFlow.width, 360);
  EXPECT_EQ(cashFlow.left, 100);
  EXPECT_EQ(cashFlow.right, 460);
  EXPECT_EQ(cashFlow.top, 40);
  EXPECT_EQ(cashFlow.bottom, 345);
  EXPECT_EQ(cashFlow.unit, 30);
  EXPECT_EQ(cashFlow.height, 300);
  EXPECT_EQ(cashFlow.labelEvery, 4);
  EXPECT_EQ(cashFlow.labelCount, 11);
  EXPECT_EQ(cashFlow.labelStep, 36);
  // One increment: no step, the label step is the uncut width.
  const AxisLayout single = AxisLayout::Of(1, 700, 400, 40, 40, 30, 220);
  EXPECT_EQ(single.step, 0);
  EXPECT_EQ(single.width, 380);
  EXPECT_EQ(single.labelEvery, 1);
  EXPECT_EQ(single.labelCount, 2);
  EXPECT_EQ(single.labelStep, 380);
  // Twelve increments: a label every 2, seven of them.
  const AxisLayout twelve = AxisLayout::Of(12, 700, 400, 40, 40, 30, 220);
  EXPECT_EQ(twelve.labelEvery, 2);
  EXPECT_EQ(twelve.labelCount, 7);
}

TEST(AreaBarChart, IncrementsPastTheDataOnOnePlaceAreDrawnOnce) {
  EXPECT_EQ(IncrementsToDraw(4, 9, 2), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(IncrementsToDraw(4, 0, 9), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(IncrementsToDraw(1000000, 0, 2), (std::vector<std::int64_t>{1, 2, 3, 1000000}));
  EXPECT_EQ(IncrementsToDraw(3, 0, 2), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(AreaBarChart, StackedSegmentsShowEachRunsOwnValue) {
  // 1000, 2000 and 3000: scale top 6100, stacks 295, 246 and 148 high.
  ChartDrawing chart(CashFlowChart("Run1_A$|~Run1_B$|~Run1_C", "1#10$|~1#13$|~1#3"),
                     {{"IncrementCount", "1"},
                      {"Run1_A", "1000"},
                      {"Run1_B", "2000"},
                      {"Run1_C", "3000"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fMouseStatus, "");
  // One bar from the value axis, as wide as the plot less 3 (100 to 476).
  EXPECT_EQ(chart.Pixel(200, 344), kGreen);
  EXPECT_EQ(chart.Pixel(200, 197), kGreen);
  EXPECT_EQ(chart.Pixel(200, 196), kBlue);
  EXPECT_EQ(chart.Pixel(200, 99), kBlue);
  EXPECT_EQ(chart.Pixel(200, 98), kRed);
  EXPECT_EQ(chart.Pixel(200, 50), kRed);
  EXPECT_EQ(chart.Pixel(200, 49), kYellow);
  EXPECT_EQ(chart.Pixel(100, 300), kGreen);
  EXPECT_EQ(chart.Pixel(476, 300), kGreen);
  EXPECT_EQ(chart.Pixel(477, 300), kYellow);
}

TEST(AreaBarChart, WorkedGeometryOfFortyOneIncrements) {
  ChartDrawing chart(CashFlowChart("Run1_A", "1#10"),
                     {{"IncrementCount", "41"}, {"StartTime", "0"}, {"TimeIncrement", "1"},
                      {"Run1_A", Repeated("100", 41)}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  // Bars 5 wide every 9 pixels, 150 high; the last starts at plot right 460.
  EXPECT_EQ(chart.Pixel(100, 300), kRed);
  EXPECT_EQ(chart.Pixel(104, 300), kRed);
  EXPECT_EQ(chart.Pixel(105, 300), kYellow);
  EXPECT_EQ(chart.Pixel(109, 300), kRed);
  EXPECT_EQ(chart.Pixel(459, 300), kYellow);
  EXPECT_EQ(chart.Pixel(464, 300), kRed);
  EXPECT_EQ(chart.Pixel(465, 300), kWhite);
  EXPECT_EQ(chart.Pixel(464, 195), kRed);
  EXPECT_EQ(chart.Pixel(464, 194), kWhite);
  // Vertical gridlines at the nine inner label positions, 36 apart.
  EXPECT_EQ(chart.Pixel(136, 100), kGrey);
  EXPECT_EQ(chart.Pixel(424, 100), kGrey);
  EXPECT_EQ(chart.Pixel(460, 100), kWhite);
  // Time labels at increments 0, 4, …, 40.
  std::vector<std::string> labels;
  for (const std::string& text : chart.fMeasurer.fMeasured) {
    if (labels.size() < 11 && (labels.empty() || labels.back() != text)) labels.push_back(text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "4", "8", "12", "16", "20", "24", "28", "32",
                                              "36", "40"}));
}

// Six runs of 1000 a year, run 3 at 12500 in the second year: the scale top
// is 18000; in bar 2 (x 109 to 114) run 3 shows from y 87 to 295.
Items ReadOutChart() {
  Items items = CashFlowChart("Run1_A$|~Run1_B$|~Run1_C$|~Run1_D$|~Run1_E$|~Run1_F",
                              "1#2$|~1#3$|~1#4$|~1#5$|~1#6$|~1#7");
  items.push_back({"HorizontalLabelOffset", "65"});
  items.push_back({"Legend",
                   "#Withdrawals|Living Benefit|Other Income|Annuity|Social Security|Pension"
                   "$|~0$|~0$|~0$|~-2$|~1$|~Helvetica$|~10$|~"});
  return items;
}

Items ReadOutData() {
  Items data = {{"IncrementCount", "41"}, {"StartTime", "0"}, {"TimeIncrement", "1"}};
  for (const char* run : {"Run1_A", "Run1_B", "Run1_D", "Run1_E", "Run1_F"}) {
    data.push_back({run, Repeated("1000", 41)});
  }
  data.push_back({"Run1_C", "1000$|~12500$|~" + Repeated("1000", 39)});
  return data;
}

TEST(AreaBarChart, ReadOutNamesTheVisibleSegmentUnderThePoint) {
  const struct {
    int x, y;
    const char* text;
  } cases[] = {
      {111, 200, "66 Other Income $12,500"},
      {109, 87, "66 Other Income $12,500"},  // top left corner
      {114, 87, "66 Other Income $12,500"},  // top right corner
      {111, 86, "66 Living Benefit $1,000"},
      {111, 53, "66 Withdrawals $1,000"},
      {111, 52, ""},                          // above the stack
      {115, 200, ""},                         // between two bars
      {102, 340, "65 Pension $1,000"},
      {460, 340, "105 Pension $1,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadOut(ReadOutChart(), ReadOutData(), c.x, c.y), c.text) << c.x << "," << c.y;
  }
}

TEST(AreaBarChart, ReadOutNeverNamesARunThatShowsNothing) {
  // One increment, bar 100 to 476; run A's 1000 fills y 72 to the axis.
  const Items data = {{"IncrementCount", "1"}, {"Run1_A", "1000"}, {"Run1_B", "0"}};
  // Run B without data item, or with 0: no segment, so the point on the axis
  // names run A.
  EXPECT_EQ(ReadOut(CashFlowChart("Run1_A$|~Missing", "1#10$|~1#13"), data, 200, 345),
            "0 A $1,000");
  EXPECT_EQ(ReadOut(CashFlowChart("Run1_A$|~Run1_B", "1#10$|~1#13"), data, 200, 345),
            "0 A $1,000");
  // A first run without data item lies under the second and is not named.
  EXPECT_EQ(ReadOut(CashFlowChart("Missing$|~Run1_A", "1#10$|~1#13"), data, 200, 300),
            "0 B $1,000");
  // Negative amounts count as 0 and their run is not named either.
  EXPECT_EQ(ReadOut(CashFlowChart("Run1_A$|~Run1_B", "1#10$|~1#13"),
                    {{"IncrementCount", "1"}, {"Run1_A", "1000"}, {"Run1_B", "-500"}}, 200, 345),
            "0 A $1,000");
}

TEST(AreaBarChart, NoDataGivesTheStubAndNoReadOut) {
  for (const Items& data : {Items{{"IncrementCount", ""}, {"Run1_A", "1"}},
                            Items{{"IncrementCount", "0"}, {"Run1_A", "1"}}}) {
    ChartDrawing chart(CashFlowChart("Run1_A", "1#10"), data);
    chart->fMouseStatusCollect = true;
    chart->fMouseStatus = "stale";
    chart->Doit();
    ASSERT_NE(chart->fBitmap, nullptr);
    EXPECT_EQ(chart->fBitmap->Width(), 200);
    EXPECT_EQ(chart->fMouseStatus, "");
  }
}

}  // namespace
