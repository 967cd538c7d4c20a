#pragma once
#include <memory>
#include <string>

#include "chart/VyChart.h"
#include "model/ModelTableColumns.h"
#include "retirementcharts/RetirementChartWindow.h"
#include "platform/Picture.h"

// The four retirement charts of the main window (accumulation, distribution,
// cash flow, assets). Every model run and every resize of the window rebuilds
// them all: a chart definition and a chart data file per chart are written into
// the graph folder, then a chart object bound to that folder reads each pair
// back and draws its picture, which the chart's canvas shows. A chart is laid
// out at its canvas's size in units of the window and drawn at the pixels a
// unit the window asks for (RetirementChartWindow::PixelRatio), so that its
// picture's pixels are the screen's, or a printer's.
namespace GlobalChart {

// The detail columns of the cash-flow chart, one a run in the order of its
// legend (RetirementChartTexts), each by name: a column added to the detail
// table joins no chart unless it is named here.
inline constexpr int kCashFlowColumns[] = {DetailColumn::kWithdrawalsFromAssets, DetailColumn::kLivingBenefitIncome,
                                           DetailColumn::kOtherIncome,           DetailColumn::kAnnuityIncome,
                                           DetailColumn::kSocialSecurityIncome,  DetailColumn::kPension};

// The chart objects, file paths and pictures of the last InitChart; empty
// before the first. The kept cash-flow object and definition path answer the
// hover read-out, so those two files stay in place until the next rebuild.
extern std::unique_ptr<VyChart> fVyChartAccumulation;
extern std::unique_ptr<VyChart> fVyChartDistribution;
extern std::unique_ptr<VyChart> fVyChartCashFlow;
extern std::unique_ptr<VyChart> fVyChartAssets;
extern std::string fChartPathAccumulation;
extern std::string fChartPathDistribution;
extern std::string fChartPathCashFlow;
extern std::string fChartPathAssets;
extern std::string fDataPathAccumulation;
extern std::string fDataPathDistribution;
extern std::string fDataPathCashFlow;
extern std::string fDataPathAssets;
extern PicturePtr fPictureAccumulation;
extern PicturePtr fPictureDistribution;
extern PicturePtr fPictureCashFlow;
extern PicturePtr fPictureAssets;
// Whether the last InitChart wrote both cash-flow files. When it did not, the
// files on disk are an earlier run's, and the hover read-out must not read them.
extern bool fCashFlowFilesWritten;

// The window the charts are built for; nullptr (the start) builds nothing.
void SetChartWindow(RetirementChartWindow* window);

// Rebuilds the eight files, the four chart objects and pictures (each at its
// canvas's size and the window's pixel ratio for it), and asks the four
// canvases to repaint. After it the assets chart object is the current
// chart. A chart whose files could not be written shows the renderer's stub
// "Chart Has Undefined Data File", never an older run's chart; nothing is
// reported (a slider would repeat a message at every step).
void InitChart();

// The chart's picture for a device of ratio pixels a unit: the kept picture
// when it has as many, else the chart drawn anew at ratio from the files the
// last InitChart wrote (the kept picture stays as it is). A printed sheet
// asks for it as a drawing (Picture::kAsDrawing); nullptr before the first
// rebuild.
PicturePtr PictureAt(RetirementChart chart, double ratio);

// The eight file builders, called by InitChart in this order, each writing to
// the path InitChart set. Each answers whether its file was written.
bool BuildChartAccumulation();
bool BuildDataAccumulation();
bool BuildChartDistribution();
bool BuildDataDistribution();
bool BuildChartCashFlow();
bool BuildDataCashFlow();
bool BuildChartAssets();
bool BuildDataAssets();

// Puts the seventeen globals and the window back to their start, for tests.
void ResetGlobals();

}  // namespace GlobalChart
