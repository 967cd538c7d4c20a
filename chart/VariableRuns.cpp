/*
 * Turns the chart's run entries into three parallel lists of names, values and colour texts for
 * charts that plot variables. MakeArraysFromVariables walks the entries, takes a mode from each
 * colour text and lets VariableRunValue look up the data. Depending on that mode, an entry stands
 * for one data item or for a pattern over the numbered runs.
 */
#include <string>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/TextRoutines.h"

namespace {

// The entry names a pattern of numbered items "Run<j>_<suffix>".
bool IsRunPattern(const std::string& entry, std::int64_t mode) {
  return (mode == 2 || mode == 3) && ViewConst::Pos("Run", entry) == 1;
}

// What follows the entry's first "_"; the whole entry without one.
std::string PatternSuffix(const std::string& entry) {
  // Only the first "_" counts, so "Run1_Net_Cost" gives "Net_Cost". The number in the entry itself
  // is dropped.
  const std::size_t underscore = entry.find('_');
  return underscore == std::string::npos ? entry : entry.substr(underscore + 1);
}

std::string NumberedRunName(std::int64_t j, const std::string& suffix) {
  return "Run" + std::to_string(j) + "_" + suffix;
}

}  // namespace

// With entry "Run1_Cost" and runCount 3, mode 2 reads only "Run3_Cost", the last run, while mode 3
// joins "Run1_Cost" to "Run3_Cost". Any other mode looks the entry up as it stands.
std::string TDrawChartImage::VariableRunValue(const std::string& entry, std::int64_t mode,
                                              std::int64_t runCount) const {
  if (!IsRunPattern(entry, mode)) return DataValueForName(entry);
  const std::string suffix = PatternSuffix(entry);
  if (mode == 2) return DataValueForName(NumberedRunName(runCount, suffix));
  // Mode 3 joins the numbered items that exist; a missing Run1 leaves the
  // value starting with the separator, a missing later one closes the gap.
  std::string value;
  for (std::int64_t j = 1; j <= runCount; ++j) {
    // fDataNames is used unchecked here; MakeArraysFromVariables returns before this call when
    // there is none.
    const std::int64_t index = fDataNames->IndexOf(NumberedRunName(j, suffix));
    if (index < 0) continue;
    const std::string item = fDataValues ? fDataValues->GetStr(index) : std::string();
    value = j == 1 ? item : value + std::string(kElementSeparator) + item;
  }
  return value;
}

void TDrawChartImage::MakeArraysFromVariables(StrList& runNames, StrList& runValues,
                                              StrList& runColors) const {
  // Cleared before the early return, so a caller without data gets three empty lists, not old
  // contents.
  runNames.Clear();
  runValues.Clear();
  runColors.Clear();
  if (!fDataNames) return;
  const std::int64_t runCount = ViewConst::MyStrToInt(DataValueForName("RunCount"));
  const std::vector<std::string> entries = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  const std::vector<std::string> names = ViewConst::SplitFields(fRunListNames, kElementSeparator);
  const std::vector<std::string> colors = ViewConst::SplitFields(fRunListColors, kElementSeparator);
  // The entries alone set the number of runs. Each pass adds one string to every list, which keeps
  // them aligned by index; missing names and colours become "", surplus ones are ignored.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    runNames.AddStr(i < names.size() ? names[i] : std::string());
    const std::string colorText = i < colors.size() ? colors[i] : std::string();
    // The mode is the part of the colour text before its first "#": "3#7" gives mode 3. The whole
    // text still goes into runColors.
    const std::int64_t mode = ViewConst::MyStrToInt(ViewConst::NthField(colorText, "#", 1));
    runValues.AddStr(VariableRunValue(entries[i], mode, runCount));
    runColors.AddStr(colorText);
  }
}
