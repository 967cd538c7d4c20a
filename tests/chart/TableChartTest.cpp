#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

// A style text: text, bold, italic, wrap, justification, colour ID, font, size.
std::string Style(const std::string& text, int justification, int colorID) {
  return JoinElements({text, "0", "0", "0", std::to_string(justification), std::to_string(colorID), "Helvetica",
                       "10", "", "", "", ""});
}

// Three runs of 31 elements in 40|40|30|100 margins; run 3 takes the
// background's colour ID, so it is not tinted.
Items WorkedTableChart() {
  return {{"ChartType", "Table"},
          {"Margin", "40|40|30|100"},
          {"ChartBackgroundColor", "12"},
          {"ChartSize", "Landscape"},
          {"RunArrays", "Run1_A$|~Run1_B$|~Run1_C"},
          {"RunNames", "Alpha$|~Beta$|~Gamma"},
          {"RunColors", "1#10$|~1#10$|~1#12"},
          {"ColumnName", Style("", -2, 13)},
          {"ColumnData", Style("", -2, 3)}};
}

Items WorkedTableData() {
  return {{"TimeUnit", "Year"},
          {"StartTime", "0"},
          {"TimeIncrement", "1"},
          {"Run1_A", Repeated("5", 31)},
          {"Run1_B", Repeated("6", 31)},
          {"Run1_C", Repeated("7", 30) + "$|~last"}};
}

TEST(TableChart, WorkedExampleSizesAndRulesTheTable) {
  ChartDrawing chart(WorkedTableChart(), WorkedTableData());
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fWidth, 302);
  EXPECT_EQ(chart->fHeight, 552);
  EXPECT_EQ(chart->fBitmap->Width(), 302);
  EXPECT_EQ(chart->fBitmap->Height(), 552);
  EXPECT_EQ(chart->fLeftRuler, 0);
  EXPECT_EQ(chart->fBottomRuler, 0);

  // Background 162 × 482 at (40, 40); the frame one pixel narrower.
  EXPECT_EQ(chart.Pixel(39, 300), kWhite);
  EXPECT_EQ(chart.Pixel(40, 300), kBlack);
  EXPECT_EQ(chart.Pixel(200, 300), kBlack);
  EXPECT_EQ(chart.Pixel(201, 300), kYellow);
  EXPECT_EQ(chart.Pixel(202, 300), kWhite);
  EXPECT_EQ(chart.Pixel(60, 40), kBlack);
  EXPECT_EQ(chart.Pixel(60, 521), kBlack);
  EXPECT_EQ(chart.Pixel(60, 522), kWhite);

  // Column lines in the header style's colour from y 41 down to 521.
  for (const int x : {81, 121, 161}) {
    EXPECT_EQ(chart.Pixel(x, 41), kBlue) << x;
    EXPECT_EQ(chart.Pixel(x, 300), kBlue) << x;
  }
  // The line under the header in its colour, body row lines in the data
  // style's colour, at y = 56, 71, …, 506 from x 41 to 200.
  EXPECT_EQ(chart.Pixel(60, 56), kBlue);
  for (const int y : {71, 296, 506}) {
    EXPECT_EQ(chart.Pixel(60, y), kGreen) << y;
    EXPECT_EQ(chart.Pixel(200, y), kGreen) << y;
    EXPECT_EQ(chart.Pixel(201, y), kYellow) << y;
  }
  EXPECT_EQ(chart.Pixel(60, 511), kYellow);

  // Run cells tinted one pixel inside (38 × 14); the run in the background's
  // colour is not; the time column never is.
  EXPECT_EQ(chart.Pixel(82, 57), kRed);
  EXPECT_EQ(chart.Pixel(119, 70), kRed);
  EXPECT_EQ(chart.Pixel(119, 72), kRed);
  EXPECT_EQ(chart.Pixel(150, 58), kRed);
  EXPECT_EQ(chart.Pixel(190, 58), kYellow);
  EXPECT_EQ(chart.Pixel(75, 58), kYellow);
  EXPECT_EQ(chart.Pixel(119, 520), kRed);

  // Texts: the headers, then row by row the time and the elements as stored.
  const std::vector<std::string>& texts = chart.fMeasurer.fMeasured;
  ASSERT_GE(texts.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 12),
            (std::vector<std::string>{"Year", "Alpha", "Beta", "Gamma", "0", "5", "6", "7", "1",
                                      "5", "6", "7"}));
  EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
            (std::vector<std::string>{"30", "5", "6", "last"}));
  EXPECT_EQ(chart->fColumnNameStyle.fText, "Gamma");
  EXPECT_EQ(chart->fColumnDataStyle.fText, "last");
}

TEST(TableChart, ARunWithoutDataLeavesOnlyTheHeader) {
  ChartDrawing chart({{"ChartType", "table"}, {"Margin", "10|20|30|40"}, {"RunArrays", "Missing"},
                      {"RunNames", "Sales"}, {"ColumnName", Style("", -2, 1)}},
                     {{"TimeUnit", ""}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fWidth, 2 * 40 + 2 + 20 + 40);
  EXPECT_EQ(chart->fHeight, 15 + 2 + 10 + 30);
  EXPECT_EQ(chart.fMeasurer.fMeasured, (std::vector<std::string>{"Time Unit", "Sales"}));
}

TEST(TableChart, ScrollersGrowCellsAndATrailingSeparatorAddsARow) {
  ChartDrawing chart({{"ChartType", "Table"},
                      {"NameRowScroll", "10"},
                      {"HorizontalScroll", "20"},
                      {"VerticalScroll", "5"},
                      {"ChartSize", "CustomSize|900|900"},
                      {"RunArrays", "Run1_A$|~Run1_B"},
                      {"RunNames", "A"},
                      {"ColumnData", Style("", -2, 1)}},
                     {{"StartTime", "1990"},
                      {"TimeIncrement", "0.5"},
                      {"Run1_A", "1$|~2$|~"},
                      {"Run1_B", "x"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  // Header 25, columns 60, rows 20, three rows (the last one empty in run A).
  EXPECT_EQ(chart->fWidth, 60 * 3 + 2);
  EXPECT_EQ(chart->fHeight, 25 + 3 * 20 + 2);
  EXPECT_EQ(chart.fMeasurer.fMeasured,
            (std::vector<std::string>{"Time Unit", "A", "", "1990", "1", "x", "1990.5", "2", "",
                                      "1991", "", ""}));
}

TEST(TableChart, AnEmptyRunListDrawsTheNoDataStub) {
  ChartDrawing chart({{"ChartType", "Table"}, {"RunArrays", ""}}, {{"Run1_A", "1"}});
  chart->Doit();
  ASSERT_NE(chart->fBitmap, nullptr);
  EXPECT_EQ(chart->fBitmap->Width(), 200);
  EXPECT_EQ(chart->fBitmap->Height(), 30);
  EXPECT_TRUE(chart.fMeasurer.fMeasured.empty());
}

}  // namespace
