/*
 * Splits texts at a separator and counts, reads, replaces, finds, deletes or appends the resulting
 * fields. ForEachField does the walking for all of these except SetNthField, which needs byte
 * positions, and AddNthField, which needs no search. Its visitor gets each field as a view into
 * the caller's text and decides whether to go on, so lookups can stop early.
 */
#include "foundation/Fields.h"

#include "foundation/TextRoutines.h"

namespace ViewConst {
namespace {

// Whether a separator is found where its bytes stand: ASCII bytes other than
// letters, which no other character folds to and no longer character holds
// (the separators of colour texts, styles and value lists).
bool FoundAsBytes(std::string_view separator) {
  // A plain find of an empty separator matches at once with length 0, so the walk would never
  // advance; FoldedSearch takes this case.
  if (separator.empty()) return false;
  for (const char c : separator) {
    const auto byte = static_cast<unsigned char>(c);
    // Setting bit 0x20 turns "A" to "Z" into "a" to "z", so one range test covers both cases.
    if (byte >= 0x80 || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')) return false;
  }
  return true;
}

// Walks the fields of a non-empty text in order; visit(number, field) returns
// false to stop.
template <typename Visit>
void ForEachField(std::string_view text, std::string_view separator, Visit visit) {
  if (text.empty()) return;
  const auto walk = [&](auto find) {
    std::size_t start = 0;
    for (std::int64_t number = 1;; ++number) {
      const FoldedSearch::Match found = find(start);
      const std::size_t end = found ? found.begin : text.size();
      // The visit comes before the test for a missing separator, so the piece after the last one
      // is delivered too: "a,b," gives "a", "b" and "".
      if (!visit(number, text.substr(start, end - start)) || !found) return;
      // The match supplies its own end, so the walk does not assume that the matched piece is as
      // long as the separator.
      start = found.end;
    }
  };
  // A search that folds costs more to set up than most texts take to split.
  if (FoundAsBytes(separator)) {
    walk([&](std::size_t from) {
      const std::size_t at = text.find(separator, from);
      return at == std::string_view::npos ? FoldedSearch::Match{} : FoldedSearch::Match{at, at + separator.size()};
    });
  } else {
    const FoldedSearch search(separator);
    walk([&](std::size_t from) { return search.FindIn(text, from); });
  }
}

// Emptiness of the text built so far decides about the separator, not the number of values added:
// "" and then "a" give "a", not ",a".
void AppendField(std::string& text, std::string_view separator, std::string_view value) {
  if (!text.empty()) text += separator;
  text += value;
}

}  // namespace

std::int64_t CountFields(std::string_view text, std::string_view separator) {
  std::int64_t count = 0;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view) {
    count = number;
    return true;
  });
  return count;
}

std::string NthField(std::string_view text, std::string_view separator, std::int64_t n) {
  std::string_view result;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view field) {
    if (number == n) result = field;
    // Stops once field n is seen; an n below 1 stops after the first field and leaves the result
    // empty.
    return number < n;
  });
  return std::string(result);
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator) {
  std::vector<std::string> fields;
  ForEachField(text, separator, [&](std::int64_t, std::string_view field) {
    fields.emplace_back(field);
    return true;
  });
  return fields;
}

std::string SetNthField(std::string_view text, std::string_view separator, std::int64_t n,
                        std::string_view value) {
  const FoldedSearch search(separator);
  std::size_t start = 0;
  for (std::int64_t number = 1; number <= n; ++number) {
    const auto found = search.FindIn(text, start);
    if (number == n) {
      std::string out(text.substr(0, start));
      out += value;
      // The rest is copied from the separator's beginning, so it keeps its original spelling:
      // field 2 of "a,b,c" set to "X" joins "a,", "X" and ",c".
      if (found) out += text.substr(found.begin);
      return out;
    }
    if (!found) break;
    start = found.end;
  }
  return std::string(text);
}

std::int64_t FindField(std::string_view text, std::string_view separator, std::string_view value) {
  const FoldedSearch wanted(value);
  std::int64_t result = 0;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view field) {
    if (wanted.Equals(field)) result = number;
    // A result of 0 doubles as the sign to go on, which works because field numbers start at 1.
    return result == 0;
  });
  return result;
}

std::string DeleteNthField(std::string_view text, std::string_view separator, std::int64_t n) {
  std::string result;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view field) {
    // The fields are joined with the separator as passed in, not as spelled in the text. Deleting
    // field 2 of ",b,c" leaves "" and "c", which join to "c".
    if (number != n) AppendField(result, separator, field);
    return true;
  });
  return result;
}

// An empty value still adds a separator to a non-empty text, so "a" becomes "a,", but leaves an
// empty text empty.
std::string AddNthField(std::string_view text, std::string_view separator, std::string_view value) {
  std::string out(text);
  AppendField(out, separator, value);
  return out;
}

}  // namespace ViewConst
