#pragma once
#include "retirementcharts/RetirementChartTexts.h"

class TolvModel;
enum class TReturnSequence;

// What the retirement charts need of the main window: the model whose last run
// they show, the sizes of the four chart canvases, their repaint requests and
// the return sequence chosen on the modeler page. The main window implements
// it and registers itself with GlobalChart::SetChartWindow; tests implement it
// with fixed sizes, so the charts are built without any window.
class RetirementChartWindow {
 public:
  virtual ~RetirementChartWindow() = default;

  virtual TolvModel& ChartModel() = 0;
  // The canvas's width and height in pixels as they are now.
  virtual ChartCanvasSize CanvasSize(RetirementChart chart) const = 0;
  // Repaints the canvas from its kept picture, its background erased first.
  virtual void RepaintCanvas(RetirementChart chart) = 0;
  // The sequence of the modeler page's radio buttons, which the assets chart shows.
  virtual TReturnSequence AssetsSequence() const = 0;
};
