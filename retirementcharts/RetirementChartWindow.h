#pragma once
#include "retirementcharts/RetirementChartTexts.h"

class TolvModel;
enum class TReturnSequence;

// What the retirement charts need of the main window: the model whose last run
// they show, the sizes of the four chart canvases and the pixels a unit their
// pictures are drawn at, their repaint requests and the return sequence
// chosen on the modeler page. The main window implements
// it and registers itself with GlobalChart::SetChartWindow; tests implement it
// with fixed sizes, so the charts are built without any window.
class RetirementChartWindow {
 public:
  virtual ~RetirementChartWindow() = default;

  virtual TolvModel& ChartModel() = 0;
  // The canvas's width and height in units of the window as they are now.
  virtual ChartCanvasSize CanvasSize(RetirementChart chart) const = 0;
  // The pixels a unit the chart's picture is drawn at: the device pixel ratio
  // of the canvas's screen, or of the printer a report is printed on. The
  // chart's layout, its files and the hover read-out stay in units.
  virtual double PixelRatio(RetirementChart chart) const = 0;
  // Repaints the canvas from its kept picture, its background erased first.
  virtual void RepaintCanvas(RetirementChart chart) = 0;
  // The sequence of the modeler page's radio buttons, which the assets chart shows.
  virtual TReturnSequence AssetsSequence() const = 0;
};
