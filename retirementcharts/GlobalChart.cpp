#include "retirementcharts/GlobalChart.h"

#include <array>
#include <map>
#include <string>

#include "app/ClientFolders.h"
#include "chart/StubPicture.h"
#include "retirementcharts/GlobalChartBuild.h"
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

// The stub of a chart whose files could not be written.
constexpr const char* kUnwrittenChart = "Chart Has Undefined Data File";

// The text each chart file was last given, as written or found by
// WriteChartFile; none for a file whose last write failed.
std::map<std::string, std::string> gFileTexts;

// The definition and data texts each chart's picture was drawn from; empty
// while its picture is not a drawing of them.
std::array<std::string, 4> gDrawnFrom;

// One chart's globals and builders.
struct ChartSlot {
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

RetirementChartWindow& ChartWindow() { return *gChartWindow; }

bool WriteChartFile(const std::string& path, const std::string& text) {
  // Only a text the file was last given may still stand in it: another is
  // written without reading the file first.
  std::string& last = gFileTexts[path];
  if (last == text && ViewConst::FileHolds(path, text)) return true;
  const bool written = ViewConst::DataFileWrite(path, text, AtomicFlush::kSkip);
  if (written) {
    last = text;
  } else {
    gFileTexts.erase(path);
  }
  return written;
}

void SetChartWindow(RetirementChartWindow* window) { gChartWindow = window; }

void InitChart() {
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
    const bool definition = chartSlots[i].buildChart();
    const bool data = chartSlots[i].buildData();
    written[i] = definition && data;
    if (chartSlots[i].chart == RetirementChart::CashFlow) fCashFlowFilesWritten = written[i];
  }
  for (std::size_t i = 0; i < chartSlots.size(); ++i) {
    // A failed write left the previous run's file in place: its chart would
    // show old figures as if they were new.
    const ChartSlot& slot = chartSlots[i];
    const double ratio = gChartWindow->PixelRatio(slot.chart);
    if (!written[i]) {
      slot.picture = ChartStub::Make(kUnwrittenChart, ratio);
      gDrawnFrom[i].clear();
    } else if (std::string texts = gFileTexts[slot.chartPath] + '\0' + gFileTexts[slot.dataPath];
               !slot.picture || texts != gDrawnFrom[i] || slot.picture->Ratio() != ratio) {
      // The new chart is drawn on the memory of the old one. A chart whose
      // files hold what its picture was drawn from, at the same ratio, keeps
      // its picture: the drawing would come out the same.
      slot.object->fSparePicture = std::move(slot.picture);
      slot.object->fPixelRatio = ratio;
      slot.picture = slot.object->DrawChartFromFile(slot.chartPath);
      gDrawnFrom[i] = std::move(texts);
    }
    gChartWindow->RepaintCanvas(slot.chart);
  }
}

PicturePtr PictureAt(RetirementChart chart, double ratio) {
  const auto i = static_cast<std::size_t>(chart);  // the slots stand in the charts' order
  const ChartSlot slot = Slots().at(i);
  if (!slot.picture || slot.picture->Ratio() >= ratio) return slot.picture;
  // A picture drawn from no files is the stub that says so.
  if (gDrawnFrom[i].empty()) return ChartStub::Make(kUnwrittenChart, ratio);
  const double keptRatio = slot.object->fPixelRatio;
  slot.object->fPixelRatio = ratio;
  PicturePtr drawn = slot.object->DrawChartFromFile(slot.chartPath);
  slot.object->fPixelRatio = keptRatio;
  return drawn;
}

void ResetGlobals() {
  gFileTexts.clear();
  for (std::string& texts : gDrawnFrom) texts.clear();
  for (const ChartSlot& slot : Slots()) {
    slot.object.reset();
    slot.chartPath.clear();
    slot.dataPath.clear();
    slot.picture.reset();
  }
  fCashFlowFilesWritten = false;
  gChartWindow = nullptr;
}

}  // namespace GlobalChart
