/*
 * Holds the state of the four retirement charts and rebuilds them all in one pass. InitChart makes
 * fresh chart objects, sets the file paths, has the builders write the files, then draws each
 * picture and asks the window to repaint it. The window must be registered through SetChartWindow
 * first, and ResetGlobals drops it again together with the objects, paths and pictures. ChartSlot
 * ties one chart's globals to its builders, so that these steps can run as loops.
 */
#include "charts/GlobalChart.h"

#include <array>

#include "app/ClientFolders.h"
#include "chart/StubPicture.h"
#include "charts/GlobalChartBuild.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"

namespace GlobalChart {

std::unique_ptr<VyChart> fVyChartAccumulation;
std::unique_ptr<VyChart> fVyChartDistribution;
std::unique_ptr<VyChart> fVyChartCashFlow;
std::unique_ptr<VyChart> fVyChartAssets;
std::string fChartPathAccumulation;
std::string fChartPathDistribution;
std::string fChartPathCashFlow;
std::string fChartPathAssets;
std::string fDataPathAccumulation;
std::string fDataPathDistribution;
std::string fDataPathCashFlow;
std::string fDataPathAssets;
PicturePtr fPictureAccumulation;
PicturePtr fPictureDistribution;
PicturePtr fPictureCashFlow;
PicturePtr fPictureAssets;
bool fCashFlowFilesWritten = false;

namespace {

RetirementChartWindow* gChartWindow = nullptr;

// One chart's globals and builders.
struct ChartSlot {
  // The reference members bind to the globals above, so assigning through a slot changes the
  // global itself, even when the slot is const or a copy.
  RetirementChart chart;
  std::unique_ptr<VyChart>& object;
  std::string& chartPath;
  std::string& dataPath;
  PicturePtr& picture;
  bool (*buildChart)();
  bool (*buildData)();
};

std::array<ChartSlot, 4> Slots() {
  return {{{RetirementChart::Accumulation, fVyChartAccumulation, fChartPathAccumulation, fDataPathAccumulation,
            fPictureAccumulation, BuildChartAccumulation, BuildDataAccumulation},
           {RetirementChart::Distribution, fVyChartDistribution, fChartPathDistribution, fDataPathDistribution,
            fPictureDistribution, BuildChartDistribution, BuildDataDistribution},
           {RetirementChart::CashFlow, fVyChartCashFlow, fChartPathCashFlow, fDataPathCashFlow, fPictureCashFlow,
            BuildChartCashFlow, BuildDataCashFlow},
           {RetirementChart::Assets, fVyChartAssets, fChartPathAssets, fDataPathAssets, fPictureAssets,
            BuildChartAssets, BuildDataAssets}}};
}

}  // namespace

// Dereferences without a check, so it may be called only while a window is registered.
RetirementChartWindow& ChartWindow() { return *gChartWindow; }

bool WriteChartFile(const std::string& path, const std::string& text) {
  return ViewConst::DataFileWrite(path, text, AtomicFlush::kSkip);
}

void SetChartWindow(RetirementChartWindow* window) { gChartWindow = window; }

void InitChart() {
  // Without a window nothing is touched: the objects, files and pictures of the last run stay.
  if (!gChartWindow) return;
  const std::string folder = GlobalModule::GetGraphFolder();
  const std::array<ChartSlot, 4> chartSlots = Slots();
  // Storing a new object drops the old one first, so the new assets object
  // is the current chart once its Init has run.
  for (const ChartSlot& slot : chartSlots) {
    slot.object = std::make_unique<VyChart>();
    slot.object->Init(folder);
  }
  const std::string separator = ViewConst::GetPathSeparator();
  for (const ChartSlot& slot : chartSlots) {
    slot.dataPath = folder + separator + RetirementChartTexts::DataFileName(slot.chart);
    slot.chartPath = folder + separator + RetirementChartTexts::DefinitionFileName(slot.chart);
  }
  // All eight files are written before any chart is drawn.
  std::array<bool, 4> written{};
  for (std::size_t i = 0; i < chartSlots.size(); ++i) {
    // Both builders are called before their results are combined; joining the calls with && would
    // skip the data file whenever the definition failed.
    const bool definition = chartSlots[i].buildChart();
    const bool data = chartSlots[i].buildData();
    written[i] = definition && data;
    if (chartSlots[i].chart == RetirementChart::CashFlow) fCashFlowFilesWritten = written[i];
  }
  for (std::size_t i = 0; i < chartSlots.size(); ++i) {
    // A failed write left the previous run's file in place: its chart would
    // show old figures as if they were new.
    const ChartSlot& slot = chartSlots[i];
    // The picture is stored before the repaint is requested, so the window can already find the
    // new one. A chart whose files failed gets the stub, while the other charts are still drawn.
    slot.picture = written[i] ? slot.object->DrawChartFromFile(slot.chartPath)
                              : ChartStub::Make("Chart Has Undefined Data File");
    gChartWindow->RepaintCanvas(slot.chart);
  }
}

void ResetGlobals() {
  for (const ChartSlot& slot : Slots()) {
    slot.object.reset();
    slot.chartPath.clear();
    slot.dataPath.clear();
    slot.picture.reset();
  }
  fCashFlowFilesWritten = false;
  // From here on InitChart does nothing until SetChartWindow registers a window again.
  gChartWindow = nullptr;
}

}  // namespace GlobalChart
