// A chart drawn at a pixel ratio (a screen's or a printer's): laid out in
// units as at ratio 1, drawn at its own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ChartDrawingSupport.h"
#include "chart/AxisLayout.h"

namespace {

// Three runs over 25 increments on the main window's cash-flow canvas: the
// area-bar chart's bars are 13 units wide and 17 apart.
Items BarChart(const std::string& type) {
  return {{"ChartType", type},
          {"ChartSize", "CustomSize|747|229"},
          {"Margin", "40|40|30|220"},
          {"Gridlines", "1"},
          {"RunArrays", "Run1_A$|~Run2_A$|~Run3_A"},
          {"RunNames", "A$|~B$|~C"},
          {"RunColors", "1#10$|~1#13$|~1#3"}};
}

Items BarData() {
  std::vector<std::string> a, b, c;
  for (int year = 0; year < 25; ++year) {
    a.push_back(std::to_string(20000 + 900 * year));
    b.push_back(std::to_string(15000 + 300 * year));
    c.push_back(std::to_string(12000 + (year % 4) * 700));
  }
  return {{"IncrementCount", "25"}, {"Run1_A", JoinElements(a)}, {"Run2_A", JoinElements(b)}, {"Run3_A", JoinElements(c)}};
}

PicturePtr Drawn(const Items& chart, const Items& data, double ratio) {
  ChartDrawing drawing(chart, data);
  drawing->fPixelRatio = ratio;
  drawing->Doit();
  drawing->fContext.End();
  return drawing->fBitmap;
}

}  // namespace

// At twice the pixels each run's colour covers exactly the 2 x 2 blocks of
// its pixels at ratio 1: the same layout, only finer.
TEST(ChartPixelRatio, AtTwiceThePixelsEveryRunCoversTheBlocksOfItsPixelsAtRatioOne) {
  for (const char* type : {"AreaBar", "Column"}) {
    SCOPED_TRACE(type);
    const PicturePtr once = Drawn(BarChart(type), BarData(), 1);
    const PicturePtr twice = Drawn(BarChart(type), BarData(), 2);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(twice->Width(), 747);
    EXPECT_EQ(twice->Image().size(), QSize(1494, 458));
    int covered = 0;
    for (const QColor& run : {kRed, kBlue, kGreen}) {
      int wrong = 0;
      for (int y = 0; y < 458; ++y) {
        for (int x = 0; x < 1494; ++x) {
          const bool atTwo = twice->Pixel(x, y) == run.rgb();
          wrong += atTwo != (once->Pixel(x / 2, y / 2) == run.rgb());
          covered += atTwo;
        }
      }
      EXPECT_EQ(wrong, 0) << run.name().toStdString();
    }
    EXPECT_GT(covered, 20000);
  }
}

// At any ratio the bars are one width, the bar width in units times the
// ratio, and stand on the axis with no pixel between; the hover read-out
// answers in units, as at ratio 1.
TEST(ChartPixelRatio, BarsOfOneWidthStandOnTheAxisAndTheReadOutAnswersInUnits) {
  const AxisLayout layout = AxisLayout::Of(25, 747, 229, 40, 40, 30, 220);
  const std::int64_t barWidth = layout.width / 25 - 3;
  ASSERT_EQ(barWidth, 13);
  const auto readOuts = [](double ratio) {
    std::string texts;
    for (const int y : {60, 120, 172}) {
      for (int x = 95; x < 520; x += 6) {
        ChartDrawing drawing(BarChart("AreaBar"), BarData());
        drawing->fPixelRatio = ratio;
        drawing->fMouseStatusCollect = true;
        drawing->fMouseStatusX = x;
        drawing->fMouseStatusY = y;
        drawing->Doit();
        texts += drawing->fMouseStatus + "\n";
      }
    }
    return texts;
  };
  const std::string atOne = readOuts(1);
  for (const double ratio : {1.25, 1.5, 1.75, 2.8}) {
    SCOPED_TRACE(ratio);
    const PicturePtr picture = Drawn(BarChart("AreaBar"), BarData(), ratio);
    ASSERT_TRUE(picture);
    // The lowest segment (run 3, green) two units above the axis.
    const int row = int(std::llround((layout.bottom - 2) * ratio));
    std::vector<int> widths;
    for (int x = int(std::llround(layout.left * ratio)), run = 0; x < picture->Image().width(); ++x) {
      const bool on = picture->Pixel(x, row) == kGreen.rgb();
      if (on) ++run;
      if (!on && run > 0) widths.push_back(std::exchange(run, 0));
    }
    EXPECT_EQ(widths.size(), 25u);
    EXPECT_EQ(std::set<int>(widths.begin(), widths.end()), std::set<int>{int(std::llround(barWidth * ratio))});
    const int axis = int(std::llround(layout.bottom * ratio));
    const int middle = int(std::llround((layout.left + layout.step + 6) * ratio));
    EXPECT_EQ(picture->Pixel(middle, axis - 1), kGreen.rgb());
    EXPECT_EQ(picture->Pixel(middle, axis), kBlack.rgb());
    EXPECT_EQ(readOuts(ratio), atOne);
  }
  EXPECT_NE(atOne.find("$"), std::string::npos);
}

// A chart that cannot be drawn gives its stub at the ratio too.
TEST(ChartPixelRatio, TheStubOfAChartWithoutDataHasTheRatio) {
  const PicturePtr stub = Drawn(BarChart("AreaBar"), {}, 2);
  ASSERT_TRUE(stub);
  EXPECT_EQ(stub->Width(), 200);
  EXPECT_EQ(stub->Ratio(), 2);
  EXPECT_EQ(stub->Image().size(), QSize(400, 60));
}
