#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"

namespace {

struct Runs {
  std::vector<std::string> names, values, colors;
};

Runs RunsOf(const Items& chart, const Items& data) {
  ChartDrawing drawing(chart, data);
  StrList names, values, colors;
  names.AddStr("left over");
  drawing->MakeArraysFromVariables(names, values, colors);
  Runs runs;
  for (std::int64_t i = 1; i <= names.CountStr(); ++i) runs.names.push_back(names.GetStr(i));
  for (std::int64_t i = 1; i <= values.CountStr(); ++i) runs.values.push_back(values.GetStr(i));
  for (std::int64_t i = 1; i <= colors.CountStr(); ++i) runs.colors.push_back(colors.GetStr(i));
  return runs;
}

using Texts = std::vector<std::string>;

TEST(VariableRuns, PatternAndPlainEntriesGiveNamesValuesAndColours) {
  const Runs runs = RunsOf({{"RunArrays", "Run1_Cost$|~Total"},
                            {"RunNames", "Cost$|~Total"},
                            {"RunColors", "3#5$|~1#2"}},
                           {{"RunCount", "3"},
                            {"Run1_Cost", "10"},
                            {"Run2_Cost", "20"},
                            {"Run3_Cost", "30"},
                            {"Total", "60"}});
  EXPECT_EQ(runs.names, (Texts{"Cost", "Total"}));
  EXPECT_EQ(runs.values, (Texts{"10$|~20$|~30", "60"}));
  EXPECT_EQ(runs.colors, (Texts{"3#5", "1#2"}));
}

// One run entry under a colour mode, against a fixed set of data items.
TEST(VariableRuns, EntryNameRules) {
  const Items data = {{"RunCount", "4"},       {"Run1_Cost", "1"}, {"Run2_Cost", "2"},
                      {"Run4_Cost", "4"},      {"Run4_RunX", "x"}, {"Run0_Cost", "zero"},
                      {"Total", "60"},         {"run1_Cost", "lower"}};
  struct Case {
    const char* entry;
    const char* colorText;
    const char* value;
  } cases[] = {
      {"Run1_Cost", "2#1", "4"},             // mode 2 takes RunCount's item
      {"Run07_Cost", "2#1", "4"},            // only the suffix after "_" counts
      {"run9_Cost", "2#1", "4"},             // "Run" is found ignoring case
      {"RunX", "2#1", "x"},                  // no "_": the whole entry is the suffix
      {"Run1_Cost", "3#1", "1$|~2$|~4"},     // mode 3 closes the gap of Run3
      {"Total", "3#1", "60"},                // not a pattern: the item itself
      {"Run1_Cost", "1#1", "1"},             // mode 1 looks the entry up
      {"run1_Cost", "", "lower"},            // no colour text: mode 0, exact name
      {"Missing", "1#1", ""},
  };
  for (const Case& c : cases) {
    const Runs runs =
        RunsOf({{"RunArrays", c.entry}, {"RunNames", "N"}, {"RunColors", c.colorText}}, data);
    EXPECT_EQ(runs.values, Texts{c.value}) << c.entry << " " << c.colorText;
  }
}

TEST(VariableRuns, MissingFirstItemStartsWithTheSeparator) {
  const Runs runs = RunsOf({{"RunArrays", "Run1_Cost"}, {"RunColors", "3#1"}},
                           {{"RunCount", "3"}, {"Run2_Cost", "20"}, {"Run3_Cost", "30"}});
  EXPECT_EQ(runs.values, Texts{"$|~20$|~30"});
}

TEST(VariableRuns, CountsAndMissingLists) {
  // Mode 2 without RunCount looks up Run0_; mode 3 without it finds nothing.
  EXPECT_EQ(RunsOf({{"RunArrays", "Run1_Cost$|~Run1_Cost"}, {"RunColors", "2#1$|~3#1"}},
                   {{"Run0_Cost", "7"}, {"Run1_Cost", "1"}})
                .values,
            (Texts{"7", ""}));
  // Fewer names and colours than entries give empty texts; a repeated entry
  // gives two runs of the same value.
  const Runs runs = RunsOf({{"RunArrays", "A$|~A$|~B"}, {"RunNames", "First"}},
                           {{"A", "5"}, {"B", "6"}});
  EXPECT_EQ(runs.names, (Texts{"First", "", ""}));
  EXPECT_EQ(runs.values, (Texts{"5", "5", "6"}));
  EXPECT_EQ(runs.colors, (Texts{"", "", ""}));
  // No run list, or no chart data: three empty lists.
  EXPECT_TRUE(RunsOf({{"RunArrays", ""}}, {{"A", "5"}}).names.empty());
  ChartDrawing noData({{"RunArrays", "A"}}, {});
  noData->fDataNames.reset();
  StrList names, values, colors;
  noData->MakeArraysFromVariables(names, values, colors);
  EXPECT_EQ(names.CountStr() + values.CountStr() + colors.CountStr(), 0);
}

}  // namespace
