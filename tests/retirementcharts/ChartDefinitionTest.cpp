/*
 * Compares whole chart definitions, character by character, with texts assembled here from small
 * builders. Pieces that the four charts share are constants, the parts that vary come from
 * functions, and the tests join them in file order, so moving an item breaks the match. Item
 * counts and a few searches then check the shape of the text apart from its wording.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "retirementcharts/RetirementChartTexts.h"

// The four chart definitions, written out by hand item by item.
namespace {

using RetirementChartTexts::DefinitionText;

const std::string kHead = "<DataFile>\n";
const std::string kBackground = "<ChartBackgroundColor Type=\"variable##\"/>\n";

// Values go in unescaped, so expected values must be free of markup characters. An empty value
// would give an opening and a closing tag, which is why the two self-closing items are spelled out
// instead of built here.
std::string Line(const std::string& name, const std::string& value) {
  return "<" + name + " Type=\"variable##\">" + value + "</" + name + ">\n";
}

// Must stay above kVertical, which copies it while the file's constants are initialized in order
// of declaration.
const std::string kFonts18 = "Helvetica$|~18$|~Times New Roman$|~12$|~helvetica$|~10$|~";
const std::string kVertical = Line("VerticalLabel", "D|o|l|l|a|r|s$|~1$|~0$|~1$|~1$|~2$|~" + kFonts18);
// The order within this block is part of the expectation: the same eight items follow the legend
// in all four charts.
const std::string kSwitches = Line("LegendVisible", "1") + Line("Gridlines", "1") + Line("LogrithmicScale", "0") +
                              Line("StartScaleAtMinimumValue", "1") + Line("PicturePosition", "0|0|0|0") +
                              "<PictureData Type=\"variable##\"/>\n" +
                              Line("ColumnName",
                                   "$|~0$|~0$|~0$|~1$|~1$|~Helvetica$|~10$|~Times New Roman$|~10$|~helvetica$|~10$|~") +
                              Line("ColumnData",
                                   "$|~0$|~0$|~0$|~1$|~1$|~Helvetica$|~14$|~Times New Roman$|~12$|~helvetica$|~10$|~");
const std::string kScrolls = Line("NameRowScroll", "0") + Line("HorizontalScroll", "0") + Line("VerticalScroll", "0");

std::string Title(const std::string& title) {
  return Line("ChartTitle", title + "$|~1$|~0$|~0$|~1$|~5$|~Helvetica$|~20$|~Times New Roman$|~12$|~helvetica$|~10$|~");
}
std::string Horizontal(const std::string& caption) { return Line("HorizontalLabel", caption + "$|~1$|~0$|~0$|~1$|~2$|~" + kFonts18); }
std::string Legend(const std::string& text) {
  return Line("Legend", text + "$|~0$|~0$|~0$|~1$|~1$|~Helvetica$|~14$|~Times New Roman$|~12$|~helvetica$|~10$|~");
}
// Only the second field differs between runs: Colors("3") gives 1#3#2#3#4 and so on up to 15.
std::string Colors(const std::string& first) { return "1#" + first + "#2#3#4#5#6#7#8#9#10#11#12#13#14#15"; }

// The accumulation and distribution charts differ just in these three arguments. The closing tag
// has no line feed after it, so the comparison also fails if the definition gains one.
std::string LineChart(const std::string& title, const std::string& size, const std::string& dataFile) {
  const std::string runs = "Run1_A$|~Run2_A$|~Run3_A";
  return kHead + Line("ChartType", "Line") + kBackground + Line("ChartSize", size) + Title(title) +
         Horizontal("YEAR") + kVertical + Legend("Amounts#Random|Inverse|Average") + kSwitches +
         Line("DataFile", dataFile) + Line("Margin", "40|40|30|100") + kScrolls + Line("PenSize", "5") +
         Line("RunArrays", runs) + Line("RunNames", runs) +
         Line("RunColors", Colors("2") + "$|~" + Colors("3") + "$|~" + Colors("4")) + "</DataFile>";
}

// Callers subtract 2 for the opening and closing lines: 25 line feeds make 26 lines, hence 24
// items.
int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + 1;  // the closing line has no line feed
}

int Occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  // The search resumes one character past the last match, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// Whether a definition is the design's, else its first line that differs,
// rather than both whole texts.
::testing::AssertionResult SameDefinition(const std::string& actual, const std::string& expected) {
  // Equality is decided on the whole texts because getline drops line feeds. Texts that differ
  // just in a final line feed match line by line, and the failure then shows "(nothing)" on both
  // sides.
  if (actual == expected) return ::testing::AssertionSuccess();
  std::istringstream a(actual), e(expected);
  std::string lineA, lineE;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA)), moreE = static_cast<bool>(std::getline(e, lineE));
    // Going on needs a line from both texts, so the loop ends at the first difference or as soon
    // as either text runs out.
    if (moreA && moreE && lineA == lineE) continue;
    return ::testing::AssertionFailure() << "line " << line << " of the definition reads\n  "
                                         << (moreA ? lineA : "(nothing)") << "\nwhere the design's reads\n  "
                                         << (moreE ? lineE : "(nothing)");
  }
}

}  // namespace

TEST(ChartDefinition, AccumulationAndDistributionAtTheDesignSizes) {
  // The name and the age leave no trace in these two charts: the caption is YEAR and there are no
  // label offset items.
  const std::string accumulation = DefinitionText(RetirementChart::Accumulation, {1146, 528}, "Ann", 65);
  EXPECT_TRUE(SameDefinition(accumulation, LineChart("ACCUMULATION", "CustomSize|1146|528", "AccumulationGraph.data")));
  EXPECT_TRUE(SameDefinition(DefinitionText(RetirementChart::Distribution, {1146, 526}, "Ann", 65),
                             LineChart("DISTRIBUTION", "CustomSize|1146|526", "DistributionGraph.data")));
  EXPECT_EQ(CountLines(accumulation) - 2, 24);  // items between the opening and closing lines
}

TEST(ChartDefinition, CashFlowCaptionsTheRetireeAndHasNoPenSize) {
  // Six runs need six legend entries and six color lists, all in the same order; the fourth run,
  // Annuity, takes color 6.
  const std::string runs = "Run1_A$|~Run2_A$|~Run3_A$|~Run4_A$|~Run5_A$|~Run6_A";
  const std::string expected =
      kHead + Line("ChartType", "AreaBar") + kBackground + Line("ChartSize", "CustomSize|747|229") +
      Title("CASH FLOW") + Horizontal("ÉLODIE MCKAY AGE OF WITHDRAWAL") + kVertical +
      Legend("#Withdrawals|Living Benefit|Other Income|Annuity|Social Security|Pension") + kSwitches +
      Line("DataFile", "CashFlowGraph.data") + Line("Margin", "40|40|30|220") + kScrolls +
      Line("HorizontalLabelOffset", "65") + Line("VerticalLabelOffset", "0") + Line("RunArrays", runs) +
      Line("RunNames", runs) +
      Line("RunColors", Colors("2") + "$|~" + Colors("15") + "$|~" + Colors("3") + "$|~" + Colors("6") + "$|~" +
                            Colors("7") + "$|~" + Colors("1")) +
      "</DataFile>";
  // The name is put in upper case beyond ASCII as well, so é must become É, and the age 65 becomes
  // the horizontal label offset.
  const std::string text = DefinitionText(RetirementChart::CashFlow, {747, 229}, "élodie McKay", 65);
  EXPECT_TRUE(SameDefinition(text, expected));
  EXPECT_EQ(CountLines(text) - 2, 25);
}

TEST(ChartDefinition, AssetsCaptionsTheRetireeWithPenSize) {
  const std::string runs = "Run1_A$|~Run2_A";
  const std::string expected =
      kHead + Line("ChartType", "Line") + kBackground + Line("ChartSize", "CustomSize|747|250") +
      Title("ASSETS") + Horizontal("ANN AGE OF WITHDRAWAL") + kVertical +
      Legend("#Total Withdrawal|Ending Balance") + kSwitches + Line("DataFile", "AssetsGraph.data") +
      Line("Margin", "40|40|30|220") + kScrolls + Line("HorizontalLabelOffset", "65") +
      Line("VerticalLabelOffset", "0") + Line("PenSize", "5") + Line("RunArrays", runs) + Line("RunNames", runs) +
      Line("RunColors", Colors("2") + "$|~" + Colors("3")) + "</DataFile>";
  // Mixed case shows that the whole name is raised, not just its first letter. The 26 items are
  // the cash flow chart's 25 plus PenSize.
  const std::string text = DefinitionText(RetirementChart::Assets, {747, 250}, "aNn", 65);
  EXPECT_TRUE(SameDefinition(text, expected));
  EXPECT_EQ(CountLines(text) - 2, 26);
}

TEST(ChartDefinition, StartUpRunHasEmptyNameAndOffsetZero) {
  for (RetirementChart chart : {RetirementChart::CashFlow, RetirementChart::Assets}) {
    // With no name the caption keeps the space that would follow it, so it starts with a blank.
    const std::string text = DefinitionText(chart, {747, 250}, "", 0);
    EXPECT_NE(text.find(Horizontal(" AGE OF WITHDRAWAL")), std::string::npos);
    EXPECT_NE(text.find(Line("HorizontalLabelOffset", "0")), std::string::npos);
  }
}

TEST(ChartDefinition, FileTextShape) {
  for (RetirementChart chart : kRetirementCharts) {
    // The name carries markup characters, so the checks on shape also hold for a caption that
    // needs protecting.
    const std::string text = DefinitionText(chart, {10, 20}, "A<B & C", 1);
    EXPECT_EQ(Occurrences(text, "/>\n"), 2) << "only the background and the picture data are empty items";
    EXPECT_TRUE(text.ends_with("\n</DataFile>"));
    // Lines end in a bare line feed, and none starts with a space or a tab.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("\n "), std::string::npos);
    EXPECT_EQ(text.find("\n\t"), std::string::npos);
  }
}
