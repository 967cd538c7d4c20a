/*
 * Runs the two reference calculators on entries as typed text and compares the formatted results
 * or the refusal message. Each calculator returns one struct: a refused entry fills only the
 * message and leaves the result texts empty, while an accepted set leaves the message empty. A
 * result that cannot be shown as a number reads N/A and is not a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ReferenceCalculators.h"

namespace {

using namespace ReferenceCalculators;

// The yearly return is (current / initial) ^ (1 / years) - 1, so fractional and negative years
// count: 580,000 / 300,000 over 2.5 years gives 30.17%.
TEST(IncomeBaseReturn, GrowthRateOrTheFirstEntryRefused) {
  struct Case {
    const char* initial;
    const char* current;
    const char* years;
    const char* returnText;
    const char* message;
  };
  // An empty entry counts as 0. The number format of all entries is checked before any is tested
  // for 0, so an empty first entry with "580,000 now" reports the second one.
  const Case cases[] = {
      {"300000", "580000", "8", "8.59%", ""},
      {"300,000", "$580,000", "8", "8.59%", ""},  // as the pages write amounts
      {"$300,000.00", "580,000", " 8 ", "8.59%", ""},
      {"200000", "100000", "10", "-6.70%", ""},
      {"300000", "580000", "2.5", "30.17%", ""},
      {"100000", "100000", "5", ".00%", ""},
      {"300000", "580000", "-8", "-7.91%", ""},
      {"-300000", "580000", "2", "N/A", ""},  // no real root of a negative ratio
      {"-300000", "580000", "1", "-293.33%", ""},
      {"", "", "", "", "Initial Income Base cannot be 0."},
      {"abc", "", "", "", "Initial Income Base must be a number, such as 300000 or 300,000."},
      {"", "580,000 now", "8", "", "Current Income Base must be a number, such as 300000 or 300,000."},
      {"300000", "580.000", "8", "", "Current Income Base must be a number, such as 300000 or 300,000."},
      {"300000", "580000", "8 years", "", "Number of Years must be a number, such as 8."},
      {"300000", "580000", "2,5", "", "Number of Years must be a number, such as 8."},
      {"300000", "0", "0", "", "Current Income Base cannot be 0."},
      {"300000", "580000", "", "", "Number of Years cannot be 0."},
  };
  for (const Case& c : cases) {
    const TIncomeBaseReturn result = IncomeBaseReturn(c.initial, c.current, c.years);
    EXPECT_EQ(result.returnText, c.returnText) << c.initial << " " << c.current << " " << c.years;
    EXPECT_EQ(result.message, c.message) << c.initial << " " << c.current << " " << c.years;
  }
}

// Years lose their fraction here, unlike in IncomeBaseReturn: 9.7 counts as 9, and 0.5 becomes 0
// and is refused. Negative years pass but add no growth. For 1,000 at 10% over 2 years,
// compounding gives 1,000 × 1.1² = 1,210 and simple growth 1,000 + 2 × 100 = 1,200; the payments
// are 10% of each.
TEST(FutureIncome, CompoundAndSimpleBasesAndPaymentsOrTheFirstEntryRefused) {
  struct Case {
    const char* base;
    const char* rollUp;
    const char* years;
    const char* withdrawal;
    const char* message;
    const char* texts[4];  // compound base, simple base, compound payment, simple payment
  };
  const Case cases[] = {
      {"289652", "6", "9", "6", "", {"$489,361", "$446,064", "$29,362", "$26,764"}},
      {"289,652", "6%", "9", "6%", "", {"$489,361", "$446,064", "$29,362", "$26,764"}},
      {"$289,652", "6", "9", "6", "", {"$489,361", "$446,064", "$29,362", "$26,764"}},
      {"289652.5", "6.5", "9", "6.25", "", {"$510,533", "$459,099", "$31,908", "$28,694"}},
      {"289652", "6", "9.7", "6", "", {"$489,361", "$446,064", "$29,362", "$26,764"}},
      {"100000", "5", "-3", "4", "", {"$100,000", "$100,000", "$4,000", "$4,000"}},
      {"100000", "5", "1", "4.5", "", {"$105,000", "$105,000", "$4,725", "$4,725"}},
      {"1000", "10", "2", "10", "", {"$1,210", "$1,200", "$121", "$120"}},
      {"", "", "", "", "Current Income Base cannot be 0.", {}},
      {"289652", "0", "9", "6", "Roll Up Rate cannot be 0.", {}},
      {"289652", "6", "0.5", "6", "Number of Years cannot be 0.", {}},
      {"289652", "6", "9", "0", "Withdrawal rate cannot be 0.", {}},
      {"289,65", "6", "9", "6", "Current Income Base must be a number, such as 300000 or 300,000.", {}},
      {"300.000", "6", "9", "6", "Current Income Base must be a number, such as 300000 or 300,000.", {}},
      {"", "6,5", "0", "", "Roll Up Rate must be a number, such as 6.5.", {}},
      {"289652", "6", "9 years", "6", "Number of Years must be a number, such as 9.", {}},
      {"289652", "6", "9", "x", "Withdrawal rate must be a number, such as 6.5.", {}},
      {"289652", "6", "9", "8,5", "Withdrawal rate must be a number, such as 6.5.", {}},
  };
  for (const Case& c : cases) {
    const TFutureIncome result = FutureIncome(c.base, c.rollUp, c.years, c.withdrawal);
    const std::string label = std::string(c.base) + " " + c.rollUp + " " + c.years + " " + c.withdrawal;
    EXPECT_EQ(result.message, c.message) << label;
    // Refused cases list no texts, which leaves null pointers here; comparing a std::string with
    // null is undefined, so they become empty strings first.
    EXPECT_EQ(result.compoundBase, c.texts[0] ? c.texts[0] : "") << label;
    EXPECT_EQ(result.simpleBase, c.texts[1] ? c.texts[1] : "") << label;
    EXPECT_EQ(result.compoundPayment, c.texts[2] ? c.texts[2] : "") << label;
    EXPECT_EQ(result.simplePayment, c.texts[3] ? c.texts[3] : "") << label;
  }
}

TEST(FutureIncome, AnEnormousNumberOfYearsEndsAtOnceWithoutShowingNoNumber) {
  // A loop over 1e18 years would not finish in practice, so this also requires a result that does
  // not step year by year.
  const TFutureIncome result = FutureIncome("1000", "6", "1e18", "5");
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.compoundBase, "N/A");  // beyond every double
  EXPECT_EQ(result.simpleBase, "N/A");  // 6e19, beyond the integers: no number held at their limit
}

}  // namespace
