// The four chart canvases draw the pictures the last chart rebuild left:
// pixel for pixel while the canvas has the size the picture was made at
// (made at the screen's ratio, its pixels are the screen's), stretched to
// the canvas while it has another; before the first rebuild they stay blank.
// Onto paper (the printed report) a chart is drawn anew as lines and text.
#include "retirementcharts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/WidgetDrawing.h"

void TolvWindow::PaintChartPicture(EventArgs& args, RetirementChart chart) {
  if (ViewConst::gIsQuitting || !args.g) return;
  Graphics& g = *args.g;
  g.Painter().eraseRect(0, 0, g.Width(), g.Height());
  const bool onPaper = !PaintsPixels(g.Painter());
  const PicturePtr picture = GlobalChart::PictureAt(chart, onPaper ? Picture::kAsDrawing : 0);
  if (picture) g.DrawPicture(*picture, 0, 0, g.Width(), g.Height());
}

void TolvWindow::CashFlowCanvas_Paint(EventArgs& args) { PaintChartPicture(args, RetirementChart::CashFlow); }

void TolvWindow::AccumulationCanvas_Paint(EventArgs& args) { PaintChartPicture(args, RetirementChart::Accumulation); }

void TolvWindow::DistributionCanvas_Paint(EventArgs& args) { PaintChartPicture(args, RetirementChart::Distribution); }

void TolvWindow::AssetsCanvas_Paint(EventArgs& args) { PaintChartPicture(args, RetirementChart::Assets); }
