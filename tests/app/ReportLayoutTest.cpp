#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GlobalModule.h"
#include "app/ReportLayout.h"
#include "foundation/Utf8.h"
#include "tests/app/RecordingReportCanvas.h"

using namespace ReportLayout;

namespace {

class ReportLayoutTest : public ::testing::Test {
 protected:

  static CoverTexts Cover() {
    return {"John & Mary Client", "Ann Advisor", "Advice Ltd", "1 Main Street",
            "Springfield, IL 62701", "555-0100", "ann@example.com"};
  }

  RecordingReportCanvas fCanvas;
  int fNumber = 1, fTotal = 0;
};

std::string FooterNumber(int page, int total) {
  return "Page " + std::to_string(page) + " of " + std::to_string(total);
}

TEST_F(ReportLayoutTest, PageTotalCountsRealSheetsOfEachEntry) {
  std::string all;
  int windowPages = 0;
  for (const Entry& entry : Entries()) {
    all += (all.empty() ? "" : "|") + std::string(entry.name);
    if (entry.kind == EntryKind::kWindowPage) ++windowPages;
  }
  struct Case {
    std::string order;
    int titleSheets, glossarySheets, total;
  } cases[] = {
      {"Title & Disclosure", 5, 9, 5},
      {"Title & Disclosure", 7, 9, 7},
      {all, 5, 9, 5 + windowPages + 9},
      {"title & disclosure|GLOSSARY|detail random", 4, 8, 4 + 8 + 1},
      {"Home|No Such Page||Home", 4, 9, 2},
      {"", 4, 9, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PageTotal(c.order, c.titleSheets, c.glossarySheets), c.total) << c.order;
}

// The page-order dialog finds a page of the saved order by searching the
// saved text for its name: no name may hold another name or a "|". Names
// are found whatever their letter case.
TEST_F(ReportLayoutTest, EveryEntryIsFoundByItsNameAloneWhateverItsCase) {
  const auto entries = Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_STREQ(entries.front().name, kTitleEntry) << "the title entry comes first";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name = entries[i].name;
    EXPECT_EQ(name.find('|'), std::string::npos) << name;
    EXPECT_EQ(EntryIndex(Utf8::Folded(name)), static_cast<int>(i)) << name;
    for (const Entry& other : entries)
      if (&other != &entries[i]) {
        EXPECT_EQ(Utf8::Folded(name).find(Utf8::Folded(other.name)), std::string::npos)
            << "\"" << name << "\" holds \"" << other.name << "\"";
      }
  }
  EXPECT_EQ(EntryIndex("Presentation"), -1);
  EXPECT_EQ(FindEntry("No Such Page"), nullptr);
}

// On the default Letter sheet (792 wide) the 720-wide layout begins at 36.
TEST_F(ReportLayoutTest, CoverPlacesEveryElementAndItsFooter) {
  const int left = 36;
  const QImage icon(8, 8, QImage::Format_ARGB32);
  Printer printer(fCanvas, fNumber, fTotal);
  printer.fPageTotal = 9;
  printer.TitleCover(Cover(), &icon);

  const auto& frame = fCanvas.fOps.front();
  EXPECT_EQ(frame.kind, "frame");
  EXPECT_EQ(std::tuple(frame.x, frame.y, frame.width, frame.height),
            std::tuple(left + 30., 30., 700., 120.));
  EXPECT_EQ(frame.pen, 5);
  EXPECT_EQ(frame.colour, QColor(0, 0, 255));

  struct Line {
    std::string text;
    int baseline, size;
    bool bold, underline, blue;
  } lines[] = {
      {"TOLV INCOME MODELER", 70, 20, true, false, true},
      {"A GUIDE TO YOUR PERSONAL", 100, 16, true, false, true},
      {"TOLV INCOME PERCENTAGE", 125, 16, true, true, true},
      {"PREPARED FOR:", 305, 16, true, false, false},
      {"John & Mary Client", 335, 16, true, false, false},
      {"PREPARED BY:", 385, 16, true, false, false},
      {"Ann Advisor", 415, 12, false, false, false},
      {"Advice Ltd", 435, 12, false, false, false},
      {"1 Main Street", 455, 12, false, false, false},
      {"Springfield, IL 62701", 475, 12, false, false, false},
      {"555-0100", 495, 12, false, false, false},
      {"ann@example.com", 515, 12, false, false, false},
  };
  for (const auto& line : lines) {
    const auto* op = fCanvas.FindText(line.text);
    ASSERT_NE(op, nullptr) << line.text;
    const int width = static_cast<int>(line.text.size() * line.size / 2.0);
    EXPECT_EQ(op->x, left + 360 - width / 2) << line.text;
    EXPECT_EQ(op->y, line.baseline) << line.text;
    EXPECT_EQ(op->size, line.size) << line.text;
    EXPECT_EQ(op->bold, line.bold) << line.text;
    EXPECT_EQ(op->underline, line.underline) << line.text;
    EXPECT_EQ(op->colour, line.blue ? QColor(0, 0, 255) : QColor(Qt::black)) << line.text;
  }

  // The icon fitted to a 128 square on the centre line, clear of the text below.
  int pictures = 0;
  for (const auto& op : fCanvas.fOps)
    if (op.kind == "picture") {
      ++pictures;
      EXPECT_EQ(std::tuple(op.x, op.y, op.width, op.height),
                std::tuple(left + 296., 155., 128., 128.));
      EXPECT_LT(op.y + op.height, 305 - 16) << "above the capitals of PREPARED FOR:";
    }
  EXPECT_EQ(pictures, 1);

  const auto* number = fCanvas.FindText(FooterNumber(1, 9));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->x + number->text.size() * 9 / 2.0, left + 720);
  EXPECT_EQ(number->y, 612 - 20);
  EXPECT_EQ(number->size, 9);
  const auto* footer = fCanvas.FindText(Printer::FooterLine());
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->x, left + (720 - static_cast<int>(footer->text.size() * 9 / 2.0)) / 2);
  EXPECT_EQ(fCanvas.TextSize(), 12) << "the footer gives the size back";
  EXPECT_EQ(fCanvas.fOps.back().kind, "sheet") << "the cover ends by beginning the next sheet";
  EXPECT_EQ(printer.fPageNumber, 2);
}

// The layout keeps its own width and sits in the middle of the sheet used;
// on a narrower sheet it begins at the left edge.
TEST_F(ReportLayoutTest, LayoutSitsInTheMiddleOfTheSheet) {
  struct Case {
    int sheetWidth, left;
  } cases[] = {{792, 36}, {842, 61}, {720, 0}, {595, 0}};
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    canvas.fSheetWidth = c.sheetWidth;
    int number = 1, total = 0;
    Printer printer(canvas, number, total);
    EXPECT_EQ(printer.Left(), c.left) << c.sheetWidth;
    printer.TitleCover(Cover(), nullptr);
    int y = 40;
    printer.TitleBody("body", 20, y, true);
    EXPECT_EQ(canvas.fOps.front().x, c.left + 30) << c.sheetWidth;
    EXPECT_EQ(canvas.FindText("body")->x, c.left + 20) << c.sheetWidth;
    const auto* number1 = canvas.FindText(FooterNumber(1, 0));
    EXPECT_EQ(number1->x + number1->text.size() * 9 / 2.0, c.left + 720) << c.sheetWidth;
  }
}

ReportPage Page(double width, double height) {
  return {QSizeF(width, height), [](QPainter&, const QRectF&, qreal) {}};
}

// A window page keeps its proportions: as wide as the layout unless the
// page area (9/10 of the sheet's height, 20 below its top) is the limit,
// and centred on the sheet; all of it is drawn.
TEST_F(ReportLayoutTest, WindowPagesKeepTheirProportionsCentredOnTheSheet) {
  struct Case {
    const char* what;
    int sheetWidth, sheetHeight, pageWidth, pageHeight;
    double width;  // drawn width; the height follows from the proportions
  } cases[] = {
      {"page on Letter", 792, 612, 1260, 900, 720},
      {"page on A4", 842, 595, 1260, 900, 720},
      {"glossary on Letter", 792, 612, 1260, 1606, 612 * 0.9 * 1260 / 1606},
      {"glossary on A4", 842, 595, 1260, 1606, 595 * 0.9 * 1260 / 1606},
      {"page on a sheet narrower than the layout", 595, 842, 1260, 900, 595},
  };
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    canvas.fSheetWidth = c.sheetWidth;
    canvas.fSheetHeight = c.sheetHeight;
    int number = 1, total = 1;
    Printer printer(canvas, number, total);
    printer.WindowPage(Page(c.pageWidth, c.pageHeight));
    ASSERT_EQ(canvas.fOps.front().kind, "page") << c.what;
    const auto& op = canvas.fOps.front();
    EXPECT_EQ(op.part, QRectF(0, 0, c.pageWidth, c.pageHeight)) << c.what;
    EXPECT_NEAR(op.width, c.width, 1e-9) << c.what;
    EXPECT_NEAR(op.height, c.width * c.pageHeight / c.pageWidth, 1e-9) << c.what;
    EXPECT_NEAR(op.x, (c.sheetWidth - c.width) / 2, 1e-9) << c.what;
    EXPECT_EQ(op.y, 20) << c.what;
    EXPECT_NE(canvas.FindText(FooterNumber(1, 1)), nullptr) << c.what;
  }
}

// A tall page prints at the layout width, as a page 1260 wide does, down to
// its last break, each sheet's part ending at the lowest break that fits; a
// sheet's part is at most 612 * 0.9 / (720 / 1260) = 963 rows on Letter.
// Each part is drawn to its own height, with nothing of the page below it.
TEST_F(ReportLayoutTest, TallPagesPrintAtTheLayoutWidthCutBetweenRows) {
  std::vector<int> rows;  // a heading to 60, then 47 rows of 30
  for (int bottom = 60; bottom <= 60 + 47 * 30; bottom += 30) rows.push_back(bottom);
  struct Case {
    const char* what;
    int height;
    std::vector<int> breaks;
    std::vector<PagePart> parts;
  } cases[] = {
      {"rows over two sheets", 1606, rows, {{0, 960}, {960, 1470}}},
      {"rows on one sheet", 1606, {40, 80, 200}, {{0, 200}}},
      {"a row taller than a sheet", 2600, {100, 2500}, {{0, 100}, {100, 1063}, {1063, 2026}, {2026, 2500}}},
      {"no break: the whole page", 1000, {}, {{0, 963}, {963, 1000}}},
      {"a last break below the page", 500, {300, 900}, {{0, 500}}},
  };
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    int number = 3, total = 9;
    Printer printer(canvas, number, total);
    printer.TallWindowPage(Page(1260, c.height), c.breaks);
    std::vector<PagePart> parts;
    int sheet = 0;
    for (const auto& op : canvas.fOps) {
      if (op.kind != "page") continue;
      EXPECT_EQ(op.sheet, sheet++) << c.what;
      EXPECT_NEAR(op.width, 720, 1e-9) << c.what;
      EXPECT_NEAR(op.x, 36, 1e-9) << c.what;
      EXPECT_EQ(op.y, 20) << c.what;
      EXPECT_EQ(std::pair(op.part.left(), op.part.width()), std::pair(0.0, 1260.0)) << c.what;
      EXPECT_NEAR(op.height, op.part.height() * 720 / 1260, 1e-9) << c.what;
      parts.push_back({static_cast<int>(op.part.top()), static_cast<int>(op.part.bottom())});
    }
    ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(std::pair(parts[i].top, parts[i].bottom), std::pair(c.parts[i].top, c.parts[i].bottom)) << c.what;
      EXPECT_NE(canvas.FindText(FooterNumber(3 + static_cast<int>(i), 9)), nullptr) << c.what;
    }
    EXPECT_EQ(number, 3 + static_cast<int>(parts.size())) << "every sheet counted";
    EXPECT_EQ(TallPageParts(canvas, QSizeF(1260, c.height), c.breaks).size(), parts.size()) << c.what;
  }
}

// A picture has 300 dots an inch at least: at a point a unit (the cover's
// icon) 5 device pixels a unit, on a window page (720 points for 1260
// units) 3. The cover's icon made so is drawn at its size in units.
TEST_F(ReportLayoutTest, PicturesAreMadeForAtLeast300DotsAnInch) {
  EXPECT_EQ(PictureRatio(1), 5);
  EXPECT_EQ(PictureRatio(720.0 / 1260), 3);
  EXPECT_EQ(PictureRatio(72.0 / 300), 1);
  EXPECT_EQ(PictureRatio(0.01), 1);

  QImage icon(128 * 5, 128 * 5, QImage::Format_ARGB32);
  icon.setDevicePixelRatio(5);
  Printer printer(fCanvas, fNumber, fTotal);
  printer.TitleCover(Cover(), &icon);
  const auto picture = std::find_if(fCanvas.fOps.begin(), fCanvas.fOps.end(),
                                    [](const auto& op) { return op.kind == "picture"; });
  ASSERT_NE(picture, fCanvas.fOps.end());
  EXPECT_EQ(std::pair(picture->width, picture->height), std::pair(128., 128.));
}

TEST_F(ReportLayoutTest, EmptyCoverTextsKeepTheOtherBaselines) {
  Printer printer(fCanvas, fNumber, fTotal);
  CoverTexts texts = Cover();
  texts.business.clear();
  printer.TitleCover(texts, nullptr);
  EXPECT_EQ(fCanvas.FindText("1 Main Street")->y, 455);
  EXPECT_EQ(fCanvas.FindText("")->y, 435);
}

// The clients' names wrap at spaces into the layout under "PREPARED FOR:";
// lines that need more than their room, or a word wider than the layout,
// take a smaller size. Every other line keeps its baseline, and a single
// line wider than the layout is drawn smaller too. (A character is half the
// size wide here; a line is 12 high.)
TEST_F(ReportLayoutTest, LongNamesWrapOrShrinkWithinTheLayout) {
  const std::string word10 = "Abcdefghij";
  std::string eightyWords;
  for (int i = 0; i < 80; ++i) eightyWords += (i ? " " : "") + word10;
  struct Case {
    std::string names;
    std::size_t lines;
    int size;
  } cases[] = {
      {"John & Mary Client", 1, 16},
      {word10 + " " + word10 + " " + word10 + " " + word10 + " " + word10 + " " + word10 + " " + word10 + " " +
           word10 + " " + word10,  // 98 characters: 784 wide at 16
       2, 16},
      {std::string(200, 'W'), 1, 7},
      {std::string(200, 'W') + " Smith", 2, 7},  // 721 wide in one line
      {eightyWords, 2, 3},
  };
  const int left = 36;
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    int number = 1, total = 0;
    Printer printer(canvas, number, total);
    CoverTexts texts = Cover();
    texts.clientNames = c.names;
    texts.email = std::string(100, 'e') + "@example.com";
    printer.TitleCover(texts, nullptr);
    std::vector<RecordingReportCanvas::Op> names;
    std::string joined;
    for (const auto& op : canvas.Texts()) {
      if (op.y <= 305 || op.y >= 385) continue;
      names.push_back(op);
      joined += (joined.empty() ? "" : " ") + op.text;
    }
    EXPECT_EQ(joined, c.names);
    EXPECT_EQ(names.size(), c.lines) << c.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& op = names[i];
      const double width = op.text.size() * op.size / 2.0;
      EXPECT_EQ(op.size, c.size) << c.names;
      EXPECT_EQ(op.y, 335 + 12.0 * i) << c.names;
      EXPECT_GE(op.x, left) << op.text;
      EXPECT_LE(op.x + width, left + 720) << op.text;
      EXPECT_NEAR(op.x + width / 2, left + 360, 1) << op.text;
    }
    EXPECT_EQ(canvas.FindText("PREPARED BY:")->y, 385);
    EXPECT_EQ(canvas.FindText("PREPARED BY:")->size, 16);
    const auto* email = canvas.FindText(texts.email);
    EXPECT_EQ(std::pair(email->y, email->size), std::pair(515.0, 12)) << "112 characters fit at 12";
  }
  CoverTexts texts = Cover();
  texts.street = std::string(200, 's');
  Printer(fCanvas, fNumber, fTotal).TitleCover(texts, nullptr);
  const auto* street = fCanvas.FindText(texts.street);
  EXPECT_EQ(std::pair(street->y, street->size), std::pair(455.0, 7));
  EXPECT_GE(street->x, left);
}

TEST_F(ReportLayoutTest, SheetBreaksOnlyAfterAParagraphEndingBelow500) {
  struct Case {
    int startY;
    bool breakAllowed;
    int yAfter, sheets;
  } cases[] = {
      {478, true, 500, 0},   // one line of 12 plus 10 ends exactly at 500
      {479, true, 40, 1},
      {479, false, 501, 0},  // the last paragraph never begins a sheet
  };
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    int number = 1, total = 0;
    Printer printer(canvas, number, total);
    int y = c.startY;
    printer.TitleBody("one line", 20, y, c.breakAllowed);
    EXPECT_EQ(y, c.yAfter) << c.startY;
    EXPECT_EQ(canvas.fSheet, c.sheets) << c.startY;
    EXPECT_EQ(printer.fPageNumber, 1 + c.sheets) << "a new sheet gets its footer at once";
  }
}

// A heading never ends a sheet: one that would carry the pen past 500 begins
// the next sheet, whose footer comes first and in regular weight.
TEST_F(ReportLayoutTest, AHeadingThatWouldEndASheetBeginsTheNextOne) {
  struct Case {
    bool top;
    int startY;
    bool breakAllowed;
    int baseline, yAfter, sheet;
  } cases[] = {
      {false, 465, true, 470, 500, 0},
      {false, 466, true, 45, 75, 1},
      {false, 466, false, 471, 501, 0},
      {true, 470, true, 470, 500, 0},
      {true, 471, true, 40, 70, 1},
  };
  for (const auto& c : cases) {
    RecordingReportCanvas canvas;
    int number = 1, total = 0;
    Printer printer(canvas, number, total);
    int y = c.startY;
    if (c.top)
      printer.TitleTopHeader("Heading\n", 20, y, c.breakAllowed);
    else
      printer.TitleHeader("Heading\n", 20, y, c.breakAllowed);
    const auto* heading = canvas.FindText("Heading");
    ASSERT_NE(heading, nullptr) << "headings drop their line feed";
    EXPECT_EQ(std::tuple(heading->y, heading->sheet, y), std::tuple(c.baseline, c.sheet, c.yAfter))
        << c.top << " " << c.startY;
    EXPECT_EQ(printer.fPageNumber, 1 + c.sheet);
    for (const auto& op : canvas.Texts())
      EXPECT_TRUE(op.size != 9 || !op.bold) << "bold footer: " << op.text;
  }

  Printer printer(fCanvas, fNumber, fTotal);
  fCanvas.SetBold(true);
  printer.PageNumber();
  for (const auto& op : fCanvas.Texts()) EXPECT_FALSE(op.bold) << op.text;
  EXPECT_TRUE(fCanvas.Bold()) << "the footer gives the weight back";
}

// Whatever the length of the advisor's disclosure, every sheet ends with body
// text and every footer is regular.
TEST_F(ReportLayoutTest, NoDisclosureSheetEndsWithAHeading) {
  for (int lines = 0; lines <= 45; ++lines) {
    GlobalModule::fAdvisorDisclosure.clear();
    for (int i = 1; i <= lines; ++i) GlobalModule::fAdvisorDisclosure += "|line";
    RecordingReportCanvas canvas;
    int number = 1, total = 0;
    Printer printer(canvas, number, total);
    printer.TitlePage(Cover(), nullptr);
    std::vector<RecordingReportCanvas::Op> lastOnSheet(canvas.fSheet + 1);
    for (const auto& op : canvas.Texts()) {
      EXPECT_TRUE(op.size != 9 || !op.bold) << lines << " lines: bold footer";
      if (op.size != 9) lastOnSheet[op.sheet] = op;
    }
    for (size_t sheet = 1; sheet < lastOnSheet.size(); ++sheet)
      EXPECT_FALSE(lastOnSheet[sheet].bold) << lines << " lines: sheet " << sheet << " ends with \""
                                            << lastOnSheet[sheet].text << "\"";
  }
}

TEST_F(ReportLayoutTest, OverlongBodyContinuesOnNewSheetsAndNeverRunsOffTheSheet) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  Printer printer(fCanvas, fNumber, fTotal);
  int y = 40;
  printer.TitleBody(text, 20, y, false);

  int lines = 0;
  for (const auto& op : fCanvas.Texts()) {
    if (op.size != 10) continue;
    ++lines;
    EXPECT_LE(op.y, 612 - 40) << op.text;
  }
  EXPECT_EQ(lines, 101) << "the closing line feed leaves an empty last line";
  // 45 lines fit between 40 and 572: sheets of 45, 45 and 11 lines.
  EXPECT_EQ(fCanvas.fSheet, 2);
  EXPECT_EQ(fCanvas.FindText("line 45")->y, 40);
  EXPECT_EQ(fCanvas.FindText("line 45")->sheet, 1);
  EXPECT_EQ(y, 40 + 11 * 12 + 10);
}

TEST_F(ReportLayoutTest, TitlePageNumbersEverySheetOfALongDisclosureTruly) {
  GlobalModule::fAdvisorDisclosure.clear();
  for (int i = 1; i <= 150; ++i)
    GlobalModule::fAdvisorDisclosure += (i > 1 ? "|" : "") + std::string("Advisor line ") +
                                        std::to_string(i);
  const int sheets = TitleSheets(fCanvas, Cover());
  EXPECT_TRUE(fCanvas.fOps.empty()) << "measuring draws nothing";
  EXPECT_GT(sheets, 5);

  Printer printer(fCanvas, fNumber, fTotal);
  printer.fPageTotal = sheets;
  printer.TitlePage(Cover(), nullptr);
  EXPECT_EQ(printer.fPageNumber, sheets + 1);
  EXPECT_EQ(fCanvas.fSheet, sheets - 1) << "the last paragraph begins no sheet";
  for (int page = 1; page <= sheets; ++page) {
    const auto* footer = fCanvas.FindText(FooterNumber(page, sheets));
    ASSERT_NE(footer, nullptr) << page;
    EXPECT_EQ(footer->sheet, page - 1);
  }
  for (int i = 1; i <= 150; ++i)
    EXPECT_NE(fCanvas.FindText("Advisor line " + std::to_string(i)), nullptr) << i;

  std::vector<std::string> headings;
  for (const auto& op : fCanvas.Texts())
    if (op.bold && (op.size == 16 || op.size == 20) && op.sheet > 0) headings.push_back(op.text);
  const std::vector<std::string> expected = {
      "IMPORTANT INFORMATION ABOUT THIS REPORT", "Company Specific Disclosure",
      "Illustration Requirement", "Nature and Purpose of this Report",
      "The attached report is not a financial plan", "Limitations on the Use of this Report",
      "Information Regarding Annuities", "Tolv Income Modeler Client Acknowledgement"};
  EXPECT_EQ(headings, expected);
}

}  // namespace
