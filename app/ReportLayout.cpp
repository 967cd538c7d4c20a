#include "app/ReportLayout.h"

#include <array>

#include "app/Disclosure.h"
#include "foundation/Fields.h"
#include "foundation/Utf8.h"

namespace ReportLayout {

namespace {

constexpr QColor kReportBlue(0, 0, 255);
constexpr int kFooterSize = 9;
constexpr int kFooterRise = 20;     // footer baseline above the sheet's bottom edge
constexpr int kBodyBottom = 40;     // a body line's baseline stays this far above it
constexpr int kFlowTop = 40;        // first baseline of a disclosure sheet
constexpr int kFlowLeft = 20;
constexpr int kBreakBelow = 500;    // a paragraph ending lower begins a new sheet

// A canvas that lays out on another one's metrics and draws nothing.
class MeasuringCanvas : public ReportCanvas {
public:
  explicit MeasuringCanvas(ReportCanvas& metrics) : fMetrics(metrics) {}
  int SheetWidth() const override { return fMetrics.SheetWidth(); }
  int SheetHeight() const override { return fMetrics.SheetHeight(); }
  bool NextSheet() override { return true; }
  void SetBold(bool on) override { fMetrics.SetBold(on); }
  void SetUnderline(bool on) override { fMetrics.SetUnderline(on); }
  void SetTextSize(int size) override { fMetrics.SetTextSize(size); }
  int TextSize() const override { return fMetrics.TextSize(); }
  void SetColor(QColor) override {}
  void SetPenHeight(int) override {}
  void DrawText(const std::string&, double, double) override {}
  double TextWidth(const std::string& text) const override { return fMetrics.TextWidth(text); }
  std::vector<std::string> WrapLines(const std::string& text, int width) const override {
    return fMetrics.WrapLines(text, width);
  }
  double LineHeight() const override { return fMetrics.LineHeight(); }
  void DrawRoundRect(int, int, int, int, int, int) override {}
  void DrawPicture(const QImage&, double, double, double, double) override {}

private:
  ReportCanvas& fMetrics;
};

std::string WithoutClosingLineFeed(const std::string& text) {
  if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
  return text;
}

}  // namespace

const std::vector<std::string>& EntryNames() {
  static const std::vector<std::string> names = {
      kTitleEntry,   "Home",          "Return Strings", "Accumulation",  "Distribution",
      "Reference Calcs", "Tolv Linear", "Tolv Random",  "Tolv Inverse",  "Detail Linear",
      "Detail Random", "Detail Inverse", kGlossaryEntry};
  return names;
}

int EntryIndex(const std::string& name) {
  const auto& names = EntryNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (Utf8::EqualsIgnoreCase(names[i], name)) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> OrderEntries(const std::string& pageOrder) {
  std::vector<std::string> entries;
  for (auto& field : ViewConst::SplitFields(pageOrder, "|"))
    if (!field.empty()) entries.push_back(field);
  return entries;
}

int EntrySheets(const std::string& name, int titleSheets) {
  if (Utf8::EqualsIgnoreCase(name, kTitleEntry)) return titleSheets;
  if (Utf8::EqualsIgnoreCase(name, kGlossaryEntry)) return kGlossarySheets;
  return EntryIndex(name) < 0 ? 0 : 1;
}

int PageTotal(const std::string& pageOrder, int titleSheets) {
  int total = 0;
  for (const auto& entry : OrderEntries(pageOrder)) total += EntrySheets(entry, titleSheets);
  return total;
}

std::string Printer::FooterLine() {
  return "Hypothetical illustration for discussion only; please read the disclosure.";
}

void Printer::PageNumber() {
  const int oldSize = fCanvas.TextSize();
  fCanvas.SetTextSize(kFooterSize);
  const int baseline = fCanvas.SheetHeight() - kFooterRise;
  const std::string line = FooterLine();
  fCanvas.DrawText(line, (kPageWidth - static_cast<int>(fCanvas.TextWidth(line))) / 2, baseline);
  const std::string number =
      "Page " + std::to_string(fPageNumber) + " of " + std::to_string(fPageTotal);
  fCanvas.DrawText(number, kPageWidth - fCanvas.TextWidth(number), baseline);
  ++fPageNumber;
  fCanvas.SetTextSize(oldSize);
}

void Printer::NextSheet() {
  if (!fCanvas.NextSheet()) fFailed = true;
}

void Printer::Centred(const std::string& text, int baseline) {
  const int centre = kPageWidth / 2;
  fCanvas.DrawText(text, centre - static_cast<int>(fCanvas.TextWidth(text)) / 2, baseline);
}

void Printer::TitleCover(const CoverTexts& texts, const QImage* icon) {
  fCanvas.SetColor(kReportBlue);
  fCanvas.SetPenHeight(5);
  fCanvas.DrawRoundRect(30, 30, kPageWidth - 20, 120, 10, 10);
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(20);
  Centred("TOLV INCOME MODELER", 70);
  fCanvas.SetTextSize(16);
  Centred("A GUIDE TO YOUR PERSONAL", 100);
  fCanvas.SetUnderline(true);
  Centred("TOLV INCOME PERCENTAGE", 125);
  if (icon) fCanvas.DrawPicture(*icon, kPageWidth / 2 - 64, 155, 150, 150);
  fCanvas.SetColor(Qt::black);
  fCanvas.SetUnderline(false);
  Centred("PREPARED FOR:", 305);
  Centred(texts.clientNames, 335);
  Centred("PREPARED BY:", 385);
  fCanvas.SetBold(false);
  fCanvas.SetTextSize(12);
  int baseline = 415;
  for (const auto* line : {&texts.advisorName, &texts.business, &texts.street, &texts.city,
                           &texts.phone, &texts.email}) {
    Centred(*line, baseline);
    baseline += 20;
  }
  PageNumber();
  NextSheet();
}

void Printer::BreakAfterParagraph(int& y, bool breakAllowed) {
  if (y <= kBreakBelow || !breakAllowed) return;
  y = kFlowTop;
  NextSheet();
  PageNumber();
}

void Printer::TitleTopHeader(const std::string& text, int x, int& y, bool breakAllowed) {
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(20);
  fCanvas.SetColor(kReportBlue);
  fCanvas.DrawText(WithoutClosingLineFeed(text), x, y);
  fCanvas.SetColor(Qt::black);
  y += 30;
  BreakAfterParagraph(y, breakAllowed);
}

void Printer::TitleHeader(const std::string& text, int x, int& y, bool breakAllowed) {
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(16);
  fCanvas.DrawText(WithoutClosingLineFeed(text), x, y + 5);
  y += 5 + 30;
  BreakAfterParagraph(y, breakAllowed);
}

// A body never runs off the sheet: a line that would sit below the footer
// area continues on a new sheet, and y advances by the part on the last one.
void Printer::TitleBody(const std::string& text, int x, int& y, bool breakAllowed) {
  fCanvas.SetBold(false);
  fCanvas.SetTextSize(10);
  const double lineHeight = fCanvas.LineHeight();
  const int lowest = fCanvas.SheetHeight() - kBodyBottom;
  int top = y, linesOnSheet = 0;
  for (const auto& line : fCanvas.WrapLines(text, kPageWidth)) {
    double baseline = top + linesOnSheet * lineHeight;
    if (linesOnSheet > 0 && baseline > lowest) {
      NextSheet();
      PageNumber();
      top = kFlowTop;
      linesOnSheet = 0;
      baseline = top;
    }
    fCanvas.DrawText(line, x, baseline);
    ++linesOnSheet;
  }
  y = top + static_cast<int>(linesOnSheet * lineHeight) + 10;
  BreakAfterParagraph(y, breakAllowed);
}

void Printer::TitlePage(const CoverTexts& texts, const QImage* icon) {
  TitleCover(texts, icon);
  const int x = kFlowLeft;
  int y = kFlowTop;
  PageNumber();
  std::array<std::string, 25> p;
  GlobalModule::DefaultDisclosureStrs(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                                      p[10], p[11], p[12], p[13], p[14], p[15], p[16], p[17],
                                      p[18], p[19], p[20], p[21], p[22], p[23], p[24]);
  for (size_t i = 0; i < p.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const bool breakAllowed = number < 25;
    if (number == 1)
      TitleTopHeader(p[i], x, y, breakAllowed);
    else if (number == 2 || number == 4 || number == 6 || number == 9 || number == 12 ||
             number == 16 || number == 21)
      TitleHeader(p[i], x, y, breakAllowed);
    else
      TitleBody(p[i], x, y, breakAllowed);
  }
}

int TitleSheets(ReportCanvas& canvas, const CoverTexts& texts) {
  MeasuringCanvas measuring(canvas);
  int number = 1, total = 0;
  Printer printer(measuring, number, total);
  printer.TitlePage(texts, nullptr);
  return number - 1;
}

}  // namespace ReportLayout
