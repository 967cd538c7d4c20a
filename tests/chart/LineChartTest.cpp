#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"
#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "view/TView.h"

namespace {

// The accumulation chart of the worked example: 600 x 400, margins
// 40|40|30|100, 31 increments, three runs between 100,000 and 1,234,567, the
// scale starting at the minimum. Run 1 lies on 700,000 and ends on 1,234,567,
// run 2 on 100,000 (the increment axis), run 3 on 1,000,000.
Items ExampleChart() {
  return {{"ChartType", "Line"},
          {"ChartSize", "CustomSize|600|400"},
          {"Margin", "40|40|30|100"},
          {"Gridlines", "1"},
          {"StartScaleAtMinimumValue", "1"},
          {"PenSize", "5"},
          {"ColumnName", "$|~0$|~0$|~0$|~1$|~1$|~Monaco$|~9"},
          {"RunArrays", "Run1_A$|~Run2_A$|~Run3_A"},
          {"RunColors", "1#3$|~1#4$|~1#6"}};
}

Items ExampleData(int increments = 31) {
  return {{"IncrementCount", std::to_string(increments)},
          {"StartTime", "0"},
          {"TimeIncrement", "1"},
          {"Run1_A", Repeated("700000", 30) + "$|~1234567"},
          {"Run2_A", Repeated("100000", 31)},
          {"Run3_A", Repeated("1000000", 31)}};
}

Items With(Items items, const std::string& name, const std::string& value) {
  for (auto& item : items)
    if (item.first == name) {
      item.second = value;
      return items;
    }
  items.push_back({name, value});
  return items;
}

struct LineChart : ChartDrawing {
  LineChart(const Items& chart, const Items& data) : ChartDrawing(chart, data) { fDrawing.Doit(); }
};

TEST(LineChart, WorkedExampleHoldsToThePixel) {
  LineChart d(ExampleChart(), ExampleData());
  ASSERT_EQ(d->fBitmap->Width(), 600);
  EXPECT_EQ(d->fLeftRuler, 60);
  EXPECT_EQ(d->fBottomRuler, 25);
  // L = 100, T = 40, B = 345, E = 490; value axis and its ticks at 345, 315, ..., 45.
  EXPECT_EQ(d.Pixel(100, 40), kBlack);
  EXPECT_EQ(d.Pixel(100, 300), kBlack);
  for (int y = 345; y >= 45; y -= 30) {
    EXPECT_EQ(d.Pixel(95, y), kBlack) << y;
    if (y == 345 || y == 195) continue;  // runs 2 and 1 start there with their wide pen
    EXPECT_EQ(d.Pixel(98, y), kBlack) << y;
    EXPECT_EQ(d.Pixel(99, y), kWhite) << y;
  }
  // Increment ticks at 100, 139, ..., 490, none beyond E.
  for (int x = 100; x <= 490; x += 39) {
    EXPECT_EQ(d.Pixel(x, 348), kBlack) << x;
    EXPECT_EQ(d.Pixel(x, 350), kBlack) << x;
    EXPECT_EQ(d.Pixel(x + 1, 349), kWhite) << x;
  }
  EXPECT_EQ(d.Pixel(529, 349), kWhite);
  // Vertical gridlines at 139 ... 451 up to T, none on E; horizontal ones from 101 to 490.
  for (int x = 139; x <= 451; x += 39) {
    EXPECT_EQ(d.Pixel(x, 330), kGrey) << x;
    EXPECT_EQ(d.Pixel(x, 40), kGrey) << x;
  }
  EXPECT_EQ(d.Pixel(139, 39), kWhite);
  EXPECT_EQ(d.Pixel(490, 330), kWhite);
  EXPECT_EQ(d.Pixel(101, 315), kGrey);
  EXPECT_EQ(d.Pixel(300, 315), kGrey);
  EXPECT_EQ(d.Pixel(490, 315), kGrey);
  EXPECT_EQ(d.Pixel(491, 315), kWhite);
  EXPECT_EQ(d.Pixel(300, 45), kGrey);
  EXPECT_EQ(d.Pixel(300, 44), kWhite);
  // Run lines with a 5-pixel pen: 700,000 on level 6 at y = 195; 1,000,000 at 120.
  const QColor run1 = ViewConst::GetColorByID(3), run2 = ViewConst::GetColorByID(4),
               run3 = ViewConst::GetColorByID(6);
  for (int y = 193; y <= 197; ++y) EXPECT_EQ(d.Pixel(250, y), run1) << y;
  EXPECT_NE(d.Pixel(250, 191), run1);
  EXPECT_EQ(d.Pixel(250, 120), run3);
  EXPECT_EQ(d.Pixel(250, 345), run2);
  // The last point of run 1: x = 100 + 13 x 30, 1,234,567 at 345 - 284.
  EXPECT_EQ(d.Pixel(490, 61), run1);
  EXPECT_EQ(d.Pixel(490, 55), kWhite);
  // Increment labels 0, 3, ..., 30; value labels 100000, 220000, ..., 1300000.
  for (int label = 0; label <= 30; label += 3)
    EXPECT_TRUE(d.fMeasurer.Measured(std::to_string(label))) << label;
  EXPECT_FALSE(d.fMeasurer.Measured("33"));
  for (int level = 100000; level <= 1300000; level += 120000)
    EXPECT_TRUE(d.fMeasurer.Measured(std::to_string(level))) << level;
  EXPECT_EQ(d->fColumnNameStyle.fText, "1300000");
}

TEST(LineChart, PlotBackgroundFillsThePlotOnly) {
  LineChart d(With(ExampleChart(), "ChartBackgroundColor", "5"), ExampleData());
  const QColor background = ViewConst::GetColorByID(5);
  EXPECT_EQ(d.Pixel(300, 330), background);
  EXPECT_EQ(d.Pixel(489, 41), background);
  EXPECT_EQ(d.Pixel(491, 330), kWhite);
  EXPECT_EQ(d.Pixel(300, 39), kWhite);
}

TEST(LineChart, ScaleStartsAtZeroUnlessAtTheMinimum) {
  LineChart d(With(ExampleChart(), "StartScaleAtMinimumValue", "0"), ExampleData());
  EXPECT_TRUE(d.fMeasurer.Measured("0"));
  EXPECT_TRUE(d.fMeasurer.Measured("130000"));
  EXPECT_FALSE(d.fMeasurer.Measured("100000"));
  // 100,000 lies nearest(100000 / 1300000 x 300) = 23 above the axis.
  EXPECT_EQ(d.Pixel(250, 322), ViewConst::GetColorByID(4));
}

TEST(LineChart, TwoIncrementsGiveOneSegmentAndAThirdLabelBeyondE) {
  LineChart d(ExampleChart(), With(ExampleData(2), "Run3_A", "100000$|~1234567"));
  // W = 400, s = 400, E = 500, p = 400: labels at 100, 500 and 900 (off the picture).
  EXPECT_EQ(d.Pixel(100, 349), kBlack);
  EXPECT_EQ(d.Pixel(500, 349), kBlack);
  EXPECT_TRUE(d.fMeasurer.Measured("2"));
  EXPECT_EQ(d.Pixel(300, 203), ViewConst::GetColorByID(6));  // halfway up the segment
}

TEST(LineChart, ElevenAndFortyOneIncrementsLabelEveryIncrementOrEveryFourth) {
  {
    LineChart d(ExampleChart(), ExampleData(11));
    // W = 400 / 10 x 10: labels 0 ... 10 at x = 100, 140, ..., 500; the twelfth lies beyond.
    for (int x = 100; x <= 500; x += 40) EXPECT_EQ(d.Pixel(x, 349), kBlack) << x;
    EXPECT_EQ(d.Pixel(540, 349), kWhite);
  }
  {
    LineChart d(ExampleChart(), ExampleData(41));
    // s = 10, k = 4, p = 40: labels 0, 4, ..., 40, the last on E = 500.
    for (int x = 100; x <= 500; x += 40) EXPECT_EQ(d.Pixel(x, 349), kBlack) << x;
    EXPECT_TRUE(d.fMeasurer.Measured("40"));
    EXPECT_FALSE(d.fMeasurer.Measured("44"));
  }
}

TEST(LineChart, OneIncrementDrawsLabelsAtBothEndsAndNoLine) {
  LineChart d(With(ExampleChart(), "HorizontalLabelOffset", "65"),
              {{"IncrementCount", "1"}, {"StartTime", "0"}, {"TimeIncrement", "1"},
               {"Run1_A", "500"}, {"Run2_A", "100"}, {"Run3_A", "200"}});
  // W = 400 uncut: labels 65 at L = 100 and 66 at E = 500.
  EXPECT_TRUE(d.fMeasurer.Measured("65"));
  EXPECT_TRUE(d.fMeasurer.Measured("66"));
  EXPECT_EQ(d.Pixel(100, 349), kBlack);
  EXPECT_EQ(d.Pixel(500, 349), kBlack);
  EXPECT_EQ(d.Pixel(139, 330), kWhite);  // no vertical gridline
  EXPECT_NE(d.Pixel(100, 345 - 300 * 400 / 500), ViewConst::GetColorByID(3));
}

TEST(LineChart, MoreIncrementsThanPixelsPutEverythingOnTheValueAxis) {
  LineChart d(ExampleChart(), {{"IncrementCount", "100000000000"},
                               {"Run1_A", "0$|~1000"}, {"Run2_A", "50"}, {"Run3_A", "1e999"}});
  // s = 0: E = L, every line runs up and down the value axis.
  EXPECT_EQ(d.Pixel(100, 100), ViewConst::GetColorByID(3));
  EXPECT_EQ(d.Pixel(110, 100), kWhite);
  EXPECT_EQ(d.Pixel(100, 349), kBlack);
}

TEST(LineChart, CustomLabelsFromTheHorizontalLabelText) {
  std::string labels;
  for (int i = 1; i <= 31; ++i) labels += (i > 1 ? "|" : "") + ("L" + std::to_string(i));
  LineChart full(With(ExampleChart(), "HorizontalLabel", "YEAR#" + labels), ExampleData());
  for (int i = 1; i <= 31; i += 3) EXPECT_TRUE(full.fMeasurer.Measured("L" + std::to_string(i))) << i;
  EXPECT_FALSE(full.fMeasurer.Measured("L2"));
  EXPECT_FALSE(full.fMeasurer.Measured("3"));
  EXPECT_EQ(full.Pixel(490, 349), kBlack);

  // A short list leaves the later labels empty: ticked, except on E.
  LineChart shortList(With(ExampleChart(), "HorizontalLabel", "YEAR#a|b|c"), ExampleData());
  EXPECT_EQ(shortList.Pixel(139, 349), kBlack);
  EXPECT_EQ(shortList.Pixel(490, 349), kWhite);
}

TEST(LineChart, LogarithmicScale) {
  // Values up to 999 from 0: levels 0, 10^0.3, ..., 1000; 100 two thirds up.
  LineChart d(With(ExampleChart(), "LogrithmicScale", "1"),
              {{"IncrementCount", "3"}, {"Run1_A", "100$|~100$|~100"}, {"Run2_A", "0$|~999$|~1"},
               {"Run3_A", ""}});
  EXPECT_TRUE(d->fLogrithmicScale);
  EXPECT_TRUE(d.fMeasurer.Measured("1000"));
  EXPECT_TRUE(d.fMeasurer.Measured("2"));  // 10^0.3 under a reference of 1000
  EXPECT_EQ(d.Pixel(300, 345 - 200), ViewConst::GetColorByID(3));

  // A negative minimum refuses the logarithmic scale.
  LineChart refused(With(ExampleChart(), "LogrithmicScale", "1"),
                    {{"IncrementCount", "2"}, {"Run1_A", "-5$|~100"}});
  EXPECT_FALSE(refused->fLogrithmicScale);
}

TEST(LineChart, EmptyRangeRunsOnePixelAboveTheAxis) {
  LineChart d(With(ExampleChart(), "PenSize", ""),
              {{"IncrementCount", "3"}, {"Run1_A", "0$|~0$|~0"}});
  EXPECT_EQ(d.Pixel(250, 344), ViewConst::GetColorByID(3));
  EXPECT_EQ(d.Pixel(250, 343), kWhite);  // PenSize missing: a 1-pixel pen
  EXPECT_EQ(d->fColumnNameStyle.fText, "0");
}

TEST(LineChart, RunsMissingFromTheDataDrawNothingAndKeepTheOthersColours) {
  LineChart d(With(With(ExampleChart(), "RunArrays", "Missing$|~$|~Run3_A"),
                   "StartScaleAtMinimumValue", "0"),
              {{"IncrementCount", "3"}, {"Run3_A", "10$|~10$|~10"}, {"Run1_A", "5$|~5$|~5"}});
  EXPECT_EQ(d.Pixel(250, 345 - 300 * 10 / 20), ViewConst::GetColorByID(6));
  EXPECT_NE(d.Pixel(250, 345 - 300 * 5 / 20), ViewConst::GetColorByID(3));
}

TEST(LineChart, AShortRunDropsToZeroForItsMissingIncrements) {
  LineChart d(With(ExampleChart(), "StartScaleAtMinimumValue", "0"),
              {{"IncrementCount", "5"}, {"Run1_A", "100$|~100"}});
  // s = 100; the run falls from 100 at x = 200 to 0 at x = 300 and stays on the axis.
  EXPECT_EQ(d.Pixel(150, 345 - 150), ViewConst::GetColorByID(3));
  EXPECT_EQ(d.Pixel(450, 345), ViewConst::GetColorByID(3));
  EXPECT_EQ(d.Pixel(450, 340), kWhite);
}

}  // namespace

namespace {

TEST(LineChart, ACurrentViewAtScaleOneChangesNothing) {
  LineChart alone(With(ExampleChart(), "VerticalLabel", "D|o|l|l|a|r|s$|~0$|~0$|~1$|~1$|~3"),
                  ExampleData());
  TView view;
  view.IView(nullptr, nullptr, nullptr, 200, 100);
  ASSERT_EQ(ViewConst::gView, &view);
  LineChart withView(With(ExampleChart(), "VerticalLabel", "D|o|l|l|a|r|s$|~0$|~0$|~1$|~1$|~3"),
                     ExampleData());
  alone->fContext.End();
  withView->fContext.End();
  EXPECT_TRUE(alone->fBitmap->Image() == withView->fBitmap->Image());
  EXPECT_EQ(ViewConst::gView, &view);
}

}  // namespace
