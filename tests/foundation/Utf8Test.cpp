/*
 * Tests UTF-8 helpers that count in characters instead of bytes, stay defined on malformed input
 * and ignore case beyond ASCII, and the fallback that reads invalid UTF-8 as MacRoman.
 */
#include <gtest/gtest.h>

#include "foundation/MacRoman.h"
#include "foundation/Utf8.h"

TEST(Utf8, CountsAndSlicesCharactersNotBytes) {
  const std::string text = "Zo\xC3\xAB \xE2\x82\xAC 5";  // "Zoë € 5"
  EXPECT_EQ(Utf8::Length(text), 7u);
  EXPECT_EQ(Utf8::ByteOffset(text, 3), 4u);
  EXPECT_EQ(Utf8::Mid(text, 2, 3), "\xC3\xAB \xE2\x82\xAC");
  // Character indexes start at 0 here: Z and o take bytes 0 and 1, and ë takes bytes 2 and 3.
  EXPECT_EQ(Utf8::CharIndex(text, 3), 2u);  // inside "ë"
  EXPECT_EQ(Utf8::ByteOffset(text, 99), text.size());
}

TEST(Utf8, MalformedBytesCountAsOneCharacterEach) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xC3
  // escape.
  const std::string bad = "a\xC3" "b\xFF\xE2\x82";  // truncated and stray bytes
  EXPECT_FALSE(Utf8::IsValid(bad));
  EXPECT_EQ(Utf8::Length(bad), 6u);  // a, C3, b, FF, E2, 82
  EXPECT_FALSE(Utf8::IsValid("\xC0\xAF"));      // overlong
  EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80"));  // surrogate
  EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD\xF0\x9F\x98\x80"));
}

TEST(Utf8, IgnoringCaseFoldsBeyondAscii) {
  EXPECT_TRUE(Utf8::EqualsIgnoreCase("Name", "nAME"));
  EXPECT_TRUE(Utf8::EqualsIgnoreCase("\xC3\x84rger", "\xC3\xA4RGER"));  // Ärger
  EXPECT_FALSE(Utf8::EqualsIgnoreCase("abc", "abcd"));
  // Plain byte order would put "Banana" first, as B is 0x42 and a is 0x61.
  EXPECT_LT(Utf8::CompareIgnoreCase("apple", "Banana"), 0);
  EXPECT_EQ(Utf8::ToUpper("stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9"), "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89");
}

TEST(MacRoman, InvalidUtf8IsReadAsMacRoman) {
  EXPECT_EQ(Utf8::FromBytes("caf\x8E"), "caf\xC3\xA9");           // é
  EXPECT_EQ(Utf8::FromBytes("\xDB 5"), "\xE2\x82\xAC 5");          // €
  EXPECT_EQ(Utf8::FromBytes("caf\xC3\xA9"), "caf\xC3\xA9");        // valid stays
  EXPECT_EQ(MacRoman::ToUnicode(0xF0), char32_t(0xF8FF));
}
