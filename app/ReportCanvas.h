#pragma once
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

// A page of the window as a report sheet shows it, drawn rather than
// photographed: its size in the window's units, and what paints the part of
// it that a sheet shows (in its units) through a painter whose units are
// the page's, making its pictures for pixelRatio device pixels a unit. What
// lies outside the part is clipped away, but its text would stay in the
// sheet's text: the page paints only what the part shows.
struct ReportPage {
  QSizeF size;
  std::function<void(QPainter& painter, const QRectF& part, qreal pixelRatio)> paint;
};

// The drawing context of a printed report: one sheet at a time, in points,
// (0, 0) the sheet's corner. Text positions are the left end of a baseline.
// The printer implementation draws through Graphics; tests record calls.
class ReportCanvas {
public:
  virtual ~ReportCanvas() = default;

  // False when the context could not be opened, or the job not finished.
  virtual bool Opened() const { return true; }
  virtual bool Finish() { return true; }

  virtual int SheetWidth() const = 0;
  virtual int SheetHeight() const = 0;
  // Ends the current sheet and begins the next; false when the job failed.
  virtual bool NextSheet() = 0;

  virtual void SetBold(bool on) = 0;
  virtual bool Bold() const = 0;
  virtual void SetUnderline(bool on) = 0;
  virtual void SetTextSize(int size) = 0;
  virtual int TextSize() const = 0;
  virtual void SetColor(QColor colour) = 0;
  virtual void SetPenHeight(int height) = 0;

  virtual void DrawText(const std::string& text, double x, double y) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  // The text's lines: split at line feeds (a closing line feed leaves an
  // empty last line), each wrapped at width.
  virtual std::vector<std::string> WrapLines(const std::string& text, int width) const = 0;
  virtual double LineHeight() const = 0;

  virtual void DrawRoundRect(int x, int y, int width, int height, int arcWidth,
                             int arcHeight) = 0;
  // The whole picture (its deviceIndependentSize) scaled into the rectangle.
  virtual void DrawPicture(const QImage& picture, double x, double y, double width,
                           double height) = 0;
  // The part of page (in its units) scaled into target on the sheet, in its
  // own proportions; nothing of the page outside the part shows.
  virtual void DrawPage(const ReportPage& page, const QRectF& part, const QRectF& target) = 0;
};
