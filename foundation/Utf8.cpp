/*
 * Turns UTF-8 bytes into code points and back, and builds counting, slicing, comparing and case
 * mapping on that pair. Next, the decoder, moves the caller's byte offset by at least one byte,
 * which is what lets the loops over a text end. It reads the first byte without a bounds check, so
 * the offset must lie inside the text. Nothing is kept between calls.
 */
#include "foundation/Utf8.h"

#include <QChar>
#include <algorithm>
#include <cstdint>

#include "foundation/ByteWords.h"
#include "foundation/MacRoman.h"

namespace Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

template <typename Map>
std::string MapEach(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {  // ASCII fast path
      // The cast to char relies on map giving an ASCII result for an ASCII character, as Fold and
      // both case mappings do.
      out.push_back(char(map(char32_t(b))));
      ++pos;
    } else {
      Append(out, map(Next(text, pos)));
    }
  }
  return out;
}

// How many ASCII bytes begin the text at pos (< size), looking at no more
// than 8: long texts are counted a word at a time.
std::size_t AsciiAhead(std::string_view text, std::size_t pos) {
  // A result of 0 means the byte at pos is not ASCII, which tells callers to decode with Next;
  // within the last seven bytes the answer is 0 or 1.
  if (text.size() - pos < 8) return static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : 0;
  const std::uint64_t high = ByteWords::Load(text.data() + pos) & ByteWords::kHighBits;
  return high == 0 ? 8 : ByteWords::FirstFlagged(high);
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upward would pass U+10FFFF, so these
  // give -1, as does a stray continuation byte.
  int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return kReplacement;
  }
  // The mask keeps the lead's payload bits: five, four or three for one, two or three further
  // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char c = byte(pos + i);
    if (!IsContinuation(c)) {
      // Only the lead is consumed, so the byte that broke the sequence is decoded afresh and a
      // valid character starting there is not lost.
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it is refused as
  // overlong; surrogates are refused too.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += extra + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

bool IsValid(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t before = pos;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    // A real U+FFFD takes three bytes, so a replacement that moved pos by one marks a malformed
    // byte.
    if (Next(bytes, pos) == kReplacement && pos == before + 1) return false;
  }
  return true;
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::size_t ascii = AsciiAhead(text, pos)) {
      pos += ascii;
      count += ascii;
    } else {
      Next(text, pos);
      ++count;
    }
  }
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t charIndex) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < charIndex && pos < text.size();) {
    // The cap stops inside an ASCII run: for charIndex 3 in eight ASCII bytes it moves 3, not 8.
    if (const std::size_t ascii = std::min(AsciiAhead(text, pos), charIndex - i)) {
      pos += ascii;
      i += ascii;
    } else {
      Next(text, pos);
      ++i;
    }
  }
  return pos;
}

std::size_t CharIndex(std::string_view text, std::size_t byteOffset) {
  std::size_t index = 0;
  for (std::size_t pos = 0; pos < text.size(); ++index) {
    Next(text, pos);
    if (pos > byteOffset) return index;
  }
  return index;
}

std::string Mid(std::string_view text, std::size_t first, std::size_t count) {
  std::size_t from = ByteOffset(text, first);
  // Counting afresh from the first character avoids the sum first + count, which could overflow
  // for a very large count.
  std::size_t to = from + ByteOffset(text.substr(from), count);
  return std::string(text.substr(from, to - from));
}

std::string FromBytes(std::string_view bytes) {
  return IsValid(bytes) ? std::string(bytes) : MacRoman::ToUtf8(bytes);
}

std::string FromUtf16(std::u16string_view units) {
  const auto high = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto low = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  std::string text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (high(unit) && i + 1 < units.size() && low(units[i + 1])) {
      // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i also steps over the low half.
      Append(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00));
    } else {
      Append(text, high(unit) || low(unit) ? kReplacement : char32_t(unit));
    }
  }
  return text;
}

char32_t Fold(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return QChar::toCaseFolded(cp);
}

std::string Folded(std::string_view text) { return MapEach(text, Fold); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = Fold(Next(a, i));
    char32_t cb = Fold(Next(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Equal so far, so the text with characters left is greater: "ab" sorts before "abc".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string ToUpper(std::string_view text) {
  return MapEach(text, [](char32_t cp) -> char32_t {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return QChar::toUpper(cp);
  });
}

std::string ToLower(std::string_view text) {
  return MapEach(text, [](char32_t cp) -> char32_t {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toLower(cp);
  });
}

}  // namespace Utf8
