#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

StrList PieRuns(const std::vector<std::string>& texts) {
  StrList list;
  for (const std::string& text : texts) list.AddStr(text);
  return list;
}

struct SliceCase {
  std::vector<std::string> values;
  std::vector<double> rotations;  // none: "No Data!"
  std::vector<double> arcs;
};

TEST(PieChart, SlicesShareTheTurnOfTheirRunsFirstValues) {
  const std::vector<SliceCase> cases = {
      {{"1", "1", "2"}, {0, 1.57075, 3.1415}, {1.57075, 1.57075, 3.1415}},
      {{"3"}, {0}, {6.283}},
      {{"1", "0", "1"}, {0, 3.1415, 3.1415}, {3.1415, 0, 3.1415}},
      // Beyond the full turn, then back: negative values are kept.
      {{"5", "-1"}, {0, 7.85375}, {7.85375, -1.57075}},
      // A later run gives its first element, whatever it holds after it.
      {{"1", "1$|~7", ""}, {0, 3.1415, 6.283}, {3.1415, 3.1415, 0}},
      {{"2", "-2"}, {}, {}},
      {{"-3"}, {}, {}},
      {{"10$|~20", "5"}, {}, {}},
      {{"", "5"}, {}, {}},
      {{}, {}, {}},
  };
  for (const SliceCase& c : cases) {
    const StrList values = PieRuns(c.values);
    const std::vector<TDrawChartImage::PieSlice> slices =
        TDrawChartImage::PieSlices(values, PieRuns({}));
    ASSERT_EQ(slices.size(), c.arcs.size()) << ::testing::PrintToString(c.values);
    for (std::size_t i = 0; i < slices.size(); ++i) {
      EXPECT_NEAR(slices[i].rotation, c.rotations[i], 1e-12) << i;
      EXPECT_NEAR(slices[i].arc, c.arcs[i], 1e-12) << i;
    }
  }
}

TEST(PieChart, SliceColoursAreTheSecondFieldOfTheColourTexts) {
  const std::vector<TDrawChartImage::PieSlice> slices =
      TDrawChartImage::PieSlices(PieRuns({"1", "1", "1"}), PieRuns({"1#10#13", "2#13"}));
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(slices[0].color, kRed);
  EXPECT_EQ(slices[1].color, kBlue);
  EXPECT_EQ(slices[2].color, kWhite);  // no colour text: ID 0
}

Items PieChart(const std::string& size, const std::string& runColors) {
  return {{"ChartType", "Pie"},         {"ChartSize", size},
          {"Margin", "50|50|50|50"},     {"RunArrays", "A$|~B$|~C"},
          {"RunNames", "A$|~B$|~C"},     {"RunColors", runColors}};
}

// Pixels at the disc's edges on the row just above its centre and on its
// centre column, and the slices of values 1, 1 and 2: clockwise from the
// right, the lower right quarter, the lower left one, then the upper half.
TEST(PieChart, TheDiscFillsTheShorterSideOfTheAreaInsideTheMargins) {
  struct Case {
    std::string size;
    int centreX, centreY, radius;  // the disc covers centre ± radius
  };
  for (const Case& c : {Case{"Portrait", 288, 378, 238}, Case{"Landscape", 378, 288, 238}}) {
    ChartDrawing chart(PieChart(c.size, "1#10$|~1#13$|~1#3"), {{"A", "1"}, {"B", "1"}, {"C", "2"}});
    chart->Doit();
    ASSERT_NE(chart->fBitmap, nullptr);
    const int above = c.centreY - 8;
    EXPECT_EQ(chart.Pixel(c.centreX - c.radius, above), kGreen) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX - c.radius - 1, above), kWhite) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX + c.radius, above), kGreen) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX + c.radius + 1, above), kWhite) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX, c.centreY - c.radius), kGreen) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX, c.centreY - c.radius - 1), kWhite) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX + 12, c.centreY + c.radius), kRed) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX + 12, c.centreY + c.radius + 1), kWhite) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX + 100, c.centreY + 100), kRed) << c.size;
    EXPECT_EQ(chart.Pixel(c.centreX - 100, c.centreY + 100), kBlue) << c.size;
  }
}

TEST(PieChart, ASliceBeyondTheFullTurnFillsTheDiscAndANegativeOneTurnsBack) {
  // Values 5 and −1: the first slice covers everything, the second runs
  // from the bottom back to the right over it.
  ChartDrawing chart(PieChart("Portrait", "1#10$|~1#13"), {{"A", "5"}, {"B", "-1"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart.Pixel(388, 478), kBlue);
  EXPECT_EQ(chart.Pixel(188, 478), kRed);
  EXPECT_EQ(chart.Pixel(188, 278), kRed);
  EXPECT_EQ(chart.Pixel(388, 278), kRed);
}

TEST(PieChart, NoDataDrawsTheStub) {
  ChartDrawing chart(PieChart("Portrait", ""), {{"A", "2"}, {"B", "-2"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 200);
  EXPECT_EQ(chart->fBitmap->Height(), 30);
}

}  // namespace
