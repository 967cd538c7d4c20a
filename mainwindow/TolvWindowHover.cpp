// The cash-flow chart's hover read-out: a move only records the pointer and
// arms the timer, so the chart is read once per timer period, not per move.
#include <exception>

#include <QLabel>
#include <QTimer>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"

namespace {

// The cash-flow canvas's top-left corner in the window; it is anchored to
// the window's left and top edges, so it never moves.
constexpr int kCashFlowCanvasLeft = 40;
constexpr int kCashFlowCanvasTop = 141;
constexpr int kReadOutDelayMs = 100;

}  // namespace

void TolvWindow::CashFlowCanvas_MouseMove(EventArgs& args) {
  if (ViewConst::gIsQuitting || !GlobalModule::fShowHover) return;
  fLastX = args.x;
  fLastY = args.y;
  CashFlowStatusTimer()->setSingleShot(true);
  CashFlowStatusTimer()->start(kReadOutDelayMs);
}

// Leaving also cancels a pending read-out, which would otherwise show the
// placard again after the pointer has gone.
void TolvWindow::CashFlowCanvas_MouseExit() {
  CashFlowStatusTimer()->stop();
  HoverBox()->setVisible(false);
}

void TolvWindow::CashFlowStatusTimer_Action() { RefreshMouseStatus(); }

// The placard's top-left corner sits on the pointer; it shows only over a bar
// segment. It takes no mouse events: lying under the pointer, it would
// otherwise take the pointer from the canvas, whose exit would hide it at
// once. Chart files that cannot be read, or that the last chart build could
// not write (an earlier run's), give no text, so the placard hides.
void TolvWindow::RefreshMouseStatus() {
  if (ViewConst::gIsQuitting) return;
  std::string text;
  if (GlobalChart::fVyChartCashFlow && GlobalChart::fCashFlowFilesWritten) {
    try {
      text = GlobalChart::fVyChartCashFlow->MousePosLabel(GlobalChart::fChartPathCashFlow, fLastX, fLastY);
    } catch (const std::exception&) {
      text.clear();
    }
  }
  QLabel* box = HoverBox();
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetBounds(box, QRect(fLastX + kCashFlowCanvasLeft, fLastY + kCashFlowCanvasTop, box->width(), box->height()));
  box->setVisible(!text.empty());
  HoverLabel()->setText(QString::fromStdString("Age " + text));
}
