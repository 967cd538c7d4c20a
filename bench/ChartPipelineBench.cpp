// One full recompute of the main window's figures, as a slider release asks
// for it: the model run of a 40-year, two-client case with every kind of
// income (three return sequences), then the four retirement charts rebuilt at
// the design canvas sizes (eight files written to the graph folder on disk,
// read back, four pictures drawn). Printed beside it: the model run alone and
// the yardstick, the bare withdrawal and balance arithmetic of the three
// sequences on doubles.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GlobalModule.h"
#include "charts/GlobalChart.h"
#include "foundation/PictureTextBox.h"
#include "model/TolvModel.h"

namespace {

constexpr int kYears = 40;
constexpr std::array<int, 10> kReturns = {12, -6, 9, 15, -14, 7, 4, 18, -3, 10};

class DesignSizeWindow : public RetirementChartWindow {
 public:
  TolvModel& ChartModel() override { return fModel; }
  ChartCanvasSize CanvasSize(RetirementChart chart) const override {
    static constexpr ChartCanvasSize kSizes[] = {{1146, 528}, {1146, 526}, {747, 229}, {747, 250}};
    return kSizes[static_cast<int>(chart)];
  }
  void RepaintCanvas(RetirementChart) override {}
  TReturnSequence AssetsSequence() const override { return TReturnSequence::kLinear; }

  TolvModel fModel;
};

void SetUpCase(TolvModel& model) {
  GlobalModule::SetNewCaseValues();
  GlobalModule::fFirstName1 = "Ann";
  GlobalModule::fFirstName2 = "Bob";
  GlobalModule::fClient1Age = 60;
  GlobalModule::fClient2Age = 62;
  GlobalModule::fClient1StartIncomeAge = 65;
  GlobalModule::fClient2StartIncomeAge = 66;
  GlobalModule::fDuration = kYears;
  GlobalModule::fIRA1 = 600000;
  GlobalModule::fNonQualified2 = 250000;
  GlobalModule::fSavingsAmount1 = 10000;
  GlobalModule::fSavingsYears1 = 5;
  GlobalModule::fTotalIncomeGoal = 90000;
  GlobalModule::fIncomeInflationRate = 3;
  GlobalModule::fReliablePercent = 70;
  GlobalModule::fLiabilityAnnualAmount = 5000;
  GlobalModule::fLiabilityYearsFromToday = 8;
  GlobalModule::fSocialSecurityAge1 = 67;
  GlobalModule::fSocialSecurityAmount1 = 24000;
  GlobalModule::fSocialSecurityCOLA1 = 2;
  GlobalModule::fSocialSecurityAge2 = 67;
  GlobalModule::fSocialSecurityAmount2 = 18000;
  GlobalModule::fSocialSecurityCOLA2 = 2;
  GlobalModule::fPensionAge1 = 65;
  GlobalModule::fPensionAmount1 = 15000;
  GlobalModule::fPensionCOLA1 = 1;
  GlobalModule::fAnnuityAge2 = 70;
  GlobalModule::fAnnuityAmount2 = 8000;
  GlobalModule::fOtherIncomeAge1 = 65;
  GlobalModule::fOtherIncomeEndAge1 = 75;
  GlobalModule::fOtherIncomeAmount1 = 6000;
  GlobalModule::fLivingBenefitPurchaseAmount = 100000;
  GlobalModule::fLivingBenefitGrowthRate = 5;
  GlobalModule::fLivingBenefitWithdrawalRate = 5;
  GlobalModule::fLivingBenefitAge1 = 68;
  for (int i = 1; i <= kYears; ++i) model.fReturnValues[std::size_t(i)] = kReturns[std::size_t(i % 10)];
  model.fAverageReturn = 0.0495;
}

void BM_FullRecompute(benchmark::State& state) {
  DesignSizeWindow window;
  SetUpCase(window.fModel);
  GlobalChart::SetChartWindow(&window);
  for (auto _ : state) {
    window.fModel.RunModel();
    GlobalChart::InitChart();
    benchmark::DoNotOptimize(GlobalChart::fPictureAssets);
  }
  GlobalChart::ResetGlobals();
}

void BM_ModelRun(benchmark::State& state) {
  TolvModel model;
  SetUpCase(model);
  for (auto _ : state) {
    model.RunModel();
    benchmark::DoNotOptimize(model.fInvestmentBalanceInverse);
  }
}

// The yardstick: each sequence's yearly withdrawal and balance recurrence,
// with nothing else of the model.
void BM_BareBalanceArithmetic(benchmark::State& state) {
  std::array<double, kYears + 1> balance[3]{}, withdrawn[3]{};
  for (auto _ : state) {
    for (int s = 0; s < 3; ++s) {
      balance[s][0] = 850000;
      double need = 20000;
      for (int i = 1; i <= kYears; ++i) {
        const double rate = s == 0 ? 0.0495 : kReturns[std::size_t((s == 1 ? i : kYears - i + 1) % 10)] / 100.0;
        const double take = std::min(need, balance[s][i - 1]);
        balance[s][i] = std::round((balance[s][i - 1] - take) * (1 + rate));
        withdrawn[s][i] = withdrawn[s][i - 1] + take;
        need *= 1.03;
      }
    }
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(withdrawn);
  }
}

BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBalanceArithmetic)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The graph folder on the disk beside the program, as the program writes to
  // a real disk: not the temporary folder, which may live in memory.
  const std::filesystem::path home = std::filesystem::canonical("/proc/self/exe").parent_path() / "bench-home";
  std::filesystem::create_directories(home);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  QApplication app(argc, argv);
  benchmark::DoNotOptimize(ViewConst::PictureStub("Chart pipeline benchmark"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
