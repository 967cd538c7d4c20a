#pragma once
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

// The typed number the text begins with, as ViewConst::MyStrToFloat reads a
// leading number but taking the "$" and the grouped digits too ("$100,000
// a year" is 100000); 0 when the text begins with none (leading blanks
// included).
double ReadLeading(std::string_view text);

// The leading typed number truncated toward zero, as ViewConst::MyStrToInt.
std::int64_t ReadLeadingInteger(std::string_view text);

}  // namespace TypedNumber
