// A number a person types: the whole text or nothing, with the "$", the
// grouping and the "%" the program itself writes; an amount with cents at
// most.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <string>

#include "CommaLocale.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"

namespace {

using TypedReading = CommaLocale;

constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

struct TypedCase {
  const char* text;
  std::optional<double> value;
  std::optional<std::int64_t> integer;
};

}  // namespace

TEST_F(TypedReading, TheWholeTextIsOneNumber) {
  const TypedCase cases[] = {
      {"24,000", 24000, 24000},
      {"$85,000", 85000, 85000},
      {" 1,234,567.89 ", 1234567.89, 1234567},
      {"\t-5\r\n", -5, -5},
      {"3%", 3, 3},
      {"-2.5%", -2.5, -2},
      {"", 0, 0},
      {"   ", 0, 0},
      {"2e12", 2e12, 2'000'000'000'000},
      {"1E-3", 0.001, 0},
      {"-$1,234", -1234, -1234},
      {"$-1,234", -1234, -1234},  // as the pages write a negative amount
      {"+7", 7, 7},
      {"0", 0, 0},
      {".5", 0.5, 0},
      {"5.", 5, 5},
      {"1,000.5e2", 100050, 100050},
      {"1e+20", 1e20, kInt64Max},
      {"9007199254740993", 9007199254740992.0, 9007199254740993},  // the integer exactly
      {"12abc", {}, {}},
      {"2,5", {}, {}},          // a decimal comma is no group of three
      {"1,00", {}, {}},
      {"1,2345", {}, {}},
      {"0,500", {}, {}},        // nor is a group after a lone 0
      {"1234,567", {}, {}},     // the first group has one to three digits
      {",000", {}, {}},
      {"1,,000", {}, {}},
      {"1,000,", {}, {}},
      {"abc", {}, {}},
      {"$", {}, {}},
      {"-", {}, {}},
      {".", {}, {}},
      {"%", {}, {}},
      {"--5", {}, {}},
      {"-$-5", {}, {}},
      {"$$5", {}, {}},
      {"5$", {}, {}},
      {"$5%", {}, {}},          // an amount or a rate, not both
      {"3%%", {}, {}},
      {"3 %", {}, {}},
      {"$ 5", {}, {}},
      {"1 000", {}, {}},
      {"2e", {}, {}},
      {"1.2.3", {}, {}},
      {"1e400", {}, {}},        // no field holds it
      {"-1e400", {}, {}},
      {"5\xC2\xA0", {}, {}},    // a no-break space is not a blank
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(TypedNumber::Read(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(TypedNumber::ReadInteger(c.text), c.integer) << '"' << c.text << '"';
  }
}

// Every text the dialogs show for a number is plain: it reads bit for bit
// as the case file's reader reads it.
TEST_F(TypedReading, ShownNumbersReadBackBitForBit) {
  const double values[] = {0.1, 1e-7, 123456789012.5, -3.25, 1e300, 5e-324, 1234567.891, -0.0};
  for (const double value : values) {
    for (const std::string& shown :
         {NumberText::PlainDecimal(value), NumberText::ShortestDecimal(value), NumberText::GeneralDecimal(value)}) {
      const std::optional<double> read = TypedNumber::Read(shown);
      ASSERT_TRUE(read.has_value()) << shown;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(ViewConst::MyStrToFloat(shown)))
          << shown;
    }
  }
}

// An amount is a typed number with cents at most: three digits after the
// point are thousands as a keyboard that groups with "." types them.
TEST_F(TypedReading, AnAmountHasCentsAtMost) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"85.5", 85.5},         {"85.50", 85.5},   {"$85,000.00", 85000}, {"85,000", 85000}, {"85.", 85},
      {".05", 0.05},          {"", 0},           {"2e12", 2e12},        {"1.5e3", 1500},   {"-$1,234.5", -1234.5},
      {"85.000", {}},         {"1.500", {}},     {"$12.345", {}},       {"1.234.567", {}}, {"0.125", {}},
      {"1.234e3", {}},        {"12abc", {}},         {"2,5", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TypedNumber::ReadAmount(text), value) << '"' << text << '"';
}
