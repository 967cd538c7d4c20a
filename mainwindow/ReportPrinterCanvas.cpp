/*
 * Draws the report on a printer through one Graphics, whose painter runs from construction until
 * Finish(), or until the destructor when Finish() was not called. Text is drawn and measured
 * through that same Graphics, so bold and size must be set before measuring; sheet sizes and page
 * turns come from the printer. PrepareReportPrinter belongs before the canvas is built, because Qt
 * expects resolution and output to be set before painting starts.
 */
#include "mainwindow/ReportPrinterCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "app/PrivateFile.h"
#include "app/ReportLayout.h"
#include "platform/Graphics.h"
#include "view/TextBox.h"

// Pictures go into the PDF as they are, never JPEG-compressed.
ReportPrinterCanvas::ReportPrinterCanvas(QPrinter& printer)
    : fPrinter(printer), fGraphics(std::make_unique<Graphics>(&printer)) {
  if (Opened()) fGraphics->Painter().setRenderHint(QPainter::LosslessImageRendering);
}

ReportPrinterCanvas::~ReportPrinterCanvas() {
  if (Opened()) fGraphics->Painter().end();
}

bool ReportPrinterCanvas::Opened() const { return fGraphics->Painter().isActive(); }

bool ReportPrinterCanvas::Finish() {
  // The painter ends before the printer's state is read, so an error while the job is closed
  // counts too. A second call answers false, since the painter is no longer active.
  return Opened() && fGraphics->Painter().end() && fPrinter.printerState() != QPrinter::Error;
}

int ReportPrinterCanvas::SheetWidth() const { return fPrinter.width(); }
int ReportPrinterCanvas::SheetHeight() const { return fPrinter.height(); }
bool ReportPrinterCanvas::NextSheet() { return fPrinter.newPage(); }

void ReportPrinterCanvas::SetBold(bool on) { fGraphics->SetBold(on); }
bool ReportPrinterCanvas::Bold() const { return fGraphics->Bold(); }
void ReportPrinterCanvas::SetUnderline(bool on) { fGraphics->SetUnderline(on); }
void ReportPrinterCanvas::SetTextSize(int size) { fGraphics->SetTextSize(size); }
int ReportPrinterCanvas::TextSize() const { return fGraphics->TextSize(); }
void ReportPrinterCanvas::SetColor(QColor colour) { fGraphics->SetForeColor(colour); }
void ReportPrinterCanvas::SetPenHeight(int height) { fGraphics->SetPenWidth(height); }

void ReportPrinterCanvas::DrawText(const std::string& text, double x, double y) {
  fGraphics->DrawString(text, static_cast<int>(x), static_cast<int>(y));
}

double ReportPrinterCanvas::TextWidth(const std::string& text) const {
  return fGraphics->StringWidth(text);
}

// Each line-feed-separated line goes through the text boxes' word wrap; an
// empty one stays an empty line.
std::vector<std::string> ReportPrinterCanvas::WrapLines(const std::string& text, int width) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    // A text that ends in a line feed gives a last, empty part: substr accepts a start equal to
    // the length.
    const size_t end = text.find('\n', start);
    const std::string part =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t before = lines.size();
    std::int64_t measured = 0;
    ViewConst::WrapLines(
        part, width, measured, [this](const std::string& s) { return fGraphics->StringWidth(s); },
        [&lines](std::string& line) {
          lines.push_back(line);
          line.clear();
        });
    // A part for which the wrap handed over no line still takes one, which keeps blank lines in
    // the result.
    if (lines.size() == before) lines.emplace_back();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

double ReportPrinterCanvas::LineHeight() const { return fGraphics->TextHeight(); }

void ReportPrinterCanvas::DrawRoundRect(int x, int y, int width, int height, int arcWidth,
                                        int arcHeight) {
  fGraphics->DrawRoundRect(x, y, width, height, arcWidth, arcHeight);
}

void ReportPrinterCanvas::DrawPicture(const QImage& picture, double x, double y, double width,
                                      double height) {
  fGraphics->Painter().drawImage(QRectF(x, y, width, height), picture);
}

void ReportPrinterCanvas::DrawPage(const ReportPage& page, const QRectF& part, const QRectF& target) {
  QPainter& painter = fGraphics->Painter();
  // Only the widths set the scale: a part 1300 wide on a target 650 wide gives 0.5. What then
  // falls below the target is clipped.
  const double scale = target.width() / part.width();
  painter.save();
  painter.setClipRect(target);
  // Qt applies the step added last first: a page point loses the part's corner, is scaled, then
  // gains the target's corner. With scale 0.5, part left 100 and target left 36, page x 300 lands
  // at 36 + 0.5 * 200 = 136.
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  painter.translate(-part.topLeft());
  page.paint(painter, part, ReportLayout::PictureRatio(scale));
  painter.restore();
}

std::string DefaultReportPdfPath() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).filePath("Tolv Report.pdf").toStdString();
}

void PrepareReportPrinter(QPrinter& printer) {
  printer.setResolution(72);
  printer.setFullPage(true);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    const std::string path = DefaultReportPdfPath();
    // A fresh account may have no documents folder yet; the report makes it.
    GlobalModule::MakePrivateFolder(QFileInfo(QString::fromStdString(path)).path().toStdString());
    // ReportPdfFile acts only on a printer that has both the PDF format and a file name, so the
    // two are set together.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
  }
}
