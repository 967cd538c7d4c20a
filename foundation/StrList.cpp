/*
 * Keeps texts in a vector whose index equals the item's position, so slot 0 stays outside the
 * count. Insertions secure room through EnsureCapacity before they touch a slot, while DelStr only
 * closes the gap and lowers fCount. The lookups share FindEqualLength and differ in what they pass
 * back. Items that are just "*" or "@" count as leaders, which can be stripped, put back or
 * skipped in counting.
 */
#include "foundation/StrList.h"

#include <algorithm>

#include "foundation/Utf8.h"

namespace {

// The whole item must be that one character: "*a" is an ordinary item.
bool IsLeaderStr(std::string_view text) { return text == "*" || text == "@"; }

bool SortsBefore(const std::string& a, const std::string& b, bool exact) {
  return exact ? a < b : Utf8::CompareIgnoreCase(a, b) < 0;
}

}  // namespace

void StrList::Resize(std::int64_t capacity) {
  fNumAllocated = capacity;
  fStrArray.resize(static_cast<std::size_t>(capacity) + 1);
}

// Growth rule of every insertion: twice the new count once it exceeds the capacity.
void StrList::EnsureCapacity(std::int64_t count) {
  if (count > fNumAllocated) Resize(count * 2);
}

// Pass i leaves the first of the remaining items at position i. Equal items may change order:
// ignoring case, b, B, a becomes a, B, b.
void StrList::AlphabetizeStr(bool exact) {
  for (std::int64_t i = 1; i <= fCount; ++i) {
    for (std::int64_t j = i + 1; j <= fCount; ++j) {
      if (SortsBefore(fStrArray[j], fStrArray[i], exact)) std::swap(fStrArray[i], fStrArray[j]);
    }
  }
}

std::string StrList::GetStr(std::int64_t position) const {
  if (position < 1 || position > fCount) return {};
  return fStrArray[position];
}

void StrList::PutStr(std::int64_t position, const std::string& text) {
  if (position >= 1 && position <= fCount) fStrArray[position] = text;
}

void StrList::AddStr(const std::string& text) {
  EnsureCapacity(fCount + 1);
  fStrArray[++fCount] = text;
}

void StrList::AddStrAt(const std::string& text, std::int64_t position) {
  position = std::clamp<std::int64_t>(position, 1, fCount + 1);
  EnsureCapacity(fCount + 1);
  ++fCount;
  // Runs down from the new last slot, so a text is moved on before its slot is overwritten.
  for (std::int64_t i = fCount; i > position; --i) fStrArray[i] = std::move(fStrArray[i - 1]);
  fStrArray[position] = text;
}

void StrList::MoveStr(std::int64_t from, std::int64_t to) {
  if (from < 1 || from > fCount || to < 1 || to > fCount || from == to) return;
  auto first = fStrArray.begin();
  if (from < to) {
    // Offsets from begin equal positions thanks to slot 0. Moving 2 to 4 turns a b c d e into a c
    // d b e.
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

void StrList::DelStr(std::int64_t position) {
  if (position < 1 || position > fCount) return;
  // Copies rather than moves, so that the vacated last slot keeps its text.
  for (std::int64_t i = position; i < fCount; ++i) fStrArray[i] = fStrArray[i + 1];
  --fCount;
}

bool StrList::EachStrDo(std::int64_t& position, std::string& text) const {
  if (position < 1 || position > fCount) return false;
  text = fStrArray[position++];
  return true;
}

bool StrList::ReverseEachStrDo(std::int64_t& position, std::string& text) const {
  if (position < 1 || position > fCount) return false;
  text = fStrArray[fCount - position + 1];
  ++position;
  return true;
}

// Walks the items of the text's length in characters; position gets each one
// compared, so on failure it holds the last item of equal length.
bool StrList::FindEqualLength(std::string_view text, bool exact, std::int64_t& position) const {
  const std::size_t length = Utf8::Length(text);
  for (std::int64_t i = 1; i <= fCount; ++i) {
    const std::string& item = fStrArray[i];
    // Lengths count characters, not bytes. When no item has this length, position keeps the
    // caller's value.
    if (Utf8::Length(item) != length) continue;
    position = i;
    if (exact ? item == text : Utf8::EqualsIgnoreCase(item, text)) return true;
  }
  return false;
}

bool StrList::HasStr(std::string_view text, bool exact) const {
  std::int64_t position = 0;
  return FindEqualLength(text, exact, position);
}

bool StrList::HasStrAt(std::string_view text, bool exact, std::int64_t& position) const {
  return FindEqualLength(text, exact, position);
}

std::int64_t StrList::IndexOf(std::string_view text) const {
  std::int64_t position = 0;
  // The flag decides, because a failed search can leave position at an item that merely has the
  // same length.
  return FindEqualLength(text, true, position) ? position : -1;
}

void StrList::CopyList(const StrList* other) {
  if (!other) return;
  const std::int64_t added = other->fCount;
  EnsureCapacity(fCount + added);
  // By index, so that copying a list onto itself reads only its old items.
  for (std::int64_t i = 1; i <= added; ++i) fStrArray[fCount + i] = other->fStrArray[i];
  fCount += added;
}

void StrList::Clear() {
  fCount = 0;
  fNumAllocated = 0;
  fStrArray.clear();
}

std::string StrList::RemoveLeaderStrs(std::int64_t position) {
  std::string removed;
  while (position >= 1 && IsLeaderStr(GetStr(position))) {
    // The walk goes backwards, so inserting in front keeps list order: x, *, @, y from position 3
    // returns "*@" and leaves x, y.
    removed.insert(0, fStrArray[position]);
    DelStr(position);
    --position;
  }
  return removed;
}

void StrList::AddLeaderStrs(std::string_view text, std::int64_t position) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    Utf8::Next(text, at);
    characters.emplace_back(text.substr(start, at - start));
  }
  // Inserting the last character first at one fixed position leaves them in text order: "*@" at 2
  // turns x, y into x, *, @, y.
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) AddStrAt(*it, position);
}

// Position of the n-th item that is no leader, or 0 when there is none: in *, a, @, b the second
// is at 4.
std::int64_t StrList::FindRealIndex(std::int64_t n) const {
  std::int64_t result = 0, counted = 0, real = 0, position = 1;
  std::string text;
  while (EachStrDo(position, text)) {
    ++counted;
    if (!IsLeaderStr(text) && ++real == n) result = counted;
  }
  return result;
}

void StrList::Preallocate(std::int64_t n) {
  if (n > fCount) Resize(n);
}

void StrList::SetCount(std::int64_t n) {
  if (n < 0) return;
  Preallocate(n);
  // Slots taken in by a higher count keep what they hold, which may be the text of a deleted item.
  fCount = n;
}

std::string StrList::Compress(std::string_view separator) {
  // Slot 0 is read below and must exist, even after Clear has emptied the vector.
  Resize(fCount);
  if (fCount == 1) return fStrArray[1];
  std::string joined = fStrArray[0];
  for (std::int64_t i = 1; i <= fCount; ++i) {
    joined.append(separator);
    joined += fStrArray[i];
  }
  return joined;
}

void StrList::Expand(std::string_view text, std::string_view separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // An empty separator would be found at start again and again, so the text then stays one field.
  for (std::size_t at; !separator.empty() && (at = text.find(separator, start)) != std::string_view::npos;
       start = at + separator.size()) {
    fields.emplace_back(text.substr(start, at - start));
  }
  fields.emplace_back(text.substr(start));
  fStrArray = std::move(fields);
  // The first field lands in slot 0 and is not counted: "a,b,c" split at "," gives count 2 with
  // items b and c.
  fCount = fNumAllocated = static_cast<std::int64_t>(fStrArray.size()) - 1;
}
