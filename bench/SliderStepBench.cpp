// One step of the modeler's growth slider on a 40-year two-client case in the
// offscreen main window: the slider's handler, the model run, the labels, the
// grids and the chart rebuild. Yardstick: painting the TolvModeler page once
// into an image. The aim is a step within one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/GlobalModule.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "RatioReporter.h"

namespace {

TolvWindow* gWindow = nullptr;

void OpenTwoClientCase(TolvWindow& window) {
  using namespace GlobalModule;
  SetNewCaseValues();
  fFirstName1 = "Ann";
  fClient1Age = 60;
  fClient1StartIncomeAge = 65;
  fFirstName2 = "Bob";
  fClient2Age = 58;
  fClient2StartIncomeAge = 66;
  fIRA1 = 600000;
  fNonQualified2 = 250000;
  fPensionAge1 = 65;
  fPensionAmount1 = 15000;
  fPensionEndAge1 = 99;
  fTotalIncomeGoal = 80000;
  fIncomeInflationRate = 3;
  fLowRange = -10;
  fHighRange = 20;
  fDuration = 40;
  window.InitYearsToModel(true);
  window.InitControls();
  window.fCtrlEnabled = true;
}

void BM_GrowthSliderStep(benchmark::State& state) {
  QScrollBar* slider = gWindow->GrowthSlider();
  int step = 0;
  const int runsBefore = gWindow->fModelRunCount;
  for (auto _ : state) slider->setValue(10 + (++step % 2));
  // One model run per step shows the step did the whole work.
  state.counters["runsPerStep"] = double(gWindow->fModelRunCount - runsBefore) / double(state.iterations());
}

void BM_PaintModelerPageYardstick(benchmark::State& state) {
  QImage image(gWindow->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    gWindow->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_GrowthSliderStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintModelerPageYardstick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The chart files of the model runs go to a home of their own.
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ViewConst::gRandom = std::make_unique<TRandom>(40);
  TolvWindow window;
  window.resize(1280, 800);
  window.TabPanel1()->SetValue(TolvWindowForm::kTolvModelerPage - 1);
  window.show();
  QApplication::processEvents();
  OpenTwoClientCase(window);
  gWindow = &window;
  return RunWithRatios(argc, argv, {{"BM_GrowthSliderStep", "BM_PaintModelerPageYardstick"}});
}
