#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small text routines every layer calls: searching ignoring case, byte-level
// line-break and character changes, and character tests. Positions of Pos and
// PosAfter count characters (code points) from 1 unless said to count bytes.

namespace GlobalsVy {

// Every CR byte becomes LF; the result ends before the first NUL byte.
std::string ChangeCRtoLF(std::string_view text);

// Every LF byte becomes CR; the result ends before the first NUL byte.
std::string ChangeLFtoCR(std::string_view text);

// Every LF byte removed; all other bytes, NUL included, kept in order.
std::string RemoveLF(std::string_view text);

// True when ch lies between "a" and "z" or "0" and "9" by the comparison that
// ignores case (so "A".."Z" too). Compared as a whole text: "" is false.
bool AlphaNumeric(std::string_view ch);

}  // namespace GlobalsVy

namespace ViewConst {

// A search for one text ignoring case, prepared once for repeated use.
class FoldedSearch {
 public:
  explicit FoldedSearch(std::string_view sub);

  // Byte offsets of an occurrence; begin is npos when there is none. The
  // match may be longer or shorter than sub (the Kelvin sign matches "k").
  struct Match {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    explicit operator bool() const { return begin != std::string_view::npos; }
  };

  // The first occurrence at or after byte offset from (which must start a
  // character); none when absent or when sub is empty.
  Match FindIn(std::string_view text, std::size_t from = 0) const;

  // Whether the whole text equals sub ignoring case.
  bool Equals(std::string_view text) const;

 private:
  // End of the match at byte offset pos; npos when there is none.
  std::size_t MatchEnd(std::string_view text, std::size_t pos) const;
  // The scans of FindIn: by the first two bytes of a match, a word or a
  // memchr at a time; byte by byte; character by character.
  Match FindBySpelling(std::string_view text, std::size_t from) const;
  Match FindByStartBytes(std::string_view text, std::size_t from) const;
  Match FindByCharacters(std::string_view text, std::size_t from) const;

  std::u32string needle_;             // folded characters of sub
  // The bytes of every match of the needle's first spelledChars_ characters:
  // byte i of a match, ORed with spellingMasks_[i], equals spelling_[i].
  std::string spelling_, spellingMasks_;
  std::size_t spelledChars_ = 0;
  std::array<bool, 256> canStart_{};  // bytes that may start a match
  bool foldsToItself_ = false;        // each character of needle_: a text character equal to it matches
};

// Character position (from 1) of the first occurrence of sub in text, case
// ignored; 0 when absent, when sub is empty and always for an empty text.
std::int64_t Pos(std::string_view sub, std::string_view text);

// As Pos from position start (a start below 1 counts as 1). With bytewise the
// bytes are compared exactly and start and the result count bytes.
std::int64_t PosAfter(std::string_view sub, std::string_view text, std::int64_t start, bool bytewise);

// True when both texts are equal ignoring case.
bool NonCaseMatch(std::string_view a, std::string_view b);

// True only for exactly one space, TAB, CR or LF.
bool IsWhitespace(std::string_view ch);

// Removes every occurrence of ch's first character: for an ASCII character
// every byte of that value; for any other character that whole character, so
// the text stays valid UTF-8. An empty ch removes nothing.
void RemoveCharacter(std::string& text, std::string_view ch);
std::string RemoveCharacterStr(std::string text, std::string_view ch);

// Every character equal to ch1 (case ignored; a ch1 that is not exactly one
// character matches nothing) replaced by ch2; the result ends before the first
// NUL. The text stays UTF-8 rather than becoming Mac Roman, so no character
// is lost.
std::string ReplaceCh1WithCh2(std::string_view text, std::string_view ch1, std::string_view ch2);

}  // namespace ViewConst
