// A model run shown on the main window: both grids hold the model's tables,
// the year labels, sliders and withdrawal read-out follow it, the charts are
// rebuilt at the canvases' sizes, and nothing of it writes into the case.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Random.h"
#include "tests/common/SampleCases.h"
#include "tests/mainwindow/ColumnRoom.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The window with its slider and age-field events reaching their routines, as
// the window's behaviour wires them; it counts the canvases' repaint requests.
class ModelRunWindow : public TolvWindow {
public:
  void PurchaseSlider_ValueChanged() override { PurchaseSliderChanged(); }
  void GrowthSlider_ValueChanged() override { GrowthSliderChanged(); }
  void WithdrawalSlider_ValueChanged() override { WithdrawalSliderChanged(); }
  void IncomeInflationRateSlider_ValueChanged() override { IncomeInflationRateSliderChanged(); }
  void TolvModelerWithdrawalPercentYearEdit_TextChange() override { UpdateWithdrawalPercent(); }
  void RepaintCanvas(RetirementChart chart) override {
    ++fRepaints[std::size_t(chart)];
    TolvWindow::RepaintCanvas(chart);
  }

  void CashFlowCanvas_Paint(EventArgs&) override { ++fModelerPaints; }
  void AssetsCanvas_Paint(EventArgs&) override { ++fModelerPaints; }

  std::array<int, 4> fRepaints{};
  int fModelerPaints = 0;
};

std::string GraphFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of the graph folder by name.
std::map<std::string, std::string> GraphFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(GlobalModule::GetGraphFolder())) {
    files[entry.path().filename().string()] = GraphFileText(entry.path());
  }
  return files;
}

Texts ChartFileLines(const std::string& text) {
  Texts lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class WindowModel : public ::testing::Test {
protected:
  void SetUp() override {
    ViewConst::gRandom = std::make_unique<TRandom>(28);
    w = std::make_unique<ModelRunWindow>();
  }
  void TearDown() override {
    ViewConst::gIsQuitting = false;
    w.reset();
  }

  // Ann, 60, retires at 65 with a pension, savings and a goal; Bob, 58,
  // at 66. Returns between -10 and 20 are drawn for the years.
  void SampleCase(std::int64_t years = 30) {
    SampleCases::AnnAndBob(years);
    w->InitYearsToModel(true);
  }

  // A case whose withdrawals are plain: 1,000,000 at a return of 0, 50,000
  // a year from the first year, no other income.
  void PlainWithdrawalCase() {
    using namespace GlobalModule;
    SetNewCaseValues();
    fFirstName1 = "Ann";
    fClient1Age = 65;
    fClient1StartIncomeAge = 65;
    fIRA1 = 1000000;
    fTotalIncomeGoal = 50000;
    fIncomeInflationRate = 0;
    fTargetInvestmentWithdrawalRate = 4;
    fDuration = 20;
    w->fReturnValues.fill(0);
    w->fAverageReturn = 0;
    w->InitYearsToModel(false);
  }

  Texts YearLabels() const {
    return {w->Year25Label()->text().toStdString(), w->Year30Label()->text().toStdString(),
            w->Year35Label()->text().toStdString(), w->Year40Label()->text().toStdString()};
  }

  std::unique_ptr<ModelRunWindow> w;
};

// Every cell text and background colour of the grid equals the table's, and
// the header row looks as the window shows it.
void ExpectGridShowsTable(VyGrid& grid, const TModelTable& table, std::int64_t headerHeight,
                          std::int64_t headerTextSize) {
  ASSERT_EQ(grid.ColumnCount(), table.ColumnCount());
  ASSERT_EQ(grid.RowCount(), table.RowCount());
  for (int column = 1; column <= table.ColumnCount(); ++column) {
    for (std::int64_t row = 0; row <= table.RowCount(); ++row) {
      EXPECT_EQ(grid.CellValue(column, row), table.CellValue(column, row)) << column << "," << row;
      const std::string& colour = table.CellBackgroundColor(column, row);
      if (!colour.empty()) {
        EXPECT_EQ(grid.CellBackgroundColor(column, row), ViewConst::GetColor(colour));
      }
    }
    EXPECT_TRUE(grid.CellTextBold(column, 0));
    EXPECT_FALSE(grid.CellTextBold(column, 1));
    EXPECT_EQ(grid.CellBackgroundColor(column, 0), QColor(229, 229, 229));
    EXPECT_EQ(grid.CellTextSize(column, 0), headerTextSize);
    EXPECT_EQ(grid.CellTextSize(column, 1), 10);
  }
  EXPECT_EQ(grid.RowHeight(0), headerHeight);
  EXPECT_EQ(grid.RowHeight(1), 18);
}

}  // namespace

TEST_F(WindowModel, StartUpRunWithNoCaseShowsHeadersOnlyAndBuildsTheCharts) {
  w->InitYearsToModel(true);
  EXPECT_EQ(w->fModelRunCount, 1);
  EXPECT_EQ(w->LinearIncomeGrid()->RowCount(), 0);
  EXPECT_EQ(w->DetailGrid()->RowCount(), 0);
  EXPECT_EQ(w->LinearIncomeGrid()->CellValue(IncomeColumn::kAge, 0), "Age");
  EXPECT_EQ(w->DetailGrid()->CellValue(DetailColumn::kClient1Age, 0), " Age");
  EXPECT_EQ(w->DetailGrid()->CellValue(DetailColumn::kClient2Age, 0), "Client 2");
  EXPECT_FALSE(w->DetailGrid()->ColumnVisible(DetailColumn::kClient2Age));
  EXPECT_EQ(YearLabels(), (Texts{"N/A", "N/A", "N/A", "N/A"}));
  EXPECT_EQ(GraphFiles().size(), 8u);
  EXPECT_FALSE(GlobalModule::fChanged);
}

TEST_F(WindowModel, GridsShowTheModelsTablesForEveryDetailSequence) {
  SampleCase();
  std::map<std::string, Texts> balances;
  for (QRadioButton* radio : {w->DetailLinearRadio(), w->DetailRandomRadio(), w->DetailInverseRadio()}) {
    radio->setChecked(true);
    w->InitYearsToModel(false);
    SCOPED_TRACE(radio->objectName().toStdString());
    ExpectGridShowsTable(*w->DetailGrid(), w->fDetailTable, 40, 8);
    ExpectGridShowsTable(*w->LinearIncomeGrid(), w->fIncomeTable, 55, 10);
    EXPECT_TRUE(w->DetailGrid()->ColumnVisible(DetailColumn::kClient2Age));
    EXPECT_EQ(w->DetailGrid()->CellValue(DetailColumn::kClient2Age, 0), "Bob Age");
    EXPECT_EQ(w->DetailGrid()->ColumnWidth(DetailColumn::kReliableOverTotalDesired), 100);
    EXPECT_EQ(w->LinearIncomeGrid()->ColumnWidth(IncomeColumn::kReliableOverTotalDesired), 144);
    for (std::int64_t row = 1; row <= 30; ++row) {
      balances[radio->objectName().toStdString()].push_back(
          w->DetailGrid()->CellValue(DetailColumn::kInvestmentValue, row));
    }
  }
  // The radios reached the model: the sequences' balances differ.
  EXPECT_NE(balances["DetailLinearRadio"], balances["DetailRandomRadio"]);
  EXPECT_NE(balances["DetailRandomRadio"], balances["DetailInverseRadio"]);
}

// A column past a grid's right edge is never seen. On the screen the income
// grid has no column scroll bar, so its columns stand side by side within
// its width, and the detail grid scrolls by whole columns, so each of its
// columns fits it alone. The client-2 column counts, hidden or not. On the
// report's sheets, drawn at the report's window size, nothing scrolls: there
// the detail grid holds all its columns side by side, which the whole
// report's test holds, naming a column that does not fit there
// (PrintReport.AWholeReportIsTextAndLinesOnTheSameSheets), so that a column
// without its room is named once.
TEST_F(WindowModel, EveryColumnOfBothTablesFitsTheGridThatShowsIt) {
  SampleCase();
  struct Shown {
    VyGrid& grid;
    std::span<const ModelColumn> columns;
    const char* list;   // where the columns' room is given
    const char* widen;  // how the grid gets more room
  };
  const Shown grids[] = {
      {*w->DetailGrid(), DetailColumn::kColumns, "TOLV_DETAIL_COLUMNS",
       "widen DetailGrid in mainwindow/TolvWindowFormDetail.cpp"},
      {*w->LinearIncomeGrid(), IncomeColumn::kColumns, "TOLV_INCOME_COLUMNS",
       "widen LinearIncomeGrid in mainwindow/TolvWindowFormTolvModeler.cpp, moving what stands beside it"},
  };
  for (const Shown& shown : grids) {
    const bool eachAlone = shown.grid.XScroller() != nullptr;
    const ColumnRoom room = RoomOfColumns(shown.grid, shown.columns, eachAlone);
    EXPECT_TRUE(room.unseen.empty())
        << "On the screen " << shown.grid.objectName().toStdString() << " is " << shown.grid.width()
        << " units wide and "
        << (eachAlone ? "scrolls by whole columns: each column must fit it alone"
                      : "has no column scroll bar: its columns must fit it side by side")
        << ".\n  Not seen whole: " << room.unseen << "\n  Its columns: " << room.widths << "\n  Give them less room in "
        << shown.list << " (model/ModelTableColumns.h), or " << shown.widen << ".";
  }
}

TEST_F(WindowModel, IncomeGridStartsAtTheFirstRetireesFirstYear) {
  SampleCase();
  VyGrid& income = *w->LinearIncomeGrid();
  EXPECT_EQ(income.RowCount(), 25);
  EXPECT_EQ(income.CellValue(IncomeColumn::kAge, 1), "65");
  EXPECT_EQ(income.CellValue(IncomeColumn::kAge, 25), "89");
  EXPECT_EQ(income.CellValue(IncomeColumn::kReliableIncomeAvailable, 1),
            w->DetailGrid()->CellValue(DetailColumn::kReliableIncomeAvailable, 6));
  EXPECT_EQ(income.CellValue(IncomeColumn::kReliableIncomeAvailable, 1), "12,000");
}

TEST_F(WindowModel, YearLabelsShowTheYearsTheRunReaches) {
  SampleCase(25);
  EXPECT_EQ(w->Year25Label()->text().toStdString(),
            "Year 25: $" + w->DetailGrid()->CellValue(DetailColumn::kInvestmentValue, 25));
  EXPECT_EQ(YearLabels()[1], "N/A");
  EXPECT_EQ(YearLabels()[2], "N/A");
  EXPECT_EQ(YearLabels()[3], "N/A");

  GlobalModule::fDuration = 40;
  w->InitYearsToModel(true);
  for (const std::string& label : YearLabels()) EXPECT_EQ(label.rfind("Year ", 0), 0u) << label;
}

TEST_F(WindowModel, SliderRoutinesStoreTheirScaleMarkTheCaseAndRunTheModel) {
  using namespace GlobalModule;
  struct Case {
    QScrollBar* slider;
    int position;
    double* field;
    double stored;
  };
  SampleCase();
  fClientDataPath = (fs::path(GetGraphFolder()).parent_path() / "Sample.case").string();
  const Case cases[] = {
      {w->PurchaseSlider(), 12499, &fLivingBenefitPurchaseAmount, 10000},
      {w->PurchaseSlider(), 17600, &fLivingBenefitPurchaseAmount, 20000},
      {w->GrowthSlider(), 9, &fLivingBenefitGrowthRate, 2.25},
      {w->WithdrawalSlider(), 61, &fLivingBenefitWithdrawalRate, 3.05},
      {w->IncomeInflationRateSlider(), 13, &fIncomeInflationRate, 3.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider->objectName().toStdString() + " " + std::to_string(c.position));
    const double before = *c.field;
    const int runs = w->fModelRunCount;
    fChanged = false;
    w->fCtrlEnabled = false;  // during the start-up nothing is stored
    c.slider->setValue(c.position);
    EXPECT_EQ(*c.field, before);
    EXPECT_FALSE(fChanged);
    EXPECT_EQ(w->fModelRunCount, runs);

    w->fCtrlEnabled = true;
    c.slider->setValue(c.slider->minimum());
    c.slider->setValue(c.position);
    EXPECT_EQ(*c.field, c.stored);
    EXPECT_TRUE(fChanged);
    EXPECT_EQ(w->fModelRunCount, runs + 2);
  }
  EXPECT_FALSE(fs::exists(fClientDataPath));  // nothing was written
}

TEST_F(WindowModel, ShowingTheCaseOnTheSlidersChangesNothing) {
  using namespace GlobalModule;
  SampleCase();
  fLivingBenefitGrowthRate = 2.3;
  fLivingBenefitWithdrawalRate = 3.01;
  fChanged = false;
  w->fCtrlEnabled = true;
  const int runs = w->fModelRunCount;
  w->InitControls();
  EXPECT_EQ(w->GrowthSlider()->value(), 9);
  EXPECT_EQ(w->WithdrawalSlider()->value(), 60);
  EXPECT_EQ(fLivingBenefitGrowthRate, 2.3);
  EXPECT_EQ(fLivingBenefitWithdrawalRate, 3.01);
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(w->fModelRunCount, runs);
  EXPECT_TRUE(w->fCtrlEnabled);
}

TEST_F(WindowModel, AMaximumBelowThePurchaseSliderKeepsThePurchaseAmount) {
  using namespace GlobalModule;
  SampleCase();
  fLivingBenefitPurchaseAmount = 500000;
  w->fCtrlEnabled = true;
  w->InitControls();
  ASSERT_EQ(w->PurchaseSlider()->value(), 500000);
  fIRA1 = 100000;
  fNonQualified2 = 0;
  fSavingsAmount1 = 0;
  fChanged = false;
  const int runs = w->fModelRunCount;
  w->InitYearsToModel(false);
  EXPECT_EQ(w->fModelRunCount, runs + 1);
  EXPECT_EQ(w->PurchaseSlider()->maximum(), 100000);
  EXPECT_EQ(w->PurchaseSlider()->value(), 100000);
  EXPECT_EQ(fLivingBenefitPurchaseAmount, 500000);
  EXPECT_FALSE(fChanged);
  EXPECT_TRUE(w->fCtrlEnabled);
}

TEST_F(WindowModel, WithdrawalReadOutFollowsTheAgeField) {
  PlainWithdrawalCase();
  QLineEdit& age = *w->TolvModelerWithdrawalPercentYearEdit();
  const QColor yellow(255, 255, 0), red(255, 0, 0);
  struct Step {
    const char* text;
    const char* shown;
    QColor fill;
  };
  const Step steps[] = {
      {"65.4", "5.00%", yellow},  // row 1: 50,000 of 1,000,000
      {"66", "5.26%", yellow},    // row 2: 50,000 of 950,000
      {"10", "5.26%", yellow},    // no year: the read-out keeps its text
      {"", "5.26%", yellow},
      {"84", "100.00%", red},     // the last year: 50,000 of 50,000
  };
  for (const Step& step : steps) {
    age.setText(step.text);
    EXPECT_EQ(w->TolvModelerWithdrawalRateLabel()->text().toStdString(), step.shown) << step.text;
    EXPECT_EQ(w->WithdrawalPercentRectangle()->FillColor(), step.fill) << step.text;
  }
  // Year 15: 50,000 of 300,000, whatever the age field holds.
  EXPECT_EQ(w->WithdrawalPercent15YearLabel()->text().toStdString(), "16.67%");
  EXPECT_FALSE(GlobalModule::fChanged);
}

TEST_F(WindowModel, ChartsAreDrawnAtTheCanvasesSizesAndRepainted) {
  SampleCase();
  EXPECT_EQ(w->fRepaints, (std::array<int, 4>{1, 1, 1, 1}));
  const auto before = GraphFiles();
  for (const RetirementChart chart : kRetirementCharts) {
    const ChartCanvasSize size = w->CanvasSize(chart);
    const std::string definition = before.at(RetirementChartTexts::DefinitionFileName(chart));
    EXPECT_NE(definition.find("CustomSize|" + std::to_string(size.width) + "|" + std::to_string(size.height)),
              std::string::npos);
  }

  w->show();
  w->TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  w->resize(w->width() + 100, w->height() + 60);
  QApplication::processEvents();
  w->fModelerPaints = 0;
  GlobalChart::InitChart();
  QApplication::processEvents();
  EXPECT_EQ(w->fModelerPaints, 2);  // the two canvases of the shown page
  const auto after = GraphFiles();
  ASSERT_EQ(after.size(), before.size());
  int changedLines = 0;
  for (const auto& [name, text] : before) {
    const Texts old = ChartFileLines(text), now = ChartFileLines(after.at(name));
    ASSERT_EQ(old.size(), now.size()) << name;
    for (std::size_t line = 0; line < old.size(); ++line) {
      if (old[line] == now[line]) continue;
      ++changedLines;
      EXPECT_NE(now[line].find("<ChartSize "), std::string::npos) << name << ": " << now[line];
    }
  }
  EXPECT_EQ(changedLines, 4);
}

TEST_F(WindowModel, NothingChangesOnceTheApplicationQuits) {
  SampleCase();
  const auto files = GraphFiles();
  const Texts labels = YearLabels();
  const int runs = w->fModelRunCount;
  const std::string cell = w->DetailGrid()->CellValue(DetailColumn::kInvestmentValue, 30);
  GlobalModule::fDuration = 25;
  GlobalModule::fIRA1 = 1;
  fs::remove_all(GlobalModule::GetGraphFolder());
  ViewConst::gIsQuitting = true;
  w->InitYearsToModel(true);
  EXPECT_EQ(w->fModelRunCount, runs);
  EXPECT_EQ(w->DetailGrid()->RowCount(), 30);
  EXPECT_EQ(w->DetailGrid()->CellValue(DetailColumn::kInvestmentValue, 30), cell);
  EXPECT_EQ(YearLabels(), labels);
  EXPECT_FALSE(fs::exists(fs::path(GlobalModule::GetGraphFolder()) / "AssetsGraph.chrt"));
}

// For looking at: the modeler and Detail pages after a run of the sample
// case, and the four charts it drew, under build/test-output/mainwindow.
TEST_F(WindowModel, PagesAndChartsOfASampleRunAsPictures) {
  w->show();
  SampleCase();
  const fs::path folder = fs::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  fs::create_directories(folder);
  const std::pair<int, const char*> pages[] = {{6, "ModelRunTolvModeler.png"}, {7, "ModelRunDetail.png"}};
  for (const auto& [page, name] : pages) {
    w->TabPanel1()->SetValue(page);
    QApplication::processEvents();
    EXPECT_TRUE(w->DesignedArea()->grab().save(QString::fromStdString((folder / name).string())));
  }
  const std::pair<const PicturePtr&, const char*> charts[] = {
      {GlobalChart::fPictureAccumulation, "ModelRunAccumulationChart.png"},
      {GlobalChart::fPictureDistribution, "ModelRunDistributionChart.png"},
      {GlobalChart::fPictureCashFlow, "ModelRunCashFlowChart.png"},
      {GlobalChart::fPictureAssets, "ModelRunAssetsChart.png"},
  };
  for (const auto& [picture, name] : charts) {
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->Image().save(QString::fromStdString((folder / name).string())));
  }
}
