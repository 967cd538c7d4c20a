#pragma once
#include <array>

// The case's return values. The case file reads and writes them through
// CaseReturns(); the main window (or its model) owns the record and registers
// it, so that this library needs nothing from the layers above it.
struct TCaseReturns {
  // Upper index of fReturnValues.
  static constexpr int kReturnValuesUBound = 51;

  // Random yearly return of model years 1 to fDuration in whole percent;
  // element 0 holds no return.
  std::array<double, kReturnValuesUBound + 1> fReturnValues{};
  // Average yearly return of the random sequence as a fraction (0.05 = 5 %).
  double fAverageReturn = 0.0;
};

// The record that the case file reads and writes: the registered one, else
// a record of this module's own.
TCaseReturns& CaseReturns();

// Makes record the one CaseReturns() gives; nullptr restores the module's own.
void SetCaseReturns(TCaseReturns* record);
