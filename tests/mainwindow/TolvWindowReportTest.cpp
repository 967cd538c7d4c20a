// The printed report: the chosen pages in order, true page numbers, the
// print dialog's cancel, and the window put back afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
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

// What the window showed whenever a page picture was drawn.
struct Capture {
  int page, glossaryPage, height;
  bool random, detailRandom;
};

class CapturingCanvas : public RecordingReportCanvas {
public:
  CapturingCanvas(TolvWindow& window, std::vector<Capture>& captures)
      : fWindow(window), fCaptures(captures) {}
  void DrawPicture(const QImage& picture, double x, double y, double width, double height) override {
    RecordingReportCanvas::DrawPicture(picture, x, y, width, height);
    if (width != SheetWidth()) return;  // the cover's icon
    EXPECT_EQ(std::tuple(x, y, height), std::tuple(0., 20., SheetHeight() * 0.9));
    EXPECT_FALSE(picture.isNull());
    fCaptures.push_back({fWindow.TabPanel1()->Value(), fWindow.GlossaryTabPanel()->Value(),
                         fWindow.height(), fWindow.RandomRadio()->isChecked(),
                         fWindow.DetailRandomRadio()->isChecked()});
  }

private:
  TolvWindow& fWindow;
  std::vector<Capture>& fCaptures;
};

class PrintReport : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalModule::ResetGlobals();
    fWindow = std::make_unique<TolvWindow>();
    fWindow->resize(1250, 700);
    fWindow->show();
    fBefore = fWindow->size();
    fPdf = fDir.filePath("report.pdf").toStdString();
  }
  void TearDown() override {
    TolvWindow::ReportCanvasMaker() = fDefaultMaker;
    fWindow.reset();
    GlobalModule::ResetGlobals();
  }

  // The page-order dialog is answered with Print on the saved order.
  void PrintPages(const std::string& order, bool printAnswer = true) {
    GlobalModule::fPrintPageOrder = order;
    fUI->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    fUI->fPrintAnswer = printAnswer;
    fUI->fPrintPdfPath = fPdf;
    fWindow->doPrintReportBtn();
  }

  void RecordInstead(std::vector<Capture>& captures) {
    TolvWindow::ReportCanvasMaker() = [this, &captures](QPrinter&) {
      return std::make_unique<CapturingCanvas>(*fWindow, captures);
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
  PrintPages(kAllPages);
  const int pages = PdfPages(fPdf);
  EXPECT_EQ(pages, titleSheets + 18);
  const std::string home = std::to_string(titleSheets + 1);
  RunCommand("pdftoppm -png -r 50 -f " + home + " -l " + home + " -singlefile '" + fPdf + "' '" +
             TOLV_TEST_OUTPUT_DIR + "/report-home'");
  EXPECT_NE(PdfPageText(fPdf, pages).find("Page " + std::to_string(pages) + " of " + std::to_string(pages)),
            std::string::npos);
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
  RecordInstead(captures);
  PrintPages("Title & Disclosure|Home|Detail Random|Glossary");

  ASSERT_EQ(captures.size(), 9u);
  EXPECT_EQ(captures[0].page, 2);
  EXPECT_EQ(captures[0].height, 920);
  EXPECT_EQ(captures[1].page, 7);
  EXPECT_TRUE(captures[1].detailRandom);
  EXPECT_TRUE(captures[1].random) << "both sequence groups follow the radio";
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(captures[2 + i].page, 9);
    EXPECT_EQ(captures[2 + i].glossaryPage, i);
    EXPECT_EQ(captures[2 + i].height, 1626);
  }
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
