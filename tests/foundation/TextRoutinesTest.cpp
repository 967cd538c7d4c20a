#include <gtest/gtest.h>

#include <string>

#include "foundation/TextRoutines.h"

using namespace ViewConst;
using namespace std::string_literals;

namespace {

// "Zoë € Öl ZOË": ë, € and Ö are 2, 3 and 2 bytes.
const std::string kMixed = "Zo\xC3\xAB \xE2\x82\xAC \xC3\x96l ZO\xC3\x8B";

struct PosCase {
  std::string sub, text;
  std::int64_t start;
  bool bytewise;
  std::int64_t expected;
};

}  // namespace

TEST(Pos, CountsCharactersAndIgnoresCase) {
  EXPECT_EQ(Pos("b", "ABC"), 2);
  EXPECT_EQ(Pos("x", "ABC"), 0);
  EXPECT_EQ(Pos("b", ""), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("abcd", "abc"), 0);
  EXPECT_EQ(Pos("\xE2\x82\xAC", kMixed), 5);       // € after 4 characters (6 bytes)
  EXPECT_EQ(Pos("\xC3\xB6L", kMixed), 7);          // "öL" finds "Öl"
  EXPECT_EQ(Pos("zo\xC3\xAB", kMixed), 1);
  EXPECT_EQ(Pos("\xE2\x84\xAA", "ok"), 2);         // the Kelvin sign folds to k
  EXPECT_EQ(Pos("K", "o\xE2\x84\xAA"), 2);         // and is found by a k
}

TEST(Pos, FindsALetterAtAnyOffsetOfALongerText) {
  // Letters are looked for 8 bytes at a time: every offset, either case, and
  // near misses and other characters before the match.
  for (std::size_t before = 0; before < 40; ++before) {
    std::string text;
    for (std::size_t i = 0; i < before; ++i) text += i % 5 == 0 ? "a" : (i % 7 == 0 ? "\xC3\xA9" : "x");
    const std::int64_t expected = std::int64_t(before) + 1;
    EXPECT_EQ(Pos("aB", text + "Ab"), expected) << before;
    EXPECT_EQ(Pos("Ab", text + "aB" + std::string(9, 'z')), expected) << before;
    EXPECT_EQ(Pos("ab", text + "a"), 0) << before;
  }
}

TEST(PosAfter, CharacterAndBytePositions) {
  const PosCase cases[] = {
      {",", "a,b,c", 3, false, 4},
      {",", "a,b,c", 0, false, 2},       // a start below 1 counts as 1
      {",", "a,b,c", 6, false, 0},       // beyond the end
      {"zo\xC3\xAB", kMixed, 2, false, 10},  // second "Zoë", found as "ZOË"
      {"\xC3\xAB", kMixed, 1, true, 3},      // bytes: ë is byte 3
      {"ZO\xC3\x8B", kMixed, 2, true, 14},   // exact bytes: only the upper-case one
      {"zo\xC3\xAB", kMixed, 2, true, 0},    // exact bytes: case matters
      {"\xE2\x82\xAC", kMixed, 6, true, 6},
      {"\xE2\x82\xAC", kMixed, 7, true, 0},
      {"b", "aB", 2, false, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PosAfter(c.sub, c.text, c.start, c.bytewise), c.expected)
        << c.sub << " in " << c.text << " from " << c.start << (c.bytewise ? " bytewise" : "");
  }
}

TEST(PosAfter, MalformedTextIsSearchedWithoutLosingAlignment) {
  const std::string bad = "a\xC3" "b\xFF\xE2\x82" "c";  // characters: a C3 b FF E2 82 c
  EXPECT_EQ(Pos("b", bad), 3);
  EXPECT_EQ(Pos("c", bad), 7);
  EXPECT_EQ(Pos("\xFF", bad), 2);  // a lone bad byte is a replacement character: matches the first
  EXPECT_EQ(PosAfter("c", bad, 4, false), 7);
}

TEST(NonCaseMatch, ComparesIgnoringCase) {
  EXPECT_TRUE(NonCaseMatch("GREEN", "green"));
  EXPECT_TRUE(NonCaseMatch("\xC3\x84", "\xC3\xA4"));  // Ä, ä
  EXPECT_FALSE(NonCaseMatch("green", "greens"));
  EXPECT_TRUE(NonCaseMatch("", ""));
}

TEST(CharacterTests, IsWhitespaceAndAlphaNumeric) {
  for (const char* yes : {" ", "\t", "\r", "\n"}) EXPECT_TRUE(IsWhitespace(yes)) << int(yes[0]);
  for (const char* no : {"  ", "", "a", "\r\n", "\v"}) EXPECT_FALSE(IsWhitespace(no)) << no;

  for (const char* yes : {"a", "Z", "m", "0", "9", "Q"}) EXPECT_TRUE(GlobalsVy::AlphaNumeric(yes)) << yes;
  for (const char* no : {"", "-", " ", "\xC3\xA9", "{", "/"}) EXPECT_FALSE(GlobalsVy::AlphaNumeric(no)) << no;
}

TEST(ByteRoutines, LineBreakChanges) {
  EXPECT_EQ(GlobalsVy::ChangeCRtoLF("a\rb\r"), "a\nb\n");
  EXPECT_EQ(GlobalsVy::ChangeLFtoCR("a\nb\n"), "a\rb\r");
  EXPECT_EQ(GlobalsVy::ChangeCRtoLF("a\rb\0c\r"s), "a\nb");  // ends before the NUL
  EXPECT_EQ(GlobalsVy::ChangeLFtoCR("a\nb\0c\n"s), "a\rb");
  EXPECT_EQ(GlobalsVy::RemoveLF("a\nb\0c\n"s), "ab\0c"s);  // keeps bytes after a NUL
  EXPECT_EQ(GlobalsVy::RemoveLF(""), "");

  const std::string utf8 = "\xC3\xA9\r\xE2\x82\xAC\n\xF0\x9F\x98\x80";
  EXPECT_EQ(GlobalsVy::ChangeCRtoLF(utf8), "\xC3\xA9\n\xE2\x82\xAC\n\xF0\x9F\x98\x80");
  EXPECT_EQ(GlobalsVy::ChangeLFtoCR(utf8), "\xC3\xA9\r\xE2\x82\xAC\r\xF0\x9F\x98\x80");
  EXPECT_EQ(GlobalsVy::RemoveLF(utf8), "\xC3\xA9\r\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(ByteRoutines, RemoveCharacter) {
  EXPECT_EQ(RemoveCharacterStr("1,234,567", ","), "1234567");
  EXPECT_EQ(RemoveCharacterStr("45%", "%"), "45");
  EXPECT_EQ(RemoveCharacterStr("", ","), "");
  EXPECT_EQ(RemoveCharacterStr("a,b", ""), "a,b");
  EXPECT_EQ(RemoveCharacterStr("a\0b\0"s, "\0"s), "ab");
  EXPECT_EQ(RemoveCharacterStr("aAa", "a"), "A");  // bytes, exact

  std::string text = "\xC3\xA9,\xE2\x82\xAC,x";
  RemoveCharacter(text, ",");
  EXPECT_EQ(text, "\xC3\xA9\xE2\x82\xACx");
  // A non-ASCII character is removed whole and never as a lone byte of others.
  EXPECT_EQ(RemoveCharacterStr("\xC3\xA9t\xC3\xA9 \xC3\xA8", "\xC3\xA9"), "t \xC3\xA8");
}

TEST(ByteRoutines, ReplaceCh1WithCh2) {
  EXPECT_EQ(ReplaceCh1WithCh2("a|b", "|", "\n"), "a\nb");
  EXPECT_EQ(ReplaceCh1WithCh2("Axa", "a", "b"), "bxb");  // case ignored
  EXPECT_EQ(ReplaceCh1WithCh2("", "a", "b"), "");
  EXPECT_EQ(ReplaceCh1WithCh2("abc", "", "x"), "abc");    // an empty ch1 matches nothing
  EXPECT_EQ(ReplaceCh1WithCh2("abab", "ab", "x"), "abab");  // nor does a longer one
  EXPECT_EQ(ReplaceCh1WithCh2("a|b\0c|"s, "|", "-"), "a-b");  // ends before the NUL
  EXPECT_EQ(ReplaceCh1WithCh2("\xC3\x89t\xC3\xA9|\xE2\x82\xAC", "\xC3\xA9", "e"), "ete|\xE2\x82\xAC");
}
