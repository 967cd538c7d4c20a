// With no printer set up the report goes to the documents folder: a missing
// folder is made for it, private to the user, and a folder that cannot be
// made is named in the message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <QPrinterInfo>
#include <QStandardPaths>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "platform/FakeUIServices.h"

namespace {

namespace fs = std::filesystem;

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
      {"a plain file in its place", true, "The report could not be written to \"" + report.string() + "\"."},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents);
    if (c.documentsIsAFile) std::ofstream(documents) << "notes";
    GlobalModule::ResetGlobals();
    ScopedFakeUI ui;
    auto window = std::make_unique<TolvWindow>();
    window->show();
    GlobalModule::fPrintPageOrder = "Title & Disclosure";
    ui->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    ui->fPrintAnswer = true;
    window->doPrintReportBtn();

    std::vector<std::string> messages;
    for (const auto& shown : ui->fShown)
      if (shown.what == "modal" && shown.labels.size() == 1) messages.push_back(shown.labels[0]);
    EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
    if (c.documentsIsAFile) {
      EXPECT_TRUE(fs::is_regular_file(documents)) << "left as it was";
    } else {
      EXPECT_GT(fs::file_size(report), 0u);
      EXPECT_EQ(fs::status(documents).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
  fs::remove_all(documents);
  GlobalModule::ResetGlobals();
}

}  // namespace
