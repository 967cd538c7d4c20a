#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// A number as a person types it into a field, written as the program writes
// money: "24,000", "$85,000", "1,234,567.89", "3%". A typed number is an
// optional sign, an optional "$" (the sign may also follow it, as in
// "$-1,234"), digits whose whole part may be grouped by three with ","
// ("1,234", never "1,00", "2,5" or "0,500"), an optional "." fraction and an
// optional exponent ("2e12"). Read independently of the process locale.
namespace TypedNumber {

// The whole text as one typed number, or none: blanks at either end are
// ignored, an empty text is 0, and a "%" may follow a number without "$".
// Anything else ("12abc", "2,5", "--5", "$", "abc") is no number, and so is
// one beyond the double range, which no field can hold. A text of plain
// digits reads bit for bit as ViewConst::MyStrToFloat reads it.
std::optional<double> Read(std::string_view text);

// The same number truncated toward zero, read exactly when it has no
// exponent (as ViewConst::MyStrToInt); none when Read gives none.
std::optional<std::int64_t> ReadInteger(std::string_view text);

// Money is written in dollars and cents: an amount has at most this many
// digits after its point.
constexpr std::size_t kCentDigits = 2;

// The whole text as an amount of money: a typed number (Read) with no more
// than two digits after its point ("85.5", "$85.50"). "85.000", "1.500" or
// "$12.345" is where a keyboard that groups with "." typed thousands, never
// a fraction of a cent, so it is no amount rather than 85, 1.5 or 12.345.
std::optional<double> ReadAmount(std::string_view text);

}  // namespace TypedNumber
