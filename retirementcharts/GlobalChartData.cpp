#include <array>
#include <iterator>
#include <vector>

#include "retirementcharts/GlobalChart.h"
#include "retirementcharts/GlobalChartBuild.h"
#include "foundation/TextRoutines.h"
#include "model/ModelTableColumns.h"
#include "model/TolvModel.h"

namespace GlobalChart {
namespace {

using RetirementChartTexts::ArrayRun;
using RetirementChartTexts::DataText;

// The three sequences' arrays of one kind, in the run order random, inverse, linear.
bool WriteSequenceRuns(const std::string& path, const TolvModel::TYearArray& random,
                       const TolvModel::TYearArray& inverse, const TolvModel::TYearArray& linear) {
  const std::int64_t last = ChartWindow().ChartModel().ModelYears();
  return WriteChartFile(
      path, DataText(last + 1, {ArrayRun(random, 0, last), ArrayRun(inverse, 0, last), ArrayRun(linear, 0, last)}));
}

// A cash-flow element: the detail cell without its thousands separators. The
// table has no values for year 0 (its row 0 holds the headings), and the
// money text of 0 is empty; both are written "0", a number the chart reads.
std::string CashFlowElement(const TolvModel& model, int column, std::int64_t year) {
  if (year < 1) return "0";
  std::string text = ViewConst::RemoveCharacterStr(model.fDetailTable.CellValue(column, year), ",");
  return text.empty() ? std::string("0") : text;
}

// The assets chart's runs of one sequence: its cumulative withdrawals and its
// balances after withdrawals.
struct AssetsArrays {
  const TolvModel::TYearArray& withdrawals;
  const TolvModel::TYearArray& balances;
};

AssetsArrays ArraysOf(const TolvModel& model, TReturnSequence sequence) {
  switch (sequence) {
    case TReturnSequence::kRandom:
      return {model.fTotalWithdrawalRandom, model.fInvestmentBalanceRandom};
    case TReturnSequence::kInverse:
      return {model.fTotalWithdrawalInverse, model.fInvestmentBalanceInverse};
    case TReturnSequence::kLinear:
      break;
  }
  return {model.fTotalWithdrawalLinear, model.fInvestmentBalanceLinear};
}

}  // namespace

bool BuildDataAccumulation() {
  const TolvModel& model = ChartWindow().ChartModel();
  return WriteSequenceRuns(fDataPathAccumulation, model.fAccumulationRandom, model.fAccumulationInverse,
                           model.fAccumulationLinear);
}

bool BuildDataDistribution() {
  const TolvModel& model = ChartWindow().ChartModel();
  return WriteSequenceRuns(fDataPathDistribution, model.fInvestmentBalanceRandom, model.fInvestmentBalanceInverse,
                           model.fInvestmentBalanceLinear);
}

bool BuildDataCashFlow() {
  TolvModel& model = ChartWindow().ChartModel();
  const std::int64_t first = model.GetFirstRetiree();
  const std::int64_t last = model.ModelYears();
  std::array<RetirementChartTexts::RunText, std::size(kCashFlowColumns)> runs;
  for (std::int64_t year = first; year <= last; ++year) {
    for (std::size_t run = 0; run < runs.size(); ++run) {
      runs[run].Add(CashFlowElement(model, kCashFlowColumns[run], year));
    }
  }
  std::vector<std::string> texts;
  for (const auto& run : runs) texts.push_back(run.Text());
  return WriteChartFile(fDataPathCashFlow, DataText(last - first + 1, texts));
}

bool BuildDataAssets() {
  TolvModel& model = ChartWindow().ChartModel();
  const std::int64_t first = model.GetFirstRetiree();
  const std::int64_t last = model.ModelYears();
  const AssetsArrays arrays = ArraysOf(model, ChartWindow().AssetsSequence());
  return WriteChartFile(fDataPathAssets, DataText(last - first + 1, {ArrayRun(arrays.withdrawals, first, last),
                                                                     ArrayRun(arrays.balances, first, last)}));
}

}  // namespace GlobalChart
