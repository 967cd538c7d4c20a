// One run of the year model on a 40-year case of two clients with every
// income source, savings, a living benefit and a liability, against its
// yardstick measured in the same run: a bare loop of the three sequences'
// withdrawal and balance recurrences on doubles, with no text at all. Beside
// them the whole recompute that a slider release asks for: the model run and
// the four retirement charts rebuilt at the design canvas sizes, the income
// goal moving a step each time as a slider would move it (the files that
// changed written to the graph folder on disk and read back, the charts that
// changed drawn again).
// Ends with the ratio and the shares of a 16 ms frame, from the CPU times
// (the medians when repeated).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "model/TolvModel.h"
#include "platform/Random.h"
#include "RatioReporter.h"
#include "tests/common/SampleCases.h"

namespace {

constexpr int kYears = 40;
constexpr double kFrameSeconds = 0.016;

// Ann and Bob with every kind of income, on returns drawn once.
void SetUpCase(TolvModel& model) {
  SampleCases::EveryAmount();
  TRandom random(2026);
  double growth = 1;
  for (int year = 1; year <= kYears; ++year) {
    model.fReturnValues[year] = double(random.InRange(-10, 20));
    growth *= 1 + model.fReturnValues[year] / 100;
  }
  model.fAverageReturn = std::pow(growth, 1.0 / kYears) - 1;
}

void BM_ModelRun(benchmark::State& state) {
  TolvModel model;
  SetUpCase(model);
  for (auto _ : state) {
    model.RunModel();
    benchmark::DoNotOptimize(model.fInvestmentBalanceInverse.data());
    benchmark::ClobberMemory();
  }
}

// The withdrawal and balance recurrences alone, for the needs and returns of
// the same case.
void BM_BareRecurrencesYardstick(benchmark::State& state) {
  TolvModel model;
  SetUpCase(model);
  std::vector<double> needs;
  for (int year = 0; year < kYears; ++year) needs.push_back(90000 * std::pow(1.03, year) - 60000);
  const double start = 1000000;
  for (auto _ : state) {
    double balance[3] = {start, start, start};
    double withdrawn[3] = {0, 0, 0};
    for (int year = 1; year <= kYears; ++year) {
      const double need = needs[std::size_t(year - 1)];
      const double returns[3] = {model.fAverageReturn, model.fReturnValues[year] / 100,
                                 model.fReturnValues[kYears - year + 1] / 100};
      for (int s = 0; s < 3; ++s) {
        const double withdrawal = need <= balance[s] ? std::round(need) : balance[s];
        balance[s] = std::round((balance[s] - withdrawal) * (1 + returns[s]));
        withdrawn[s] += withdrawal;
      }
    }
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(withdrawn);
  }
}

// The main window at its design size on a screen of ratio 1, as the charts see it.
class DesignSizeWindow : public RetirementChartWindow {
 public:
  TolvModel& ChartModel() override { return fModel; }
  ChartCanvasSize CanvasSize(RetirementChart chart) const override {
    static constexpr ChartCanvasSize kSizes[] = {{1146, 528}, {1146, 526}, {747, 229}, {747, 250}};
    return kSizes[static_cast<int>(chart)];
  }
  double PixelRatio(RetirementChart) const override { return 1; }
  void RepaintCanvas(RetirementChart) override {}
  TReturnSequence AssetsSequence() const override { return TReturnSequence::kLinear; }

  TolvModel fModel;
};

void BM_FullRecompute(benchmark::State& state) {
  DesignSizeWindow window;
  SetUpCase(window.fModel);
  GlobalChart::SetChartWindow(&window);
  int step = 0;
  for (auto _ : state) {
    GlobalModule::fTotalIncomeGoal = 90000 + 1000 * (++step % 2);
    window.fModel.RunModel();
    GlobalChart::InitChart();
    benchmark::DoNotOptimize(GlobalChart::fPictureAssets.get());
  }
  GlobalChart::ResetGlobals();
}

void PrintFrameShares(std::ostream& out, const RatioReporter& figures) {
  char line[160];
  if (const double model = figures.Value("BM_ModelRun"); model > 0) {
    std::snprintf(line, sizeof line, "model run %.2f us of CPU, %.2f %% of a 16 ms frame\n", model * 1e6,
                  100 * model / kFrameSeconds);
    out << line;
  }
  if (const double step = figures.Value("BM_FullRecompute"); step > 0) {
    std::snprintf(line, sizeof line, "whole recompute %.2f ms of CPU, %.0f %% of a 16 ms frame\n", step * 1e3,
                  100 * step / kFrameSeconds);
    out << line;
  }
}

}  // namespace

BENCHMARK(BM_ModelRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRecurrencesYardstick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The graph folder lies beside the program, on the disk as the program's
  // does: the temporary folder may live in memory.
  const std::filesystem::path home = std::filesystem::canonical("/proc/self/exe").parent_path() / "bench-home";
  std::filesystem::create_directories(home);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  QApplication app(argc, argv);
  return RunWithRatios(argc, argv, {{"BM_ModelRun", "BM_BareRecurrencesYardstick"}}, PrintFrameShares);
}
