// A case file may hold amounts far beyond what the dialogs take (up to the
// largest doubles): opened as a person opens it, no page of the main window
// and no sheet of the report shows a number held at the 64-bit limits in
// their place; such an amount, or a share of the goal as large, shows "N/A".
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "SelectDataFileSupport.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/TabPanel.h"
#include "tests/common/SampleCases.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Every text the window shows: labels, fields, list rows and grid cells.
std::vector<std::string> WindowTexts(QWidget& window) {
  std::vector<std::string> texts;
  for (auto* label : window.findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
  for (auto* field : window.findChildren<QLineEdit*>()) texts.push_back(field->text().toStdString());
  for (auto* list : window.findChildren<QTreeWidget*>())
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      for (int column = 0; column < list->columnCount(); ++column)
        texts.push_back(list->topLevelItem(row)->text(column).toStdString());
  for (auto* grid : window.findChildren<VyGrid*>())
    for (std::int64_t row = 0; row <= grid->RowCount(); ++row)
      for (std::int64_t column = 0; column <= grid->ColumnCount(); ++column)
        texts.push_back(grid->CellValue(column, row));
  return texts;
}

// 2^63 - 1 or -2^63, with or without separators.
bool ShowsAnIntegerLimit(std::string text) {
  std::erase(text, ',');
  return text.find("9223372036854775807") != std::string::npos || text.find("9223372036854775808") != std::string::npos;
}

class ExtremeAmounts : public SelectDataFileTest {};

TEST_F(ExtremeAmounts, ACaseFileOfHugeAmountsShowsNotAvailableOnEveryPageAndInTheReport) {
  struct Case {
    const char* name;
    double ira, nonQualified, goal, pension;
  };
  const Case cases[] = {
      {"Largest", 1e308, 1e308, 45000, 1e300},  // and a share of the goal beyond the integers
      {"Most negative", -1e308, -1e308, -1e300, -1e300},
      {"Just beyond", 9.3e18, -9.3e18, 1000, 9.3e18},
  };
  // The Home page's date is the same every run; the shared window gets its
  // own clock back however the test ends.
  struct ClockKept {
    std::function<QDate()> was;
    ~ClockKept() { TheTolvWindow().fToday = std::move(was); }
  } kept{std::exchange(TheTolvWindow().fToday, [] { return QDate(2026, 3, 7); })};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleCases::Ann(40);  // as many years as a new case
    GlobalModule::fIRA1 = c.ira;
    GlobalModule::fNonQualified1 = c.nonQualified;
    GlobalModule::fTotalIncomeGoal = c.goal;
    GlobalModule::fPensionAge1 = 65;
    GlobalModule::fPensionEndAge1 = 95;
    GlobalModule::fPensionAmount1 = c.pension;
    GlobalModule::fPensionCOLA1 = 10;
    GlobalModule::fClientDataPath = PathOf(std::string(c.name) + ".tolv");
    ASSERT_TRUE(GlobalModule::ClientDataWrite());
    GlobalModule::SetNewCaseValues();
    GlobalModule::fClientDataPath.clear();
    ShowManager([&](TSelectDataFile& manager) {
      Select(manager, c.name);
      manager.doOpenBtn();
    });
    ASSERT_EQ(GlobalModule::fIRA1, c.ira);

    TolvWindow& window = TheTolvWindow();
    bool notAvailable = false;
    const std::filesystem::path pictures = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "extreme-amounts";
    std::filesystem::create_directories(pictures);
    for (int page = 0; page < window.TabPanel1()->PageCount(); ++page) {
      window.TabPanel1()->SetValue(page);
      const std::string picture = std::string(c.name) + "-page" + std::to_string(page + 1) + ".png";
      window.grab().save(QString::fromStdString((pictures / picture).string()));
      for (const std::string& text : WindowTexts(window)) {
        EXPECT_FALSE(ShowsAnIntegerLimit(text)) << "page " << page + 1 << ": " << text;
        EXPECT_EQ(text.find("$N/A"), std::string::npos) << "page " << page + 1 << ": " << text;
        notAvailable = notAvailable || text == "N/A";
      }
    }
    EXPECT_TRUE(notAvailable);
    window.TabPanel1()->SetValue(TolvWindowForm::kHomePage - 1);
    EXPECT_EQ(window.Client1IRALabel()->text().toStdString(), "N/A");

    const std::string pdf = (fFolder / "report.pdf").string();
    GlobalModule::fPrintPageOrder = "Title & Disclosure|Home|Detail Linear|Tolv Linear|Glossary";
    fake->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    fake->fPrintAnswer = true;
    fake->fPrintPdfPath = pdf;
    window.doPrintReportBtn();
    const std::string report = RunCommand("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(report.find("PREPARED FOR:"), std::string::npos);
    EXPECT_FALSE(ShowsAnIntegerLimit(report));
    std::filesystem::remove(pdf);
  }
}

}  // namespace
