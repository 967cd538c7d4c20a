// One preview of the chart builder (a line chart of 5 runs of 40 values:
// the definition built from the controls, the chart drawn and scaled into
// the canvas) beside its yardstick measured in the same run: the renderer
// drawing the same chart from the same lists alone. The aim is a preview
// within a 60 Hz frame and under 1.2 times the renderer's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "chart/ElementSeparator.h"
#include "chart/VyChart.h"
#include "chart/XMLModule.h"
#include "chartdesign/TChartBuilder.h"

namespace {

constexpr int kRuns = 5;
constexpr int kValues = 40;

VyStringListPtr NewList() { return std::make_shared<VyStringList>(); }

// A chart folder with Runs.data (5 arrays of 40 values) and Line.chrt, a
// line chart of all five.
struct BenchFolder {
  BenchFolder() {
    folder = std::filesystem::temp_directory_path() / "tolv-chart-builder-bench";
    std::filesystem::create_directories(folder);
    VyStringListPtr names = NewList(), types = NewList(), values = NewList();
    names->AddStr("RunCount");
    types->AddStr("variable#");
    values->AddStr(std::to_string(kRuns));
    names->AddStr("IncrementCount");
    types->AddStr("variable#");
    values->AddStr(std::to_string(kValues));
    std::vector<std::string> runs;
    for (int run = 1; run <= kRuns; ++run) {
      std::vector<std::string> elements;
      for (int value = 0; value < kValues; ++value) elements.push_back(std::to_string(1000 * run + 37 * value % 500));
      names->AddStr("Run" + std::to_string(run) + "_Value");
      types->AddStr("array#Dollars#" + std::to_string(kValues));
      values->AddStr(JoinElements(elements));
      runs.push_back("Run" + std::to_string(run) + "_Value");
    }
    XMLModule::WriteDataFile((folder / "Runs.data").string(), "datafile", names, types, values);

    VyStringListPtr chartNames = NewList(), chartTypes = NewList(), chartValues = NewList();
    const std::pair<const char*, std::string> items[] = {
        {"ChartType", "Line"},
        {"ChartTitle", "Balances" + std::string(kElementSeparator)},
        {"LegendVisible", "1"},
        {"Gridlines", "1"},
        {"RunArrays", JoinElements(runs)},
        {"RunNames", JoinElements(runs)},
        {"DataFile", "Runs.data"}};
    for (const auto& [name, value] : items) {
      chartNames->AddStr(name);
      chartTypes->AddStr("variable##");
      chartValues->AddStr(value);
    }
    XMLModule::WriteDataFile((folder / "Line.chrt").string(), "chartfile", chartNames, chartTypes, chartValues);
    chart.Init(folder.string());
  }
  ~BenchFolder() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  VyChart chart;
};

void BM_BuilderPreview(benchmark::State& state) {
  BenchFolder bench;
  TChartBuilder builder;
  builder.Init("Line.chrt");
  for (auto _ : state) {
    builder.DrawImage();
    benchmark::DoNotOptimize(builder.fChartPicture.get());
  }
  state.SetLabel(builder.PixelWidthLabel()->text().toStdString() + ", " + builder.PixelHeightLabel()->text().toStdString());
}

void BM_RendererDrawChartYardstick(benchmark::State& state) {
  BenchFolder bench;
  TChartBuilder builder;
  builder.Init("Line.chrt");
  VyStringListPtr names, types, values;
  builder.ChartToDataFile(names, types, values);
  for (auto _ : state) {
    PicturePtr picture = bench.chart.DrawChart(names, types, values, builder.fDataFileNames, builder.fDataFileTypes,
                                               builder.fDataFileValues);
    benchmark::DoNotOptimize(picture.get());
  }
}

}  // namespace

BENCHMARK(BM_BuilderPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererDrawChartYardstick)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter({RatioReporter::Ratio("BM_BuilderPreview", "BM_RendererDrawChartYardstick")});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
