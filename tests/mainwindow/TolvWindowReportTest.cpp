// The printed report: the chosen pages in order, true page numbers, the
// print dialog's cancel, the window put back afterwards, and the sheets as
// paper shows them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/GlobalModule.h"
#include "app/ReportLayout.h"
#include "dialogs/PrintReportDlg.h"
#include "foundation/ViewConst.h"
#include "grid/TGrid.h"
#include "grid/VyGrid.h"
#include "mainwindow/ReportPrinterCanvas.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormListBox.h"
#include "platform/LateSizeAnswers.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "model/ModelTableColumns.h"
#include "tests/app/RecordingReportCanvas.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/DarkDesktop.h"
#include "tests/common/MainWindowLayout.h"
#include "tests/common/SampleCases.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestChild.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/mainwindow/ColumnRoom.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

// The page panel as the report draws it: the window at the report's size,
// the panel keeping its distances to the window's sides, as its row's
// anchors keep them.
QSize PanelAtReportSize() {
  const WindowRecord window = TolvWindowForm::Record();
  for (const ControlRow& row : TolvWindowForm::Table()) {
    if (row.name == "TabPanel1")
      return {TolvWindow::kReportWidth - (window.width - row.width),
              TolvWindow::kReportHeight - (window.height - row.height)};
  }
  return {};
}

// Points of the sheet for a unit of the page: the layout's width over the
// page's.
double SheetScale() { return double(ReportLayout::kPageWidth) / PanelAtReportSize().width(); }

using ::testing::HasSubstr;

// The sheet on which an entry of the whole report begins, after the title
// entry's sheets: every entry before it prints one window page.
int FirstSheetOf(const std::string& name, int titleSheets) {
  const int index = ReportLayout::EntryIndex(name);
  for (int before = 1; before < index; ++before)
    EXPECT_EQ(ReportLayout::Entries()[std::size_t(before)].kind, ReportLayout::EntryKind::kWindowPage)
        << ReportLayout::Entries()[std::size_t(before)].name << " before " << name << " takes other than a sheet";
  return titleSheets + index;
}

// The entries that print a window page on one sheet each.
int WindowPageEntries() {
  const auto entries = ReportLayout::Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const ReportLayout::Entry& entry) {
    return entry.kind == ReportLayout::EntryKind::kWindowPage;
  }));
}

// The place of the glossary's entry in the report's order.
int GlossaryIndex() {
  const auto entries = ReportLayout::Entries();
  const auto glossary = std::find_if(entries.begin(), entries.end(), [](const ReportLayout::Entry& entry) {
    return entry.kind == ReportLayout::EntryKind::kGlossary;
  });
  return static_cast<int>(glossary - entries.begin());
}

// The page of TabPanel1 that a sheet of the whole report shows, after the
// title entry's sheets: its entry's, and the Glossary page on each of the
// glossary's sheets.
int WindowPageOfSheet(int sheet, int titleSheets) {
  const int index = std::min(sheet - titleSheets, GlossaryIndex());
  const auto page = TolvWindowForm::PageOfEntry(ReportLayout::Entries()[std::size_t(index)].name);
  return page ? page->page : 0;
}

// The first page after TabPanel1's Home page (any other page would do).
constexpr int kNotHome = TolvWindowForm::PanelValue(TolvWindowForm::kHomePage) + 1;
constexpr int kHome = TolvWindowForm::PanelValue(TolvWindowForm::kHomePage);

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

// The pictures of a PDF: their page, size in pixels, encoding ("jpeg" for
// JPEG, "image" for lossless) and resolution on the sheet, as pdfimages
// lists them (soft masks left out).
struct PdfImage {
  int page, width, height;
  std::string encoding;
  double xPpi, yPpi;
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
      images.push_back({std::stoi(column[0]), std::stoi(column[3]), std::stoi(column[4]), column[8],
                        std::stod(column[12]), std::stod(column[13])});
  }
  return images;
}

// The page rendered at 72 dots per inch (a pixel a point) or another
// resolution, kept in the test output for a look.
QImage RenderPdfPage(const std::string& path, int page, const std::string& name, int dotsPerInch = 72) {
  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report";
  QDir().mkpath(folder);
  const std::string prefix = folder.toStdString() + "/" + name;
  const std::string p = std::to_string(page);
  RunCommand("pdftoppm -png -r " + std::to_string(dotsPerInch) + " -singlefile -f " + p + " -l " + p + " '" + path +
             "' '" + prefix + "'");
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The first words of a text, one space between each: a sheet's heading.
std::string FirstWords(const std::string& text) {
  std::istringstream words(text);
  std::string first;
  for (std::string word; first.size() < 40 && words >> word;) first += (first.empty() ? "" : " ") + word;
  return first;
}

// The texts sought that the text does not hold one after another in their
// order, each with the one it was sought after; "" where it holds them all.
std::string NotInOrder(const std::string& text, std::initializer_list<const char*> sought) {
  std::string faults, after = "the start";
  std::size_t from = 0;
  for (const char* each : sought) {
    const std::size_t at = text.find(each, from);
    if (at == std::string::npos) {
      faults += "\"" + std::string(each) + "\" not after " + after + "\n";
      continue;
    }
    from = at + std::strlen(each);
    after = "\"" + std::string(each) + "\"";
  }
  return faults;
}

// The box of the pixels in rows top..bottom (exclusive) that are not white.
QRect InkBox(const QImage& image, int top, int bottom) {
  QRect box;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
  return box;
}

// What the window showed whenever a window page was drawn on a sheet.
struct Capture {
  int page, glossaryPage, areaHeight;
  bool random, detailRandom;
  QSize pageSize, part;  // the part of the page on the sheet
  int glossaryRowsCut;   // rows of the shown glossary list not wholly in sight
  int glossaryEnd;       // the bottom of its last row on the page
  std::vector<std::string> radiosOn;  // the names of the window's radio buttons that are on
};

std::vector<std::string> RadiosOn(const TolvWindow& window) {
  std::vector<std::string> on;
  for (const QRadioButton* radio : window.findChildren<QRadioButton*>())
    if (radio->isChecked()) on.push_back(radio->objectName().toStdString());
  return on;
}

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
  // The Home page is painted into a picture of its own, to look at.
  void DrawPage(const ReportPage& page, const QRectF& part, const QRectF& target) override {
    RecordingReportCanvas::DrawPage(page, part, target);
    fCaptures.push_back({fWindow.TabPanel1()->Value(), fWindow.GlossaryTabPanel()->Value(),
                         fWindow.AreaSize().height(), fWindow.RandomRadio()->isChecked(),
                         fWindow.DetailRandomRadio()->isChecked(), page.size.toSize(), part.size().toSize(),
                         RowsCut(fWindow), GlossaryEnd(fWindow), RadiosOn(fWindow)});
    if (fWindow.TabPanel1()->Value() != TolvWindowForm::kHomePage - 1) return;
    fHomePicture = QImage(page.size.toSize(), QImage::Format_RGB32);
    fHomePicture.fill(Qt::white);
    QPainter painter(&fHomePicture);
    page.paint(painter, part, 1);
  }

private:
  QPrinter& fPrinter;
  TolvWindow& fWindow;
  std::vector<Capture>& fCaptures;
  QImage& fHomePicture;
};

class PrintReport : public ::testing::Test {
 protected:
  // The sheets left in the test output are the same every run: the returns
  // come from a fixed seed and the Home page shows a fixed date.
  void SetUp() override {
    ViewConst::gRandom = std::make_unique<TRandom>(43);
    fWindow = std::make_unique<TolvWindow>();
    fWindow->fToday = [] { return QDate(2026, 3, 7); };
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
  EXPECT_EQ(PdfTexts(fPdf).size(), static_cast<size_t>(pages)) << "no sheet past the total";
  for (int page = 1; page <= pages; ++page)
    EXPECT_THAT(PdfPageText(fPdf, page), HasSubstr("Page " + std::to_string(page) + " of " + std::to_string(pages)))
        << "the footer of sheet " << page;
  const std::string cover = PdfPageText(fPdf, 1);
  EXPECT_EQ(NotInOrder(cover, {"TOLV INCOME MODELER", "A GUIDE TO YOUR PERSONAL", "TOLV INCOME PERCENTAGE",
                               "PREPARED FOR:", "John & Mary Client", "PREPARED BY:", "Ann Advisor",
                               "ann@example.com"}),
            "")
      << "the cover's texts in their order; the cover reads:\n"
      << cover;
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
  std::string missing;
  for (int i = 1; i <= 150; ++i)
    if (all.find("Advisor line " + std::to_string(i) + "\n") == std::string::npos) missing += " " + std::to_string(i);
  EXPECT_EQ(missing, "") << ": advisor lines missing from the title sheets, which read:\n" << all;
  EXPECT_THAT(all, HasSubstr("Page " + std::to_string(titleSheets) + " of " + std::to_string(titleSheets)))
      << "the last title sheet's footer";

  QFile::remove(QString::fromStdString(fPdf));
  fWindow->InitGlossary();
  PrintPages(PrintReportDlg::ReportPageNames());
  const int pages = PdfPages(fPdf);
  const std::string glossary = ReportLayout::EntryNames()[std::size_t(GlossaryIndex())];
  const int glossaryFirst = FirstSheetOf(glossary, titleSheets);
  const int glossaryLast = pages - (static_cast<int>(ReportLayout::EntryNames().size()) - 1 - GlossaryIndex());
  // The glossary's pages print at the layout's scale, over as many sheets as
  // their rows need and no more, each sheet with words of its rows.
  EXPECT_GE(glossaryLast - glossaryFirst + 1, fWindow->GlossaryTabPanel()->PageCount());
  EXPECT_LE(glossaryLast - glossaryFirst + 1, 10) << "no glossary page spread thinly";
  const auto texts = PdfTexts(fPdf);
  ASSERT_EQ(texts.size(), static_cast<size_t>(pages));
  for (int page = glossaryFirst; page <= glossaryLast; ++page)
    EXPECT_GE(LinesAboveFooter(texts[std::size_t(page - 1)]).size(), 2u) << page;
  const std::string home = std::to_string(FirstSheetOf("Home", titleSheets));
  RunCommand("pdftoppm -png -r 50 -f " + home + " -l " + home + " -singlefile '" + fPdf + "' '" +
             TOLV_TEST_OUTPUT_DIR + "/report-home'");
  // The glossary's sheets, to look at its wrapped definitions in print.
  RunCommand("pdftoppm -png -r 100 -f " + std::to_string(glossaryFirst) + " -l " + std::to_string(glossaryLast) + " '" +
             fPdf + "' '" + TOLV_TEST_OUTPUT_DIR + "/report-glossary'");
  EXPECT_THAT(PdfPageText(fPdf, pages), HasSubstr("Page " + std::to_string(pages) + " of " + std::to_string(pages)))
      << "the last sheet's footer";
}

// A desktop that answers the sizes the program asks of the window with one
// of its own a turn of the event loop later, as a compositor's configure
// comes: a window kept at the size of a smaller output or kept maximized
// (always), or one resized once after the print dialog closed, while the
// report counts its sheets (as KDE's compositor was seen to): the size
// asked before the dialog is let be, the next one answered.
class ResizingDesktop : public QObject {
public:
  ResizingDesktop(QWidget& window, QSize granted, int answers, int letBe)
      : fWindow(window), fGranted(granted), fAnswers(answers), fLetBe(letBe) {
    window.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize || fAnswers == 0 || fWindow.size() == fGranted) return false;
    if (fLetBe > 0) {
      --fLetBe;
    } else {
      --fAnswers;
      QTimer::singleShot(0, &fWindow, [this] { fWindow.resize(fGranted); });
    }
    return false;
  }

private:
  QWidget& fWindow;
  QSize fGranted;
  int fAnswers;  // -1: every time
  int fLetBe;    // sizes asked that are granted before the first answer
};

// The sheets and their numbers come from the report's own sizes: whatever
// the desktop does to the window while it prints, the report with the
// Glossary in its order reads as the one printed where the window kept the
// size it asked for, each sheet "Page i of N" with N the sheets printed.
TEST_F(PrintReport, TheSheetsAndTheirNumbersNeverDependOnTheSizeTheDesktopGivesTheWindow) {
  const std::string order = "Title & Disclosure|Home|Return Strings|Accumulation|Tolv Linear|Glossary";
  // A case opened as at start-up, so that printing runs no first model run.
  SampleCases::Ann();
  fWindow->InitYearsToModel(true);
  fWindow->InitControls();
  fWindow->fCtrlEnabled = true;
  fWindow->InitGlossary();
  PrintPages(order);
  const auto asked = PdfTexts(fPdf);
  ASSERT_GT(asked.size(), 6u) << "the Glossary takes sheets of its own";

  struct Desktop {
    const char* what;
    QSize granted;
    int answers, letBe;
  } const desktops[] = {
      {"an output smaller than the report", {1226, 674}, -1, 0},
      {"a maximized window", {1920, 1050}, -1, 0},
      {"one configure after the print dialog", {1226, 674}, 1, 1},
  };
  for (const Desktop& desktop : desktops) {
    fPdf = fDir.filePath(QString(desktop.what) + ".pdf").toStdString();
    {
      ResizingDesktop resizing(*fWindow, desktop.granted, desktop.answers, desktop.letBe);
      PrintPages(order);
    }
    const auto texts = PdfTexts(fPdf);
    EXPECT_EQ(texts.size(), asked.size()) << desktop.what << ": the sheets printed";
    if (texts.size() != asked.size()) continue;
    const std::string total = " of " + std::to_string(asked.size());
    for (std::size_t sheet = 0; sheet < texts.size(); ++sheet) {
      EXPECT_THAT(texts[sheet], HasSubstr("Page " + std::to_string(sheet + 1) + total))
          << desktop.what << ": the footer of sheet " << sheet + 1;
      EXPECT_EQ(texts[sheet], asked[sheet]) << desktop.what << ": sheet " << sheet + 1;
    }
  }
  EXPECT_EQ(Messages(), std::vector<std::string>(4, "Tolv Printing Completed"));
}

// A desktop that answers the tallest size the report asked of the window,
// kept within a 1000-high output, only after the window was asked for its
// own size again: a compositor's configure that comes late, as GNOME's was
// seen to. The answer comes as the desktop's, not the program's.
class LateAnsweringDesktop : public QObject {
public:
  explicit LateAnsweringDesktop(QWidget& window) : fWindow(window) { window.installEventFilter(this); }
  bool fAnswered = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize || event->spontaneous()) return false;
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    if (size.width() == TolvWindow::kReportWidth) {
      fAnswer = QSize(size.width(), std::min(std::max(fAnswer.height(), size.height()), 1000));
    } else if (fAnswer.isValid() && !fAnswered) {
      fAnswered = true;
      QTimer::singleShot(0, &fWindow, [this] { fWindow.windowHandle()->resize(fAnswer); });
    }
    return false;
  }

private:
  QWidget& fWindow;
  QSize fAnswer;
};

// Until the window no longer meets the desktop's sizes with its own.
bool LateAnswersWaitedFor(const QWidget& window) {
  return QTest::qWaitFor([&] { return window.findChildren<LateSizeAnswers*>().isEmpty(); });
}

// The desktop's late answer to the report's size does not stand: the window
// is asked for its own size again, and afterwards a size the person gives it
// stands.
TEST_F(PrintReport, TheDesktopsLateAnswerToTheReportsSizeDoesNotStand) {
  LateAnsweringDesktop desktop(*fWindow);
  PrintPages("Title & Disclosure|Glossary");
  ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.fAnswered; }))
      << "the desktop was asked for no size within 5 s of the print, where an offscreen window asks at once";
  ASSERT_TRUE(LateAnswersWaitedFor(*fWindow))
      << "the window still met the desktop's sizes 5 s after its answer, where two offscreen frames take a moment: "
         "a hang";
  QCoreApplication::processEvents();  // whatever the desktop set is in
  EXPECT_EQ(fWindow->size(), fBefore) << fWindow->width() << " x " << fWindow->height();
  const QSize dragged(1400, 800);
  fWindow->windowHandle()->resize(dragged);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fWindow->size() == dragged; })) << "the person's own size afterwards";
  EXPECT_EQ(Messages(), std::vector<std::string>{"Tolv Printing Completed"});
}

// Sizes the program asks of the window (a resize of its own, not the
// desktop's) while the desktop holds it maximized or full screen.
class SizesAskedWhileHeld : public QObject {
public:
  explicit SizesAskedWhileHeld(QWidget& window) : fWindow(window) { window.installEventFilter(this); }
  std::vector<QSize> fAsked;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && !event->spontaneous() &&
        (fWindow.windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      fAsked.push_back(fWindow.size());
    return false;
  }

private:
  QWidget& fWindow;
};

std::string Listed(const std::vector<QSize>& sizes) {
  std::string text;
  for (const QSize& size : sizes) text += " " + std::to_string(size.width()) + " x " + std::to_string(size.height());
  return text;
}

// What the person does to the window through the desktop while the print
// dialog is open stands after the print: maximized or full screen stays so
// at the desktop's size, a window the person un-maximizes gets the normal
// size the desktop gives it, and a window normal before and after (whatever
// was done in between) its own size and place. The offscreen desktop holds
// a maximized or full-screen window at the screen's size whatever size the
// program asks, gives a window
// back its size from before the maximize when un-maximized, as window
// managers do; while it holds the window, printing asks it for no size at
// all, also for the Glossary's taller page, and the sheets stay the report's.
TEST_F(PrintReport, TheWindowStandsAsThePersonLeftItWhileThePrintDialogWasOpen) {
  const QSize normal = fBefore;
  const QPoint place = fWindow->pos();
  // As the desktop sets a state, and the size it gives it.
  auto desktopSets = [this](Qt::WindowStates state) {
    fWindow->windowHandle()->setWindowStates(state);
    return QTest::qWaitFor([&] { return fWindow->windowState() == state; });
  };
  const std::string order = "Title & Disclosure|Home|Glossary";
  PrintPages(order);
  const int sheets = PdfPages(fPdf);
  ASSERT_TRUE(LateAnswersWaitedFor(*fWindow));
  ASSERT_TRUE(desktopSets(Qt::WindowMaximized));
  const QSize maximized = fWindow->size();
  ASSERT_TRUE(desktopSets(Qt::WindowFullScreen));
  const QSize fullScreen = fWindow->size();
  struct Case {
    const char* what;
    Qt::WindowStates before;
    std::vector<Qt::WindowStates> during;
    QSize size;  // afterwards
  } const cases[] = {
      {"maximized while the print dialog is open", Qt::WindowNoState, {Qt::WindowMaximized}, maximized},
      {"un-maximized while the print dialog is open", Qt::WindowMaximized, {Qt::WindowNoState}, normal},
      {"maximized before the print", Qt::WindowMaximized, {}, maximized},
      {"full screen before the print", Qt::WindowFullScreen, {}, fullScreen},
      {"maximized and un-maximized while the print dialog is open",
       Qt::WindowNoState,
       {Qt::WindowMaximized, Qt::WindowNoState},
       normal},
      {"minimized and shown again while the print dialog is open",
       Qt::WindowNoState,
       {Qt::WindowMinimized, Qt::WindowNoState},
       normal},
  };
  for (const Case& each : cases) {
    ASSERT_TRUE(desktopSets(Qt::WindowNoState)) << each.what;
    fWindow->resize(normal);
    fWindow->move(place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fWindow->size() == normal; })) << each.what;
    ASSERT_TRUE(each.before == Qt::WindowNoState || desktopSets(each.before)) << each.what;
    bool set = true;
    fUI->fWhilePrintDialogOpen = [&] {
      for (const Qt::WindowStates state : each.during) set = set && desktopSets(state);
    };
    SizesAskedWhileHeld asked(*fWindow);
    PrintPages(order);
    EXPECT_TRUE(set) << each.what;
    ASSERT_TRUE(LateAnswersWaitedFor(*fWindow)) << each.what;
    const Qt::WindowStates after = each.during.empty() ? each.before : each.during.back();
    EXPECT_EQ(fWindow->windowState(), after) << each.what;
    EXPECT_EQ(fWindow->size(), each.size) << each.what << ": " << fWindow->width() << " x " << fWindow->height();
    if (after == Qt::WindowNoState && each.before == Qt::WindowNoState) {
      EXPECT_EQ(fWindow->pos(), place) << each.what;
    }
    EXPECT_EQ(Listed(asked.fAsked), "") << each.what << ": sizes asked while the desktop held the window";
    EXPECT_EQ(PdfPages(fPdf), sheets) << each.what;
  }
}

// The window manager's word on the window's state: the atoms of its
// _NET_WM_STATE after "MAXIMIZED_" or "HIDDEN" (" VERT HORZ" for a window
// maximized both ways), in xprop's order.
std::string ManagersStateOf(const QWidget& window) {
  const std::string said = RunCommand("xprop -id " + std::to_string(window.winId()) + " _NET_WM_STATE");
  std::string states;
  for (const char* atom : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_HIDDEN"})
    if (said.find(atom) != std::string::npos) states += std::string(" ") + (atom + std::strlen("_NET_WM_STATE_"));
  return states;
}

// The person's hand on the window manager: a double click on the window's
// title bar (maximize, or back), its minimize (a taskbar's request), or
// showing it again; each waits until the manager says the state it asked.
// A loaded machine may hold xdotool between the two clicks longer than the
// manager's double-click time, which then takes them for two single clicks
// and changes nothing: where the state did not change at all, the double
// click is made again, said, up to three times.
bool ManagerMaximizes(QWidget& window, bool maximized) {
  constexpr int kTries = 3;
  const std::string wanted = maximized ? " MAXIMIZED_VERT MAXIMIZED_HORZ" : "";
  const std::string before = ManagersStateOf(window);
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    const QRect frame = window.frameGeometry();
    const int titleBar = window.geometry().top() - frame.top();
    RunCommand("xdotool mousemove " + std::to_string(frame.center().x()) + " " +
               std::to_string(frame.top() + titleBar / 2) + " click --repeat 2 --delay 80 1");
    if (QTest::qWaitFor([&] { return ManagersStateOf(window) == wanted && window.isMaximized() == maximized; }, 10000))
      return true;
    if (ManagersStateOf(window) != before) return false;
    std::printf("%s the window manager changed nothing 10 s after double click %d of %d on the title bar (taken "
                "for two clicks on a loaded machine): click again\n",
                TestChild::kLateMark, attempt, kTries);
    std::fflush(stdout);
  }
  return false;
}

bool ManagerMinimizesAndShowsAgain(QWidget& window) {
  RunCommand("xdotool windowminimize " + std::to_string(window.winId()));
  if (!QTest::qWaitFor([&] { return ManagersStateOf(window) == " HIDDEN" && window.isMinimized(); })) return false;
  RunCommand("xdotool windowactivate " + std::to_string(window.winId()));
  return QTest::qWaitFor([&] { return ManagersStateOf(window).empty() && !window.isMinimized(); });
}

// Under a real window manager (openbox on an X server), what the person
// did to the window through it, before the print or while the print dialog
// was open, stands afterwards, with the Glossary's taller page among the
// sheets: maximized stays maximized in the manager's word and at its size,
// asked for no other size meanwhile; a window maximized and given back, or
// minimized and shown again, stands at its own size and place.
TEST_F(PrintReport, UnderAWindowManagerTheWindowStandsAsThePersonLeftIt) {
  if (!XServerChild::UnderX()) {
    const std::string why = XServerChild::RunThisTest(true);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ASSERT_TRUE(XServerChild::WaitForFrame(*fWindow))
      << "the window manager framed no window within 10 s, where it takes a moment: none runs, or a hang";
  const QSize normal = fWindow->size();
  const QPoint place = fWindow->pos();
  ASSERT_TRUE(ManagerMaximizes(*fWindow, true));
  const QSize maximized = fWindow->size();
  enum Doing { kMaximizedBefore, kMaximizedWhileOpen, kMaximizedAndBack, kMinimizedAndBack };
  struct Case {
    const char* what;
    Doing doing;
  } const cases[] = {
      {"maximized before the print", kMaximizedBefore},
      {"maximized while the print dialog is open", kMaximizedWhileOpen},
      {"maximized and given back while the print dialog is open", kMaximizedAndBack},
      {"minimized and shown again while the print dialog is open", kMinimizedAndBack},
  };
  for (const Case& each : cases) {
    if (fWindow->isMaximized()) {
      ASSERT_TRUE(ManagerMaximizes(*fWindow, false)) << each.what;
    }
    fWindow->resize(normal);
    fWindow->move(place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fWindow->size() == normal && fWindow->pos() == place; })) << each.what;
    if (each.doing == kMaximizedBefore) {
      ASSERT_TRUE(ManagerMaximizes(*fWindow, true)) << each.what;
    }
    bool done = true;
    fUI->fWhilePrintDialogOpen = [&] {
      if (each.doing == kMaximizedWhileOpen || each.doing == kMaximizedAndBack) done = ManagerMaximizes(*fWindow, true);
      if (each.doing == kMaximizedAndBack) done = done && ManagerMaximizes(*fWindow, false);
      if (each.doing == kMinimizedAndBack) done = ManagerMinimizesAndShowsAgain(*fWindow);
    };
    SizesAskedWhileHeld asked(*fWindow);
    PrintPages("Title & Disclosure|Home|Glossary");
    EXPECT_TRUE(done) << each.what << ": the window manager did not do it";
    ASSERT_TRUE(LateAnswersWaitedFor(*fWindow)) << each.what;
    EXPECT_EQ(Listed(asked.fAsked), "") << each.what << ": sizes asked while the manager held the window";
    const bool staysMaximized = each.doing == kMaximizedBefore || each.doing == kMaximizedWhileOpen;
    const QSize size = staysMaximized ? maximized : normal;
    // The manager's answers to what the window asked last take their time.
    (void)QTest::qWaitFor([&] { return fWindow->size() == size && (staysMaximized || fWindow->pos() == place); });
    EXPECT_EQ(ManagersStateOf(*fWindow), staysMaximized ? " MAXIMIZED_VERT MAXIMIZED_HORZ" : "") << each.what;
    EXPECT_EQ(fWindow->isMaximized(), staysMaximized) << each.what;
    EXPECT_EQ(fWindow->size(), size) << each.what << ": " << fWindow->width() << " x " << fWindow->height();
    if (!staysMaximized) {
      EXPECT_EQ(fWindow->pos(), place) << each.what;
    }
  }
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

// Where the ink of the Home sheet (its rows above the footer) lies away
// from where the page's controls put it, more than 2 points at a side, in
// words; "" where it lies there.
std::string InkAwayFromItsControls(const QImage& sheet, TolvWindow& window, int left, int bottom) {
  const QRect ink = InkBox(sheet, 0, bottom);
  QRect controls;
  QWidget* page = window.TabPanel1()->Page(TolvWindowForm::kHomePage - 1);
  for (auto* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control->isVisibleTo(page)) controls |= control->geometry();
  const double scale = SheetScale();
  const struct {
    const char* side;
    double inked, expected;
  } sides[] = {
      {"left", double(ink.left()), left + controls.left() * scale},
      {"right", ink.right() + 1.0, left + (controls.right() + 1) * scale},
      {"top", double(ink.top()), 20 + (controls.top() - 34) * scale},
      {"bottom", ink.bottom() + 1.0, 20 + (controls.bottom() + 1 - 34) * scale},
  };
  std::ostringstream away;
  for (const auto& side : sides)
    if (std::abs(side.inked - side.expected) > 2)
      away << (away.tellp() > 0 ? "; " : "") << "its ink's " << side.side << " side at " << side.inked
           << " points, where its controls' (" << testing::PrintToString(controls) << " of the page) put it at "
           << side.expected;
  if (away.tellp() == 0) return "";
  return "The Home sheet's page is not where the layout puts it, " + std::to_string(ReportLayout::kPageWidth) +
         " points wide and centred: " + away.str();
}

const char* const kHeadings[] = {
    "IMPORTANT INFORMATION ABOUT THIS REPORT", "Company Specific Disclosure",
    "Illustration Requirement", "Nature and Purpose of this Report",
    "The attached report is not a financial plan", "Limitations on the Use of this Report",
    "Information Regarding Annuities", "Tolv Income Modeler Client Acknowledgement"};

// A4 and Letter: the layout in the middle of the sheet used, page pictures
// of the designed area in their own proportions, the cover's icon clear of
// its text, no heading at the foot of a sheet, and one footer on every sheet.
TEST_F(PrintReport, SheetsOfA4AndLetterCarryTheLayoutInTheirMiddle) {
  const bool homeControlOutside =
      MainWindowLayout::OnPage(MainWindowLayout::ControlsOutside(), TolvWindowForm::kHomePage);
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
    const int left = (paper.width - ReportLayout::kPageWidth) / 2;

    // The icon, on the cover and on the Home page, the one picture of these
    // sheets: in its own proportions, sharp (the Home page's controls are
    // drawn, not pictured).
    const auto images = PdfImages(fPdf);
    ASSERT_EQ(images.size(), 2u);
    for (const auto& image : images) {
      EXPECT_EQ(image.width, image.height) << image.page;
      EXPECT_EQ(image.xPpi, image.yPpi) << image.page;
      EXPECT_GE(image.xPpi, 300) << image.page;
    }
    EXPECT_EQ(std::pair(images[0].page, images[1].page), std::pair(1, home));

    // The cover: its texts on the sheet's centre line, a white gap between
    // the icon and "PREPARED FOR:".
    const QImage cover = RenderPdfPage(fPdf, 1, "report-" + paper.name + "-cover");
    ASSERT_EQ(cover.size(), QSize(paper.width, paper.height));
    const QRect preparedFor = InkBox(cover, 288, 308);
    EXPECT_NEAR(preparedFor.left() + preparedFor.width() / 2.0, paper.width / 2.0, 1.5);
    bool gap = false;  // looked for below the icon's middle
    for (int y = 250; y < 305 && !gap; ++y) gap = InkBox(cover, y, y + 1).isEmpty();
    EXPECT_TRUE(gap) << "no white row between the icon and the text below it";

    // The Home page: its controls where the page, 720 wide and centred, puts
    // them (a control past the page's edge is cut off there: left to the
    // layout check).
    const QImage sheet = RenderPdfPage(fPdf, home, "report-" + paper.name + "-home");
    if (!homeControlOutside) {
      const std::string misplaced = InkAwayFromItsControls(sheet, *fWindow, left, paper.height - 40);
      if (!misplaced.empty())
        ADD_FAILURE() << misplaced << ": look at test-output/report/report-" << paper.name << "-home.png";
    }

    // No heading ends a sheet: the one that would have follows on the next.
    const auto texts = PdfTexts(fPdf);
    ASSERT_EQ(texts.size(), static_cast<size_t>(pages));
    EXPECT_EQ(LinesAboveFooter(texts[2]).front(), "Illustration Requirement");
    for (int p = 2; p < home; ++p) {
      const auto lines = LinesAboveFooter(texts[p - 1]);
      ASSERT_FALSE(lines.empty()) << "sheet " << p << " has no line of text above its footer";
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
      EXPECT_NEAR(footer.back().xMax, left + ReportLayout::kPageWidth, 0.5) << p;
    }
  }
}

// Where a word of the sheets stood when the window pages were printed as
// pictures (A4, the report below).
struct WordPlace {
  const char* text;
  double xMin, yMin, xMax, yMax;
};
constexpr WordPlace kCoverTitle{"TOLV", 300, 51.894531, 351.449375, 74.238281};
constexpr WordPlace kDisclosureTitle{"IMPORTANT", 81, 21.894531, 198.329375, 44.238281};
constexpr WordPlace kFooterLine{"Hypothetical", 280, 566.852539, 329.46675, 576.907227};

void ExpectWordAt(const Word& word, const WordPlace& place, int page) {
  EXPECT_EQ(word.text, place.text) << "on sheet " << page;
  EXPECT_NEAR(word.xMin, place.xMin, 0.01) << place.text << " on sheet " << page;
  EXPECT_NEAR(word.yMin, place.yMin, 0.01) << place.text << " on sheet " << page;
  EXPECT_NEAR(word.xMax, place.xMax, 0.01) << place.text << " on sheet " << page;
  EXPECT_NEAR(word.yMax, place.yMax, 0.01) << place.text << " on sheet " << page;
}

void ExpectWordAt(const std::vector<Word>& sheet, const WordPlace& place, int page) {
  const auto word = std::find_if(sheet.begin(), sheet.end(), [&](const Word& w) { return w.text == place.text; });
  ASSERT_TRUE(word != sheet.end()) << "no word \"" << place.text << "\" on sheet " << page;
  ExpectWordAt(*word, place, page);
}

// Where a control of the window page lands on its sheet: the layout's width
// for the page's, 20 below the sheet's top, the tab row left off.
QRectF OnSheet(QWidget& control, QWidget& panel, double left) {
  const double scale = SheetScale();
  const QPoint corner = control.mapTo(&panel, QPoint(0, 0)) - QPoint(0, 34);
  return {left + corner.x() * scale, 20 + corner.y() * scale, control.width() * scale, control.height() * scale};
}

// Words of window pages' sheets that lie outside their page, said once: the
// sheets and their first words, and where the cause is a detail column the
// Detail page's grid does not hold side by side at the report's width (each
// page is drawn at it, and the grid does not scroll on paper), the column
// and the remedy.
std::string WordsOutsideTheirPages(const std::map<int, std::vector<Word>>& outside, TolvWindow& window,
                                   int titleSheets) {
  constexpr std::size_t kWordsShown = 5;
  std::ostringstream text;
  text << "Words of the report lie outside their page:";
  for (const auto& [page, words] : outside) {
    const std::size_t index = std::size_t(page - titleSheets);
    const auto entries = ReportLayout::Entries();
    text << "\n  sheet " << page;
    if (index < entries.size()) text << " (" << entries[index].name << ")";
    text << ": " << words.size() << (words.size() == 1 ? " word" : " words") << ", from \"" << words.front().text
         << "\" at " << words.front().xMin << ", " << words.front().yMin << ":";
    for (std::size_t i = 0; i < words.size() && i < kWordsShown; ++i) text << " \"" << words[i].text << "\"";
    if (words.size() > kWordsShown) text << " …";
  }
  window.SetSize(TolvWindow::kReportWidth, TolvWindow::kReportHeight);
  const ColumnRoom room = RoomOfColumns(*window.DetailGrid(), DetailColumn::kColumns, false);
  if (!room.unseen.empty()) {
    text << "\n  The Detail page's grid, drawn " << TolvWindow::kReportWidth << " wide on the sheets, where it "
         << "holds its columns side by side in " << window.DetailGrid()->width() << " units, does not hold "
         << room.unseen << ".\n  Its columns: " << room.widths
         << "\n  Give them less room in TOLV_DETAIL_COLUMNS (model/ModelTableColumns.h), or print the window "
            "wider (TolvWindow::kReportWidth, mainwindow/TolvWindow.h).";
  } else {
    text << "\n  Each window page is drawn on its sheet at TolvWindow::kReportWidth (mainwindow/TolvWindow.h): a "
            "control that stands past the window's edges there lands outside the sheet.";
  }
  return text.str();
}

// A whole report for a 40-year case with every amount, on A4, as a client
// reads its PDF: the window pages' words are text (the Home page's captions
// and figures where its controls stand, the Detail page's table, the
// charts' titles), no word cut away from a sheet hides on it, no picture is
// JPEG or coarser than 300 dots an inch, and the sheets are those of the
// report that printed pictures: as many, footers, cover and disclosure
// where they stood.
TEST_F(PrintReport, AWholeReportIsTextAndLinesOnTheSameSheets) {
  SampleCases::EveryAmount();
  fWindow->InitYearsToModel(true);
  fWindow->InitControls();
  fWindow->fCtrlEnabled = true;
  fWindow->InitGlossary();
  TolvWindow::ReportCanvasMaker() = [](QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    return std::make_unique<ReportPrinterCanvas>(printer);
  };
  PrintPages(PrintReportDlg::ReportPageNames());
  // This case's cover and disclosure, and its glossary, take these sheets
  // of A4; every other entry one.
  constexpr int kTitleSheets = 3, kGlossarySheets = 8;
  const int kHomeSheet = FirstSheetOf("Home", kTitleSheets),
            kAccumulationSheet = FirstSheetOf("Accumulation", kTitleSheets),
            kTolvLinearSheet = FirstSheetOf("Tolv Linear", kTitleSheets),
            kDetailLinearSheet = FirstSheetOf("Detail Linear", kTitleSheets),
            kGlossarySheet = FirstSheetOf(ReportLayout::EntryNames()[std::size_t(GlossaryIndex())], kTitleSheets);
  const int sheets = kTitleSheets + WindowPageEntries() + kGlossarySheets;

  const auto words = PdfWords(fPdf);
  ASSERT_EQ(words.size(), std::size_t(sheets)) << "the sheets of the report of pictures";
  ExpectWordAt(words[0], kCoverTitle, 1);
  ExpectWordAt(words[1], kDisclosureTitle, 2);
  const double left = (842 - ReportLayout::kPageWidth) / 2.0, bottom = 20 + 595 * ReportLayout::kPageAreaShare;
  std::map<int, std::vector<Word>> outside;  // each sheet's words that lie outside its page
  // A control past its window page's edge is drawn past its sheet's: the
  // layout check names it.
  const auto controlsOutside = MainWindowLayout::ControlsOutside();
  for (int page = 1; page <= sheets; ++page) {
    const auto& sheet = words[std::size_t(page - 1)];
    ASSERT_FALSE(sheet.empty()) << "sheet " << page << " of " << sheets << ": pdftotext finds no word on it";
    ExpectWordAt(sheet, kFooterLine, page);
    EXPECT_EQ(sheet.back().text, std::to_string(sheets)) << page;
    EXPECT_NEAR(sheet.back().xMax, left + ReportLayout::kPageWidth, 0.5) << page;
    if (page < kHomeSheet || MainWindowLayout::OnPage(controlsOutside, WindowPageOfSheet(page, kTitleSheets)))
      continue;
    for (const Word& word : sheet) {
      if (word.yMin > kFooterLine.yMin - 1) continue;
      if (!(word.yMin >= 20 - 0.5 && word.yMax <= bottom + 0.5 && word.xMin >= left - 0.5 &&
            word.xMax <= left + ReportLayout::kPageWidth + 0.5))
        outside[page].push_back(word);
    }
  }
  if (!outside.empty()) ADD_FAILURE() << WordsOutsideTheirPages(outside, *fWindow, kTitleSheets);

  const auto texts = PdfTexts(fPdf);
  const std::string& home = texts[kHomeSheet - 1];
  for (const QLabel* label : {fWindow->ClientNamesLabel(), fWindow->Client1IRALabel(), fWindow->Client2IRALabel()})
    EXPECT_THAT(home, HasSubstr(label->text().toStdString()))
        << "the Home sheet shows " << label->objectName().toStdString();
  QWidget& panel = *fWindow->TabPanel1();
  const QRectF heading = OnSheet(*fWindow->findChild<QLabel*>("Label1"), panel, left);
  const auto sources = std::find_if(words[kHomeSheet - 1].begin(), words[kHomeSheet - 1].end(),
                                    [](const Word& word) { return word.text == "SOURCES"; });
  ASSERT_TRUE(sources != words[kHomeSheet - 1].end()) << "no word \"SOURCES\" on the Home sheet, " << kHomeSheet;
  EXPECT_TRUE(heading.contains(QRectF(QPointF(sources->xMin, sources->yMin), QPointF(sources->xMax, sources->yMax))))
      << "INCOME SOURCES within its label";

  ASSERT_TRUE(fWindow->DetailLinearRadio()->isChecked());
  const std::string& detail = texts[kDetailLinearSheet - 1];
  for (int column : {DetailColumn::kClient1Age, DetailColumn::kInvestmentValue, DetailColumn::kWithdrawalAmount})
    for (std::int64_t row = 1; row <= 5; ++row) {
      std::string cell = fWindow->DetailGrid()->CellValue(column, row);
      cell.erase(0, cell.find_first_not_of(' '));
      if (!cell.empty()) {
        EXPECT_THAT(detail, HasSubstr(cell)) << "the Detail sheet shows column " << column << " row " << row;
      }
    }

  // The charts too are lines and text on paper.
  for (const auto& [sheet, title] : {std::pair(kAccumulationSheet, "ACCUMULATION"), std::pair(kTolvLinearSheet, "CASH FLOW"),
                                     std::pair(kTolvLinearSheet, "ASSETS")})
    EXPECT_THAT(texts[sheet - 1], HasSubstr(title)) << "the chart's title on sheet " << sheet;

  int pictures = 0;
  for (const PdfImage& image : PdfImages(fPdf)) {
    ++pictures;
    EXPECT_NE(image.encoding, "jpeg") << "on sheet " << image.page;
    EXPECT_GE(std::min(image.xPpi, image.yPpi), 300) << image.width << " x " << image.height << " on sheet " << image.page;
  }
  EXPECT_GT(pictures, 0);

  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report";
  QDir().mkpath(folder);
  for (const auto& [sheet, name] : {std::pair(kHomeSheet, "home"), std::pair(kAccumulationSheet, "accumulation"),
                                    std::pair(kDetailLinearSheet, "detail"), std::pair(kGlossarySheet, "glossary")}) {
    const std::string p = std::to_string(sheet);
    RunCommand("pdftoppm -png -r 100 -singlefile -f " + p + " -l " + p + " '" + fPdf + "' '" + folder.toStdString() +
               "/whole-" + name + "'");
  }
}

// Under a dark desktop theme the Home sheet's figures, the TolvModeler
// sheet's labels and its charts' axis texts, and the Detail sheet's summary
// printed white on white. Every sheet is the light desktop's, pixel for
// pixel at 60 dots an inch: this test prints the light ones, its child the
// dark ones.
TEST_F(PrintReport, UnderADarkDesktopEverySheetIsTheLightDesktops) {
  if (DarkDesktop::InChild()) {
    ASSERT_TRUE(DarkDesktop::HandedADarkPalette()) << "the desktop's theme handed no dark palette";
  }
  SampleCases::EveryAmount();
  fWindow->InitYearsToModel(true);
  fWindow->InitControls();
  fWindow->fCtrlEnabled = true;
  PrintPages("Title & Disclosure|Tolv Linear|Home|Detail Linear");
  const int sheets = PdfPages(fPdf);
  ASSERT_GE(sheets, 5);
  const std::string desktop = DarkDesktop::InChild() ? "dark" : "light";
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    const std::string number = std::to_string(sheet);
    const QImage printed = RenderPdfPage(fPdf, sheet, "desktop-" + desktop + "-" + number, 60);
    if (!DarkDesktop::InChild()) continue;
    const QImage light = QImage(QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report/desktop-light-" +
                                QString::fromStdString(number) + ".png")
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(ScreenPixels::DifferingPixels(printed, light), 0)
        << "pixels of sheet " << sheet << " of " << sheets << " (\"" << FirstWords(PdfPageText(fPdf, sheet))
        << "…\") differ from the light desktop's";
  }
  if (DarkDesktop::InChild()) return;
  const std::string why = DarkDesktop::RunThisTest();
  if (!why.empty()) GTEST_SKIP() << "not printed under a dark desktop: " << why;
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
    ASSERT_FALSE(pages.empty()) << "pdftotext finds no sheet in " << fPdf;
    const double left = (width - ReportLayout::kPageWidth) / 2.0;
    double preparedBy = 0, namesBottom = 0;
    std::string names;
    for (const Word& word : pages[0]) {
      EXPECT_GE(word.xMin, left - 0.5) << word.text;
      EXPECT_LE(word.xMax, left + ReportLayout::kPageWidth + 0.5) << word.text;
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
  fWindow->TabPanel1()->SetValue(kNotHome);
  PrintPages("Title & Disclosure|Home", false);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fPdf)));
  EXPECT_EQ(fUI->fBeeps, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{}) << "no message once the print dialog is cancelled";
  EXPECT_EQ(fWindow->size(), fBefore);
  EXPECT_EQ(fWindow->TabPanel1()->Value(), kHome);
  EXPECT_EQ(fWindow->ReturnListbox()->DefaultRowHeight(), 16);
}

TEST_F(PrintReport, CancelledPageOrderDialogChangesNothing) {
  fWindow->fPrintPageNumber = 7;
  fWindow->TabPanel1()->SetValue(kNotHome);
  fUI->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  fWindow->doPrintReportBtn();
  EXPECT_EQ(fWindow->fPrintPageNumber, 1);
  for (const auto& shown : fUI->fShown) EXPECT_NE(shown.what, "print");
  EXPECT_EQ(fWindow->TabPanel1()->Value(), kNotHome);
  EXPECT_EQ(fWindow->size(), fBefore);
}

// The pixels of the Home page's picture beside or below the page's designed
// size (the tab row left off) that are not white, in words, with the
// picture left to look at; "" for none.
std::string NotWhiteBesideOrBelow(const QImage& picture, QSize designed) {
  const std::string name = "captured-home";
  int count = 0;
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((x >= designed.width() || y >= designed.height()) && picture.pixel(x, y) != qRgb(255, 255, 255)) {
        ++count;
        box |= QRect(x, y, 1, 1);
      }
  if (count == 0) return "";
  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report";
  QDir().mkpath(folder);
  picture.save(folder + "/" + QString::fromStdString(name) + ".png");
  return std::to_string(count) + " pixels of the Home page's picture, " + testing::PrintToString(picture.size()) +
         ", are not white beside or below its designed size, " + testing::PrintToString(designed) + ", within " +
         testing::PrintToString(box) + ": window grey or a control there; look at test-output/report/" + name +
         ".png";
}

TEST_F(PrintReport, EntriesCaptureTheirPageAndSequenceThenHomeComesBack) {
  std::vector<Capture> captures;
  QImage home;
  RecordInstead(captures, home);
  fWindow->InitGlossary();
  PrintPages("Title & Disclosure|Home|Detail Random|Glossary");

  const int glossaryPages = fWindow->GlossaryTabPanel()->PageCount();
  ASSERT_GE(captures.size(), std::size_t(2 + glossaryPages));
  EXPECT_EQ(captures[0].page, kHome);
  EXPECT_EQ(captures[0].areaHeight, TolvWindow::kReportHeight) << "the designed area, below the menu bar";
  EXPECT_EQ(captures[0].pageSize, PanelAtReportSize());
  EXPECT_EQ(captures[0].part, PanelAtReportSize()) << "the whole page";
  // The whole Home page on white paper: its controls lie within the panel's
  // designed size (1186 x 635, the tab row left off), and no window grey
  // shows below or beside them.
  // A control placed past the page's edge shows there too: the layout check
  // names it.
  ASSERT_EQ(home.size(), PanelAtReportSize());
  if (!MainWindowLayout::OnPage(MainWindowLayout::ControlsOutside(), TolvWindowForm::kHomePage)) {
    const std::string grey = NotWhiteBesideOrBelow(home, {1186, 635 - 34});
    if (!grey.empty()) ADD_FAILURE() << grey;
  }
  EXPECT_NE(InkBox(home, 0, 40), QRect()) << "the page's first controls, 38 below the panel's top";
  EXPECT_EQ(captures[1].page, TolvWindowForm::PanelValue(TolvWindowForm::kDetailPage));
  EXPECT_TRUE(captures[1].detailRandom);
  EXPECT_TRUE(captures[1].random) << "both sequence groups follow the radio";
  // Each glossary page in order, over the sheets its rows need (at most the
  // page rows the page's share of a sheet holds at the layout's scale), down
  // to its last row and no further.
  const int sheetRows =
      static_cast<int>(RecordingReportCanvas().SheetHeight() * ReportLayout::kPageAreaShare / SheetScale());
  std::vector<int> printed(std::size_t(glossaryPages), 0);
  for (size_t i = 2; i < captures.size(); ++i) {
    const Capture& glossary = captures[i];
    EXPECT_EQ(glossary.page, TolvWindowForm::PanelValue(TolvWindowForm::kGlossaryPage));
    ASSERT_GE(glossary.glossaryPage, i == 2 ? 0 : captures[i - 1].glossaryPage);
    EXPECT_EQ(glossary.areaHeight, 1626);
    EXPECT_EQ(glossary.part.width(), PanelAtReportSize().width());
    EXPECT_LE(glossary.part.height(), sheetRows);
    EXPECT_EQ(glossary.glossaryRowsCut, 0) << "every term and its definition, wrapped, in print";
    printed[std::size_t(glossary.glossaryPage)] += glossary.part.height();
    if (i + 1 == captures.size() || captures[i + 1].glossaryPage != glossary.glossaryPage) {
      EXPECT_EQ(printed[std::size_t(glossary.glossaryPage)], glossary.glossaryEnd) << glossary.glossaryPage;
    }
  }
  for (int page = 0; page < glossaryPages; ++page) EXPECT_GT(printed[std::size_t(page)], 0) << page;
  EXPECT_EQ(fWindow->TabPanel1()->Value(), kHome);
  EXPECT_EQ(fWindow->size(), fBefore);
  EXPECT_EQ(fWindow->ReturnListbox()->DefaultRowHeight(), 16);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Tolv Printing Completed"});
}

// Every entry of the report that prints a window page shows its page, with
// its radio button on, when its sheet is drawn.
TEST_F(PrintReport, EveryEntryShowsItsPageAndSequence) {
  std::vector<Capture> captures;
  QImage home;
  RecordInstead(captures, home);
  std::vector<std::string> windowPages;
  std::string order = ReportLayout::kTitleEntry;
  for (const ReportLayout::Entry& entry : ReportLayout::Entries())
    if (entry.kind == ReportLayout::EntryKind::kWindowPage) {
      windowPages.push_back(entry.name);
      order += "|" + windowPages.back();
    }
  PrintPages(order);

  for (const std::string& entry : windowPages)
    ASSERT_TRUE(TolvWindowForm::PageOfEntry(entry)) << entry << ": no page of kPages prints it";
  ASSERT_EQ(captures.size(), windowPages.size()) << "a page drawn for each entry";
  for (std::size_t i = 0; i < windowPages.size(); ++i) {
    const auto page = TolvWindowForm::PageOfEntry(windowPages[i]);
    EXPECT_EQ(captures[i].page, TolvWindowForm::PanelValue(page->page)) << windowPages[i];
    const auto& on = captures[i].radiosOn;
    if (page->radio) {
      EXPECT_THAT(on, ::testing::Contains(std::string(page->radio)))
          << windowPages[i] << ": the radio buttons on when its sheet was drawn";
    }
  }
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
    EXPECT_THAT(messages[0], HasSubstr(expected)) << "the message of failure " << failure;
    EXPECT_EQ(fUI->fBeeps, 0) << failure;
    EXPECT_EQ(fWindow->TabPanel1()->Value(), kHome) << failure;
    EXPECT_EQ(fWindow->size(), fBefore) << failure;
  }
}

// ---- Tables printed from their start, whatever the screen showed ----

// Ann, 65, with a pension of 12,000 from 65, Social Security of 24,000 from
// 66 and a goal of 60,000, over 40 years: both tables run from age 65 to 104.
void AnnAt65() {
  SampleCases::AnnsPension();
  GlobalModule::fClient1Age = 65;
  GlobalModule::fDuration = 40;
  GlobalModule::fSocialSecurityAmount1 = 24000;
  GlobalModule::fTotalIncomeGoal = 60000;
}

// The texts of a grid's row in its shown columns, the empty ones left out:
// the words a sheet shows for it.
std::vector<std::string> RowWords(VyGrid& grid, std::int64_t row) {
  std::vector<std::string> words;
  for (std::int64_t column = 1; column <= grid.ColumnCount(); ++column) {
    if (!grid.ColumnVisible(column)) continue;
    std::istringstream cell(grid.CellValue(column, row));
    for (std::string word; cell >> word;) words.push_back(word);
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// Whether a line of the text holds the words side by side, in their order.
bool HasLineWith(const std::string& text, const std::vector<std::string>& words) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    const std::vector<std::string> onLine{std::istream_iterator<std::string>(in), {}};
    if (std::search(onLine.begin(), onLine.end(), words.begin(), words.end()) != onLine.end()) return true;
  }
  return false;
}

// How far the advisor scrolled each table before printing: clicks on its
// bar's arrow, or kToEnd for the bar's End key.
constexpr int kToEnd = -1;

struct ScrolledTables {
  int detailRight, detailDown, incomeDown;
};
constexpr ScrolledTables kAsTheIssueSays{4, 5, 10}, kToTheirEnds{kToEnd, kToEnd, kToEnd};

// Where the scroll bars stood and what each grid showed first.
struct ScrollPositions {
  int detailX, detailY, incomeY;
  std::int64_t detailTop, detailLeft, incomeTop, incomeLeft;
  bool operator==(const ScrollPositions&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScrollPositions& p) {
  return out << "Detail bars " << p.detailX << ", " << p.detailY << " (row " << p.detailTop << ", column "
             << p.detailLeft << " first), income bar " << p.incomeY << " (row " << p.incomeTop << " first)";
}

class PrintScrolledTables : public PrintReport {
protected:
  void SetUp() override {
    PrintReport::SetUp();
    AnnAt65();
    fWindow->InitYearsToModel(true);
    fWindow->InitControls();
    fWindow->fCtrlEnabled = true;
  }

  QRadioButton* SequenceRadio(int sequence) const {
    QRadioButton* const radios[] = {fWindow->DetailLinearRadio(), fWindow->DetailRandomRadio(),
                                    fWindow->DetailInverseRadio()};
    return radios[sequence];
  }

  // A click on the page's tab (the modeler's page runs the model).
  void ShowPage(int page) {
    auto* tabs = fWindow->TabPanel1()->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page - 1).center());
    ASSERT_EQ(fWindow->TabPanel1()->Value(), page - 1);
  }

  void ChooseSequence(int sequence) {
    ShowPage(TolvWindowForm::kDetailPage);
    QRadioButton* radio = SequenceRadio(sequence);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    ASSERT_TRUE(radio->isChecked());
  }

  static void Scroll(QScrollBar& bar, int clicks) {
    if (clicks == kToEnd) {
      bar.setFocus();
      QTest::keyClick(&bar, Qt::Key_End);
      ASSERT_EQ(bar.value(), bar.maximum());
      return;
    }
    for (int click = 0; click < clicks; ++click)
      QTest::mouseClick(&bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    ASSERT_EQ(bar.value(), clicks);
  }

  // Each table scrolled on its own page, as the advisor does; the Detail
  // page stays shown.
  void ScrollTables(const ScrolledTables& scrolled) {
    ShowPage(TolvWindowForm::kTolvModelerPage);
    Scroll(*fWindow->LinearIncomeScrollBarY(), scrolled.incomeDown);
    ShowPage(TolvWindowForm::kDetailPage);
    Scroll(*fWindow->LinearDetailScrollBarX(), scrolled.detailRight);
    Scroll(*fWindow->LinearDetailScrollBarY(), scrolled.detailDown);
  }

  ScrollPositions Positions() const {
    ScrollPositions p{fWindow->LinearDetailScrollBarX()->value(), fWindow->LinearDetailScrollBarY()->value(),
                      fWindow->LinearIncomeScrollBarY()->value(), 0, 0, 0, 0};
    fWindow->DetailGrid()->fGrid->TopRowLeftColumn(p.detailTop, p.detailLeft);
    fWindow->LinearIncomeGrid()->fGrid->TopRowLeftColumn(p.incomeTop, p.incomeLeft);
    return p;
  }
};

// A report printed the Detail page as the screen had scrolled it: the sheet
// began at "Other Income" and age 70, without the clients' ages, their
// pension and their first five years. Each table on the sheets shows its
// first column and its first year, for each return sequence, whether its
// radio button is already on or not, alone or after another entry; the
// screen gets its scroll positions back.
TEST_F(PrintScrolledTables, EachTableIsPrintedFromItsStartAndTheScreenKeepsItsScrolling) {
  // The first year's row of both tables, for each sequence.
  std::vector<std::string> detailFirstYear[3], incomeFirstYear[3];
  for (int sequence = 0; sequence < 3; ++sequence) {
    ChooseSequence(sequence);
    detailFirstYear[sequence] = RowWords(*fWindow->DetailGrid(), 1);
    incomeFirstYear[sequence] = RowWords(*fWindow->LinearIncomeGrid(), 1);
    ASSERT_EQ(detailFirstYear[sequence].front(), "65");
    ASSERT_EQ(incomeFirstYear[sequence].front(), "65");
  }
  ASSERT_EQ(fWindow->DetailGrid()->CellValue(DetailColumn::kClient1Age, 0), "Ann Age");

  enum { kLinear, kRandom, kInverse };
  // The page-order dialog prints its entries in the canonical order; so are
  // they listed here.
  const struct {
    std::string entries;  // after "Title & Disclosure"
    int screenSequence;
    ScrolledTables scrolled;
    const char* picture = nullptr;  // the last sheet's, to look at
  } cases[] = {
      {"Detail Linear", kLinear, kAsTheIssueSays, "scrolled-detail"},
      {"Detail Random", kRandom, kAsTheIssueSays},
      {"Detail Inverse", kInverse, kAsTheIssueSays},
      {"Detail Linear", kLinear, kToTheirEnds},
      {"Detail Inverse", kLinear, kToTheirEnds},
      {"Home|Detail Random", kRandom, kToTheirEnds},
      {"Tolv Linear", kLinear, kAsTheIssueSays, "scrolled-modeler"},
      {"Tolv Random", kRandom, kAsTheIssueSays},
      {"Tolv Inverse", kInverse, kToTheirEnds},
      {"Home|Tolv Inverse", kLinear, kToTheirEnds},
      {"Tolv Random|Detail Random", kRandom, kAsTheIssueSays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    ChooseSequence(c.screenSequence);
    ScrollTables(c.scrolled);
    const ScrollPositions before = Positions();
    ASSERT_GT(before.detailLeft, DetailColumn::kPension);
    ASSERT_GT(before.detailTop, 1);
    ASSERT_GT(before.incomeTop, 1);

    QFile::remove(QString::fromStdString(fPdf));
    PrintPages("Title & Disclosure|" + c.entries);
    const auto sheets = PdfTexts(fPdf);
    const auto entries = ReportLayout::OrderEntries(c.entries);
    ASSERT_GT(sheets.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      const std::string& sheet = sheets[sheets.size() - entries.size() + i];
      const int sequence = entry.ends_with("Linear") ? kLinear : entry.ends_with("Random") ? kRandom : kInverse;
      if (entry.starts_with("Detail")) {
        EXPECT_THAT(sheet, HasSubstr("Ann Age")) << entry << ": the age column's heading";
        EXPECT_THAT(sheet, HasSubstr("Pension")) << entry << ": the pension column's heading";
        EXPECT_TRUE(HasLineWith(sheet, detailFirstYear[sequence]))
            << entry << ": no line of its sheet holds the first year's row, " << Joined(detailFirstYear[sequence])
            << "; the sheet reads:\n"
            << sheet;
      } else if (entry.starts_with("Tolv")) {
        EXPECT_TRUE(HasLineWith(sheet, incomeFirstYear[sequence]))
            << entry << ": no line of its sheet holds the first year's row, " << Joined(incomeFirstYear[sequence])
            << "; the sheet reads:\n"
            << sheet;
      }
    }
    EXPECT_EQ(Positions(), before) << "the screen scrolled as before";
    EXPECT_EQ(fWindow->size(), fBefore);
    EXPECT_EQ(fWindow->TabPanel1()->Value(), TolvWindowForm::kHomePage - 1);
    EXPECT_TRUE(SequenceRadio(c.screenSequence)->isChecked());
    if (c.picture) RenderPdfPage(fPdf, static_cast<int>(sheets.size()), c.picture);
  }
}

}  // namespace
