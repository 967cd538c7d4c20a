#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../files/TempFolder.h"
#include "FixedChartWindow.h"
#include "chart/ElementSeparator.h"
#include "chart/XMLModule.h"
#include "foundation/NumberText.h"
#include "model/ModelTableColumns.h"
#include "retirementcharts/GlobalChart.h"

// The four chart data files, built from arrays and detail texts set by hand.
namespace {

using GlobalChart::kCashFlowColumns;

int CountOf(const std::string& text, std::string_view piece) {
  int count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

class ChartData : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    const std::string folder = GlobalModule::GetGraphFolder() + "/";
    GlobalChart::fDataPathAccumulation = folder + "AccumulationGraph.data";
    GlobalChart::fDataPathDistribution = folder + "DistributionGraph.data";
    GlobalChart::fDataPathCashFlow = folder + "CashFlowGraph.data";
    GlobalChart::fDataPathAssets = folder + "AssetsGraph.data";
  }

  // Every array element tells its array and year: array a, year k holds
  // a * 1000 + k, plus a fraction and a sign on some elements.
  void FillArrays() {
    TolvModel& m = fWindow.fModel;
    TolvModel::TYearArray* arrays[] = {&m.fAccumulationRandom,     &m.fAccumulationInverse,
                                       &m.fAccumulationLinear,     &m.fInvestmentBalanceRandom,
                                       &m.fInvestmentBalanceInverse, &m.fInvestmentBalanceLinear,
                                       &m.fTotalWithdrawalLinear,  &m.fTotalWithdrawalRandom,
                                       &m.fTotalWithdrawalInverse};
    for (std::size_t a = 0; a < std::size(arrays); ++a) {
      for (std::size_t k = 0; k < arrays[a]->size(); ++k) (*arrays[a])[k] = double((a + 1) * 1000 + k);
    }
    m.fAccumulationRandom[1] = 1001.625;
    m.fInvestmentBalanceLinear[2] = -6002;
  }

  // Every detail cell of years 1 to fDuration tells its column and year:
  // "c,0yy" (read back as the digits c0yy), so a run that read a column the
  // chart does not name would show it; the heading row as the model leaves
  // it.
  void FillDetailTable() {
    TModelTable& table = fWindow.fModel.fDetailTable;
    table.Init(DetailColumn::kCount, GlobalModule::fDuration);
    for (int column = 1; column <= DetailColumn::kCount; ++column) {
      table.SetCellValue(column, 0, "Heading " + std::to_string(column));
      for (std::int64_t year = 1; year <= GlobalModule::fDuration; ++year) {
        table.SetCellValue(column, year, Element(column, year, true));
      }
    }
  }

  static std::string Element(int column, std::int64_t year, bool withComma) {
    const std::string yy = (year < 10 ? "0" : "") + std::to_string(year);
    return std::to_string(column) + (withComma ? ",0" : "0") + yy;
  }

  // The first client's ages; one client.
  static void Retiree(std::int64_t age, std::int64_t startAge, std::int64_t duration) {
    GlobalModule::fFirstName1 = "Ann";
    GlobalModule::fClient1Age = age;
    GlobalModule::fClient1StartIncomeAge = startAge;
    GlobalModule::fDuration = duration;
  }

  struct Items {
    VyStringListPtr names, types, values;
    std::string Value(const std::string& name) const {
      const std::int64_t at = names->IndexOf(name);
      return at >= 1 ? values->GetStr(at) : "<missing>";
    }
    std::string Type(const std::string& name) const {
      const std::int64_t at = names->IndexOf(name);
      return at >= 1 ? types->GetStr(at) : "<missing>";
    }
  };
  static Items Read(const std::string& path) {
    Items items;
    XMLModule::ReadDataFile(path, items.names, items.types, items.values);
    return items;
  }

  // The run expected from elements first to last of an array.
  static std::string Run(const TolvModel::TYearArray& values, std::int64_t first, std::int64_t last) {
    std::vector<std::string> elements;
    for (std::int64_t k = first; k <= last; ++k) elements.push_back(NumberText::GeneralDecimal(values[std::size_t(k)]));
    return JoinElements(elements);
  }
};

}  // namespace

TEST_F(ChartData, FortyYearsOfTheThreeSequencesFromTheStart) {
  FillArrays();
  GlobalModule::fDuration = 40;
  ASSERT_TRUE(GlobalChart::BuildDataAccumulation());
  ASSERT_TRUE(GlobalChart::BuildDataDistribution());
  const Items accumulation = Read(GlobalChart::fDataPathAccumulation);
  EXPECT_EQ(accumulation.Value("RunCount"), "3");
  EXPECT_EQ(accumulation.Value("StartTime"), "0.0");
  EXPECT_EQ(accumulation.Value("TimeUnit"), "Year");
  EXPECT_EQ(accumulation.Value("IncrementCount"), "41");
  for (const char* run : {"Run1_A", "Run2_A", "Run3_A"}) {
    EXPECT_EQ(accumulation.Type(run), "array#Dollars#41");
    EXPECT_EQ(CountOf(accumulation.Value(run), kElementSeparator), 40);
  }
  const TolvModel& m = fWindow.fModel;
  EXPECT_EQ(accumulation.Value("Run1_A"), Run(m.fAccumulationRandom, 0, 40));
  EXPECT_TRUE(accumulation.Value("Run1_A").starts_with("1000$|~1001.625$|~1002$|~"));
  EXPECT_EQ(accumulation.Value("Run2_A"), Run(m.fAccumulationInverse, 0, 40));
  EXPECT_EQ(accumulation.Value("Run3_A"), Run(m.fAccumulationLinear, 0, 40));
  const Items distribution = Read(GlobalChart::fDataPathDistribution);
  EXPECT_EQ(distribution.Value("Run1_A"), Run(m.fInvestmentBalanceRandom, 0, 40));
  EXPECT_EQ(distribution.Value("Run2_A"), Run(m.fInvestmentBalanceInverse, 0, 40));
  EXPECT_TRUE(distribution.Value("Run3_A").starts_with("6000$|~6001$|~-6002$|~6003"));
  EXPECT_TRUE(Slurp(GlobalChart::fDataPathDistribution).ends_with("</Run3_A>\n</DataFile>\n"));
}

TEST_F(ChartData, ShorterRunWritesNoLeftOverElements) {
  FillArrays();  // elements 11 to 40 stand for an earlier, longer run
  GlobalModule::fDuration = 10;
  ASSERT_TRUE(GlobalChart::BuildDataAccumulation());
  const Items items = Read(GlobalChart::fDataPathAccumulation);
  EXPECT_EQ(items.Value("IncrementCount"), "11");
  EXPECT_EQ(items.Type("Run3_A"), "array#Dollars#11");
  EXPECT_EQ(items.Value("Run3_A"), Run(fWindow.fModel.fAccumulationLinear, 0, 10));
}

TEST_F(ChartData, CashFlowAndAssetsCoverTheFirstRetireesYears) {
  struct Case {
    std::int64_t age, startAge, duration;
    std::int64_t first, count;
  } const cases[] = {
      {65, 65, 40, 1, 40},  // every year
      {60, 65, 30, 6, 25},  // years 6 to 30
      {36, 65, 30, 30, 1},  // the last year alone: one element, no separator
      {30, 65, 30, 36, -5}, // no year at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    GlobalModule::ResetGlobals();
    Retiree(c.age, c.startAge, c.duration);
    FillArrays();
    FillDetailTable();
    ASSERT_TRUE(GlobalChart::BuildDataCashFlow());
    ASSERT_TRUE(GlobalChart::BuildDataAssets());
    const Items cashFlow = Read(GlobalChart::fDataPathCashFlow);
    const Items assets = Read(GlobalChart::fDataPathAssets);
    const std::string count = std::to_string(c.count);
    EXPECT_EQ(cashFlow.Value("RunCount"), std::to_string(std::size(kCashFlowColumns)));
    EXPECT_EQ(assets.Value("RunCount"), "2");
    EXPECT_EQ(cashFlow.Value("IncrementCount"), count);
    EXPECT_EQ(assets.Value("IncrementCount"), count);
    for (std::size_t k = 1; k <= std::size(kCashFlowColumns); ++k) {
      const std::string name = "Run" + std::to_string(k) + "_A";
      EXPECT_EQ(cashFlow.Type(name), "array#Dollars#" + count);
      std::vector<std::string> expected;
      for (std::int64_t year = c.first; year <= c.duration; ++year) {
        expected.push_back(Element(kCashFlowColumns[k - 1], year, false));
      }
      EXPECT_EQ(cashFlow.Value(name), JoinElements(expected)) << name;
    }
    EXPECT_EQ(assets.Type("Run2_A"), "array#Dollars#" + count);
    EXPECT_EQ(assets.Value("Run1_A"), Run(fWindow.fModel.fTotalWithdrawalLinear, c.first, c.duration));
    EXPECT_EQ(assets.Value("Run2_A"), Run(fWindow.fModel.fInvestmentBalanceLinear, c.first, c.duration));
  }
}

// The cash-flow chart shows where each year's income comes from: an income
// column of the detail table that no run shows would leave it out of the
// chart's bars, whose height would no longer be the year's income.
TEST(CashFlowChart, ShowsEveryIncomeColumn) {
  for (const ModelColumn& column : DetailColumn::kColumns) {
    if (!column.income || std::ranges::find(kCashFlowColumns, column.number) != std::end(kCashFlowColumns)) continue;
    ADD_FAILURE() << "the income column \"" << column.heading << "\" (model/ModelTableColumns.h) is no run of the "
                  << "cash-flow chart: add its column to kCashFlowColumns (retirementcharts/GlobalChart.h), at its "
                  << "place in the legend, with its name in the legend and its run colour (the \"CashFlow\" kind, "
                  << "retirementcharts/RetirementChartTexts.cpp)";
  }
}

// A retiree past the start income age begins at year 0, which the detail
// table has no values for: every cash-flow run starts with "0", and the
// assets runs with the arrays' start elements.
TEST_F(ChartData, YearZeroIsZeroInEveryCashFlowRun) {
  Retiree(67, 65, 12);
  FillArrays();
  FillDetailTable();
  fWindow.fModel.fDetailTable.SetCellValue(DetailColumn::kSocialSecurityIncome, 5, "");  // the money text of 0
  ASSERT_TRUE(GlobalChart::BuildDataCashFlow());
  ASSERT_TRUE(GlobalChart::BuildDataAssets());
  const Items cashFlow = Read(GlobalChart::fDataPathCashFlow);
  EXPECT_EQ(cashFlow.Value("IncrementCount"), "13");
  for (std::size_t k = 1; k <= std::size(kCashFlowColumns); ++k) {
    const std::string run = cashFlow.Value("Run" + std::to_string(k) + "_A");
    EXPECT_TRUE(run.starts_with("0$|~" + Element(kCashFlowColumns[k - 1], 1, false) + "$|~")) << run;
    EXPECT_EQ(CountOf(run, kElementSeparator), 12);
  }
  EXPECT_NE(cashFlow.Value("Run5_A").find("$|~0$|~"), std::string::npos);  // Social Security's empty cell of year 5
  const Items assets = Read(GlobalChart::fDataPathAssets);
  EXPECT_EQ(assets.Value("Run1_A"), Run(fWindow.fModel.fTotalWithdrawalLinear, 0, 12));
}

TEST_F(ChartData, AssetsFollowTheModelerPagesSequence) {
  Retiree(60, 65, 30);
  FillArrays();
  const TolvModel& m = fWindow.fModel;
  const struct {
    TReturnSequence sequence;
    const TolvModel::TYearArray& withdrawals;
    const TolvModel::TYearArray& balances;
  } cases[] = {{TReturnSequence::kRandom, m.fTotalWithdrawalRandom, m.fInvestmentBalanceRandom},
               {TReturnSequence::kInverse, m.fTotalWithdrawalInverse, m.fInvestmentBalanceInverse},
               {TReturnSequence::kLinear, m.fTotalWithdrawalLinear, m.fInvestmentBalanceLinear}};
  for (const auto& c : cases) {
    fWindow.fSequence = c.sequence;
    ASSERT_TRUE(GlobalChart::BuildDataAssets());
    const Items assets = Read(GlobalChart::fDataPathAssets);
    EXPECT_EQ(assets.Value("Run1_A"), Run(c.withdrawals, 6, 30));
    EXPECT_EQ(assets.Value("Run2_A"), Run(c.balances, 6, 30));
  }
}
