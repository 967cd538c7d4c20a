#include <gtest/gtest.h>

#include <filesystem>

#include "ChartDrawingSupport.h"

// Draws one chart of every type from a small case into PNG files under the
// build folder (test-output/chart-gallery, and its folders ratio-1.5 and
// ratio-2 at those pixel ratios), so that a person can look at all of them
// side by side after a test run.
namespace {

std::string Style(const std::string& text, std::int64_t size, bool bold = false,
                  std::int64_t justification = 1) {
  TItemStyle style;
  style.Init();
  style.fText = text;
  style.fBold = bold;
  style.fJustification = justification;
  style.fMacintoshFontSize = size;
  return style.Write();
}

// The items every chart of the gallery shares: size, margins, texts, legend.
Items Common(const std::string& type, const std::string& title) {
  return {{"ChartType", type},
          {"ChartSize", "CustomSize|640|420"},
          {"Margin", "40|50|40|130"},
          {"ChartBackgroundColor", "32"},
          {"Gridlines", "1"},
          {"HorizontalScroll", "50"},  // room for the table charts' amounts
          {"ChartTitle", Style(title, 16, true)},
          {"HorizontalLabel", Style("Year", 12)},
          {"VerticalLabel", Style("Dollars", 12)},
          {"ColumnName", Style("", 10)},
          {"ColumnData", Style("", 10)},
          {"LegendVisible", "1"},
          {"Legend", Style("Income#Social Security|Pension|Withdrawals", 11, false, -2)}};
}

Items With(Items items, const Items& more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Three income runs over twelve years, as array items.
const Items kArrayRuns = {{"RunArrays", "Run1_Social$|~Run1_Pension$|~Run1_Withdrawal"},
                          {"RunNames", "Social Security$|~Pension$|~Withdrawals"},
                          {"RunColors", "1#13$|~1#3$|~1#10"}};
const Items kArrayData = {
    {"IncrementCount", "12"},
    {"StartTime", "2027"},
    {"TimeIncrement", "1"},
    {"Run1_Social", "24000$|~24500$|~25000$|~25600$|~26200$|~26800$|~27400$|~28000$|~28700$|~29400$|~30100$|~30800"},
    {"Run1_Pension", "18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000$|~18000"},
    {"Run1_Withdrawal", "30000$|~31200$|~32400$|~33700$|~35100$|~36500$|~37900$|~39400$|~41000$|~42600$|~44300$|~46100"}};

// The same kind of income as single-value items: RunCount years of each.
const Items kVariableRuns = {{"RunArrays", "Run1_Social$|~Run1_Pension$|~Run1_Withdrawal"},
                             {"RunNames", "Social Security$|~Pension$|~Withdrawals"},
                             {"RunColors", "3#13$|~3#3$|~3#10"}};
const Items kVariableData = {{"RunCount", "4"},
                             {"Run1_Social", "24000"}, {"Run2_Social", "24500"},
                             {"Run3_Social", "25000"}, {"Run4_Social", "25600"},
                             {"Run1_Pension", "18000"}, {"Run2_Pension", "18000"},
                             {"Run3_Pension", "18000"}, {"Run4_Pension", "18000"},
                             {"Run1_Withdrawal", "30000"}, {"Run2_Withdrawal", "31200"},
                             {"Run3_Withdrawal", "32400"}, {"Run4_Withdrawal", "33700"}};
// One value per run, for the pie and the single-value columns.
const Items kSingleRuns = {{"RunArrays", "Social$|~Pension$|~Withdrawal"},
                           {"RunNames", "Social Security$|~Pension$|~Withdrawals"},
                           {"RunColors", "1#13$|~1#3$|~1#10"}};
const Items kSingleData = {{"Social", "24000"}, {"Pension", "18000"}, {"Withdrawal", "30000"}};

TEST(ChartGallery, DrawsEveryChartTypeIntoPngFiles) {
  struct Entry {
    const char* file;
    Items chart;
    Items data;
  } entries[] = {
      {"Line", With(Common("Line", "Income by year"), kArrayRuns), kArrayData},
      {"Table", With(Common("Table", "Income by year"), kArrayRuns), kArrayData},
      {"Column", With(Common("Column", "Income by year"), kArrayRuns), kArrayData},
      {"Area", With(Common("Area", "Income by year"), kArrayRuns), kArrayData},
      {"AreaBar", With(Common("AreaBar", "Income by year"), kArrayRuns), kArrayData},
      {"TableVariable", With(Common("TableVariable", "First four years"), kVariableRuns), kVariableData},
      {"ColumnVariable", With(Common("ColumnVariable", "First four years"), kVariableRuns), kVariableData},
      {"ColumnVariable-single", With(Common("ColumnVariable", "First year"), kSingleRuns), kSingleData},
      {"Pie", With(Common("Pie", "Income in the first year"), kSingleRuns), kSingleData},
  };
  // At ratio 1 in the gallery's folder; at the screen ratios 1.5 and 2 in
  // folders of their own.
  for (const auto& [ratio, name] : {std::pair<double, const char*>{1, ""}, {1.5, "ratio-1.5"}, {2, "ratio-2"}}) {
    const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-gallery" / name;
    std::filesystem::create_directories(folder);
    for (const Entry& entry : entries) {
      TDrawChartImage drawing;
      drawing.Init(NamesOf(entry.chart), ListOf({}), ValuesOf(entry.chart), NamesOf(entry.data),
                   ListOf({}), ValuesOf(entry.data));
      drawing.fPixelRatio = ratio;
      drawing.Doit();
      ASSERT_NE(drawing.fBitmap, nullptr) << entry.file;
      EXPECT_FALSE(IsStub(drawing.fBitmap, "No Data!")) << entry.file;
      drawing.fContext.End();
      const std::string path = (folder / (std::string(entry.file) + ".png")).string();
      EXPECT_TRUE(drawing.fBitmap->Image().save(QString::fromStdString(path), "PNG")) << path;
    }
  }
}

}  // namespace
