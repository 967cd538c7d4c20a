#pragma once
#include <array>

// The single main window. Its members are declared by topic as the window's
// parts arrive; the case values that the case file stores live here.
class TolvWindow {
 public:
  // Upper index of fReturnValues.
  static constexpr int kReturnValuesUBound = 51;

  // Random yearly return of model years 1 to fDuration in whole percent;
  // element 0 holds no return.
  std::array<double, kReturnValuesUBound + 1> fReturnValues{};
  // Average yearly return of the random sequence as a fraction (0.05 = 5 %).
  double fAverageReturn = 0.0;
};

// The one main window, created on first use.
TolvWindow& TheTolvWindow();
