#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QString>

#include "ChartDrawingSupport.h"
#include "chart/ChartTypes.h"
#include "chart/ElementSeparator.h"
#include "chart/StubPicture.h"
#include "chart/TItemStyle.h"
#include "chart/VyChart.h"
#include "chart/XMLModule.h"
#include "foundation/Utf8.h"

// Draws a chart of every type of kChartTypes from a small income case into
// PNG files under the build folder (test-output/chart-gallery, and its
// folders ratio-1.5 and ratio-2 at those pixel ratios), so that a person can
// look at all of them side by side after a test run; then draws each again
// from a chart file and a data file on disk. A type that cannot be drawn is
// named with what to add where, and the other types are still drawn.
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

// One picture of the gallery: a chart of a type of kChartTypes, drawn from
// the shared items, a title, a run list and chart data items.
struct GalleryChart {
  std::string type;  // as kChartTypes spells it
  std::string file;  // the picture's name, without ".png"
  Items chart;
  Items data;
};

GalleryChart GalleryPicture(const std::string& type, const std::string& file, const std::string& title,
                            const Items& runs, const Items& data) {
  return {type, file, With(Common(type, title), runs), data};
}

// Every chart type of kChartTypes has at least one picture here.
const std::vector<GalleryChart>& Gallery() {
  static const std::vector<GalleryChart> gallery = {
      GalleryPicture("Line", "Line", "Income by year", kArrayRuns, kArrayData),
      GalleryPicture("Table", "Table", "Income by year", kArrayRuns, kArrayData),
      GalleryPicture("Column", "Column", "Income by year", kArrayRuns, kArrayData),
      GalleryPicture("Area", "Area", "Income by year", kArrayRuns, kArrayData),
      GalleryPicture("AreaBar", "AreaBar", "Income by year", kArrayRuns, kArrayData),
      GalleryPicture("TableVariable", "TableVariable", "First four years", kVariableRuns, kVariableData),
      GalleryPicture("ColumnVariable", "ColumnVariable", "First four years", kVariableRuns, kVariableData),
      GalleryPicture("ColumnVariable", "ColumnVariable-single", "First year", kSingleRuns, kSingleData),
      GalleryPicture("Pie", "Pie", "Income in the first year", kSingleRuns, kSingleData),
  };
  return gallery;
}

// Doit draws the type: kChartTypes has an entry for it, case ignored.
bool InKChartTypes(const std::string& type) {
  for (const ChartTypeRoutine& entry : kChartTypes)
    if (Utf8::EqualsIgnoreCase(entry.type, type)) return true;
  return false;
}

std::string NoDispatch(const std::string& type) {
  return "\"" + type + "\": the gallery draws this chart type, but kChartTypes (chart/ChartTypes.h) has no entry "
         "for it, so TDrawChartImage::Doit draws nothing: add {\"" + type + "\", &TDrawChartImage::Draw" + type +
         "Chart} to kChartTypes, the routine declared in chart/TDrawChartImage.h beside the other chart types' and "
         "defined in a file of its own in chart/";
}

std::string NoGalleryPicture(const std::string& type) {
  return "\"" + type + "\": a chart type of kChartTypes (chart/ChartTypes.h) that the gallery does not draw: add "
         "GalleryPicture(\"" + type + "\", \"" + type + "\", title, runs, data) to Gallery() in "
         "tests/chart/ChartGalleryTest.cpp, with the run list and chart data items its picture is drawn from: "
         "kArrayRuns and kArrayData (three runs of twelve yearly amounts, as the line chart draws), kVariableRuns "
         "and kVariableData (runs of single-value items, as the table-variable chart), kSingleRuns and kSingleData "
         "(one value a run, as the pie), or items of its own";
}

// Every pixel has the colour of the first.
bool OneColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

// What keeps the picture drawn for a gallery chart at the pixel ratio from
// being its chart; "" when nothing does.
std::string DrawingFault(const GalleryChart& chart, const PicturePtr& picture, double ratio) {
  const std::string named = "\"" + chart.type + "\" (" + chart.file + ".png): ";
  if (!picture) {
    if (!InKChartTypes(chart.type)) return NoDispatch(chart.type);
    return named + "kChartTypes (chart/ChartTypes.h) dispatches it, but its routine left no picture in fBitmap: "
           "the routine must make one (SetChartSize, then CreateChartBitmap) and draw the chart on it, or call "
           "NoDataChart when the items give nothing to draw";
  }
  if (picture->Image() == ChartStub::Make("No Data!", ratio)->Image()) {
    return named + "its routine drew the \"No Data!\" stub from the gallery's items: give its GalleryPicture in "
           "Gallery() (tests/chart/ChartGalleryTest.cpp) the run list and data items the routine reads";
  }
  if (OneColour(picture->Image())) {
    return named + "its routine made a picture but drew nothing on it (every pixel one colour): the routine that "
           "kChartTypes (chart/ChartTypes.h) gives it must draw the chart";
  }
  return {};
}

// The gallery chart drawn from its items at the pixel ratio.
PicturePtr DrawnGalleryChart(const GalleryChart& chart, double ratio) {
  TDrawChartImage drawing;
  drawing.Init(NamesOf(chart.chart), ListOf({}), ValuesOf(chart.chart), NamesOf(chart.data), ListOf({}),
               ValuesOf(chart.data));
  drawing.fPixelRatio = ratio;
  drawing.Doit();
  drawing.fContext.End();
  return drawing.fBitmap;
}

TEST(ChartGallery, HasAPictureOfEveryChartType) {
  for (const ChartTypeRoutine& entry : kChartTypes) {
    bool pictured = false;
    for (const GalleryChart& chart : Gallery()) pictured = pictured || Utf8::EqualsIgnoreCase(chart.type, entry.type);
    EXPECT_TRUE(pictured) << NoGalleryPicture(entry.type);
  }
  for (const GalleryChart& chart : Gallery()) EXPECT_TRUE(InKChartTypes(chart.type)) << NoDispatch(chart.type);
  // Doit draws a type with the first entry that matches it: a second one,
  // whatever its case, would never draw.
  for (std::size_t i = 0; i < std::size(kChartTypes); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Utf8::EqualsIgnoreCase(kChartTypes[i].type, kChartTypes[j].type))
          << "\"" << kChartTypes[i].type << "\": listed twice in kChartTypes (chart/ChartTypes.h); the second never draws";
}

TEST(ChartGallery, DrawsEveryChartTypeIntoPngFiles) {
  // At ratio 1 in the gallery's folder; at the screen ratios 1.5 and 2 in
  // folders of their own.
  std::set<std::string> faulty;  // pictures whose fault is named
  for (const auto& [ratio, name] : {std::pair<double, const char*>{1, ""}, {1.5, "ratio-1.5"}, {2, "ratio-2"}}) {
    const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-gallery" / name;
    std::filesystem::create_directories(folder);
    for (const GalleryChart& chart : Gallery()) {
      if (faulty.contains(chart.file)) continue;  // named at a ratio before
      const PicturePtr picture = DrawnGalleryChart(chart, ratio);
      const std::string fault = DrawingFault(chart, picture, ratio);
      if (!fault.empty()) {
        ADD_FAILURE() << fault << " (at pixel ratio " << ratio << ")";
        faulty.insert(chart.file);
        continue;
      }
      const std::string path = (folder / (chart.file + ".png")).string();
      EXPECT_TRUE(picture->Image().save(QString::fromStdString(path), "PNG")) << path;
    }
  }
}

// The gallery chart's items with another ChartType.
GalleryChart AsType(const GalleryChart& chart, const std::string& type) {
  GalleryChart other = chart;
  for (auto& [name, value] : other.chart)
    if (name == "ChartType") value = type;
  other.type = type;
  return other;
}

// Whether the picture is a chart's: not none, nor the "No Data!" stub, nor
// of one colour.
bool DrawsAChart(const PicturePtr& picture) {
  return picture && picture->Image() != ChartStub::Make("No Data!", 1)->Image() && !OneColour(picture->Image());
}

// Each type of kChartTypes drawn from the items of every gallery picture, in
// the gallery's order: a null image where it draws no chart.
std::vector<QImage> DrawnFromEveryGalleryPicture(const std::string& type) {
  std::vector<QImage> images;
  for (const GalleryChart& chart : Gallery()) {
    const PicturePtr picture = DrawnGalleryChart(AsType(chart, type), 1);
    images.push_back(DrawsAChart(picture) ? picture->Image() : QImage());
  }
  return images;
}

// Two types of kChartTypes differ in what they draw: drawn from the items of
// every gallery picture, at least one set of items gives each a picture
// unlike the other's. Two types may well draw alike from some items (a type
// with a picture of its own shows how it differs); two that draw alike from
// all of them are named: kChartTypes gives both one routine (the dispatch is
// wrong: ChartTypeDispatch names it too), or the routine of one draws as the
// other's does.
TEST(ChartGallery, EachChartTypeDrawsAPictureOfItsOwn) {
  std::vector<std::vector<QImage>> drawn;
  for (const ChartTypeRoutine& entry : kChartTypes) drawn.push_back(DrawnFromEveryGalleryPicture(entry.type));
  for (std::size_t i = 0; i < std::size(kChartTypes); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const bool anyChart = std::ranges::any_of(drawn[i], [](const QImage& image) { return !image.isNull(); });
      if (!anyChart || drawn[i] != drawn[j]) continue;  // DrawsEveryChartTypeIntoPngFiles names a type with none
      const ChartTypeRoutine& later = kChartTypes[i];
      const ChartTypeRoutine& earlier = kChartTypes[j];
      if (later.draw == earlier.draw) {
        ADD_FAILURE() << "\"" << later.type << "\" and \"" << earlier.type << "\" draw the same picture from every "
                      << "gallery picture's items, as their entries in kChartTypes (chart/ChartTypes.h) give both one "
                      << "routine: the dispatch is wrong, not the gallery. Give \"" << later.type << "\" its own, {\""
                      << later.type << "\", &TDrawChartImage::Draw" << later.type << "Chart}, declared in "
                      << "chart/TDrawChartImage.h and defined in a file of its own in chart/";
      } else {
        ADD_FAILURE() << "\"" << later.type << "\" and \"" << earlier.type << "\" draw the same picture from every "
                      << "gallery picture's items, through routines of their own in kChartTypes "
                      << "(chart/ChartTypes.h): the routine of one draws as the other's does (it calls it, or copies "
                      << "it). If they differ only on items the gallery does not hold, add a GalleryPicture to "
                      << "Gallery() (tests/chart/ChartGalleryTest.cpp) whose items show how they differ";
      }
    }
  }
}

// The gallery chart's items with its texts (title, captions, legend) in the
// colour of that ID: what a routine draws of them changes colour, and
// nothing else moves.
GalleryChart WithTextColour(const GalleryChart& chart, std::int64_t colorID) {
  GalleryChart coloured = chart;
  for (auto& [name, value] : coloured.chart) {
    if (name != "ChartTitle" && name != "HorizontalLabel" && name != "VerticalLabel" && name != "Legend") continue;
    TItemStyle style;
    style.Read(value);
    style.fColorID = colorID;
    value = style.Write();
  }
  return coloured;
}

// Every chart type draws the chart's texts: drawn with its title, captions
// and legend in another colour, its gallery picture changes. A routine that
// draws none of them is named with where they are drawn.
TEST(ChartGallery, EveryChartTypeDrawsTheChartsTexts) {
  std::set<std::string> checked;
  for (const GalleryChart& chart : Gallery()) {
    if (!checked.insert(Utf8::ToLower(chart.type)).second) continue;
    const PicturePtr black = DrawnGalleryChart(WithTextColour(chart, 0), 1);
    const PicturePtr red = DrawnGalleryChart(WithTextColour(chart, 10), 1);
    if (!DrawsAChart(black) || !DrawsAChart(red)) continue;  // DrawsEveryChartTypeIntoPngFiles names it
    EXPECT_TRUE(black->Image() != red->Image())
        << "\"" << chart.type << "\" (" << chart.file << ".png): its routine draws none of the chart's texts (title, "
        << "captions, legend): drawn with them in another colour, its picture is the same. Call DrawChartTexts() in "
        << "its TDrawChartImage::Draw…Chart, over its frame and before its runs in an axis chart (as "
        << "chart/LineChart.cpp), last of all in a round one (as chart/PieChart.cpp)";
  }
}

// The kind a data item file gives an item: an array for a value of several
// elements, else a single value.
std::string ItemType(const std::string& value) {
  return value.find(kElementSeparator) == std::string::npos ? "variable#" : "array#";
}

bool WriteItems(const std::string& path, const std::string& fileType, const Items& items) {
  auto types = std::make_shared<VyStringList>();
  for (const auto& item : items) types->AddStr(ItemType(item.second));
  return XMLModule::WriteDataFile(path, fileType, NamesOf(items), types, ValuesOf(items));
}

// The first item the file at path does not give back as written; "" when it gives back every one.
std::string ItemNotReadBack(const std::string& path, const Items& items) {
  const DataItems read = ReadFile(path);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i + 1);
    if (read.names->GetStr(index) != items[i].first || read.values->GetStr(index) != items[i].second)
      return items[i].first;
  }
  return read.names->CountStr() == static_cast<std::int64_t>(items.size()) ? "" : "(an item more)";
}

// Each gallery chart written as a chart definition file and the data file
// it names, as the chart builder and the data file editor write them, and
// drawn through the chart object's own reading path: a chart type whose
// items a file cannot carry shows here.
TEST(ChartGallery, DrawsEveryChartTypeFromItsChartFileOnDisk) {
  ChartFolder folder;
  VyChart chartObject;
  chartObject.Init(folder.Path());
  for (const GalleryChart& chart : Gallery()) {
    const std::string named = "\"" + chart.type + "\" (" + chart.file + ".chrt): ";
    const std::string dataFile = chart.file + ".data";
    const std::string chartPath = folder / (chart.file + ".chrt");
    const Items chartItems = With(chart.chart, {{"DataFile", dataFile}});
    if (!WriteItems(folder / dataFile, "datafile", chart.data) || !WriteItems(chartPath, "chartfile", chartItems)) {
      ADD_FAILURE() << named << "XMLModule::WriteDataFile refused its chart items or data items";
      continue;
    }
    EXPECT_EQ(ItemNotReadBack(chartPath, chartItems), "") << named << "the chart file does not give back this item";
    EXPECT_EQ(ItemNotReadBack(folder / dataFile, chart.data), "") << named << "the data file does not give back this item";

    const PicturePtr fromItems = DrawnGalleryChart(chart, 1);
    if (!DrawingFault(chart, fromItems, 1).empty()) continue;  // DrawsEveryChartTypeIntoPngFiles names it
    const PicturePtr fromFile = chartObject.DrawChartFromFile(chartPath);
    EXPECT_TRUE(fromFile && fromFile->Image() == fromItems->Image())
        << named << "drawn from its chart file through VyChart::DrawChartFromFile, it is not the picture drawn "
        << "from its items";
  }
}

}  // namespace
