// One step of the modeler's growth slider on a 40-year two-client case in the
// offscreen main window: the slider's handler, the model run, the labels, the
// grids and the chart rebuild. Yardstick: painting the TolvModeler page once
// into an image; the aim is a step that costs no more than that paint. Both
// again at a device pixel ratio of 2 (a high-DPI screen): the charts drawn at
// twice the pixels across, the page painted into an image of twice the
// pixels. Beside them the year model alone, whose share of a step is
// printed, and the minor page faults of a step after the first (fresh memory
// is dear on a loaded machine).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "foundation/ViewConst.h"
#include "retirementcharts/GlobalChart.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "OffscreenHome.h"
#include "RatioReporter.h"
#include "tests/common/SampleCases.h"

namespace {

TolvWindow* gWindow = nullptr;

void OpenTwoClientCase(TolvWindow& window) {
  using namespace GlobalModule;
  SampleCases::TwoClients(40);
  fIRA1 = 600000;
  fNonQualified2 = 250000;
  fPensionAmount1 = 15000;
  fTotalIncomeGoal = 80000;
  // A living benefit bought before retirement, whose roll-up the growth
  // slider sets: every step changes the figures, the grids and the charts.
  fLivingBenefitPurchaseAmount = 150000;
  fLivingBenefitAge1 = 66;
  fLivingBenefitAge2 = 66;
  fLivingBenefitWithdrawalRate = 5;
  window.InitYearsToModel(true);
  window.InitControls();
  window.fCtrlEnabled = true;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The chart data files as they stand.
std::string ChartData() {
  std::ostringstream text;
  for (const char* name : {"AccumulationGraph.data", "DistributionGraph.data", "CashFlowGraph.data", "AssetsGraph.data"}) {
    std::ifstream in(std::filesystem::path(GlobalModule::GetGraphFolder()) / name);
    text << in.rdbuf() << '\n';
  }
  return text.str();
}

// The charts at the pixel ratio from now on, drawn at it once.
void DrawChartsAt(double ratio) {
  gWindow->fChartPixelRatio = ratio;
  GlobalChart::InitChart();
}

void GrowthSliderSteps(benchmark::State& state, double ratio) {
  DrawChartsAt(ratio);
  QScrollBar* slider = gWindow->GrowthSlider();
  // The first step, untimed: it may make what later steps reuse. Each step
  // must change the charts, or it would not be the work a step does.
  slider->setValue(11);
  const std::string before = ChartData();
  slider->setValue(10);
  if (ChartData() == before) state.SkipWithError("a step does not change the charts");
  int step = 0;
  const int runsBefore = gWindow->fModelRunCount;
  const long faultsBefore = MinorFaults();
  for (auto _ : state) slider->setValue(10 + (++step % 2));
  // One model run per step shows the step did the whole work.
  const double steps = double(state.iterations());
  state.counters["runsPerStep"] = double(gWindow->fModelRunCount - runsBefore) / steps;
  state.counters["minorFaultsPerStep"] = double(MinorFaults() - faultsBefore) / steps;
}

void BM_GrowthSliderStep(benchmark::State& state) { GrowthSliderSteps(state, 1); }

void BM_GrowthSliderStepAtRatio2(benchmark::State& state) { GrowthSliderSteps(state, 2); }

// The year model alone, on the same case: the part of a step that is the model.
void BM_YearModelOfAStep(benchmark::State& state) {
  for (auto _ : state) gWindow->ComputeYears();
}

// The page painted at the ratio, its charts drawn at it.
void PaintModelerPage(benchmark::State& state, double ratio) {
  DrawChartsAt(ratio);
  QImage image(gWindow->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  for (auto _ : state) {
    gWindow->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}

void BM_PaintModelerPageYardstick(benchmark::State& state) { PaintModelerPage(state, 1); }

void BM_PaintModelerPageAtRatio2Yardstick(benchmark::State& state) { PaintModelerPage(state, 2); }

BENCHMARK(BM_GrowthSliderStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthSliderStepAtRatio2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearModelOfAStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintModelerPageYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintModelerPageAtRatio2Yardstick)->Unit(benchmark::kMillisecond);

void PrintStepNotes(std::ostream& out, const RatioReporter& figures) {
  const double step = figures.Value("BM_GrowthSliderStep");
  char line[160];
  if (step > 0 && figures.Value("BM_YearModelOfAStep") > 0) {
    std::snprintf(line, sizeof line, "the year model's share of a step: %.2f %%\n",
                  100 * figures.Value("BM_YearModelOfAStep") / step);
    out << line;
  }
  for (const auto& [name, what] : {std::pair<const char*, const char*>{"BM_GrowthSliderStep", "step"},
                                    {"BM_GrowthSliderStepAtRatio2", "step at ratio 2"}}) {
    if (figures.Value(name) <= 0) continue;
    std::snprintf(line, sizeof line, "minor page faults per %s after the first: %.1f\n", what,
                  figures.Value(name, "minorFaultsPerStep"));
    out << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const OffscreenHome home;
  QApplication app(argc, argv);
  ViewConst::gRandom = std::make_unique<TRandom>(40);
  TolvWindow window;
  window.resize(1280, 800);
  window.TabPanel1()->SetValue(TolvWindowForm::kTolvModelerPage - 1);
  window.show();
  QApplication::processEvents();
  OpenTwoClientCase(window);
  gWindow = &window;
  return RunWithRatios(argc, argv,
                       {{"BM_GrowthSliderStep", "BM_PaintModelerPageYardstick"},
                        {"BM_GrowthSliderStepAtRatio2", "BM_PaintModelerPageAtRatio2Yardstick"}},
                       PrintStepNotes);
}
