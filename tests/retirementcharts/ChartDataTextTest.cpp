/*
 * Pins the exact text of a chart's data file and of the number runs that fill it. DataText writes
 * five leading items in a fixed order and then one array item per run, while ArrayRun turns a
 * stretch of an array into such a run, joined by $|~.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "retirementcharts/RetirementChartTexts.h"

using namespace RetirementChartTexts;

TEST(ChartDataText, LeadingItemsAndTypedRuns) {
  EXPECT_EQ(DataText(2, {"1$|~2", "-0.5$|~3"}),
            "<DataFile>\n"
            "<RunCount Type=\"variable#\">2</RunCount>\n"
            "<StartTime Type=\"variable#Year\">0.0</StartTime>\n"
            "<TimeIncrement Type=\"variable#Year\">1</TimeIncrement>\n"
            "<TimeUnit Type=\"variable#\">Year</TimeUnit>\n"
            "<IncrementCount Type=\"variable#\">2</IncrementCount>\n"
            "<Run1_A Type=\"array#Dollars#2\">1$|~2</Run1_A>\n"
            "<Run2_A Type=\"array#Dollars#2\">-0.5$|~3</Run2_A>\n"
            "</DataFile>\n");
  const std::string negative = DataText(-5, {"", ""});
  // The count is written as given, even below zero, and repeats as the last part of a run's type.
  EXPECT_NE(negative.find("<IncrementCount Type=\"variable#\">-5</IncrementCount>"), std::string::npos);
  EXPECT_NE(negative.find("<Run2_A Type=\"array#Dollars#-5\"></Run2_A>"), std::string::npos);
}

TEST(ChartDataText, ArrayRunsKeepFractionsAndStopAtTheArrayEnd) {
  std::array<double, 41> values{};
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = double(k);
  values[0] = 504000.25;
  values[1] = -1234.5;
  // Both bounds are inclusive, so 0 to 3 gives four numbers.
  EXPECT_EQ(ArrayRun(values, 0, 3), "504000.25$|~-1234.5$|~2$|~3");
  EXPECT_EQ(ArrayRun(values, 40, 40), "40");
  EXPECT_EQ(ArrayRun(values, 39, 45), "39$|~40");  // nothing past element 40
  EXPECT_EQ(ArrayRun(values, 36, 30), "");
}
