#include "foundation/TextRoutines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/Utf8.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char32_t kReplacement = 0xFFFD;

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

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

// The ASCII characters that some non-ASCII character folds to (the Kelvin sign
// to "k", for instance): a search for them must look at non-ASCII characters.
const std::array<bool, 128>& AsciiReachedByFolding() {
  static const std::array<bool, 128> reached = [] {
    std::array<bool, 128> r{};
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
      if (cp == 0xD800) cp = 0xE000;
      char32_t folded = Utf8::Fold(cp);
      if (folded < 0x80) r[folded] = true;
    }
    return r;
  }();
  return reached;
}

// Whether one of the 8 bytes from pos is the letter in either case (a byte
// ORed with 0x20 equals a lower-case letter only when it is that letter).
bool LetterWithin8(std::string_view text, std::size_t pos, int lower) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + pos, 8);
  const std::uint64_t diff = (word | kOnes * 0x20) ^ (kOnes * std::uint64_t(lower));
  return ((diff - kOnes) & ~diff & (kOnes * 0x80)) != 0;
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

bool AlphaNumeric(std::string_view ch) {
  const auto within = [ch](std::string_view low, std::string_view high) {
    return Utf8::CompareIgnoreCase(ch, low) >= 0 && Utf8::CompareIgnoreCase(ch, high) <= 0;
  };
  return within("a", "z") || within("0", "9");
}

}  // namespace GlobalsVy

namespace ViewConst {

FoldedSearch::FoldedSearch(std::string_view sub) : needle_(FoldedChars(sub)) {
  if (needle_.empty() || needle_.front() == kReplacement) return;
  asciiOnly_ = std::all_of(needle_.begin(), needle_.end(),
                           [](char32_t c) { return c < 0x80 && !AsciiReachedByFolding()[c]; });
  const char32_t first = needle_.front();
  int starts = 0;
  for (unsigned b = 0; b < 0x80; ++b) {
    if (FoldChar(b) == first) {
      canStart_[b] = true;
      onlyStart_ = ++starts == 1 ? int(b) : -1;
    }
  }
  if (first >= 0x80 || AsciiReachedByFolding()[first]) {
    for (unsigned b = 0xC2; b <= 0xF4; ++b) canStart_[b] = true;
    onlyStart_ = -1;
  } else if (first >= 'a' && first <= 'z') {
    letterStart_ = int(first);
  }
}

inline std::size_t FoldedSearch::MatchEnd(std::string_view text, std::size_t pos) const {
  constexpr auto npos = std::string_view::npos;
  if (asciiOnly_) {  // no other character folds to these: compare bytes
    if (text.size() - pos < needle_.size()) return npos;
    for (char32_t wanted : needle_) {
      if (FoldChar(static_cast<unsigned char>(text[pos++])) != wanted) return npos;
    }
    return pos;
  }
  for (char32_t wanted : needle_) {
    if (pos >= text.size() || FoldChar(NextChar(text, pos)) != wanted) return npos;
  }
  return pos;
}

bool FoldedSearch::Equals(std::string_view text) const {
  if (asciiOnly_ && text.size() != needle_.size()) return false;
  return MatchEnd(text, 0) == text.size();
}

FoldedSearch::Match FoldedSearch::FindIn(std::string_view text, std::size_t from) const {
  constexpr auto npos = std::string_view::npos;
  if (needle_.empty() || from >= text.size()) return {};
  std::size_t end = npos;
  const auto matchesAt = [&](std::size_t pos) { return (end = MatchEnd(text, pos)) != npos; };
  if (needle_.front() == kReplacement) {  // malformed bytes may start anywhere: go character by character
    for (std::size_t pos = from; pos < text.size(); NextChar(text, pos)) {
      if (matchesAt(pos)) return {pos, end};
    }
    return {};
  }
  // Every byte outside 0x80..0xBF starts a character, so a byte scan that
  // tries only bytes able to start the first character stays aligned.
  if (onlyStart_ >= 0) {
    for (std::size_t pos = from; pos < text.size(); ++pos) {
      const void* hit = std::memchr(text.data() + pos, onlyStart_, text.size() - pos);
      if (!hit) return {};
      pos = static_cast<const char*>(hit) - text.data();
      if (matchesAt(pos)) return {pos, end};
    }
    return {};
  }
  const auto tryAt = [&](std::size_t pos) {
    return canStart_[static_cast<unsigned char>(text[pos])] && matchesAt(pos);
  };
  std::size_t pos = from;
  if (letterStart_ >= 0) {  // skip 8 bytes at a time while the letter is absent
    for (; text.size() - pos >= 8; pos += 8) {
      if (!LetterWithin8(text, pos, letterStart_)) continue;
      for (std::size_t last = pos + 8; pos < last; ++pos) {
        if (tryAt(pos)) return {pos, end};
      }
      pos -= 8;
    }
  }
  for (; pos < text.size(); ++pos) {
    if (tryAt(pos)) return {pos, end};
  }
  return {};
}

std::int64_t Pos(std::string_view sub, std::string_view text) { return PosAfter(sub, text, 1, false); }

std::int64_t PosAfter(std::string_view sub, std::string_view text, std::int64_t start, bool bytewise) {
  const auto skipped = static_cast<std::size_t>(std::max<std::int64_t>(start, 1) - 1);
  if (sub.empty() || skipped >= text.size()) return 0;
  if (bytewise) {
    const std::size_t found = text.find(sub, skipped);
    return found == std::string_view::npos ? 0 : std::int64_t(found) + 1;
  }
  const std::size_t from = Utf8::ByteOffset(text, skipped);
  const auto found = FoldedSearch(sub).FindIn(text, from);
  if (!found) return 0;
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
  const std::string_view removed = ch.substr(0, end);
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
  return std::string(UpToNul(out));
}

}  // namespace ViewConst
