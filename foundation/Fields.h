#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Fields of a text: the pieces between occurrences of a separator of one or
// more characters, found ignoring case and numbered from 1. The empty text has
// no fields, a non-empty text without the separator one; an empty separator
// never occurs, so a non-empty text is then one field.
namespace ViewConst {

// Number of fields of text.
std::int64_t CountFields(std::string_view text, std::string_view separator);

// Field n of text; "" when there is no field n.
std::string NthField(std::string_view text, std::string_view separator, std::int64_t n);

// Every field in order (none for the empty text).
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);

// Field n replaced by value; text unchanged when field n does not exist. The
// empty text counts as one empty field here, so its field 1 becomes value.
std::string SetNthField(std::string_view text, std::string_view separator, std::int64_t n,
                        std::string_view value);

// Number of the first field equal to value ignoring case; 0 when none is.
std::int64_t FindField(std::string_view text, std::string_view separator, std::string_view value);

// The fields other than field n joined again with AddNthField, so empty
// fields at the front of the result are dropped.
std::string DeleteNthField(std::string_view text, std::string_view separator, std::int64_t n);

// text + separator + value; value alone when text is empty.
std::string AddNthField(std::string_view text, std::string_view separator, std::string_view value);

}  // namespace ViewConst
