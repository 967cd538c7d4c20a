#include "app/ReportLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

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
constexpr int kHeadingAdvance = 5 + 30;
constexpr int kTopHeadingAdvance = 30;
constexpr int kPageTop = 20;
constexpr double kPointsPerInch = 72;
// The cover's icon fits a square of the application icon's own size,
// centred under the title and clear of "PREPARED FOR:" (baseline 305).
constexpr int kIconTop = 155, kIconSide = 128;
// The clients' names may take lines below their first baseline down to this
// far, clear of "PREPARED BY:" below them.
constexpr int kNamesRoom = 20;

// A canvas that lays out on another one's metrics and draws nothing.
class MeasuringCanvas : public ReportCanvas {
public:
  explicit MeasuringCanvas(ReportCanvas& metrics) : fMetrics(metrics) {}
  int SheetWidth() const override { return fMetrics.SheetWidth(); }
  int SheetHeight() const override { return fMetrics.SheetHeight(); }
  bool NextSheet() override { return true; }
  void SetBold(bool on) override { fMetrics.SetBold(on); }
  bool Bold() const override { return fMetrics.Bold(); }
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
  void DrawPage(const ReportPage&, const QRectF&, const QRectF&) override {}

private:
  ReportCanvas& fMetrics;
};

std::string WithoutClosingLineFeed(const std::string& text) {
  if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
  return text;
}

// The width a window page is printed at: the layout's, or the sheet's
// when it is narrower.
double LayoutRoom(const ReportCanvas& canvas) { return std::min(kPageWidth, canvas.SheetWidth()); }

// The words of text (cut at spaces) gathered greedily into lines no wider
// than width; a word wider than width stands alone on its line.
std::vector<std::string> WordLines(const ReportCanvas& canvas, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : ViewConst::SplitFields(text, " ")) {
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && canvas.TextWidth(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

double WidestLine(const ReportCanvas& canvas, const std::vector<std::string>& lines) {
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, canvas.TextWidth(line));
  return widest;
}

// A size scaled, in its own proportions, to fit the box.
QSizeF Fitted(QSizeF size, double width, double height) {
  const double scale = std::min(width / size.width(), height / size.height());
  return size * scale;
}

}  // namespace

// The report's entries in the page-order dialog's order. A name holds no
// other name and no "|": the dialog finds a page of the saved order by
// searching the saved text for its name.
constexpr Entry kEntries[] = {
    {kTitleEntry, EntryKind::kTitle},
    {"Home", EntryKind::kWindowPage},
    {"Return Strings", EntryKind::kWindowPage},
    {"Accumulation", EntryKind::kWindowPage},
    {"Distribution", EntryKind::kWindowPage},
    {"Reference Calcs", EntryKind::kWindowPage},
    {"Tolv Linear", EntryKind::kWindowPage},
    {"Tolv Random", EntryKind::kWindowPage},
    {"Tolv Inverse", EntryKind::kWindowPage},
    {"Detail Linear", EntryKind::kWindowPage},
    {"Detail Random", EntryKind::kWindowPage},
    {"Detail Inverse", EntryKind::kWindowPage},
    {"Glossary", EntryKind::kGlossary},
};

std::span<const Entry> Entries() { return kEntries; }

const Entry* FindEntry(const std::string& name) {
  for (const Entry& entry : kEntries)
    if (Utf8::EqualsIgnoreCase(entry.name, name)) return &entry;
  return nullptr;
}

const std::vector<std::string>& EntryNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const Entry& entry : kEntries) list.emplace_back(entry.name);
    return list;
  }();
  return names;
}

int EntryIndex(const std::string& name) {
  const Entry* entry = FindEntry(name);
  return entry ? static_cast<int>(entry - kEntries) : -1;
}

std::vector<std::string> OrderEntries(const std::string& pageOrder) {
  std::vector<std::string> entries;
  for (auto& field : ViewConst::SplitFields(pageOrder, "|"))
    if (!field.empty()) entries.push_back(field);
  return entries;
}

int EntrySheets(const std::string& name, int titleSheets, int glossarySheets) {
  const Entry* entry = FindEntry(name);
  if (!entry) return 0;
  switch (entry->kind) {
    case EntryKind::kTitle:
      return titleSheets;
    case EntryKind::kWindowPage:
      return 1;
    case EntryKind::kGlossary:
      return glossarySheets;
  }
  return 0;
}

int PageTotal(const std::string& pageOrder, int titleSheets, int glossarySheets) {
  int total = 0;
  for (const auto& entry : OrderEntries(pageOrder)) total += EntrySheets(entry, titleSheets, glossarySheets);
  return total;
}

std::vector<PagePart> TallPageParts(const ReportCanvas& canvas, QSizeF page, const std::vector<int>& breaks) {
  std::vector<PagePart> parts;
  if (page.isEmpty()) return {{0, 0}};
  const double scale = LayoutRoom(canvas) / page.width();
  const int sheetRows = std::max(1, static_cast<int>(canvas.SheetHeight() * kPageAreaShare / scale));
  const int height = static_cast<int>(page.height());
  const int end = breaks.empty() ? height : std::clamp(breaks.back(), 0, height);
  for (int top = 0; top < end;) {
    int bottom = std::min(end, top + sheetRows);
    if (bottom < end) {
      const auto fits = std::upper_bound(breaks.begin(), breaks.end(), bottom);
      if (fits != breaks.begin() && *std::prev(fits) > top) bottom = *std::prev(fits);
    }
    parts.push_back({top, bottom});
    top = bottom;
  }
  if (parts.empty()) parts.push_back({0, 0});  // a sheet with its footer alone
  return parts;
}

int PictureRatio(double pointsPerUnit) {
  return std::max(1, static_cast<int>(std::ceil(kPictureDotsPerInch * pointsPerUnit / kPointsPerInch)));
}

std::string Printer::FooterLine() {
  return "Hypothetical illustration for discussion only; please read the disclosure.";
}

int Printer::Left() const { return std::max(0, (fCanvas.SheetWidth() - kPageWidth) / 2); }

void Printer::Text(const std::string& text, double x, double y) {
  fCanvas.DrawText(text, Left() + x, y);
}

// Whatever the text before it, the footer is regular and of its own size;
// it gives the weight and size back when done.
void Printer::PageNumber() {
  const int oldSize = fCanvas.TextSize();
  const bool oldBold = fCanvas.Bold();
  fCanvas.SetTextSize(kFooterSize);
  fCanvas.SetBold(false);
  const int baseline = fCanvas.SheetHeight() - kFooterRise;
  const std::string line = FooterLine();
  Text(line, (kPageWidth - static_cast<int>(fCanvas.TextWidth(line))) / 2, baseline);
  const std::string number =
      "Page " + std::to_string(fPageNumber) + " of " + std::to_string(fPageTotal);
  Text(number, kPageWidth - fCanvas.TextWidth(number), baseline);
  ++fPageNumber;
  fCanvas.SetBold(oldBold);
  fCanvas.SetTextSize(oldSize);
}

void Printer::NextSheet() {
  if (!fCanvas.NextSheet()) fFailed = true;
}

void Printer::WindowPage(const ReportPage& page) {
  if (!page.size.isEmpty()) {
    const QSizeF size = Fitted(page.size, LayoutRoom(fCanvas), fCanvas.SheetHeight() * kPageAreaShare);
    fCanvas.DrawPage(page, QRectF(QPointF(0, 0), page.size),
                     QRectF(QPointF((fCanvas.SheetWidth() - size.width()) / 2, kPageTop), size));
  }
  PageNumber();
}

void Printer::TallWindowPage(const ReportPage& page, const std::vector<int>& breaks) {
  const double scale = LayoutRoom(fCanvas) / page.size.width();
  const double width = page.size.width() * scale;
  bool first = true;
  for (const PagePart& part : TallPageParts(fCanvas, page.size, breaks)) {
    if (!first) NextSheet();
    first = false;
    if (fFailed) return;
    if (part.bottom > part.top) {
      const QRectF rows(0, part.top, page.size.width(), part.bottom - part.top);
      fCanvas.DrawPage(page, rows, QRectF((fCanvas.SheetWidth() - width) / 2, kPageTop, width, rows.height() * scale));
    }
    PageNumber();
  }
}

// A text wider than the layout is drawn smaller, so that it fits.
void Printer::Centred(const std::string& text, double baseline) {
  const int size = fCanvas.TextSize();
  while (fCanvas.TextSize() > 1 && fCanvas.TextWidth(text) > kPageWidth) fCanvas.SetTextSize(fCanvas.TextSize() - 1);
  const int centre = kPageWidth / 2;
  Text(text, centre - static_cast<int>(fCanvas.TextWidth(text)) / 2, baseline);
  fCanvas.SetTextSize(size);
}

// The names wrap at spaces to the layout's width. When a word is wider than
// the layout, or the lines need more than their room, they are drawn in the
// largest smaller size in which they fit.
void Printer::CentredNames(const std::string& text, int baseline) {
  const int size = fCanvas.TextSize();
  std::vector<std::string> lines;
  for (int fitted = size; fitted >= 1; --fitted) {
    fCanvas.SetTextSize(fitted);
    lines = WordLines(fCanvas, text, kPageWidth);
    const double height = lines.empty() ? 0 : (lines.size() - 1) * fCanvas.LineHeight();
    if (WidestLine(fCanvas, lines) <= kPageWidth && height <= kNamesRoom) break;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) Centred(lines[i], baseline + i * fCanvas.LineHeight());
  fCanvas.SetTextSize(size);
}

void Printer::TitleCover(const CoverTexts& texts, const QImage* icon) {
  fCanvas.SetColor(kReportBlue);
  fCanvas.SetPenHeight(5);
  fCanvas.DrawRoundRect(Left() + 30, 30, kPageWidth - 20, 120, 10, 10);
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(20);
  Centred("TOLV INCOME MODELER", 70);
  fCanvas.SetTextSize(16);
  Centred("A GUIDE TO YOUR PERSONAL", 100);
  fCanvas.SetUnderline(true);
  Centred("TOLV INCOME PERCENTAGE", 125);
  if (icon && !icon->isNull()) {
    const QSizeF size = Fitted(icon->deviceIndependentSize(), kIconSide, kIconSide);
    fCanvas.DrawPicture(*icon, Left() + (kPageWidth - size.width()) / 2, kIconTop, size.width(),
                        size.height());
  }
  fCanvas.SetColor(Qt::black);
  fCanvas.SetUnderline(false);
  Centred("PREPARED FOR:", 305);
  CentredNames(texts.clientNames, 335);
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

void Printer::BeginFlowSheet(int& y) {
  y = kFlowTop;
  NextSheet();
  PageNumber();
}

// A heading never ends a sheet: one whose advance would carry the pen past
// the break line begins the next sheet, so it stands above its paragraph.
void Printer::BreakBeforeHeading(int& y, int advance, bool breakAllowed) {
  if (breakAllowed && y + advance > kBreakBelow) BeginFlowSheet(y);
}

void Printer::BreakAfterParagraph(int& y, bool breakAllowed) {
  if (y > kBreakBelow && breakAllowed) BeginFlowSheet(y);
}

void Printer::TitleTopHeader(const std::string& text, int x, int& y, bool breakAllowed) {
  BreakBeforeHeading(y, kTopHeadingAdvance, breakAllowed);
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(20);
  fCanvas.SetColor(kReportBlue);
  Text(WithoutClosingLineFeed(text), x, y);
  fCanvas.SetColor(Qt::black);
  y += kTopHeadingAdvance;
}

void Printer::TitleHeader(const std::string& text, int x, int& y, bool breakAllowed) {
  BreakBeforeHeading(y, kHeadingAdvance, breakAllowed);
  fCanvas.SetBold(true);
  fCanvas.SetTextSize(16);
  Text(WithoutClosingLineFeed(text), x, y + 5);
  y += kHeadingAdvance;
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
      BeginFlowSheet(top);
      linesOnSheet = 0;
      baseline = top;
    }
    Text(line, x, baseline);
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
