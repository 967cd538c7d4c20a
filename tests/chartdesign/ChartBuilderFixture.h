#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chart/VyChart.h"
#include "chartdesign/TChartBuilder.h"
#include "foundation/DialogBracket.h"
#include "platform/ListBoxes.h"
#include "tests/chart/ChartTestSupport.h"

// A chart folder with its data and chart files, and builders opened on it.
namespace ChartBuilderFixture {

using Items = std::vector<std::pair<std::string, std::string>>;  // name, value

// The colour text a run gets when the chart names none.
constexpr const char* kDefaultColors = "1#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15";

// The items the builder writes, in its order.
inline const std::vector<std::string> kChartItemNames = {
    "ChartType", "ChartBackgroundColor", "ChartSize", "ChartTitle", "HorizontalLabel", "VerticalLabel", "Legend",
    "LegendVisible", "Gridlines", "LogrithmicScale", "StartScaleAtMinimumValue", "PicturePosition", "PictureData",
    "ColumnName", "ColumnData", "DataFile", "Margin", "NameRowScroll", "HorizontalScroll", "VerticalScroll",
    "RunArrays", "RunNames", "RunColors"};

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

// Opens the builder on the folder as the chart object does (Init with the
// folder's chart object current), then holds its drawing, so that a test
// drives each method alone as the builder does while it fills itself.
inline void Prepare(TChartBuilder& b, const ChartFolder& folder, const std::string& chartName = "") {
  VyChart current;
  current.Init(folder.Path());
  b.Init(chartName);
  b.fDrawEnabled = false;
}

// Opens the builder on the folder's chart, ready for the user.
inline void Open(TChartBuilder& b, const ChartFolder& folder, const std::string& chartName) {
  Prepare(b, folder, chartName);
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

inline bool IsShown(const QWidget* control) { return !control->isHidden(); }

// The point of a colour ID's cell in a colour picker's palette.
inline QPoint PaletteCell(int id) { return {12 * ((id - 1) % 8) + 5, 12 * ((id - 1) / 8) + 5}; }

}  // namespace ChartBuilderFixture
