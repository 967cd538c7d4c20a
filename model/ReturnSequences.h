#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/CaseReturns.h"

class TRandom;

// The random return sequence of a case and the texts by which the return
// lists show it, as plain computation: the main window draws through
// DrawReturns and fills its two lists with these texts.
//
// Returns are in percent units (7 means 7 %), the average is a fraction
// (0.05 means 5 %). Of a sequence of n years, the random return of year i is
// fReturnValues[i] and the inverse one fReturnValues[n - i + 1].
namespace ReturnSequences {

// The number of years a sequence can hold: duration within 0 and the last
// index of fReturnValues.
std::int64_t SequenceYears(std::int64_t duration);

// The draw's width: high - low, truncated toward zero (a width of 30.9 draws
// from 31 values). Negative when high lies below low.
std::int64_t DrawWidth(double low, double high);

// Draws the returns of years 1 to years (held by SequenceYears): each one
// random.InRange(0, width) + low, in year order. With more than nine years it
// also sets fAverageReturn; with fewer the average is left as it was.
void DrawReturns(TCaseReturns& returns, std::int64_t years, double low, double high, TRandom& random);

// The return of year `year` of the random or the inverse sequence of `years`
// years.
double SequenceReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t year, bool inverse);

// The annualised (compound) return of the first `count` years of the random
// or inverse sequence, a fraction: the count-th root of the product of the
// growth factors (1 + return / 100), minus 1. No number (NaN) when a return
// of -100 % or less makes a growth factor 0 or negative.
double AnnualisedReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t count, bool inverse);

// A return as the lists show it: a whole return as its general decimal text
// and ".00%" ("7.00%", "-3.00%"), one with decimals rounded to two ("12.50%");
// "N/A" for no number.
std::string ReturnText(double percent);

// An average (a fraction) as percent text with two decimals and "%": "5.23%",
// "-1.07%", ".50%" (no digit before the point); "N/A" for no number.
std::string AverageText(double fraction);

// An annualised return (a fraction) as the IRR list shows it: the average
// text without "%".
std::string IrrText(double fraction);

// Whether a return (percent) lies within one percentage point of the average
// (a fraction), both ends included.
bool InAverageBand(double percent, double averageFraction);

// The return that a cell of the return list shows: column 1 the random
// return and column 2 the inverse return of year row + 1; nothing for
// columns 0 and 3 and for rows past the sequence.
std::optional<double> ShownReturn(const TCaseReturns& returns, std::int64_t years, std::int64_t row, int column);

// Whether a return list cell is painted as lying close to the average.
bool PaintsReturnCell(const TCaseReturns& returns, std::int64_t years, std::int64_t row, int column);

// One row of the IRR list: the k-th return of the chosen sequence and the
// annualised return of its first k years. Both empty for k past the
// sequence, so that nothing is read beyond it.
struct TIrrRow {
  std::string returnText;
  std::string irrText;
};
TIrrRow IrrRow(const TCaseReturns& returns, std::int64_t years, std::int64_t k, bool inverse);

}  // namespace ReturnSequences
