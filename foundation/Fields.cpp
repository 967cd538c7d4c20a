#include "foundation/Fields.h"

#include "foundation/TextRoutines.h"

namespace ViewConst {
namespace {

constexpr auto npos = std::string_view::npos;

// Walks the fields of a non-empty text in order; visit(number, field) returns
// false to stop.
template <typename Visit>
void ForEachField(std::string_view text, std::string_view separator, Visit visit) {
  if (text.empty()) return;
  const FoldedSearch search(separator);
  std::size_t start = 0;
  for (std::int64_t number = 1;; ++number) {
    const std::size_t found = search.FindIn(text, start);
    const std::size_t end = found == npos ? text.size() : found;
    if (!visit(number, text.substr(start, end - start)) || found == npos) return;
    start = found + separator.size();
  }
}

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
    const std::size_t found = search.FindIn(text, start);
    if (number == n) {
      std::string out(text.substr(0, start));
      out += value;
      if (found != npos) out += text.substr(found);
      return out;
    }
    if (found == npos) break;
    start = found + separator.size();
  }
  return std::string(text);
}

std::int64_t FindField(std::string_view text, std::string_view separator, std::string_view value) {
  std::int64_t result = 0;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view field) {
    if (NonCaseMatch(field, value)) result = number;
    return result == 0;
  });
  return result;
}

std::string DeleteNthField(std::string_view text, std::string_view separator, std::int64_t n) {
  std::string result;
  ForEachField(text, separator, [&](std::int64_t number, std::string_view field) {
    if (number != n) AppendField(result, separator, field);
    return true;
  });
  return result;
}

std::string AddNthField(std::string_view text, std::string_view separator, std::string_view value) {
  std::string out(text);
  AppendField(out, separator, value);
  return out;
}

}  // namespace ViewConst
