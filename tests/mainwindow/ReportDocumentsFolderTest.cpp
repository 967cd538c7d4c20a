// With no printer set up the report goes to the documents folder: a missing
// folder is made for it, private to the user, and a folder that cannot be
// made is named in the message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <QPrinterInfo>
#include <QStandardPaths>

#include "app/GlobalModule.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "platform/AtomicFile.h"
#include "tests/common/SmallDisk.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints the cover and disclosure to the PDF file chosen in the print
// dialog, or to the default one; the one message shown. beeps := the beeps.
std::vector<std::string> PrintToPdf(const std::string& chosen, int& beeps) {
  GlobalModule::ResetGlobals();
  ScopedFakeUI ui;
  auto window = std::make_unique<TolvWindow>();
  window->show();
  GlobalModule::fPrintPageOrder = "Title & Disclosure";
  ui->fModalScripts.push_back(FakeUI::Press("OkBtn"));
  ui->fPrintAnswer = true;
  ui->fPrintPdfPath = chosen;
  window->doPrintReportBtn();
  std::vector<std::string> messages;
  for (const auto& shown : ui->fShown)
    if (shown.what == "modal" && shown.labels.size() == 1) messages.push_back(shown.labels[0]);
  beeps = ui->fBeeps;
  return messages;
}

std::vector<std::string> PrintToDefaultPdf() {
  int beeps = 0;
  return PrintToPdf("", beeps);
}

TEST(ReportDocumentsFolder, IsMadeWhenMissingAndNamedWhenItCannotBe) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  const fs::path documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const fs::path report = documents / "Tolv Report.pdf";
  struct Case {
    const char* what;
    bool documentsIsAFile;
    std::string message;
  };
  const Case cases[] = {
      {"no documents folder", false, "Tolv Printing Completed"},
      {"a plain file in its place", true,
       "The report could not be written to \"" + report.string() + "\"." + ViewConst::gLineBreak + "Cannot write " +
           report.string() + ": Not a directory"},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents);
    if (c.documentsIsAFile) std::ofstream(documents) << "notes";
    EXPECT_EQ(PrintToDefaultPdf(), std::vector<std::string>{c.message}) << c.what;
    if (c.documentsIsAFile) {
      EXPECT_TRUE(fs::is_regular_file(documents)) << "left as it was";
    } else {
      EXPECT_GT(fs::file_size(report), 0u);
      EXPECT_EQ(fs::status(documents).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
  fs::remove_all(documents);
}

// The report replaces what lies at its name as a new file, never writing
// through it: a link there (to a client's case, or to nothing) gives way to
// the report, and the file it points to keeps its bytes. A folder there, or
// a replacement that fails, is named in a message and leaves the name as it
// was; no half-written file is left beside it.
TEST(ReportDocumentsFolder, TheReportNeverWritesThroughWhatLiesAtItsName) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  const fs::path documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const fs::path report = documents / "Tolv Report.pdf";
  const fs::path cases = documents.parent_path() / "report-link-cases";
  const fs::path caseFile = cases / "Ann.tolv";
  const std::string caseBytes = "the scrambled case of Ann";
  const std::string failed = "The report could not be written to \"" + report.string() + "\"." + ViewConst::gLineBreak;
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
    fs::file_type after;  // what lies at the name afterwards
  };
  const Case rows[] = {
      {"a link to a case", [&] { fs::create_symlink(caseFile, report); }, "Tolv Printing Completed",
       fs::file_type::regular},
      {"a dangling link", [&] { fs::create_symlink(cases / "gone.pdf", report); }, "Tolv Printing Completed",
       fs::file_type::regular},
      {"a folder", [&] { fs::create_directories(report / "kept"); },
       failed + "Cannot replace " + report.string() + ": Is a directory", fs::file_type::directory},
      {"an older report, its replacement failing",
       [&] {
         std::ofstream(report) << "older report";
         SetAtomicWriteFaults({.failAtRename = true});
       },
       failed + "Cannot replace " + report.string() + ": Permission denied", fs::file_type::regular},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(documents);
    fs::remove_all(cases);
    fs::create_directories(documents);
    fs::create_directories(cases);
    std::ofstream(caseFile) << caseBytes;
    row.make();
    EXPECT_EQ(PrintToDefaultPdf(), std::vector<std::string>{row.message});
    SetAtomicWriteFaults({});
    EXPECT_TRUE(Bytes(caseFile) == caseBytes) << "the file a link pointed to was written";
    EXPECT_FALSE(fs::exists(cases / "gone.pdf"));
    EXPECT_EQ(fs::symlink_status(report).type(), row.after);
    if (row.message.starts_with(failed)) {
      EXPECT_TRUE(fs::is_directory(report / "kept") || Bytes(report) == "older report")
          << report << ": what stood there before the failed report is gone";
    } else {
      EXPECT_TRUE(Bytes(report).starts_with("%PDF")) << report << " holds no PDF";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(documents), {}), 1) << "a file was left beside the report";
  }
  fs::remove_all(documents);
  fs::remove_all(cases);
}

// A report clears what a killed printing left beside it. On a full disk
// Qt's PDF writer says nothing of its failed writes: the report, cut short
// or empty, is not kept. With no room and with half the
// room it needs, the message names the file and the reason, there is no
// completion and no beep, the earlier report stays byte for byte, and
// nothing is left beside it.
TEST(ReportDocumentsFolder, AReportOnAFullDiskIsNotKeptAndSaysWhy) {
  SmallDisk disk(2 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
  const fs::path folder = disk.Path() / "Reports";
  fs::create_directory(folder);
  const std::string report = (folder / "Tolv Report.pdf").string();
  std::ofstream(folder / ".Tolv Report.pdf.Killed") << "%PDF-1.4 the start of a report whose printing was killed";
  int beeps = 0;
  ASSERT_EQ(PrintToPdf(report, beeps), std::vector<std::string>{"Tolv Printing Completed"});
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a killed printing's file was left";
  const std::string earlier = Bytes(report);
  ASSERT_TRUE(earlier.starts_with("%PDF")) << report << " holds no PDF";
  const std::string failed = "The report could not be written to \"" + report + "\"." + ViewConst::gLineBreak +
                             "Cannot write " + report + ": No space left on device";
  for (const std::uint64_t room : {std::uint64_t(0), std::uint64_t(earlier.size() / 2)}) {
    SCOPED_TRACE(room);
    fs::remove(disk.Path() / ".filler");
    ASSERT_TRUE(disk.FillLeaving(room));
    EXPECT_EQ(PrintToPdf(report, beeps), std::vector<std::string>{failed});
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(Bytes(report) == earlier) << "the earlier report changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a file was left beside the report";
  }
}

}  // namespace
