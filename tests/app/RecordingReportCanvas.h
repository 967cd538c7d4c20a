/*
 * Stands in for a real drawing surface so that layout tests can check positions, sizes and styles
 * as plain data. The setters only change the current pen state; each drawing call copies that
 * state and the sheet number into a new entry of one list, in call order. Tests then read the list
 * directly or through the text lookups.
 */
#pragma once
#include <string>
#include <vector>

#include "app/ReportCanvas.h"

// A report canvas with fixed metrics that records what is drawn: every
// character is half the text size wide, a line is 12 high, sheets are
// US Letter landscape in points. A window page is recorded with the part of
// it drawn; it is not painted.
class RecordingReportCanvas : public ReportCanvas {
public:
  // Width and height stay 0 for text, since only the position passed in is recorded; for a page, x
  // to height give the target on the sheet and part is in the page's own units.
  struct Op {
    std::string kind, text;
    double x = 0, y = 0, width = 0, height = 0;
    QRectF part;  // of a window page
    int sheet = 0, size = 0, pen = 0;
    bool bold = false, underline = false;
    QColor colour;
  };

  int fSheetWidth = 792, fSheetHeight = 612;
  int fSheet = 0;
  std::vector<Op> fOps;

  int SheetWidth() const override { return fSheetWidth; }
  int SheetHeight() const override { return fSheetHeight; }
  bool NextSheet() override {
    // Counted before recording, so the "sheet" entry carries the number of the sheet it begins;
    // the first sheet is 0 and has no such entry.
    ++fSheet;
    fOps.push_back(Record("sheet", ""));
    return true;
  }
  void SetBold(bool on) override { fBold = on; }
  bool Bold() const override { return fBold; }
  void SetUnderline(bool on) override { fUnderline = on; }
  void SetTextSize(int size) override { fSize = size; }
  int TextSize() const override { return fSize; }
  void SetColor(QColor colour) override { fColour = colour; }
  void SetPenHeight(int height) override { fPen = height; }
  void DrawText(const std::string& text, double x, double y) override {
    Op op = Record("text", text);
    op.x = x;
    op.y = y;
    fOps.push_back(op);
  }
  double TextWidth(const std::string& text) const override {
    // Counts bytes, so a UTF-8 character of two bytes is twice as wide: 10 ASCII characters at
    // size 12 give 60.
    return static_cast<double>(text.size()) * fSize / 2.0;
  }
  std::vector<std::string> WrapLines(const std::string& text, int width) const override {
    // At width 720 and size 10 this is 144 characters. The width must be at least half the text
    // size, or the cutting loop below would remove nothing and never end.
    const size_t perLine = static_cast<size_t>(width / (fSize / 2.0));
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
      const size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos
                                                                      : end - start);
      // Cuts at the exact character, not at spaces; a line of exactly perLine characters stays
      // whole, with no empty line after it.
      for (; line.size() > perLine; line.erase(0, perLine)) lines.push_back(line.substr(0, perLine));
      // Also keeps empty lines: "a\n" gives "a" and "", and empty text gives one empty line.
      lines.push_back(line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }
  double LineHeight() const override { return 12; }
  void DrawRoundRect(int x, int y, int width, int height, int, int) override {
    Op op = Record("frame", "");
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    fOps.push_back(op);
  }
  void DrawPicture(const QImage&, double x, double y, double width, double height) override {
    Op op = Record("picture", "");
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    fOps.push_back(op);
  }
  void DrawPage(const ReportPage&, const QRectF& part, const QRectF& target) override {
    Op op = Record("page", "");
    op.x = target.x();
    op.y = target.y();
    op.width = target.width();
    op.height = target.height();
    op.part = part;
    fOps.push_back(op);
  }

  std::vector<Op> Texts() const {
    std::vector<Op> texts;
    for (const auto& op : fOps)
      if (op.kind == "text") texts.push_back(op);
    return texts;
  }
  // Matches the whole text and returns the first hit, or null. The pointer goes into fOps, so
  // further drawing can invalidate it.
  const Op* FindText(const std::string& text) const {
    for (const auto& op : fOps)
      if (op.kind == "text" && op.text == text) return &op;
    return nullptr;
  }

private:
  Op Record(const std::string& kind, const std::string& text) const {
    Op op;
    op.kind = kind;
    op.text = text;
    op.sheet = fSheet;
    op.size = fSize;
    op.pen = fPen;
    op.bold = fBold;
    op.underline = fUnderline;
    op.colour = fColour;
    return op;
  }

  int fSize = 12, fPen = 1;
  bool fBold = false, fUnderline = false;
  QColor fColour = Qt::black;
};
