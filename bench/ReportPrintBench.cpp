// The whole client report printed to PDF (every entry of the page order, a
// 40-year two-client case with every amount), as the report command does
// it: each window page drawn onto the sheet as text and lines. Yardstick:
// the same report the way it was printed before, each window page rendered
// into a picture at the window's pixels and drawn on its sheet, which Qt's
// PDF writer compresses as JPEG. Beside the times, the size of each PDF.
// The times are the whole process's CPU time: Qt converts large pictures
// on worker threads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "app/GlobalModule.h"
#include "dialogs/PrintReportDlg.h"
#include "foundation/ViewConst.h"
#include "mainwindow/ReportPrinterCanvas.h"
#include "mainwindow/TolvWindow.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "OffscreenHome.h"
#include "RatioReporter.h"
#include "tests/common/SampleCases.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

constexpr int kPageTabsHeight = 34;

TolvWindow* gWindow = nullptr;
QString gPdf;

// The tab panel's page as it was photographed: at the window's pixels, on
// white, its tab row cut off.
QImage PanelPicture(QWidget& panel) {
  const qreal ratio = panel.devicePixelRatioF();
  QImage picture(panel.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  panel.render(&picture, QPoint(0, -kPageTabsHeight), QRegion(), QWidget::DrawChildren);
  return picture;
}

// The printer canvas drawing each window page from its picture, JPEG
// compressed; the later parts of a tall page come from the picture its first
// part took.
class PictureCanvas : public ReportPrinterCanvas {
public:
  using ReportPrinterCanvas::ReportPrinterCanvas;
  void DrawPage(const ReportPage& page, const QRectF& part, const QRectF& target) override {
    if (part.top() == 0) fPicture = PanelPicture(*gWindow->TabPanel1());
    const QImage& picture = fPicture;
    const ReportPage photographed{page.size, [&picture](QPainter& painter, const QRectF& shown, qreal) {
                                    const qreal ratio = picture.devicePixelRatio();
                                    painter.setRenderHint(QPainter::LosslessImageRendering, false);
                                    painter.drawImage(shown, picture,
                                                      QRectF(shown.topLeft() * ratio, shown.size() * ratio));
                                  }};
    ReportPrinterCanvas::DrawPage(photographed, part, target);
  }

private:
  QImage fPicture;
};

void PrintReports(benchmark::State& state) {
  ScopedFakeUI ui;
  for (auto _ : state) {
    GlobalModule::fPrintPageOrder = PrintReportDlg::ReportPageNames();
    ui->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    ui->fPrintAnswer = true;
    ui->fPrintPdfPath = gPdf.toStdString();
    gWindow->doPrintReportBtn();
    ui->fShown.clear();
  }
  state.counters["pdf_KB"] = double(QFileInfo(gPdf).size()) / 1024;
}

void BM_PrintReport(benchmark::State& state) { PrintReports(state); }

void BM_PrintReportAsPicturesYardstick(benchmark::State& state) {
  const TolvWindow::ReportCanvasFactory drawing = TolvWindow::ReportCanvasMaker();
  TolvWindow::ReportCanvasMaker() = [](QPrinter& printer) { return std::make_unique<PictureCanvas>(printer); };
  PrintReports(state);
  TolvWindow::ReportCanvasMaker() = drawing;
}

BENCHMARK(BM_PrintReport)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PrintReportAsPicturesYardstick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  const OffscreenHome home;
  QApplication app(argc, argv);
  ViewConst::gRandom = std::make_unique<TRandom>(40);
  gPdf = home.FilePath("report.pdf");
  TolvWindow window;
  window.resize(1280, 800);
  window.show();
  QApplication::processEvents();
  SampleCases::EveryAmount();
  window.InitYearsToModel(true);
  window.InitControls();
  window.fCtrlEnabled = true;
  window.InitGlossary();
  gWindow = &window;
  return RunWithRatios(argc, argv,
                       {{"BM_PrintReport", "BM_PrintReportAsPicturesYardstick"},
                        {"BM_PrintReport", "BM_PrintReportAsPicturesYardstick", "pdf_KB"}});
}
