/*
 * Checks the text form of a style record: Read splits a text at "$|~" into twelve fields, and
 * Write joins them again with a separator after each, the last included. Most tests read a text
 * and compare either the fields or the written text. Read replaces the whole record, so nothing
 * from an earlier Init or Read survives it. The last test covers the two halves of the text field
 * around its hash.
 */
#include <gtest/gtest.h>

#include "chart/TItemStyle.h"

namespace {

// Starts with a separator because the first field, the text, is empty.
const std::string kDefaultStyle =
    "$|~0$|~0$|~0$|~1$|~1$|~Helvetica$|~14$|~Times New Roman$|~12$|~helvetica$|~10$|~";

TEST(TItemStyle, NewRecordIsEmptyAndInitGivesTheDefaultStyle) {
  TItemStyle style;
  EXPECT_EQ(style.Write(), "$|~0$|~0$|~0$|~0$|~0$|~$|~0$|~$|~0$|~$|~0$|~");
  // Each of the twelve values differs from its default, so a field that Init failed to reset would
  // show up in the written text.
  style.Read("X$|~1$|~1$|~1$|~-2$|~7$|~Monaco$|~9$|~Arial$|~8$|~sans$|~7$|~");
  style.Init();
  EXPECT_EQ(style.Write(), kDefaultStyle);
  EXPECT_EQ(style.fJustification, 1);
  EXPECT_EQ(style.fColorID, 1);
  EXPECT_EQ(style.fMacintoshFontName, "Helvetica");
  EXPECT_EQ(style.fMacintoshFontSize, 14);
}

TEST(TItemStyle, ReadFillsTheTwelveFieldsInOrder) {
  TItemStyle style;
  // The single bars in the text don't split it; only the full three-character separator does.
  style.Read("D|o|l|l|a|r|s$|~1$|~0$|~1$|~-2$|~2$|~Helvetica$|~18$|~Times New Roman$|~12$|~helvetica$|~10$|~");
  EXPECT_EQ(style.fText, "D|o|l|l|a|r|s");
  EXPECT_TRUE(style.fBold);
  EXPECT_FALSE(style.fItalic);
  EXPECT_TRUE(style.fWrap);
  EXPECT_EQ(style.fJustification, -2);
  EXPECT_EQ(style.fColorID, 2);
  EXPECT_EQ(style.fMacintoshFontName, "Helvetica");
  EXPECT_EQ(style.fMacintoshFontSize, 18);
  EXPECT_EQ(style.fWindowsFontName, "Times New Roman");
  EXPECT_EQ(style.fWindowsFontSize, 12);
  EXPECT_EQ(style.fLinuxFontName, "helvetica");
  EXPECT_EQ(style.fLinuxFontSize, 10);
}

TEST(TItemStyle, WellFormedStyleTextsRoundTrip) {
  for (const std::string& text : {
           // These texts are already in the form Write gives: flags 0 or 1, whole numbers and a
           // closing separator. Other accepted texts come back changed.
           kDefaultStyle,
           std::string("YEAR$|~1$|~0$|~0$|~1$|~2$|~Helvetica$|~18$|~Times New Roman$|~12$|~helvetica$|~10$|~"),
           std::string("Ålder#A|B$|~0$|~1$|~0$|~-1$|~32$|~Zapf Dingbats$|~0$|~$|~-3$|~Ünï$|~100$|~"),
       }) {
    TItemStyle style;
    style.Read(text);
    EXPECT_EQ(style.Write(), text);
  }
}

TEST(TItemStyle, ReadIsStrictAboutFlagsAndReadsLeadingNumbers) {
  struct Case {
    const char* flag;
    bool value;
  };
  // Only the exact text "1" sets a flag. " 1" and "1.0" don't, though a numeric reading would
  // accept them.
  for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"true", false},
                       Case{"-1", false}, Case{"2", false}, Case{" 1", false}, Case{"1.0", false}}) {
    TItemStyle style;
    style.Read(std::string("t$|~") + c.flag + "$|~" + c.flag + "$|~" + c.flag + "$|~");
    EXPECT_EQ(style.fBold, c.value) << c.flag;
    EXPECT_EQ(style.fItalic, c.value) << c.flag;
    EXPECT_EQ(style.fWrap, c.value) << c.flag;
  }
  TItemStyle style;
  // Sizes lose their fraction towards zero, so 14.7 gives 14 and -3.9 gives -3, and "x" gives 0.
  // Write then puts out the stored values, not the original spelling.
  style.Read("t$|~1.0$|~0$|~0$|~1$|~1$|~F$|~14.7$|~W$|~x$|~L$|~-3.9");
  EXPECT_EQ(style.fMacintoshFontSize, 14);
  EXPECT_EQ(style.fWindowsFontSize, 0);
  EXPECT_EQ(style.fLinuxFontSize, -3);
  EXPECT_EQ(style.Write(), "t$|~0$|~0$|~0$|~1$|~1$|~F$|~14$|~W$|~0$|~L$|~-3$|~");
}

TEST(TItemStyle, ShortTextsLeaveTheRestEmptyAndExtraPiecesAreIgnored) {
  TItemStyle style;
  style.Init();
  // Reading an empty text clears the defaults that Init has just set.
  style.Read("");
  EXPECT_EQ(style.Write(), "$|~0$|~0$|~0$|~0$|~0$|~$|~0$|~$|~0$|~$|~0$|~");
  style.Read("T$|~1$|~1$|~1$|~1$|~5");
  EXPECT_EQ(style.fColorID, 5);
  EXPECT_EQ(style.fMacintoshFontName, "");
  EXPECT_EQ(style.fMacintoshFontSize, 0);
  EXPECT_EQ(style.fLinuxFontSize, 0);
  // A text holding the separator moves every later field up one place.
  style.Read(kDefaultStyle + "extra$|~more$|~");
  EXPECT_EQ(style.Write(), kDefaultStyle);
  // Drops the three characters of the closing separator, which Read doesn't need.
  const std::string withoutLastSeparator = kDefaultStyle.substr(0, kDefaultStyle.size() - 3);
  style.Read(withoutLastSeparator);
  EXPECT_EQ(style.Write(), kDefaultStyle);
  // The pieces are now a, b, 0, 0, 0, 1, 1, Helvetica, 14, Times New Roman, 12, helvetica and 10.
  // "b" lands in the bold flag, "12" in the Linux font name and "helvetica" in its size, which
  // reads as 0; the thirteenth piece is dropped.
  style.Read("a$|~b" + withoutLastSeparator);
  EXPECT_EQ(style.fText, "a");
  EXPECT_FALSE(style.fBold);
  EXPECT_EQ(style.fLinuxFontName, "12");
  EXPECT_EQ(style.fLinuxFontSize, 0);
}

// The drawn text and the list a text may carry split at the first "#": no
// "#" means no list at all, which differs from an empty one.
TEST(TItemStyle, TheTextSplitsAtItsFirstHash) {
  const struct {
    const char* text;
    const char* before;
    std::optional<std::string> after;
  } cases[] = {
      {"Amounts", "Amounts", std::nullopt},    {"Amounts#A|B", "Amounts", "A|B"}, {"#A|B", "", "A|B"},
      {"Amounts#", "Amounts", ""},             {"a#b#c", "a", "b#c"},           {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    TItemStyle style;
    style.fText = c.text;
    EXPECT_EQ(style.TextBeforeHash(), c.before) << c.text;
    // Later hashes stay in the second half: "a#b#c" gives "a" and "b#c".
    EXPECT_EQ(style.TextAfterHash(), c.after) << c.text;
  }
}

}  // namespace
