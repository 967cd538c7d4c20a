// The printed report: the chosen pages in order, true page numbers, the
// print dialog's cancel, the window put back afterwards, and the sheets as
// paper shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/GlobalModule.h"
#include "app/ReportLayout.h"
#include "mainwindow/ReportPrinterCanvas.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FakeUIServices.h"
#include "platform/FormListBox.h"
#include "platform/TabPanel.h"
#include "tests/app/RecordingReportCanvas.h"

namespace {

const std::string kAllPages =
    "Title & Disclosure|Home|Return Strings|Accumulation|Distribution|Reference Calcs|"
    "Tolv Linear|Tolv Random|Tolv Inverse|Detail Linear|Detail Random|Detail Inverse|Glossary";

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The numbers after every occurrence of key in pdfinfo's report.
std::vector<std::string> PdfInfoValues(const std::string& arguments, const std::string& key) {
  const std::string info = RunCommand("pdfinfo " + arguments);
  std::vector<std::string> values;
  for (size_t at = info.find(key); at != std::string::npos; at = info.find(key, at + 1)) {
    const size_t start = info.find_first_not_of(' ', at + key.size());
    values.push_back(info.substr(start, info.find('\n', start) - start));
  }
  return values;
}

int PdfPages(const std::string& path) {
  const auto values = PdfInfoValues("'" + path + "'", "Pages:");
  return values.empty() ? -1 : std::stoi(values[0]);
}

std::string PdfPageText(const std::string& path, int page) {
  const std::string p = std::to_string(page);
  return RunCommand("pdftotext -layout -f " + p + " -l " + p + " '" + path + "' -");
}

// A word of a page and its box in points, as pdftotext places it.
struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

// The words of every page, the first page's at [0], from pdftotext's
// <page ...> and <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>.
std::vector<std::vector<Word>> PdfWords(const std::string& path) {
  const std::string html = RunCommand("pdftotext -bbox '" + path + "' -");
  auto number = [&html](size_t tag, const std::string& name) {
    return std::stod(html.substr(html.find(name + "=\"", tag) + name.size() + 2));
  };
  std::vector<std::vector<Word>> pages;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 6, "<page ") == 0) pages.emplace_back();
    if (html.compare(at, 6, "<word ") != 0 || pages.empty()) continue;
    const size_t text = html.find('>', at) + 1;
    pages.back().push_back({html.substr(text, html.find('<', text) - text), number(at, "xMin"),
                            number(at, "yMin"), number(at, "xMax"), number(at, "yMax")});
  }
  return pages;
}

// The text of every page in its layout, the first page's at [0].
std::vector<std::string> PdfTexts(const std::string& path) {
  const std::string text = RunCommand("pdftotext -layout '" + path + "' -");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

// The pictures of a PDF: their page, size in pixels and resolution on the
// sheet, as pdfimages lists them (soft masks left out).
struct PdfImage {
  int page, width, height;
  std::string xPpi, yPpi;
};

std::vector<PdfImage> PdfImages(const std::string& path) {
  std::istringstream list(RunCommand("pdfimages -list '" + path + "'"));
  std::vector<PdfImage> images;
  for (std::string line; std::getline(list, line);) {
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    std::istringstream row(line);
    std::vector<std::string> column;
    for (std::string field; row >> field;) column.push_back(field);
    if (column.size() >= 14 && column[2] == "image")
      images.push_back({std::stoi(column[0]), std::stoi(column[3]), std::stoi(column[4]), column[12],
                        column[13]});
  }
  return images;
}

// The page rendered at 72 dots per inch (a pixel a point), kept in the test
// output for a look.
QImage RenderPdfPage(const std::string& path, int page, const std::string& name) {
  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report";
  QDir().mkpath(folder);
  const std::string prefix = folder.toStdString() + "/" + name;
  const std::string p = std::to_string(page);
  RunCommand("pdftoppm -png -r 72 -singlefile -f " + p + " -l " + p + " '" + path + "' '" + prefix + "'");
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The box of the pixels in rows top..bottom (exclusive) that are not white.
QRect InkBox(const QImage& image, int top, int bottom) {
  QRect box;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
  return box;
}

// What the window showed whenever a page picture was drawn.
struct Capture {
  int page, glossaryPage, areaHeight;
  bool random, detailRandom;
  QSize picture;
  int glossaryRowsCut;  // rows of the shown glossary list not wholly in sight
  int glossaryEnd;      // the bottom of its last row in the page picture
};

FormListBox* ShownGlossaryList(TolvWindow& window) {
  if (window.TabPanel1()->Value() != TolvWindowForm::kGlossaryPage - 1) return nullptr;
  return window.GlossaryTabPanel()->Page(window.GlossaryTabPanel()->Value())->findChild<FormListBox*>();
}

int RowsCut(TolvWindow& window) {
  FormListBox* list = ShownGlossaryList(window);
  if (!list) return 0;
  int cut = 0;
  for (int row = 0; row < list->ListCount(); ++row)
    if (list->visualItemRect(list->topLevelItem(row)).bottom() >= list->viewport()->height()) ++cut;
  return cut;
}

int GlossaryEnd(TolvWindow& window) {
  FormListBox* list = ShownGlossaryList(window);
  if (!list || list->ListCount() == 0) return 0;
  const QRect last = list->visualItemRect(list->topLevelItem(list->ListCount() - 1));
  return list->viewport()->mapTo(window.TabPanel1(), QPoint(0, last.bottom() + 1)).y() - 34;
}

class CapturingCanvas : public RecordingReportCanvas {
public:
  CapturingCanvas(QPrinter& printer, TolvWindow& window, std::vector<Capture>& captures, QImage& homePicture)
      : fPrinter(printer), fWindow(window), fCaptures(captures), fHomePicture(homePicture) {}
  // The job ends with a whole file, as a real one does: a blank PDF.
  bool Finish() override {
    QPainter painter;
    return painter.begin(&fPrinter) && painter.end();
  }
  void DrawPicture(const QImage& picture, double x, double y, double width, double height) override {
    RecordingReportCanvas::DrawPicture(picture, x, y, width, height);
    if (fWindow.TabPanel1()->Value() == 0) return;  // the cover's icon
    fCaptures.push_back({fWindow.TabPanel1()->Value(), fWindow.GlossaryTabPanel()->Value(),
                         fWindow.AreaSize().height(), fWindow.RandomRadio()->isChecked(),
                         fWindow.DetailRandomRadio()->isChecked(),
                         picture.deviceIndependentSize().toSize(), RowsCut(fWindow), GlossaryEnd(fWindow)});
    if (fWindow.TabPanel1()->Value() == TolvWindowForm::kHomePage - 1) fHomePicture = picture;
  }

private:
  QPrinter& fPrinter;
  TolvWindow& fWindow;
  std::vector<Capture>& fCaptures;
  QImage& fHomePicture;
};

class PrintReport : public ::testing::Test {
 protected:
  void SetUp() override {
    fWindow = std::make_unique<TolvWindow>();
    fWindow->resize(1250, 700);
    fWindow->show();
    fBefore = fWindow->size();
    fPdf = fDir.filePath("report.pdf").toStdString();
  }
  void TearDown() override {
    TolvWindow::ReportCanvasMaker() = fDefaultMaker;
    fWindow.reset();
  }

  // The page-order dialog is answered with Print on the saved order.
  void PrintPages(const std::string& order, bool printAnswer = true) {
    GlobalModule::fPrintPageOrder = order;
    fUI->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    fUI->fPrintAnswer = printAnswer;
    fUI->fPrintPdfPath = fPdf;
    fWindow->doPrintReportBtn();
  }

  void RecordInstead(std::vector<Capture>& captures, QImage& homePicture) {
    TolvWindow::ReportCanvasMaker() = [this, &captures, &homePicture](QPrinter& printer) {
      return std::make_unique<CapturingCanvas>(printer, *fWindow, captures, homePicture);
    };
  }

  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : fUI->fShown) {
      if (shown.what == "message") texts.push_back(shown.text);
      if (shown.what == "modal" && shown.labels.size() == 1) texts.push_back(shown.labels[0]);
    }
    return texts;
  }

  ScopedFakeUI fUI;
  QTemporaryDir fDir;
  std::string fPdf;
  std::unique_ptr<TolvWindow> fWindow;
  QSize fBefore;
  TolvWindow::ReportCanvasFactory fDefaultMaker = TolvWindow::ReportCanvasMaker();
};

TEST_F(PrintReport, TitleAndDisclosureAlonePrintsLandscapeSheetsNumberedAgainstTheirCount) {
  fWindow->ClientNamesLabel()->setText("John & Mary Client");
  fWindow->AdvisorNameLabel()->setText("Ann Advisor");
  fWindow->AdvisorEmailLabel()->setText("ann@example.com");
  PrintPages("Title & Disclosure");

  const int pages = PdfPages(fPdf);
  ASSERT_GE(pages, 2);
  const auto sizes =
      PdfInfoValues("-f 1 -l " + std::to_string(pages) + " '" + fPdf + "'", "size:");
  EXPECT_EQ(sizes.size(), static_cast<size_t>(pages) + 1);  // each page's and the first again
  for (const auto& size : sizes)  // "792 x 612 pts (letter)"
    EXPECT_GT(std::stod(size), std::stod(size.substr(size.find(" x ") + 3))) << "landscape";
  EXPECT_EQ(PdfPageText(fPdf, pages + 1), "") << "no sheet past the total";
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(PdfPageText(fPdf, page).find("Page " + std::to_string(page) + " of " +
                                            std::to_string(pages)),
              std::string::npos)
        << page;
  const std::string cover = PdfPageText(fPdf, 1);
  size_t at = 0;
  for (const char* text : {"TOLV INCOME MODELER", "A GUIDE TO YOUR PERSONAL", "TOLV INCOME PERCENTAGE",
                           "PREPARED FOR:", "John & Mary Client", "PREPARED BY:", "Ann Advisor",
                           "ann@example.com"}) {
    at = cover.find(text, at);
    EXPECT_NE(at, std::string::npos) << text;
  }
  EXPECT_EQ(fUI->fBeeps, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Tolv Printing Completed"});
  const QString shots = QStringLiteral(TOLV_TEST_OUTPUT_DIR);
  QDir().mkpath(shots);
  RunCommand("pdftoppm -png -r 50 '" + fPdf + "' '" + shots.toStdString() + "/report-title'");
}

TEST_F(PrintReport, LongAdvisorDisclosureAndAllPagesKeepTrueTotals) {
  for (int i = 1; i <= 150; ++i)
    GlobalModule::fAdvisorDisclosure += (i > 1 ? "|" : "") + std::string("Advisor line ") + std::to_string(i);
  PrintPages("Title & Disclosure");
  const int titleSheets = PdfPages(fPdf);
  std::string all;
  for (int page = 1; page <= titleSheets; ++page) all += PdfPageText(fPdf, page);
  for (int i = 1; i <= 150; ++i)
    EXPECT_NE(all.find("Advisor line " + std::to_string(i) + "\n"), std::string::npos) << i;
  EXPECT_NE(all.find("Page " + std::to_string(titleSheets) + " of " + std::to_string(titleSheets)),
            std::string::npos);

  QFile::remove(QString::fromStdString(fPdf));
  fWindow->InitGlossary();
  PrintPages(kAllPages);
  const int pages = PdfPages(fPdf);
  const int glossaryFirst = titleSheets + 12;
  // Every page picture is the designed area, in its own proportions; the
  // glossary's print at the same scale (the layout width), one a sheet,
  // on as many sheets as their rows need and no more.
  const auto images = PdfImages(fPdf);
  ASSERT_EQ(images.size(), 1u + 11 + (pages - glossaryFirst + 1));  // the cover's icon first
  std::string pagePpi;
  for (const auto& image : images) {
    EXPECT_EQ(image.xPpi, image.yPpi) << image.page;
    if (image.page == 1) continue;
    if (image.page < glossaryFirst) {
      EXPECT_EQ(std::pair(image.width, image.height), std::pair(1260, 900)) << image.page;
      pagePpi = image.xPpi;
      continue;
    }
    EXPECT_EQ(image.page, glossaryFirst + (&image - &images[12])) << "one picture a glossary sheet";
    EXPECT_EQ(image.width, 1260) << image.page;
    EXPECT_LE(std::stod(image.xPpi), std::stod(pagePpi)) << "glossary text as large as the pages' " << image.page;
  }
  EXPECT_GE(pages - glossaryFirst + 1, 7);
  EXPECT_LE(pages - glossaryFirst + 1, 10) << "no glossary page spread thinly";
  // No glossary picture is mostly empty: its last text lies in its last tenth.
  QTemporaryDir extracted;
  RunCommand("pdfimages -png -f " + std::to_string(glossaryFirst) + " '" + fPdf + "' '" +
             extracted.filePath("g").toStdString() + "'");
  const QStringList files = QDir(extracted.path()).entryList({"g-*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), pages - glossaryFirst + 1);
  for (const QString& file : files) {
    const QImage picture = QImage(extracted.filePath(file)).convertToFormat(QImage::Format_RGB32);
    const QRect ink = InkBox(picture.copy(picture.width() / 10, 0, picture.width() * 8 / 10, picture.height()), 0,
                             picture.height());
    EXPECT_GE(ink.bottom() + 1, picture.height() * 9 / 10) << file.toStdString() << " " << picture.height();
  }
  const std::string home = std::to_string(titleSheets + 1);
  RunCommand("pdftoppm -png -r 50 -f " + home + " -l " + home + " -singlefile '" + fPdf + "' '" +
             TOLV_TEST_OUTPUT_DIR + "/report-home'");
  // The glossary's sheets, to look at its wrapped definitions in print.
  RunCommand("pdftoppm -png -r 100 -f " + std::to_string(glossaryFirst) + " -l " + std::to_string(pages) + " '" +
             fPdf + "' '" + TOLV_TEST_OUTPUT_DIR + "/report-glossary'");
  EXPECT_NE(PdfPageText(fPdf, pages).find("Page " + std::to_string(pages) + " of " + std::to_string(pages)),
            std::string::npos);
}

// Advisor lines that carry the disclosure's pen to just above the sheet break
// (500), measured with the printer's own fonts: the heading after them would
// end the sheet if it were allowed to.
std::string DisclosureEndingNearTheBreak(const QString& folder) {
  QPrinter printer;
  printer.setResolution(72);  // the report's, so its fonts measure the same
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder + "/measure.pdf");
  ReportPrinterCanvas canvas(printer);
  canvas.SetTextSize(10);
  // Top heading 40 -> 70, heading -> 105, then the lines and a closing empty
  // one, and 10: the pen stops between 466 and 495.
  const int lines = static_cast<int>(380 / canvas.LineHeight());
  std::string text;
  for (int i = 1; i < lines; ++i) text += (i > 1 ? "|" : "") + std::string("Advisor line ") + std::to_string(i);
  return text;
}

const char* const kHeadings[] = {
    "IMPORTANT INFORMATION ABOUT THIS REPORT", "Company Specific Disclosure",
    "Illustration Requirement", "Nature and Purpose of this Report",
    "The attached report is not a financial plan", "Limitations on the Use of this Report",
    "Information Regarding Annuities", "Tolv Income Modeler Client Acknowledgement"};

// The text lines of a sheet above its footer, without the empty ones.
std::vector<std::string> LinesAboveFooter(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    line.erase(0, line.find_first_not_of(' '));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.find(ReportLayout::Printer::FooterLine().substr(0, 20)) != std::string::npos) break;
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A4 and Letter: the layout in the middle of the sheet used, page pictures
// of the designed area in their own proportions, the cover's icon clear of
// its text, no heading at the foot of a sheet, and one footer on every sheet.
TEST_F(PrintReport, SheetsOfA4AndLetterCarryTheLayoutInTheirMiddle) {
  GlobalModule::fAdvisorDisclosure = DisclosureEndingNearTheBreak(fDir.path());
  fWindow->ClientNamesLabel()->setText("Ann and Bob Smith");
  struct Paper {
    QPageSize::PageSizeId id;
    std::string name;
    int width, height;
  } papers[] = {{QPageSize::A4, "a4", 842, 595}, {QPageSize::Letter, "letter", 792, 612}};
  for (const auto& paper : papers) {
    SCOPED_TRACE(paper.name);
    TolvWindow::ReportCanvasMaker() = [&paper](QPrinter& printer) {
      printer.setPageSize(QPageSize(paper.id));
      return std::make_unique<ReportPrinterCanvas>(printer);
    };
    QFile::remove(QString::fromStdString(fPdf));
    PrintPages("Title & Disclosure|Home");
    const int pages = PdfPages(fPdf);
    const int home = pages;  // the last sheet
    const int left = (paper.width - 720) / 2;

    // The cover's icon and the Home page's picture in their own proportions.
    const auto images = PdfImages(fPdf);
    ASSERT_EQ(images.size(), 2u);
    for (const auto& image : images) EXPECT_EQ(image.xPpi, image.yPpi) << image.page;
    EXPECT_EQ(std::tuple(images[1].page, images[1].width, images[1].height), std::tuple(home, 1260, 900));

    // The cover: its texts on the sheet's centre line, a white gap between
    // the icon and "PREPARED FOR:".
    const QImage cover = RenderPdfPage(fPdf, 1, "report-" + paper.name + "-cover");
    ASSERT_EQ(cover.size(), QSize(paper.width, paper.height));
    const QRect preparedFor = InkBox(cover, 288, 308);
    EXPECT_NEAR(preparedFor.left() + preparedFor.width() / 2.0, paper.width / 2.0, 1.5);
    bool gap = false;  // looked for below the icon's middle
    for (int y = 250; y < 305 && !gap; ++y) gap = InkBox(cover, y, y + 1).isEmpty();
    EXPECT_TRUE(gap) << "no white row between the icon and the text below it";

    // The Home page: its controls where the picture, 720 wide and centred,
    // puts them.
    const QImage sheet = RenderPdfPage(fPdf, home, "report-" + paper.name + "-home");
    const QRect ink = InkBox(sheet, 0, paper.height - 40);
    QRect controls;
    QWidget* page = fWindow->TabPanel1()->Page(TolvWindowForm::kHomePage - 1);
    for (auto* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->isVisibleTo(page)) controls |= control->geometry();
    const double scale = 720.0 / 1260;
    EXPECT_NEAR(ink.left(), left + controls.left() * scale, 2);
    EXPECT_NEAR(ink.right() + 1, left + (controls.right() + 1) * scale, 2);
    EXPECT_NEAR(ink.top(), 20 + (controls.top() - 34) * scale, 2);
    EXPECT_NEAR(ink.bottom() + 1, 20 + (controls.bottom() + 1 - 34) * scale, 2);

    // No heading ends a sheet: the one that would have follows on the next.
    const auto texts = PdfTexts(fPdf);
    ASSERT_EQ(texts.size(), static_cast<size_t>(pages));
    EXPECT_EQ(LinesAboveFooter(texts[2]).front(), "Illustration Requirement");
    for (int p = 2; p < home; ++p) {
      const auto lines = LinesAboveFooter(texts[p - 1]);
      ASSERT_FALSE(lines.empty()) << p;
      for (const char* heading : kHeadings) EXPECT_NE(lines.back(), heading) << p;
    }

    // The same footer on every sheet (a bold one is wider), its line centred
    // on the sheet, its page number ending at the layout's right edge.
    const std::string line = ReportLayout::Printer::FooterLine();
    const size_t lineWords = std::count(line.begin(), line.end(), ' ') + 1;
    const auto words = PdfWords(fPdf);
    ASSERT_EQ(words.size(), static_cast<size_t>(pages));
    std::optional<Word> firstSheetWord;
    for (int p = 1; p <= pages; ++p) {
      std::vector<Word> footer;
      for (const auto& word : words[p - 1])
        if (word.yMin > paper.height - 35) footer.push_back(word);
      ASSERT_EQ(footer.size(), lineWords + 4) << p;  // the line, "Page p of n"
      const Word& first = footer.front();
      if (!firstSheetWord) firstSheetWord = first;
      EXPECT_NEAR(first.xMin, firstSheetWord->xMin, 0.01) << p;
      EXPECT_NEAR(first.xMax, firstSheetWord->xMax, 0.01) << p;
      EXPECT_NEAR((first.xMin + footer[lineWords - 1].xMax) / 2, paper.width / 2.0, 1) << p;
      EXPECT_EQ(footer.back().text, std::to_string(pages)) << p;
      EXPECT_NEAR(footer.back().xMax, left + 720, 0.5) << p;
    }
  }
}

// A 200-letter first name ran off both sides of the sheet; now the names
// wrap and shrink into the 720-point layout, above "PREPARED BY:", on each
// paper, as the PDF's word boxes show.
TEST_F(PrintReport, AVeryLongNameStaysWithinTheCoversLayoutOnA4AndLetter) {
  const std::string first(200, 'W');
  fWindow->ClientNamesLabel()->setText(QString::fromStdString(first + " Smith and Mary Smith"));
  const std::pair<QPageSize::PageSizeId, int> papers[] = {{QPageSize::A4, 842}, {QPageSize::Letter, 792}};
  for (const auto& [paper, width] : papers) {
    SCOPED_TRACE(width);
    TolvWindow::ReportCanvasMaker() = [paper = paper](QPrinter& printer) {
      printer.setPageSize(QPageSize(paper));
      return std::make_unique<ReportPrinterCanvas>(printer);
    };
    QFile::remove(QString::fromStdString(fPdf));
    PrintPages("Title & Disclosure");
    const auto pages = PdfWords(fPdf);
    ASSERT_FALSE(pages.empty());
    const double left = (width - 720) / 2.0;
    double preparedBy = 0, namesBottom = 0;
    std::string names;
    for (const Word& word : pages[0]) {
      EXPECT_GE(word.xMin, left - 0.5) << word.text;
      EXPECT_LE(word.xMax, left + 720 + 0.5) << word.text;
      if (word.text == "BY:") preparedBy = word.yMin;
      if (word.yMin > 310 && word.yMax < 380) {
        names += (names.empty() ? "" : " ") + word.text;
        namesBottom = std::max(namesBottom, word.yMax);
      }
    }
    EXPECT_EQ(names, first + " Smith and Mary Smith");
    EXPECT_LT(namesBottom, preparedBy);
    RenderPdfPage(fPdf, 1, "report-long-name-" + std::to_string(width));
  }
}

TEST_F(PrintReport, CancelledPrintDialogPrintsAndReportsNothingAndRestoresTheWindow) {
  fWindow->TabPanel1()->SetValue(5);
  PrintPages("Title & Disclosure|Home", false);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fPdf)));
  EXPECT_EQ(fUI->fBeeps, 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(fWindow->size(), fBefore);
  EXPECT_EQ(fWindow->TabPanel1()->Value(), 2);
  EXPECT_EQ(fWindow->ReturnListbox()->DefaultRowHeight(), 16);
}

TEST_F(PrintReport, CancelledPageOrderDialogChangesNothing) {
  fWindow->fPrintPageNumber = 7;
  fWindow->TabPanel1()->SetValue(5);
  fUI->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  fWindow->doPrintReportBtn();
  EXPECT_EQ(fWindow->fPrintPageNumber, 1);
  for (const auto& shown : fUI->fShown) EXPECT_NE(shown.what, "print");
  EXPECT_EQ(fWindow->TabPanel1()->Value(), 5);
  EXPECT_EQ(fWindow->size(), fBefore);
}

TEST_F(PrintReport, EntriesCaptureTheirPageAndSequenceThenHomeComesBack) {
  std::vector<Capture> captures;
  QImage home;
  RecordInstead(captures, home);
  fWindow->InitGlossary();
  PrintPages("Title & Disclosure|Home|Detail Random|Glossary");

  ASSERT_GE(captures.size(), 9u);
  EXPECT_EQ(captures[0].page, 2);
  EXPECT_EQ(captures[0].areaHeight, 920) << "the designed area, below the menu bar";
  EXPECT_EQ(captures[0].picture, QSize(1260, 900));
  // The whole Home page on white paper: its controls lie within the panel's
  // designed size (1186 x 635, the tab row cut off), and no window grey
  // shows below or beside them.
  ASSERT_EQ(home.size(), QSize(1260, 900));
  const QImage paper = home.convertToFormat(QImage::Format_RGB32);
  int greyPixels = 0;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x)
      if ((x >= 1186 || y >= 635 - 34) && paper.pixel(x, y) != qRgb(255, 255, 255)) ++greyPixels;
  EXPECT_EQ(greyPixels, 0);
  EXPECT_EQ(captures[1].page, 7);
  EXPECT_TRUE(captures[1].detailRandom);
  EXPECT_TRUE(captures[1].random) << "both sequence groups follow the radio";
  // Each glossary page in order, over the sheets its rows need (at most 963
  // picture rows on a Letter sheet at the layout's scale), down to its last
  // row and no further.
  std::vector<int> printed(7, 0);
  for (size_t i = 2; i < captures.size(); ++i) {
    const Capture& glossary = captures[i];
    EXPECT_EQ(glossary.page, 9);
    ASSERT_GE(glossary.glossaryPage, i == 2 ? 0 : captures[i - 1].glossaryPage);
    EXPECT_EQ(glossary.areaHeight, 1626);
    EXPECT_EQ(glossary.picture.width(), 1260);
    EXPECT_LE(glossary.picture.height(), 963);
    EXPECT_EQ(glossary.glossaryRowsCut, 0) << "every term and its definition, wrapped, in print";
    printed[std::size_t(glossary.glossaryPage)] += glossary.picture.height();
    if (i + 1 == captures.size() || captures[i + 1].glossaryPage != glossary.glossaryPage) {
      EXPECT_EQ(printed[std::size_t(glossary.glossaryPage)], glossary.glossaryEnd) << glossary.glossaryPage;
    }
  }
  for (int page = 0; page < 7; ++page) EXPECT_GT(printed[std::size_t(page)], 0) << page;
  EXPECT_EQ(fWindow->TabPanel1()->Value(), 2);
  EXPECT_EQ(fWindow->size(), fBefore);
  EXPECT_EQ(fWindow->ReturnListbox()->DefaultRowHeight(), 16);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Tolv Printing Completed"});
}

// A canvas whose printer fails at one point of the job.
class FailingCanvas : public RecordingReportCanvas {
public:
  enum Failure { kOpen, kNewSheet, kFinish };
  explicit FailingCanvas(Failure failure) : fFailure(failure) {}
  bool Opened() const override { return fFailure != kOpen; }
  bool NextSheet() override { return fFailure != kNewSheet && RecordingReportCanvas::NextSheet(); }
  bool Finish() override { return fFailure != kFinish; }

private:
  Failure fFailure;
};

TEST_F(PrintReport, AFailedJobIsReportedInsteadOfCompleted) {
  for (auto failure : {FailingCanvas::kOpen, FailingCanvas::kNewSheet, FailingCanvas::kFinish}) {
    fUI->fShown.clear();
    fUI->fBeeps = 0;
    TolvWindow::ReportCanvasMaker() = [failure](QPrinter&) {
      return std::make_unique<FailingCanvas>(failure);
    };
    PrintPages("Title & Disclosure|Home");
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << failure;
    // A job that could not begin names the file it was to be written to.
    const std::string expected = failure == FailingCanvas::kOpen ? "could not be written to \"" + fPdf + "\""
                                                                 : "could not be printed";
    EXPECT_NE(messages[0].find(expected), std::string::npos) << failure;
    EXPECT_EQ(fUI->fBeeps, 0) << failure;
    EXPECT_EQ(fWindow->TabPanel1()->Value(), 2) << failure;
    EXPECT_EQ(fWindow->size(), fBefore) << failure;
  }
}

}  // namespace
