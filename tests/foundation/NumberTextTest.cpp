/*
 * Pins the conversions between text and numbers in both directions. Reading takes the number at
 * the start of a text and never fails: unreadable input gives 0 and integers beyond the range stop
 * at the limits. Writing covers plain integers, masks, a general form with 15 significant digits
 * and a plain form without exponent. The final test joins the two directions by writing doubles
 * and reading them back. Both suite names are aliases of the same fixture, CommaLocale.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CommaLocale.h"
#include "foundation/NumberText.h"

using namespace ViewConst;

namespace {

using NumberReading = CommaLocale;
using NumberWriting = CommaLocale;

// The two limits at which MyStrToInt holds values that do not fit.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

// One text with both of its readings. The integer is the number cut toward zero, so "-2.9" gives
// -2.9 and -2, not -3.
struct ReadCase {
  const char* text;
  double asFloat;
  std::int64_t asInt;
};

}  // namespace

// The number ends at the first character that cannot continue it: "255.255.0" stops at the second
// point and gives 255.255. The integer reading honours an exponent too, so "1e3" is 1000 and
// "2.5E-1" is 0.25, cut to 0.
TEST_F(NumberReading, LeadingNumberForms) {
  const ReadCase cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"2.9", 2.9, 2},
      {"-2.9", -2.9, -2},
      {"12abc", 12, 12},
      {"+7", 7, 7},
      {"-", 0, 0},
      {".", 0, 0},
      {"-.", 0, 0},
      {".5", 0.5, 0},
      {"-.5x", -0.5, 0},
      {"5.", 5, 5},
      {"3,5", 3, 3},           // a comma ends the number whatever the locale
      {"1,234", 1, 1},
      {" 12", 0, 0},           // a blank is not the start of a number
      {"0012.50%", 12.5, 12},
      {"1e3", 1000, 1000},
      {"2.5E-1", 0.25, 0},
      {"4e", 4, 4},            // an exponent needs digits
      {"4e+x", 4, 4},
      {"--3", 0, 0},
      {"255.255.0", 255.255, 255},
      {"1.7976931348623157e308", 1.7976931348623157e308, kMax},
      {"-1e400", -std::numeric_limits<double>::infinity(), kMin},
      {"1e-400", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MyStrToFloat(c.text), c.asFloat) << c.text;
    EXPECT_EQ(MyStrToInt(c.text), c.asInt) << c.text;
  }
}

TEST_F(NumberReading, IntegersAreReadExactlyAndHeldAtTheLimits) {
  // This is 2^53 + 1. Going through a double would give 9007199254740992, so integers have to be
  // read digit by digit.
  EXPECT_EQ(MyStrToInt("9007199254740993"), 9007199254740993);  // not a double
  EXPECT_EQ(MyStrToInt("9223372036854775807"), kMax);
  EXPECT_EQ(MyStrToInt("-9223372036854775808"), kMin);
  EXPECT_EQ(MyStrToInt("9223372036854775808"), kMax);
  EXPECT_EQ(MyStrToInt("-99999999999999999999999.5"), kMin);
  // The fraction is dropped without rounding; the nearest double would be 12345678901234568.
  EXPECT_EQ(MyStrToInt("12345678901234567.9"), 12345678901234567);
  EXPECT_EQ(MyStrToInt(std::string(5000, '9')), kMax);
  EXPECT_TRUE(std::isinf(MyStrToFloat(std::string(5000, '9'))));
  // The value is far below the smallest double, so the result is exactly zero.
  EXPECT_EQ(MyStrToFloat("0." + std::string(5000, '0') + "1"), 0.0);
}

TEST_F(NumberWriting, IntegerTexts) {
  EXPECT_EQ(GlobalsVy::Int2Str(0), "0");
  EXPECT_EQ(GlobalsVy::Int2Str(-45), "-45");
  EXPECT_EQ(GlobalsVy::Int2Str(1200), "1200");
  // The magnitude of kMin does not fit in 64 signed bits, so writing it by negating first would
  // overflow.
  EXPECT_EQ(GlobalsVy::Int2Str(kMin), "-9223372036854775808");
  EXPECT_EQ(GlobalsVy::Int2Str(kMax), "9223372036854775807");

  // Zero gives an empty text here but "0" from Int2Str, so the two functions are not
  // interchangeable.
  EXPECT_EQ(Int64ToStr(0), "");
  EXPECT_EQ(Int64ToStr(7), "7");
  EXPECT_EQ(Int64ToStr(-500), "-500");
  EXPECT_EQ(Int64ToStr(1234567890), "1234567890");
  EXPECT_EQ(Int64ToStr(kMin), "-9223372036854775808");
}

TEST_F(NumberWriting, FlagsAndLogarithm) {
  EXPECT_EQ(TrueOrFalse(true), "true");
  EXPECT_EQ(TrueOrFalse(false), "false");
  EXPECT_EQ(Ord(true), 1);
  EXPECT_EQ(Ord(false), 0);
  EXPECT_NEAR(Log10(1000), 3, 1e-12);
  EXPECT_DOUBLE_EQ(Log10(1), 0);
}

// In a mask "0" forces a digit, "#" shows one only where needed, and a leading "-" leaves room for
// the sign. So 0.5 under "-#.00" is ".50", zero under "#" places alone is empty, and 2 under
// "#.##" keeps its point as "2.".
TEST_F(NumberWriting, FormatMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* expected;
  };
  const Case cases[] = {
      {3.456, "-#.00", "3.46"},
      {-3.456, "-#.00", "-3.46"},
      {0.5, "-#.00", ".50"},
      {0, "-#.00", ".00"},
      {-0.001, "-#.00", ".00"},    // no sign once rounded to zero
      {12.25, "-#.0", "12.2"},     // an exact binary tie goes to the even digit, as printf does
      {12.26, "-#.0", "12.3"},
      {7, "-#.0", "7.0"},
      {-3, "#.0", "3.0"},          // no "-" place, no sign
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {5, "0000", "0005"},
      {0, "-####################", ""},
      {-42, "-####################", "-42"},
      {2.5, "#.##", "2.5"},
      {2, "#.##", "2."},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// Fifteen digits read well but do not identify every double: 1/3 written this way reads back as a
// different value. PlainDecimal is the form that survives the way back.
TEST_F(NumberWriting, GeneralDecimalText) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {3, "3"},
      {3.25, "3.25"},
      {-10, "-10"},
      {0.1, "0.1"},                            // shortest at 15 digits, not 0.100000000000000006
      {1.0 / 3, "0.333333333333333"},          // 15 significant digits
      {-0.0, "0"},
      {1234567.891, "1234567.891"},            // no grouping
      {504000, "504000"},
      {123456789012345, "123456789012345"},    // 15 whole digits without exponent
      {1e20, "1e+20"},
      {0.0001, "0.0001"},
      {std::nan(""), "N/A"},
      {std::numeric_limits<double>::infinity(), "N/A"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::GeneralDecimal(c.value), c.expected) << c.value;
}

// Plain digits for a person to read: never an exponent, and every double,
// the largest and the subnormal ones too, reads back as itself.
TEST_F(NumberWriting, PlainDecimalText) {
  const std::pair<double, const char*> cases[] = {
      {100000, "100000"},  {1e20, "100000000000000000000"}, {1e-7, "0.0000001"}, {-2.5, "-2.5"},
      {0.1, "0.1"},        {-0.0, "0"},                      {std::nan(""), "N/A"},
      {-std::numeric_limits<double>::infinity(), "N/A"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(NumberText::PlainDecimal(value), expected) << value;

  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937_64 bits(61);
  std::vector<double> values = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min()};
  while (values.size() < 2000) {
    // Random bit patterns spread over all exponents, which a uniform range of values would not do.
    const double value = std::bit_cast<double>(bits());
    // Infinities and NaN are skipped because they are written as "N/A" and cannot be read back.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    const std::string text = NumberText::PlainDecimal(value);
    ASSERT_EQ(text.find_first_not_of("-.0123456789"), std::string::npos) << text;
    // Exact comparison on purpose; EXPECT_DOUBLE_EQ would accept a neighbouring double.
    EXPECT_EQ(ViewConst::MyStrToFloat(text), value) << text;
  }
}
