/*
 * Converts line ends, classifies and replaces characters, and searches text ignoring case.
 * FoldedSearch folds the searched text once, splits off the leading part that can be compared as
 * bytes, and picks one of three scans from it; each scan proposes positions and MatchEnd confirms
 * them. Pos and PosAfter wrap that search and turn byte offsets into positions counted from 1,
 * with 0 for not found.
 */
#include "foundation/TextRoutines.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/ByteWords.h"
#include "foundation/Utf8.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char32_t kReplacement = 0xFFFD;

// Without a zero byte, find returns npos and min picks the full size, so the whole text is kept.
std::string_view UpToNul(std::string_view text) {
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

// Replaces byte for byte, so a CR LF pair turned to LF becomes two LFs. The result ends before the
// first zero byte.
std::string Swapped(std::string_view text, char from, char to) {
  std::string out(UpToNul(text));
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

bool IsAscii(unsigned char byte) { return byte < 0x80; }

// Utf8::Next with its ASCII case inlined: searches call it for every byte.
char32_t NextChar(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (IsAscii(byte)) {
    ++pos;
    return byte;
  }
  return Utf8::Next(text, pos);
}

// Utf8::Fold with its ASCII case inlined.
char32_t FoldChar(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  return Utf8::Fold(cp);
}

std::u32string FoldedChars(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(FoldChar(NextChar(text, pos)));
  return out;
}

// Whether some other non-ASCII character folds to this folded character (the
// Kelvin sign to "k", for instance): a search for it must look at more than
// its own bytes.
bool ReachedByOtherFold(char32_t folded) {
  // Built once, on the first call, by folding the whole code range; later calls are a lookup.
  static const std::vector<bool> reached = [] {
    std::vector<bool> r(0x110000);
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
      // Jumps over the surrogate range, whose codes are not characters.
      if (cp == 0xD800) cp = 0xE000;
      const char32_t to = Utf8::Fold(cp);
      if (to != cp && to < r.size()) r[to] = true;
    }
    return r;
  }();
  // A code beyond the table counts as reached, which only sends the search down the slower
  // decoding path.
  return folded >= reached.size() || reached[folded];
}

// Characters that only their own bytes (and, for a letter, its other case)
// spell: the bytes of a match can be looked for before decoding it.
bool SpelledByItsBytes(char32_t folded) {
  // The replacement character is excluded because malformed bytes decode to it as well, so its own
  // bytes do not cover its matches.
  return folded != kReplacement && Utf8::Fold(folded) == folded && !ReachedByOtherFold(folded);
}

}  // namespace

namespace GlobalsVy {

std::string ChangeCRtoLF(std::string_view text) { return Swapped(text, kCR, kLF); }

std::string ChangeLFtoCR(std::string_view text) { return Swapped(text, kLF, kCR); }

std::string RemoveLF(std::string_view text) {
  std::string out(text);
  std::erase(out, kLF);
  return out;
}

// The comparison takes the whole of ch, so callers should pass a single character.
bool AlphaNumeric(std::string_view ch) {
  const auto within = [ch](std::string_view low, std::string_view high) {
    return Utf8::CompareIgnoreCase(ch, low) >= 0 && Utf8::CompareIgnoreCase(ch, high) <= 0;
  };
  return within("a", "z") || within("0", "9");
}

}  // namespace GlobalsVy

namespace ViewConst {

// Splits the folded text into a prefix comparable as bytes and a rest that must be decoded. For
// "book" the prefix is "boo" with three spelled characters; "k" is left to decoding because the
// Kelvin sign folds to it.
FoldedSearch::FoldedSearch(std::string_view sub) : needle_(FoldedChars(sub)) {
  if (needle_.empty() || needle_.front() == kReplacement) return;
  foldsToItself_ = std::all_of(needle_.begin(), needle_.end(), [](char32_t c) { return FoldChar(c) == c; });
  for (char32_t c : needle_) {
    // Only an unbroken prefix is usable, since byte offsets after a character of varying length
    // are unknown.
    if (!SpelledByItsBytes(c)) break;
    // A letter matches in either case: ORing 0x20 makes its capital small.
    const char mask = c >= 'a' && c <= 'z' ? 0x20 : 0;
    const std::size_t before = spelling_.size();
    Utf8::Append(spelling_, c);
    spellingMasks_.append(spelling_.size() - before, mask);
    ++spelledChars_;
  }
  const char32_t first = needle_.front();
  for (unsigned b = 0; b < 0x80; ++b) canStart_[b] = FoldChar(b) == first;
  // Other characters may fold to the first one, so the lead bytes of multi-byte UTF-8 sequences
  // must be tried too. For "k" that admits k, K and the Kelvin sign's first byte, 0xE2.
  if (first >= 0x80 || !SpelledByItsBytes(first)) {
    for (unsigned b = 0xC2; b <= 0xF4; ++b) canStart_[b] = true;
  }
}

// Returns the offset just after a match starting at pos, or npos. The end is needed because a
// match may differ from the searched text in byte length. pos must not exceed the text's size, or
// the unsigned subtraction wraps.
inline std::size_t FoldedSearch::MatchEnd(std::string_view text, std::size_t pos) const {
  constexpr auto npos = std::string_view::npos;
  if (text.size() - pos < spelling_.size()) return npos;
  for (std::size_t i = 0; i < spelling_.size(); ++i) {
    if ((text[pos + i] | spellingMasks_[i]) != spelling_[i]) return npos;
  }
  pos += spelling_.size();
  for (std::size_t i = spelledChars_; i < needle_.size(); ++i) {
    if (pos >= text.size()) return npos;
    const char32_t cp = NextChar(text, pos);
    // An identical character is accepted without folding, provided the searched characters fold to
    // themselves.
    if ((cp != needle_[i] || !foldsToItself_) && FoldChar(cp) != needle_[i]) return npos;
  }
  return pos;
}

bool FoldedSearch::Equals(std::string_view text) const {
  // When the whole searched text is spelled as bytes, a different length already rules out
  // equality.
  if (spelledChars_ == needle_.size() && text.size() != spelling_.size()) return false;
  return MatchEnd(text, 0) == text.size();
}

FoldedSearch::Match FoldedSearch::FindIn(std::string_view text, std::size_t from) const {
  if (needle_.empty() || from >= text.size()) return {};
  // Tested before the empty spelling, which is also true here: the constructor returns early for
  // this character and never fills canStart_.
  if (needle_.front() == kReplacement) return FindByCharacters(text, from);
  if (spelling_.empty()) return FindByStartBytes(text, from);
  return FindBySpelling(text, from);
}

// Malformed bytes may start a match anywhere: character by character.
FoldedSearch::Match FoldedSearch::FindByCharacters(std::string_view text, std::size_t from) const {
  // Steps by whole characters, so a match cannot begin inside a well-formed sequence.
  for (std::size_t pos = from; pos < text.size(); NextChar(text, pos)) {
    if (const std::size_t end = MatchEnd(text, pos); end != std::string_view::npos) return {pos, end};
  }
  return {};
}

// Every byte outside 0x80..0xBF starts a character, so a byte scan that tries
// only bytes able to start the first character stays aligned.
FoldedSearch::Match FoldedSearch::FindByStartBytes(std::string_view text, std::size_t from) const {
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    if (!canStart_[static_cast<unsigned char>(text[pos])]) continue;
    if (const std::size_t end = MatchEnd(text, pos); end != std::string_view::npos) return {pos, end};
  }
  return {};
}

// Only positions whose first two bytes fit the spelling are tried: an exact
// first byte is found with memchr, a letter in either case 8 bytes at a time.
FoldedSearch::Match FoldedSearch::FindBySpelling(std::string_view text, std::size_t from) const {
  const char* data = text.data();
  const std::size_t size = text.size();
  const auto tryAt = [&](std::size_t pos) -> Match {
    const std::size_t end = MatchEnd(text, pos);
    return end == std::string_view::npos ? Match{} : Match{pos, end};
  };
  const auto firstMask = static_cast<std::uint8_t>(spellingMasks_[0]);
  const auto firstByte = static_cast<std::uint8_t>(spelling_[0]);
  std::size_t pos = from;
  // No mask means the first byte has one form only, which memchr can look for directly.
  if (firstMask == 0) {
    while (const void* hit = std::memchr(data + pos, firstByte, size - pos)) {
      pos = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
      if (const Match found = tryAt(pos)) return found;
      if (++pos >= size) break;
    }
    return {};
  }
  const bool twoBytes = spelling_.size() > 1;
  for (; size - pos > 8; pos += 8) {  // the second byte of the last candidate is still in the text
    const std::uint64_t word = ByteWords::Load(data + pos);
    // Setting the mask bit and XORing with the wanted byte turns a candidate into zero: for "b", B
    // is 0x42, becomes 0x62, then 0. A word without a zero byte is skipped whole.
    if (!ByteWords::AnyZeroByte((word | ByteWords::kOnes * firstMask) ^ (ByteWords::kOnes * firstByte))) continue;
    std::uint64_t hits = ByteWords::BytesLike(word, firstMask, firstByte);
    if (twoBytes) {
      // Loading one byte further on lines up the flags for the second byte with those for the
      // first, so the AND keeps only places where both fit.
      hits &= ByteWords::BytesLike(ByteWords::Load(data + pos + 1), static_cast<std::uint8_t>(spellingMasks_[1]),
                                   static_cast<std::uint8_t>(spelling_[1]));
    }
    // Clears the lowest flag after each failed try, so the remaining candidates of this word still
    // get their turn.
    for (; hits != 0; hits &= hits - 1) {
      if (const Match found = tryAt(pos + ByteWords::FirstFlagged(hits))) return found;
    }
  }
  // The last eight bytes or fewer are tried one by one, as the paired loads would read past the
  // end.
  for (; pos < size; ++pos) {
    if (const Match found = tryAt(pos)) return found;
  }
  return {};
}

std::int64_t Pos(std::string_view sub, std::string_view text) { return PosAfter(sub, text, 1, false); }

// start and the result count characters from 1, or bytes when bytewise; the bytewise search also
// respects case. A start below 1 counts as 1.
std::int64_t PosAfter(std::string_view sub, std::string_view text, std::int64_t start, bool bytewise) {
  const auto skipped = static_cast<std::size_t>(std::max<std::int64_t>(start, 1) - 1);
  // Comparing characters with bytes is sound as an early exit, since a text has no more characters
  // than bytes.
  if (sub.empty() || skipped >= text.size()) return 0;
  if (bytewise) {
    const std::size_t found = text.find(sub, skipped);
    return found == std::string_view::npos ? 0 : std::int64_t(found) + 1;
  }
  const std::size_t from = Utf8::ByteOffset(text, skipped);
  const auto found = FoldedSearch(sub).FindIn(text, from);
  if (!found) return 0;
  // Counts only the characters between the start and the hit: for "b" in "éab" from 2, one skipped
  // plus one for "a" plus 1 gives 3.
  return std::int64_t(skipped + Utf8::Length(text.substr(from, found.begin - from))) + 1;
}

bool NonCaseMatch(std::string_view a, std::string_view b) { return Utf8::EqualsIgnoreCase(a, b); }

bool IsWhitespace(std::string_view ch) {
  return ch == " " || ch == "\t" || ch == "\r" || ch == "\n";
}

void RemoveCharacter(std::string& text, std::string_view ch) {
  if (ch.empty()) return;
  std::size_t end = 0;
  NextChar(ch, end);
  // Only the first character of ch is removed, in exactly this spelling; the rest of ch is
  // ignored.
  const std::string_view removed = ch.substr(0, end);
  // In UTF-8 an ASCII byte is never part of a longer character, so erasing single bytes cannot
  // damage the others.
  if (removed.size() == 1 && IsAscii(removed.front())) {
    std::erase(text, removed.front());
    return;
  }
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    NextChar(text, pos);
    const std::string_view one = std::string_view(text).substr(begin, pos - begin);
    if (one != removed) kept += one;
  }
  text = std::move(kept);
}

std::string RemoveCharacterStr(std::string text, std::string_view ch) {
  RemoveCharacter(text, ch);
  return text;
}

// Matches ignoring case, so "abA" with "a" and "x" gives "xbx". Unless ch1 is exactly one
// character nothing is replaced; ch2 may have any length, and an empty one deletes.
std::string ReplaceCh1WithCh2(std::string_view text, std::string_view ch1, std::string_view ch2) {
  const std::u32string target = FoldedChars(ch1);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    const char32_t folded = Utf8::Fold(NextChar(text, pos));
    if (target.size() == 1 && folded == target.front()) out += ch2;
    else out += text.substr(begin, pos - begin);
  }
  // The cut comes after replacing, so a zero byte brought in by ch2 ends the result too.
  return std::string(UpToNul(out));
}

}  // namespace ViewConst
