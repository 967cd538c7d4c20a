#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

Items TableChart(const std::string& runArrays, const std::string& runColors) {
  return {{"ChartType", "TableVariable"}, {"ChartBackgroundColor", "12"},
          {"RunArrays", runArrays},       {"RunNames", "A#x$|~B"},
          {"RunColors", runColors}};
}

// Two 40-pixel columns, a 15-pixel header and three 15-pixel rows, plus 2.
TEST(TableVariableChart, TwoRunsRuleAndTintTheTable) {
  ChartDrawing chart(TableChart("A$|~B", "1#10$|~1#13"),
                     {{"A", "12#5$|~2$|~3"}, {"B", "10"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 82);
  EXPECT_EQ(chart->fBitmap->Height(), 62);

  // The frame covers x 0..80 and y 0..61; the background one pixel wider.
  EXPECT_EQ(chart.Pixel(0, 30), kBlack);
  EXPECT_EQ(chart.Pixel(80, 30), kBlack);
  EXPECT_EQ(chart.Pixel(81, 30), kYellow);
  EXPECT_EQ(chart.Pixel(10, 0), kBlack);
  EXPECT_EQ(chart.Pixel(10, 61), kBlack);
  // The column line through header and rows, row lines at y 16, 31 and 46.
  EXPECT_EQ(chart.Pixel(41, 3), kBlack);
  EXPECT_EQ(chart.Pixel(41, 55), kBlack);
  for (const int y : {16, 31, 46}) {
    EXPECT_EQ(chart.Pixel(1, y), kBlack) << y;
    EXPECT_EQ(chart.Pixel(79, y), kBlack) << y;
  }
  // Cells tinted from one pixel inside the lines: 38 × 14 from (2, 17).
  EXPECT_EQ(chart.Pixel(1, 20), kYellow);
  EXPECT_EQ(chart.Pixel(2, 17), kRed);
  EXPECT_EQ(chart.Pixel(2, 30), kRed);
  EXPECT_EQ(chart.Pixel(40, 20), kYellow);
  EXPECT_EQ(chart.Pixel(42, 17), kBlue);
  EXPECT_EQ(chart.Pixel(79, 17), kBlue);  // the last column reaches the frame
  EXPECT_EQ(chart.Pixel(42, 60), kBlue);  // beyond run B's only element
  EXPECT_EQ(chart.Pixel(10, 10), kYellow);  // the header is not tinted

  // Texts are cut at "#" and stand as they are, row by row.
  EXPECT_EQ(chart.fMeasurer.fMeasured,
            (std::vector<std::string>{"A", "B", "12", "10", "2", "", "3", ""}));
}

TEST(TableVariableChart, ASingleRunInTheBackgroundsColourHasNoColumnLineAndNoTint) {
  ChartDrawing chart(TableChart("A", "1#12"), {{"A", "1$|~2"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 42);
  EXPECT_EQ(chart->fBitmap->Height(), 47);
  EXPECT_EQ(chart.Pixel(40, 20), kBlack);
  EXPECT_EQ(chart.Pixel(41, 20), kYellow);
  EXPECT_EQ(chart.Pixel(2, 20), kYellow);
}

TEST(TableVariableChart, ScrollItemsGrowHeaderRowsAndColumns) {
  Items items = TableChart("A$|~B", "");
  items.insert(items.end(), {{"NameRowScroll", "10"},
                             {"VerticalScroll", "5"},
                             {"HorizontalScroll", "20"},
                             {"ChartSize", "Portrait"}});
  ChartDrawing chart(items, {{"A", "1$|~2$|~3"}, {"B", "10"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 2 * 60 + 2);
  EXPECT_EQ(chart->fBitmap->Height(), 25 + 3 * 20 + 2);
  EXPECT_EQ(chart.Pixel(61, 50), kBlack);
  for (const int y : {26, 46, 66}) EXPECT_EQ(chart.Pixel(5, y), kBlack) << y;
  EXPECT_EQ(chart.Pixel(5, 27), kWhite);  // colour ID 0 against the yellow
}

TEST(TableVariableChart, EmptyRunsLeaveTheHeaderAndNoRunsTheStub) {
  ChartDrawing empty(TableChart("A$|~B", ""), {{"RunCount", "1"}});
  empty->Doit();
  ASSERT_NE(empty->fBitmap, nullptr);
  EXPECT_EQ(empty->fBitmap->Width(), 82);
  EXPECT_EQ(empty->fBitmap->Height(), 17);
  EXPECT_EQ(empty.fMeasurer.fMeasured, (std::vector<std::string>{"A", "B"}));

  ChartDrawing none(TableChart("", ""), {{"A", "1"}});
  none->Doit();
  ASSERT_NE(none->fBitmap, nullptr);
  EXPECT_EQ(none->fBitmap->Width(), 200);
  EXPECT_EQ(none->fBitmap->Height(), 30);
  EXPECT_TRUE(none.fMeasurer.fMeasured.empty());
}

}  // namespace
