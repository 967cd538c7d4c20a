#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chartdesign/TChartBuilder.h"
#include "foundation/DialogBracket.h"
#include "platform/ListBoxes.h"
#include "tests/chart/ChartTestSupport.h"

// A chart folder with a builder prepared as its opening prepares it: the
// folder, both popups listing its chart and data files, the six styles at
// their defaults and the run list's check-box column; then the chosen chart
// is read and the controls follow its type.
namespace ChartBuilderFixture {

using Items = std::vector<std::pair<std::string, std::string>>;  // name, value

// The colour spec a run gets when the chart names none.
constexpr const char* kDefaultSpec = "1#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15";

// The data file of the run list's examples: a variable, two arrays (one of
// two dimensions) and a list.
inline void WriteRunsData(const ChartFolder& folder, const std::string& name = "Sales.data") {
  XMLModule::WriteDataFile(folder / name, "datafile", ListOf({"RunCount", "Run1_Value", "Grid", "Names"}),
                           ListOf({"variable#", "array#Dollars#4", "array##3,4", "list##4"}),
                           ListOf({"1", "1$|~2$|~3$|~4", "", "a$|~b$|~c$|~d"}));
}

// A chart definition file of the given items, each typed "variable##".
inline void WriteChartItems(const ChartFolder& folder, const std::string& name, const Items& items) {
  auto names = std::make_shared<VyStringList>();
  auto types = std::make_shared<VyStringList>();
  auto values = std::make_shared<VyStringList>();
  for (const auto& [item, value] : items) {
    names->AddStr(item);
    types->AddStr("variable##");
    values->AddStr(value);
  }
  XMLModule::WriteDataFile(folder / name, "chartfile", names, types, values);
}

// The folder's files with the extension, ignoring its case, in name order.
inline std::vector<std::string> FilesWithExtension(const ChartFolder& folder, const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && ext == extension) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline void Prepare(TChartBuilder& b, const ChartFolder& folder, const std::string& chartName = "") {
  b.fDirectoryName = folder.Path() + "/";
  ListBoxes::SetCheckColumn(*b.RunListBox(), 0);
  b.FileNamePopup()->addItem(TChartBuilder::kCreateNewFile);
  for (const std::string& name : FilesWithExtension(folder, ".chrt")) b.FileNamePopup()->addItem(QString::fromStdString(name));
  b.DataFilePopup()->addItem(TChartBuilder::kSelectDataFile);
  for (const std::string& name : FilesWithExtension(folder, ".data")) b.DataFilePopup()->addItem(QString::fromStdString(name));
  b.FileNamePopup()->setCurrentIndex(static_cast<int>(std::max<std::int64_t>(0, ViewConst::IndexOfPopup(*b.FileNamePopup(), chartName))));
  b.DataFilePopup()->setCurrentIndex(0);
  for (TItemStyle* style : {&b.fChartTitleStyle, &b.fHorizontalLabelStyle, &b.fVerticalLabelStyle, &b.fLegendStyle,
                            &b.fColumnNameStyle, &b.fColumnDataStyle})
    style->Init();
}

// Prepares the builder, reads the chart and sets the controls for its type.
inline void Open(TChartBuilder& b, const ChartFolder& folder, const std::string& chartName) {
  Prepare(b, folder, chartName);
  b.ReadChart();
  b.ShowTableControls();
  b.fDrawEnabled = true;
}

// The run list as "name" or "name (ticked)" rows.
inline std::vector<std::string> Rows(const TChartBuilder& b) {
  std::vector<std::string> rows;
  const QTreeWidget& list = *b.RunListBox();
  for (int row = 0; row < list.topLevelItemCount(); ++row)
    rows.push_back(list.topLevelItem(row)->text(0).toStdString() + (ListBoxes::CellCheck(list, row, 0) ? " (ticked)" : ""));
  return rows;
}

inline std::vector<std::string> Entries(const StrList& list) {
  std::vector<std::string> entries;
  for (std::int64_t i = 1; i <= list.CountStr(); ++i) entries.push_back(list.GetStr(i));
  return entries;
}

// The chart definition items the builder's controls give now.
inline DataItems Definition(TChartBuilder& b) {
  DataItems items;
  b.ChartToDataFile(items.names, items.types, items.values);
  return items;
}

inline bool Shown(const QWidget* control) { return !control->isHidden(); }

}  // namespace ChartBuilderFixture
