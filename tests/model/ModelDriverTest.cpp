/*
 * Checks what a whole run leaves in the detail and income tables: headings, row counts, ages, the
 * first retiree, and incomes that add up to the reliable income. Row 0 of each table holds the
 * headings. Detail row n is year n, while the income table begins at the first retiree's first
 * year, so the two tables' rows can stand for different years. Globals are set before RunModel and
 * the tables read after it. Some tests walk the column lists and the case table instead of naming
 * columns, so a new column or amount is checked without a change here.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "app/CaseFields.h"
#include "app/MoneyText.h"
#include "foundation/TypedNumber.h"
#include "tests/common/SampleCases.h"
#include "tests/model/ModelFixture.h"

namespace {

using namespace GlobalModule;

// With ages of 0 the first income year is 0 - 0 + 1 = 1, yet a duration of 0 leaves both tables
// without rows. The headings are written all the same, since the tables are shown at start-up too.
TEST_F(ModelTest, StartUpRunWithoutACaseGivesEmptyTablesAndNoYearLabels) {
  ResetGlobals();  // no case open: 0 years, ages 0, names empty
  model.RunModel();
  EXPECT_EQ(model.fFirstRetireeFirstYear, 1);
  EXPECT_EQ(model.fFirstRetireeName, "");
  EXPECT_EQ(model.fDetailTable.RowCount(), 0);
  EXPECT_EQ(model.fIncomeTable.RowCount(), 0);
  EXPECT_FALSE(model.fDetailTable.ColumnVisible(DetailColumn::kClient2Age));
  // The heading is the client's name followed by " Age", so an empty name leaves the leading
  // space. Client 2 without a name gets a fixed heading instead.
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient1Age, 0), " Age");
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient2Age, 0), "Client 2");
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kTotalWithdrawals, 0), "Total Withdrawals");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableOverTotalDesired, 0),
            "Reliable Income / Total Desired");
  EXPECT_EQ(model.fYearLabelTexts, (std::array<std::string, 4>{"N/A", "N/A", "N/A", "N/A"}));
  EXPECT_FALSE(model.fWithdrawalPercent15YearText.has_value());
}

// The column names and the headings are written apart; they must agree.
TEST_F(ModelTest, EveryColumnNameHeadsItsColumn) {
  // Client 2 needs a name, or the column would be headed "Client 2" rather than by the name.
  fFirstName2 = "Bob";
  fDuration = 10;
  model.RunModel();
  struct Heading {
    int column;
    const char* text;
  };
  // Written out by hand instead of taken from the column lists, so that a column constant pointing
  // to the wrong heading is noticed. The loops over the lists further down cannot see that when
  // both the number and the heading come from the same line.
  const Heading detail[] = {
      {DetailColumn::kClient1Age, "Ann Age"},
      {DetailColumn::kClient2Age, "Bob Age"},
      {DetailColumn::kPension, "Pension"},
      {DetailColumn::kSocialSecurityIncome, "Social Security Income"},
      {DetailColumn::kAnnuityIncome, "Annuity SPIA/DIA Income"},
      {DetailColumn::kOtherIncome, "Other Income"},
      {DetailColumn::kLivingBenefitIncome, "Living Benefit Income"},
      {DetailColumn::kWithdrawalsFromAssets, "Withdrawals From Assets"},
      {DetailColumn::kReliableIncomeDesired, "Reliable Income Desired"},
      {DetailColumn::kReliableIncomeAvailable, "Reliable Income Available"},
      {DetailColumn::kTotalIncomeDesired, "Total Income Desired"},
      {DetailColumn::kTotalIncomeAvailable, "Total Income Available"},
      {DetailColumn::kReliableOverTotalDesired, "Reliable Income Available / Total Income Desired"},
      {DetailColumn::kInvestmentValue, "Investment Value"},
      {DetailColumn::kWithdrawalAmount, "Withdrawal Amount"},
      {DetailColumn::kTotalWithdrawals, "Total Withdrawals"},
  };
  EXPECT_EQ(model.fDetailTable.ColumnCount(), DetailColumn::kCount);
  for (const auto& c : detail) EXPECT_EQ(model.fDetailTable.CellValue(c.column, 0), c.text) << c.column;
  const Heading income[] = {
      {IncomeColumn::kAge, "Age"},
      {IncomeColumn::kReliableIncomeAvailable, "Reliable Income Available"},
      {IncomeColumn::kTotalIncomeDesired, "Total Income Desired"},
      {IncomeColumn::kReliableOverTotalDesired, "Reliable Income / Total Desired"},
  };
  EXPECT_EQ(model.fIncomeTable.ColumnCount(), IncomeColumn::kCount);
  for (const auto& c : income) EXPECT_EQ(model.fIncomeTable.CellValue(c.column, 0), c.text) << c.column;

  // Every column of the lists heads its column, the clients' ages named.
  for (const ModelColumn& column : DetailColumn::kColumns) {
    // The model puts the clients' names into these two headings, so they differ from the text in
    // the list.
    const bool age = column.number == DetailColumn::kClient1Age || column.number == DetailColumn::kClient2Age;
    if (!age) {
      EXPECT_EQ(model.fDetailTable.CellValue(column.number, 0), column.heading) << column.number;
    }
  }
  for (const ModelColumn& column : IncomeColumn::kColumns) {
    EXPECT_EQ(model.fIncomeTable.CellValue(column.number, 0), column.heading) << column.number;
  }
}

// The fields of the case table that the sample case with every amount
// leaves at 0: an amount, or a choice of the case (off): what either adds to
// the income or takes from it would not show.
std::string FieldsTheCaseWithEveryAmountLacks() {
  std::string lacking;
  for (const CaseField& field : CaseFields()) {
    // Of the flags, only those of the client section count as choices of the case; others are
    // passed over. Fields of the remaining kinds, such as names, are not looked at either.
    const bool counted = field.kind == FieldKind::Amount ||
                         (field.kind == FieldKind::Flag && field.section == CaseSection::Client);
    if (!counted) continue;
    // A flag that is off compares equal to 0 just as an amount not given does, so one test on
    // numbers serves both kinds.
    const bool given = VisitValue(
        field, [](const std::string&) { return true; }, [](const auto& number) { return number != 0; });
    if (!given) lacking += std::string(lacking.empty() ? "" : ", ") + field.key;
  }
  return lacking;
}

// A column in the lists whose cells the model never writes shows empty on
// its page: with every amount given, each column of both tables has a text.
// A new income first needs its amounts in that case, else its column stays
// empty however the model writes it.
TEST_F(ModelTest, EveryColumnOfBothTablesHoldsTextsForACaseWithEveryAmount) {
  SampleCases::EveryAmount();
  const std::string lacking = FieldsTheCaseWithEveryAmountLacks();
  // FAIL ends the test here. Going on would report an empty column and point to the model,
  // although the sample case is what lacks the amount.
  if (!lacking.empty())
    FAIL() << "SampleCases::EveryAmount (tests/common/SampleCases.h), the case that the tests of every column, of the "
              "reliable income and of the whole report run, gives nothing to "
           << lacking
           << ", fields of the case table (app/CaseFields.cpp): give each amount its amount there (and an income "
              "its ages), and turn each choice on, so that what it adds to the income or takes from it shows";
  model.RunModel();
  struct Table {
    const char* name;
    // A reference, so the checks read the model's own table and not a copy.
    const TModelTable& cells;
    std::span<const ModelColumn> columns;
  };
  const Table tables[] = {{"detail", model.fDetailTable, DetailColumn::kColumns},
                          {"income", model.fIncomeTable, IncomeColumn::kColumns}};
  for (const Table& table : tables) {
    // Without rows each column would be reported as never written, which would hide the real
    // cause.
    ASSERT_GT(table.cells.RowCount(), 0) << table.name;
    for (const ModelColumn& column : table.columns) {
      // One text in any year is enough, since an income may begin late or end early. The rows
      // start at 1 because the heading in row 0 would make each column look written.
      bool written = false;
      for (std::int64_t row = 1; row <= table.cells.RowCount(); ++row) {
        written = written || !table.cells.CellValue(column.number, row).empty();
      }
      EXPECT_TRUE(written) << table.name << " column " << column.number << " \"" << column.heading
                           << "\": no row has a text; the model writes its cells (model/TolvModel*.cpp)";
    }
  }
}

// The reliable income available is the incomes the clients have, each an
// income column of the detail table (marked kAnIncome in its line), less what
// TolvModel::DeductedFromIncome takes from them: an income the model adds
// without its column marked, a column marked that the model leaves out, or
// an amount taken from the income elsewhere, shows here. Each cell is rounded
// to the dollar, so the sum may stray by half a dollar a column.
TEST_F(ModelTest, TheReliableIncomeIsTheSumOfTheIncomeColumnsLessTheDeductions) {
  SampleCases::EveryAmount();
  model.RunModel();
  // Turns a cell back into a number, separators included. An empty cell counts as 0, as a year
  // without that income adds nothing.
  const auto amount = [&](int column, std::int64_t year) {
    const std::string text = model.fDetailTable.CellValue(column, year);
    return text.empty() ? 0.0 : TypedNumber::Read(text).value_or(0);
  };
  for (std::int64_t year = 1; year <= model.fDetailTable.RowCount(); ++year) {
    // Half a dollar is allowed for the reliable income's own cell and another half for each income
    // column added below: five marked columns would allow 3 dollars. The allowance thus follows
    // the number of marked columns.
    double sum = 0, tolerance = 0.5;
    std::string terms;
    for (const ModelColumn& column : DetailColumn::kColumns) {
      if (!column.income) continue;
      sum += amount(column.number, year);
      tolerance += 0.5;
      const std::string text = model.fDetailTable.CellValue(column.number, year);
      // Gathers each heading with its cell as shown, so that a failure names the terms of the sum.
      terms += std::string(terms.empty() ? "" : " + ") + std::string(column.heading) + " " +
               (text.empty() ? "0" : text);
    }
    // The deductions depend on the clients' ages in the year at hand, so these are read from the
    // same row as the incomes and not from the globals, which hold today's ages.
    const auto age = [&](int column) { return static_cast<std::int64_t>(amount(column, year)); };
    const double deducted = model.DeductedFromIncome(age(DetailColumn::kClient1Age), age(DetailColumn::kClient2Age));
    const double reliable = amount(DetailColumn::kReliableIncomeAvailable, year);
    if (std::abs(reliable - (sum - deducted)) > tolerance) {
      ADD_FAILURE() << "year " << year << ": the reliable income available, "
                    << model.fDetailTable.CellValue(DetailColumn::kReliableIncomeAvailable, year)
                    << ", is not the sum of the income columns (" << terms << ") less the deductions ("
                    << (deducted == 0 ? "0" : DoubleToBigIntStr(deducted, true)) << "): an income the model adds into it "
                    << "(model/TolvModel.cpp) has its column marked kAnIncome in its line of TOLV_DETAIL_COLUMNS "
                    << "(model/ModelTableColumns.h), and its cells hold what it adds; an amount taken from it is "
                    << "taken in TolvModel::DeductedFromIncome (model/TolvModelIncome.cpp) alone";
      // Stops at the first year that does not add up, because one missing income would repeat this
      // long message for the years after it.
      break;
    }
  }
}

// The first income year is start age - age + 1: for Ann 65 - 60 + 1 = 6, for Bob in the second
// case 68 - 64 + 1 = 5. The years are compared, not the ages, so Bob comes first there although he
// starts at 68. In the last case 65 - 70 + 1 = -4 is raised to 0, which still comes before Bob's
// year 6.
TEST_F(ModelTest, FirstRetireeIsClientOneUnlessANamedClientTwoStartsStrictlyEarlier) {
  struct Case {
    const char* name2;
    std::int64_t age1, start1, age2, start2;
    // What GetFirstRetiree must leave behind: the name, the age at which income starts (not
    // today's age) and the first income year.
    const char* name;
    std::int64_t age, firstYear;
  };
  const Case cases[] = {
      {"Bob", 60, 65, 60, 65, "Ann", 65, 6},  // a tie keeps client 1
      {"Bob", 60, 65, 64, 68, "Bob", 68, 5},  // earlier year, though a higher age
      {"", 60, 65, 64, 68, "Ann", 65, 6},     // client 2 not named
      {"Bob", 70, 65, 60, 65, "Ann", 65, 0},  // years past the start age count as 0
  };
  for (const Case& c : cases) {
    fFirstName2 = c.name2;
    fClient1Age = c.age1;
    fClient1StartIncomeAge = c.start1;
    fClient2Age = c.age2;
    fClient2StartIncomeAge = c.start2;
    // Called without RunModel: the function works from the globals alone, returns the year and
    // also stores it with the name and age for the rest of the run.
    EXPECT_EQ(model.GetFirstRetiree(), c.firstYear) << c.name2 << " " << c.age2;
    EXPECT_EQ(model.fFirstRetireeName, c.name);
    EXPECT_EQ(model.fFirstRetireeAge, c.age);
    EXPECT_EQ(model.fFirstRetireeFirstYear, c.firstYear);
  }
}

// Income starts in year 65 - 60 + 1 = 6, so the 30 years leave 30 - 6 + 1 = 25 rows, for ages 65
// to 89. Row 1 of the income table is therefore row 6 of the detail table, and the cells compared
// below must match across that offset.
TEST_F(ModelTest, IncomeTableStartsAtTheFirstRetireesFirstYear) {
  fClient1Age = 60;
  fDuration = 30;
  fPensionAmount1 = 10000;
  fTotalIncomeGoal = 40000;
  model.RunModel();
  ASSERT_EQ(model.fIncomeTable.RowCount(), 25);
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kAge, 1), "65");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kAge, 25), "89");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableIncomeAvailable, 1), "10,000");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kTotalIncomeDesired, 1),
            model.fDetailTable.CellValue(DetailColumn::kTotalIncomeDesired, 6));
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableOverTotalDesired, 1),
            model.fDetailTable.CellValue(DetailColumn::kReliableOverTotalDesired, 6));
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient1Age, 6), "65");
}

// At age 66 or 70 the first income year is 0, so the table runs from year 0 to year 30 and has 31
// rows. No year 0 is modelled, hence only its age is filled in. Year 1 stands in row 2, one row
// later than in the detail table, and shows 10,000 of 40,000, or 25 %.
TEST_F(ModelTest, AFirstRetireePastTheStartAgeGetsAYearZeroRowWithItsAgeAlone) {
  for (const std::int64_t age : {66, 70}) {
    SetUp();
    fClient1Age = age;
    fDuration = 30;
    fPensionAmount1 = 10000;
    fTotalIncomeGoal = 40000;
    model.RunModel();
    ASSERT_EQ(model.fIncomeTable.RowCount(), 31) << age;
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kAge, 1), "65");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableIncomeAvailable, 1), "");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kTotalIncomeDesired, 1), "");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableOverTotalDesired, 1), "");
    // The age column counts up from the start age, not from today's age: row 2 reads 66 in both
    // cases.
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kAge, 2), "66");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableIncomeAvailable, 2), "10,000");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kTotalIncomeDesired, 2), "40,000");
    EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableOverTotalDesired, 2), "25%");
  }
}

// Seven digits are needed for two separators. The cents are cut off and not rounded, as
// 1,234,567.89 would otherwise show as 1,234,568.
TEST_F(ModelTest, ReliableIncomeShowsWithBothSeparators) {
  fOtherIncomeAmount1 = 1234567.89;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kReliableIncomeAvailable, 1), "1,234,567");
  EXPECT_EQ(model.fIncomeTable.CellValue(IncomeColumn::kReliableIncomeAvailable, 1), "1,234,567");
}

TEST_F(ModelTest, DetailTableHeadsAndAgesBothClients) {
  fFirstName2 = "Bob";
  fClient2Age = 61;
  fDuration = 10;
  model.RunModel();
  EXPECT_TRUE(model.fDetailTable.ColumnVisible(DetailColumn::kClient2Age));
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient1Age, 0), "Ann Age");
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient2Age, 0), "Bob Age");
  EXPECT_EQ(Detail(DetailColumn::kClient2Age, 1, 2), (Texts{"61", "62"}));

  // The second age is written while the column is hidden, too.
  fFirstName2 = "";
  // The same model runs again after the name is cleared, so the heading and the visibility must be
  // set back in each run, not just set when there is a second client.
  model.RunModel();
  EXPECT_FALSE(model.fDetailTable.ColumnVisible(DetailColumn::kClient2Age));
  EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient2Age, 0), "Client 2");
  EXPECT_EQ(Detail(DetailColumn::kClient2Age, 1, 2), (Texts{"61", "62"}));
}

// A run writes the elements up to its own last year and does not clear the rest, so index 40 still
// holds the 5 % result after a 10-year run at 10 %. Whoever reads these arrays must stop at the
// current duration, or figures of an earlier case show through. The new value at index 1, 110,000,
// proves that the second run did take place.
TEST_F(ModelTest, AShorterRunLeavesTheArrayElementsPastItsLastYear) {
  fClient1StartIncomeAge = 200;
  fIRA1 = 100000;
  model.fAverageReturn = 0.05;
  fDuration = 40;
  model.RunModel();
  const double year40 = model.fInvestmentBalanceLinear[40];
  const double accumulated40 = model.fAccumulationLinear[40];
  model.fAverageReturn = 0.10;
  fDuration = 10;
  model.RunModel();
  EXPECT_EQ(model.fDetailTable.RowCount(), 10);
  EXPECT_EQ(model.fInvestmentBalanceLinear[40], year40);
  EXPECT_EQ(model.fAccumulationLinear[40], accumulated40);
  EXPECT_EQ(model.fInvestmentBalanceLinear[1], 110000);
}

// The duration is held between 0 and 40 before it counts rows or indexes arrays. The income table
// has duration - first year + 1 rows, but not fewer than 0: at age 56 the first year is 10 and 10
// - 10 + 1 = 1 row remains, at 55 it is 11 and none does. At age 50 the first year is 16, which
// would give -5 without that lower bound.
TEST_F(ModelTest, YearCountsOutsideTheModelStayWithinItsArrays) {
  struct Case {
    std::int64_t duration, age;
    std::int64_t detailRows, incomeRows;
  };
  const Case cases[] = {
      {50, 65, 40, 40},  // past 40 years nothing is modelled
      {-3, 65, 0, 0},
      {10, 50, 10, 0},   // first income in year 16, far past the last year
      {10, 55, 10, 0},   // first income in year 11, just past it
      {10, 56, 10, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    fDuration = c.duration;
    fClient1Age = c.age;
    fIRA1 = 100000;
    model.fReturnValues.fill(10);
    model.RunModel();
    EXPECT_EQ(model.fDetailTable.RowCount(), c.detailRows) << c.duration << " " << c.age;
    EXPECT_EQ(model.fIncomeTable.RowCount(), c.incomeRows) << c.duration << " " << c.age;
  }
}

}  // namespace
