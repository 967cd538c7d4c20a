#include <gtest/gtest.h>

#include <string>

#include "foundation/LineEndings.h"

using namespace ViewConst;
using namespace std::string_literals;

namespace {

struct ConversionCase {
  std::string text, target, expected, found;
};

}  // namespace

TEST(LineEndings, ConversionTableByTheFirstBreak) {
  const ConversionCase cases[] = {
      // found "Macintosh"
      {"a\rb\rc", "Macintosh", "a\rb\rc", "Macintosh"},
      {"a\rb\rc", "Windows", "a\r\nb\r\nc", "Macintosh"},
      {"a\rb\rc", "Unix", "a\nb\nc", "Macintosh"},
      {"a\rb\nc", "Windows", "a\r\nb\nc", "Macintosh"},  // only the first break decides
      // found "Windows"
      {"a\r\nb\nc", "Macintosh", "a\rbc", "Windows"},   // every LF removed, the lone one too
      {"a\r\nb\r\nc", "Windows", "a\r\nb\r\nc", "Windows"},
      {"a\r\nb\r\nc", "Unix", "a\nb\nc", "Windows"},
      // found "Unix"
      {"a\nb", "Macintosh", "a\rb", "Unix"},
      {"a\nb", "Windows", "a\r\nb", "Unix"},
      {"a\nb\r\nc", "Windows", "a\r\nb\r\r\nc", "Unix"},
      {"a\nb", "Unix", "a\nb", "Unix"},
      // no break at all, a CR at the end
      {"abc", "Windows", "abc", "Macintosh"},
      {"abc", "Unix", "abc", "Macintosh"},
      {"ab\r", "Windows", "ab\r\n", "Macintosh"},
      {"", "Windows", "", "Macintosh"},
      // targets ignore case; other words are no target
      {"a\nb", "windows", "a\r\nb", "Unix"},
      {"a\rb", "UNIX", "a\nb", "Macintosh"},
      {"a\nb", "", "a\nb", "Unix"},
      {"a\nb", "Mac", "a\nb", "Unix"},
      // multi-byte characters pass through
      {"\xC3\xA9\n\xE2\x82\xAC", "Macintosh", "\xC3\xA9\r\xE2\x82\xAC", "Unix"},
  };
  for (const auto& c : cases) {
    std::string found = "unset";
    EXPECT_EQ(HandleLineEndings(c.text, c.target, found), c.expected) << c.target;
    EXPECT_EQ(found, c.found);
  }
}

TEST(LineEndings, InsertionsIgnoreTheirNeighbours) {
  std::string text = "\r\n";
  InsertLF(text);
  EXPECT_EQ(text, "\r\n\n");
  text = "\r\n";
  InsertCR(text);
  EXPECT_EQ(text, "\r\r\n");

  text = "a\r\0b\r"s;
  InsertLF(text);
  EXPECT_EQ(text, "a\r\n\0b\r\n"s);  // every byte, NUL included
  text = "a\n\0b\n"s;
  InsertCR(text);
  EXPECT_EQ(text, "a\r\n");          // ends before the NUL

  text.clear();
  InsertLF(text);
  InsertCR(text);
  EXPECT_EQ(text, "");
}

TEST(LineEndings, AnyNumberOfBreaksFits) {
  std::string text(2'500'000, '\r');
  InsertLF(text);
  ASSERT_EQ(text.size(), 5'000'000u);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST(LineEndings, LineEndingEncodingReplacesNothing) {
  EXPECT_EQ(LineEndingEncoding("a\rb\nc \xC3\xA9"), "a\rb\nc \xC3\xA9");
  EXPECT_EQ(LineEndingEncoding(""), "");
  EXPECT_EQ(LineEndingEncoding("ab\0c"s), "ab");
}
