/*
 * Builds the texts of the retirement charts' definition and data files from plain values. A table
 * row per chart holds what differs between the definitions, and DefinitionText adds the items they
 * share. DataText wraps run texts, such as ArrayRun makes, in the items of a data file. The two
 * files meet in the run names: both number their runs from Run1_A, so the runs given to DataText
 * must match the colours of the chart's row in number and order.
 */
#include "retirementcharts/RetirementChartTexts.h"

#include <algorithm>
#include <array>

#include "chart/TItemStyle.h"
#include "retirementcharts/ChartFileText.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"

namespace RetirementChartTexts {
namespace {

constexpr std::string_view kSeparator = "$|~";
constexpr std::string_view kVariableType = "variable##";

// What sets one chart's definition apart from the others'.
struct ChartKind {
  std::string_view name;  // file names: name + "Graph.chrt" / ".data"
  std::string_view chartType;
  std::string_view title;
  std::string_view legend;
  std::string_view margin;
  bool retireeAxis;  // horizontal caption and offsets from the first retiree
  bool penSize;
  // One colour a run. The length alone sets how many runs the definition names, so adding a colour
  // adds a run.
  std::vector<int> runColors;
};

const ChartKind& KindOf(RetirementChart chart) {
  // Indexed by the enum's value, so the rows must stay in the order of RetirementChart.
  static const std::array<ChartKind, 4> kinds = {{
      {"Accumulation", "Line", "ACCUMULATION", "Amounts#Random|Inverse|Average", "40|40|30|100", false, true,
       {2, 3, 4}},
      {"Distribution", "Line", "DISTRIBUTION", "Amounts#Random|Inverse|Average", "40|40|30|100", false, true,
       {2, 3, 4}},
      {"CashFlow", "AreaBar", "CASH FLOW", "#Withdrawals|Living Benefit|Other Income|Annuity|Social Security|Pension",
       "40|40|30|220", true, false, {2, 15, 3, 6, 7, 1}},
      {"Assets", "Line", "ASSETS", "#Total Withdrawal|Ending Balance", "40|40|30|220", true, true, {2, 3}},
  }};
  return kinds[static_cast<std::size_t>(chart)];
}

// A style text: the twelve fields of a chart text's style.
std::string Style(std::string_view text, bool bold, bool wrap, std::int64_t colorID, std::int64_t macSize,
                  std::int64_t windowsSize) {
  TItemStyle style;
  style.fText = text;
  style.fBold = bold;
  style.fWrap = wrap;
  style.fJustification = 1;  // centred
  style.fColorID = colorID;
  style.fMacintoshFontName = "Helvetica";
  style.fMacintoshFontSize = macSize;
  style.fWindowsFontName = "Times New Roman";
  style.fWindowsFontSize = windowsSize;
  style.fLinuxFontName = "helvetica";
  // The same for every style, while the other two sizes come from the caller.
  style.fLinuxFontSize = 10;
  return style.Write();
}

// Numbers the runs from 1: a count of 3 gives "Run1_A$|~Run2_A$|~Run3_A".
std::string RunList(std::size_t runCount) {
  RunText list;
  for (std::size_t j = 1; j <= runCount; ++j) list.Add("Run" + GlobalsVy::Int2Str(std::int64_t(j)) + "_A");
  return list.Text();
}

// Only the second field of an element varies: colour 15 gives "1#15#2#3" and so on up to "#15".
std::string RunColorList(const std::vector<int>& colors) {
  RunText list;
  for (const int color : colors) list.Add("1#" + GlobalsVy::Int2Str(color) + "#2#3#4#5#6#7#8#9#10#11#12#13#14#15");
  return list.Text();
}

}  // namespace

void RunText::Add(std::string_view element) {
  // Asks the flag and not whether fText is empty, so that an empty first element still counts:
  // adding "" and then "5" gives "$|~5", two elements.
  if (!fEmpty) fText += kSeparator;
  fText += element;
  fEmpty = false;
}

std::string DefinitionFileName(RetirementChart chart) {
  return std::string(KindOf(chart).name) + "Graph.chrt";
}

std::string DataFileName(RetirementChart chart) { return std::string(KindOf(chart).name) + "Graph.data"; }

std::string DefinitionText(RetirementChart chart, ChartCanvasSize size, std::string_view retireeName,
                           std::int64_t retireeAge) {
  using GlobalsVy::Int2Str;
  const ChartKind& kind = KindOf(chart);
  // The name "Ann" gives "ANN AGE OF WITHDRAWAL". Charts without the retiree axis use neither the
  // name nor the age.
  const std::string horizontalCaption =
      kind.retireeAxis ? Utf8::ToUpper(retireeName) + " AGE OF WITHDRAWAL" : std::string("YEAR");
  const std::string runList = RunList(kind.runColors.size());
  ChartFileText text;
  text.Item("ChartType", kVariableType, kind.chartType);
  text.EmptyItem("ChartBackgroundColor", kVariableType);
  text.Item("ChartSize", kVariableType, "CustomSize|" + Int2Str(size.width) + "|" + Int2Str(size.height));
  text.Item("ChartTitle", kVariableType, Style(kind.title, true, false, 5, 20, 12));
  text.Item("HorizontalLabel", kVariableType, Style(horizontalCaption, true, false, 2, 18, 12));
  text.Item("VerticalLabel", kVariableType, Style("D|o|l|l|a|r|s", true, true, 2, 18, 12));
  text.Item("Legend", kVariableType, Style(kind.legend, false, false, 1, 14, 12));
  text.Item("LegendVisible", kVariableType, "1");
  text.Item("Gridlines", kVariableType, "1");
  text.Item("LogrithmicScale", kVariableType, "0");
  text.Item("StartScaleAtMinimumValue", kVariableType, "1");
  text.Item("PicturePosition", kVariableType, "0|0|0|0");
  text.EmptyItem("PictureData", kVariableType);
  text.Item("ColumnName", kVariableType, Style("", false, false, 1, 10, 10));
  text.Item("ColumnData", kVariableType, Style("", false, false, 1, 14, 12));
  // Both this item and the data file's name come from DataFileName, so the definition cannot point
  // to another file.
  text.Item("DataFile", kVariableType, DataFileName(chart));
  text.Item("Margin", kVariableType, kind.margin);
  text.Item("NameRowScroll", kVariableType, "0");
  text.Item("HorizontalScroll", kVariableType, "0");
  text.Item("VerticalScroll", kVariableType, "0");
  // The data's StartTime is 0.0 for every chart, so the offset is what makes the axis begin at the
  // retiree's age.
  if (kind.retireeAxis) {
    text.Item("HorizontalLabelOffset", kVariableType, Int2Str(retireeAge));
    text.Item("VerticalLabelOffset", kVariableType, "0");
  }
  if (kind.penSize) text.Item("PenSize", kVariableType, "5");
  text.Item("RunArrays", kVariableType, runList);
  text.Item("RunNames", kVariableType, runList);
  text.Item("RunColors", kVariableType, RunColorList(kind.runColors));
  return text.DefinitionText();
}

std::string DataText(std::int64_t count, const std::vector<std::string>& runs) {
  using GlobalsVy::Int2Str;
  // The count is taken as given and not compared with the runs: a count of 30 declares
  // "array#Dollars#30" for every run, so each run text must hold that many elements.
  const std::string runType = "array#Dollars#" + Int2Str(count);
  ChartFileText text;
  text.Item("RunCount", "variable#", Int2Str(std::int64_t(runs.size())));
  text.Item("StartTime", "variable#Year", "0.0");
  text.Item("TimeIncrement", "variable#Year", "1");
  text.Item("TimeUnit", "variable#", "Year");
  text.Item("IncrementCount", "variable#", Int2Str(count));
  for (std::size_t j = 0; j < runs.size(); ++j) {
    text.Item("Run" + Int2Str(std::int64_t(j + 1)) + "_A", runType, runs[j]);
  }
  return text.DataText();
}

std::string ArrayRun(std::span<const double> values, std::int64_t first, std::int64_t last) {
  RunText run;
  // The size is made signed before 1 is taken off, so no values give an end of -1 and an empty
  // text instead of a wrapped index. With 10 values, first -2 and last 12 give elements 0 to 9,
  // fewer than the range asked for.
  const std::int64_t end = std::min(last, std::int64_t(values.size()) - 1);
  for (std::int64_t k = std::max<std::int64_t>(first, 0); k <= end; ++k) {
    run.Add(NumberText::GeneralDecimal(values[std::size_t(k)]));
  }
  return run.Text();
}

}  // namespace RetirementChartTexts
