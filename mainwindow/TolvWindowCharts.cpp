// The window as the retirement charts see it: the four chart canvases and
// the modeler page's sequence.
#include <QRadioButton>

#include "mainwindow/TolvWindow.h"

Canvas* TolvWindow::ChartCanvas(RetirementChart chart) const {
  switch (chart) {
    case RetirementChart::Accumulation: return AccumulationCanvas();
    case RetirementChart::Distribution: return DistributionCanvas();
    case RetirementChart::CashFlow: return CashFlowCanvas();
    case RetirementChart::Assets: break;
  }
  return AssetsCanvas();
}

ChartCanvasSize TolvWindow::CanvasSize(RetirementChart chart) const {
  const Canvas* canvas = ChartCanvas(chart);
  return {.width = canvas->width(), .height = canvas->height()};
}

double TolvWindow::PixelRatio(RetirementChart chart) const {
  return fChartPixelRatio > 0 ? fChartPixelRatio : ChartCanvas(chart)->devicePixelRatioF();
}

// The canvas paints its kept picture on its next paint event, its
// background erased first.
void TolvWindow::RepaintCanvas(RetirementChart chart) { ChartCanvas(chart)->update(); }

TReturnSequence TolvWindow::AssetsSequence() const {
  if (LinearRadio()->isChecked()) return TReturnSequence::kLinear;
  if (RandomRadio()->isChecked()) return TReturnSequence::kRandom;
  return TReturnSequence::kInverse;
}
