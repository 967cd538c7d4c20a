/*
 * Writes the definition file of each of the four retirement charts to that chart's own path.
 * WriteDefinition reads the canvas size and the first retiree's name and age from the chart window
 * at every call, so the text fits the canvas as it is then; the result is WriteChartFile's.
 */
#include "retirementcharts/GlobalChart.h"
#include "retirementcharts/GlobalChartBuild.h"
#include "model/TolvModel.h"

namespace GlobalChart {
namespace {

bool WriteDefinition(RetirementChart chart, const std::string& path) {
  RetirementChartWindow& window = ChartWindow();
  const TolvModel& model = window.ChartModel();
  return WriteChartFile(path, RetirementChartTexts::DefinitionText(chart, window.CanvasSize(chart),
                                                                   model.fFirstRetireeName, model.fFirstRetireeAge));
}

}  // namespace

bool BuildChartAccumulation() { return WriteDefinition(RetirementChart::Accumulation, fChartPathAccumulation); }

bool BuildChartDistribution() { return WriteDefinition(RetirementChart::Distribution, fChartPathDistribution); }

bool BuildChartCashFlow() { return WriteDefinition(RetirementChart::CashFlow, fChartPathCashFlow); }

bool BuildChartAssets() { return WriteDefinition(RetirementChart::Assets, fChartPathAssets); }

}  // namespace GlobalChart
