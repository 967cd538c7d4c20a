// One step of the modeler's growth slider on a 40-year two-client case in the
// offscreen main window: the slider's handler, the model run, the labels, the
// grids and the chart rebuild. Yardstick: painting the TolvModeler page once
// into an image; the aim is a step that costs no more than that paint. Beside
// them the year model alone, whose share of a step is printed, and the minor
// page faults of a step after the first (fresh memory is dear on a loaded
// machine).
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

void BM_GrowthSliderStep(benchmark::State& state) {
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

// The year model alone, on the same case: the part of a step that is the model.
void BM_YearModelOfAStep(benchmark::State& state) {
  for (auto _ : state) gWindow->ComputeYears();
}

void BM_PaintModelerPageYardstick(benchmark::State& state) {
  QImage image(gWindow->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    gWindow->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_GrowthSliderStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearModelOfAStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintModelerPageYardstick)->Unit(benchmark::kMillisecond);

void PrintStepNotes(std::ostream& out, const RatioReporter& figures) {
  const double step = figures.Value("BM_GrowthSliderStep");
  char line[160];
  if (step > 0 && figures.Value("BM_YearModelOfAStep") > 0) {
    std::snprintf(line, sizeof line, "the year model's share of a step: %.2f %%\n",
                  100 * figures.Value("BM_YearModelOfAStep") / step);
    out << line;
  }
  if (step > 0) {
    std::snprintf(line, sizeof line, "minor page faults per step after the first: %.1f\n",
                  figures.Value("BM_GrowthSliderStep", "minorFaultsPerStep"));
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
  return RunWithRatios(argc, argv, {{"BM_GrowthSliderStep", "BM_PaintModelerPageYardstick"}}, PrintStepNotes);
}
