#pragma once
#include <memory>
#include <string>

#include "app/ReportCanvas.h"

class Graphics;
class QPrinter;

// The report canvas on a printer: a drawing unit is a point (the printer is
// set to 72 dots per inch, full page), so Graphics' pixel font sizes are the
// report's text sizes.
class ReportPrinterCanvas : public ReportCanvas {
public:
  // Begins drawing on the printer's first sheet; Opened() tells whether that
  // worked.
  explicit ReportPrinterCanvas(QPrinter& printer);
  ~ReportPrinterCanvas() override;

  bool Opened() const override;
  // Finishes the job; false when the printer did not take it or is in
  // error. A PDF file's failed writes are not seen here (ReportPdfFile).
  bool Finish() override;

  int SheetWidth() const override;
  int SheetHeight() const override;
  bool NextSheet() override;
  void SetBold(bool on) override;
  bool Bold() const override;
  void SetUnderline(bool on) override;
  void SetTextSize(int size) override;
  int TextSize() const override;
  void SetColor(QColor colour) override;
  void SetPenHeight(int height) override;
  void DrawText(const std::string& text, double x, double y) override;
  double TextWidth(const std::string& text) const override;
  std::vector<std::string> WrapLines(const std::string& text, int width) const override;
  double LineHeight() const override;
  void DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) override;
  void DrawPicture(const QImage& picture, double x, double y, double width,
                   double height) override;
  void DrawPage(const ReportPage& page, const QRectF& part, const QRectF& target) override;

private:
  QPrinter& fPrinter;
  std::unique_ptr<Graphics> fGraphics;
};

// Sets a fresh printer up for the report: landscape, 72 dots per inch, full
// page; PDF to the default report file when no printer is set up, its folder
// made (private to the user) when missing.
void PrepareReportPrinter(QPrinter& printer);
// "Tolv Report.pdf" in the documents folder.
std::string DefaultReportPdfPath();
