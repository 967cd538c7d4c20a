#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "model/TolvModel.h"
#include "platform/AtomicFile.h"

// The main window as the charts see it: a model, four canvases of fixed sizes
// (the design sizes unless a test changes them) and pixel ratio (1) that count
// their repaints, and the modeler page's sequence.
class FixedChartWindow : public RetirementChartWindow {
 public:
  TolvModel& ChartModel() override { return fModel; }
  ChartCanvasSize CanvasSize(RetirementChart chart) const override { return fSizes[Index(chart)]; }
  double PixelRatio(RetirementChart) const override { return fRatio; }
  void RepaintCanvas(RetirementChart chart) override { ++fRepaints[Index(chart)]; }
  TReturnSequence AssetsSequence() const override { return fSequence; }

  static std::size_t Index(RetirementChart chart) { return static_cast<std::size_t>(chart); }

  TolvModel fModel;
  std::array<ChartCanvasSize, 4> fSizes{{{1146, 528}, {1146, 526}, {747, 229}, {747, 250}}};
  double fRatio = 1;
  std::array<int, 4> fRepaints{};
  TReturnSequence fSequence = TReturnSequence::kLinear;
};

// Each test has a fixed window registered; no write fault outlives it.
class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalChart::SetChartWindow(&fWindow); }
  void TearDown() override { SetAtomicWriteFaults({}); }

  FixedChartWindow fWindow;
};
