/*
 * Checks how yearly returns are drawn, averaged, formatted and highlighted. Years run from 1 in
 * fReturnValues and hold percentages, while the average is a fraction. Column 1 shows the sequence
 * forwards and column 2, the inverse, backwards. Cell rows count from 0, but IrrRow takes a count
 * of years starting at 1. The sequence length is passed with each call, and values stored beyond
 * it must not be shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "model/ReturnSequences.h"
#include "platform/Random.h"

namespace {

using namespace ReturnSequences;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A case's returns with years 1 to n as given.
TCaseReturns Returns(std::initializer_list<double> values, double average = 0) {
  TCaseReturns returns;
  // Filling starts at 1 because index 0 belongs to no year.
  std::size_t year = 1;
  for (const double value : values) returns.fReturnValues[year++] = value;
  returns.fAverageReturn = average;
  return returns;
}

// ReturnText takes a percentage and keeps the leading zero (0.00%); AverageText takes a fraction
// and drops it (.50%). IrrText matches AverageText without the percent sign, so its expected text
// is cut from the same table, with N/A left whole.
TEST(ReturnSequenceTexts, ReturnsAveragesAndAnnualisedReturns) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case returnTexts[] = {{7, "7.00%"},      {-3, "-3.00%"},     {0, "0.00%"},  {50, "50.00%"},
                              {12.5, "12.50%"},  {-0.5, "-0.50%"},   {2.345, "2.35%"}, {kNaN, "N/A"}};
  for (const Case& c : returnTexts) EXPECT_EQ(ReturnText(c.value), c.expected) << c.value;

  const Case averageTexts[] = {{0.0523, "5.23%"}, {-0.0107, "-1.07%"}, {0.005, ".50%"},
                               {0, ".00%"},       {0.1, "10.00%"},     {kNaN, "N/A"}};
  for (const Case& c : averageTexts) {
    EXPECT_EQ(AverageText(c.value), c.expected) << c.value;
    const std::string irr = c.expected;
    EXPECT_EQ(IrrText(c.value), irr == "N/A" ? irr : irr.substr(0, irr.size() - 1)) << c.value;
  }
}

TEST(ReturnSequenceDraw, WholeReturnsWithinTheRangeInYearOrder) {
  TRandom random(7);
  TCaseReturns returns;
  DrawReturns(returns, 40, -10, 20, random);
  std::set<double> seen;
  for (int year = 1; year <= 40; ++year) {
    const double value = returns.fReturnValues[std::size_t(year)];
    EXPECT_EQ(value, std::trunc(value)) << year;
    EXPECT_GE(value, -10) << year;
    EXPECT_LE(value, 20) << year;
    seen.insert(value);
  }
  // The range holds 31 whole values; more than 10 different ones in 40 draws rules out a constant
  // or nearly constant sequence.
  EXPECT_GT(seen.size(), 10u);
  EXPECT_EQ(returns.fReturnValues[0], 0);
  EXPECT_EQ(returns.fReturnValues[41], 0);
  // No drawn return is below -10, so each growth factor is positive and the average is a real
  // number that can be compared.
  EXPECT_DOUBLE_EQ(returns.fAverageReturn, AnnualisedReturn(returns, 40, 40, false));
}

TEST(ReturnSequenceDraw, RangeEndsWithDecimalsOrReversedDrawBetweenTheWholeEnds) {
  // Equal seeds give both generators the same stream, so the sequences match only if 20.9 is cut
  // to 20 and both ranges have the width 20 - (-10) = 30.
  TRandom plainRandom(11);
  TRandom wideRandom(11);
  TCaseReturns plain;
  TCaseReturns wide;
  DrawReturns(plain, 40, -10, 20, plainRandom);
  DrawReturns(wide, 40, -10, 20.9, wideRandom);
  EXPECT_EQ(plain.fReturnValues, wide.fReturnValues);
  EXPECT_EQ(DrawWidth(-10, 20.9), 30);

  TRandom reversedRandom(3);
  TCaseReturns reversed;
  DrawReturns(reversed, 40, 20, -10, reversedRandom);
  for (int year = 1; year <= 40; ++year) {
    EXPECT_GE(reversed.fReturnValues[std::size_t(year)], -10) << year;
    EXPECT_LE(reversed.fReturnValues[std::size_t(year)], 20) << year;
  }
}

TEST(ReturnSequenceDraw, AFixedRangeGivesItsReturnAsTheAverageAndEveryReturnCellInTheBand) {
  TRandom random(1);
  TCaseReturns returns;
  DrawReturns(returns, 10, 5, 5, random);
  for (int year = 1; year <= 10; ++year) EXPECT_EQ(returns.fReturnValues[std::size_t(year)], 5);
  // Taking the tenth root of 1.05 multiplied ten times may leave a rounding error, hence the
  // tolerance.
  EXPECT_NEAR(returns.fAverageReturn, 0.05, 1e-12);
  EXPECT_EQ(AverageText(returns.fAverageReturn), "5.00%");
  for (int row = 0; row < 10; ++row) {
    EXPECT_TRUE(PaintsReturnCell(returns, 10, row, 1)) << row;
    EXPECT_TRUE(PaintsReturnCell(returns, 10, row, 2)) << row;
    EXPECT_FALSE(PaintsReturnCell(returns, 10, row, 0)) << row;
    EXPECT_FALSE(PaintsReturnCell(returns, 10, row, 3)) << row;
  }
}

// The average is replaced only from ten years on; a shorter draw keeps the one already stored,
// here 0.123, and writes no year past its own length.
TEST(ReturnSequenceDraw, NineYearsOrFewerLeaveTheAverageAndTheLaterYears) {
  TRandom random(5);
  TCaseReturns returns = Returns({}, 0.123);
  returns.fReturnValues[10] = 99;
  DrawReturns(returns, 9, 4, 4, random);
  for (int year = 1; year <= 9; ++year) EXPECT_EQ(returns.fReturnValues[std::size_t(year)], 4);
  EXPECT_EQ(returns.fReturnValues[10], 99);
  EXPECT_EQ(returns.fAverageReturn, 0.123);

  DrawReturns(returns, 0, 4, 4, random);  // no case open: nothing drawn
  EXPECT_EQ(returns.fAverageReturn, 0.123);
}

// The band reaches one point either side of the average: at 5%, returns of 4 and 6 are painted, 3
// and 7 are not.
TEST(ReturnSequenceBand, IncludesItsEndsAndOnlyShownReturns) {
  // Rows 0 to 3 hold 3, 4, 6, 7 in the random column; years 5 and on are 5.
  TCaseReturns returns = Returns({3, 4, 6, 7, 5, 5}, 0.05);
  returns.fReturnValues[7] = 5;  // past the sequence of six years
  EXPECT_FALSE(PaintsReturnCell(returns, 6, 0, 1));
  EXPECT_TRUE(PaintsReturnCell(returns, 6, 1, 1));
  EXPECT_TRUE(PaintsReturnCell(returns, 6, 2, 1));
  EXPECT_FALSE(PaintsReturnCell(returns, 6, 3, 1));
  // The inverse column reads the same values bottom up.
  EXPECT_FALSE(PaintsReturnCell(returns, 6, 5, 2));
  // Row 4 of the inverse column shows year 6 - 4 = 2, which holds 4.
  EXPECT_TRUE(PaintsReturnCell(returns, 6, 4, 2));
  EXPECT_FALSE(PaintsReturnCell(returns, 6, 2, 2));
  // Row 6 would reach year 7, whose 5 lies in the band, so only the check against the sequence
  // length keeps it unpainted.
  for (const int row : {-1, 6, 7, 60}) {
    EXPECT_FALSE(PaintsReturnCell(returns, 6, row, 1)) << row;
    EXPECT_FALSE(PaintsReturnCell(returns, 6, row, 2)) << row;
  }
  EXPECT_FALSE(PaintsReturnCell(returns, 0, 0, 1));
}

TEST(ReturnSequenceIrr, RowsAnnualiseTheFirstYearsOfTheChosenSequence) {
  const TCaseReturns returns = Returns({7, -3, 12, 5, 0, -10, 20, 8, 1, 4});
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(ShownReturn(returns, 10, row, 2), ShownReturn(returns, 10, 9 - row, 1)) << row;
  }
  const TIrrRow first = IrrRow(returns, 10, 1, false);
  EXPECT_EQ(first.returnText, "7.00%");
  EXPECT_EQ(first.irrText, "7.00");
  const TIrrRow firstInverse = IrrRow(returns, 10, 1, true);
  EXPECT_EQ(firstInverse.returnText, "4.00%");
  EXPECT_EQ(firstInverse.irrText, "4.00");
  // Two years: sqrt(1.07 * 0.97) - 1.
  EXPECT_EQ(IrrRow(returns, 10, 2, false).irrText, "1.88");

  // Over all ten years both directions multiply the same factors, so their annualised returns
  // agree with each other and with the average.
  const std::string average = AverageText(AnnualisedReturn(returns, 10, 10, false));
  for (const bool inverse : {false, true}) {
    EXPECT_EQ(IrrRow(returns, 10, 10, inverse).irrText + "%", average) << inverse;
  }
}

// All ten years hold values, yet a length of 4 hides years 5 to 10. The inverse sequence starts at
// year 4, so its fourth row shows year 1, 7%.
TEST(ReturnSequenceIrr, RowsPastAShortSequenceStayEmpty) {
  const TCaseReturns returns = Returns({7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  const TIrrRow last = IrrRow(returns, 4, 4, true);
  EXPECT_EQ(last.returnText, "7.00%");
  for (const std::int64_t k : {5, 10}) {
    EXPECT_TRUE(IrrRow(returns, 4, k, false).returnText.empty()) << k;
    EXPECT_TRUE(IrrRow(returns, 4, k, true).irrText.empty()) << k;
  }
  EXPECT_TRUE(IrrRow(returns, 0, 1, false).returnText.empty());
}

// A return of -100 makes the growth factor 0 and -150 makes it -0.5, so a span containing either
// has no annualised return. Row 1 forwards covers only the 10% year and keeps its figure.
TEST(ReturnSequenceIrr, AReturnOfMinusHundredPercentOrLessHasNoAverage) {
  const TCaseReturns returns = Returns({10, -100, 10, 10, 10, 10, 10, 10, 10, -150});
  EXPECT_EQ(IrrRow(returns, 10, 1, false).irrText, "10.00");
  EXPECT_EQ(IrrRow(returns, 10, 2, false).irrText, "N/A");
  EXPECT_EQ(AverageText(AnnualisedReturn(returns, 10, 10, false)), "N/A");
  EXPECT_EQ(IrrRow(returns, 10, 1, true).irrText, "N/A");
}

}  // namespace
