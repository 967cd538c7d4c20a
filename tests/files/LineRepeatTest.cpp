/*
 * Checks that runs of equal lines fold into one REPEAT line and unfold to the same text.
 * DuplicatesCompress also sets the line ends its flags ask for, and DuplicatesExpand writes the
 * copies out again. Both change a string in place, so the helpers take it by value and return the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "xml/TXMLNode.h"

namespace {

// Each line gets the line end, the last one included.
std::string Lines(const std::string& line, int count, const std::string& end = "\r") {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + end;
  return text;
}

std::string Compressed(std::string text, bool windows = false, bool unixLines = false) {
  TXMLNode::DuplicatesCompress(text, windows, unixLines);
  return text;
}

std::string Expanded(std::string text) {
  TXMLNode::DuplicatesExpand(text);
  return text;
}

const std::string kLine = "\t\t<Item Id=\"1\"/>";

}  // namespace

TEST(LineRepeat, ElevenEqualLinesFoldAndTenDoNot) {
  EXPECT_EQ(Compressed(Lines(kLine, 10)), Lines(kLine, 10));
  EXPECT_EQ(Compressed(Lines(kLine, 11)), "<REPEAT Count=\"11\">" + kLine + "</REPEAT>\r");
  EXPECT_EQ(Compressed("<A>\r" + Lines(kLine, 12) + "</A>\r"),
            "<A>\r<REPEAT Count=\"12\">" + kLine + "</REPEAT>\r</A>\r");
  // Without a final line break the REPEAT line is the last piece.
  const std::string noFinalBreak = Lines(kLine, 10) + kLine;
  EXPECT_EQ(Compressed(noFinalBreak), "<REPEAT Count=\"11\">" + kLine + "</REPEAT>");
}

TEST(LineRepeat, RunsAreJudgedApartAndNeverFoldEmptyOrCaseVariedLines) {
  // There are 21 equal lines in all, but b splits them: the count starts anew after it, and the
  // ten that follow stay below the limit.
  const std::string twoRuns = Lines("a", 11) + "b\r" + Lines("a", 10);
  EXPECT_EQ(Compressed(twoRuns), "<REPEAT Count=\"11\">a</REPEAT>\rb\r" + Lines("a", 10));
  EXPECT_EQ(Compressed(Lines("", 20)), Lines("", 20));
  std::string mixed;
  // Twelve lines would be enough to fold if x and X counted as equal.
  for (int i = 0; i < 12; ++i) mixed += (i % 2 ? "x\r" : "X\r");
  EXPECT_EQ(Compressed(mixed), mixed);
}

TEST(LineRepeat, LineEndsFollowTheFlags) {
  EXPECT_EQ(Compressed("a\rb\r", true, false), "a\r\nb\r\n");
  // With both flags set, the Windows line end wins.
  EXPECT_EQ(Compressed("a\rb\r", true, true), "a\r\nb\r\n");
  EXPECT_EQ(Compressed("a\rb\r", false, true), "a\nb\n");
  EXPECT_EQ(Compressed(Lines("a", 11), false, true), "<REPEAT Count=\"11\">a</REPEAT>\n");
}

TEST(LineRepeat, ReadingExpandsWhatWritingFolded) {
  const std::string texts[] = {
      "<A>\r" + Lines(kLine, 11) + "</A>\r",
      "<A>\r" + Lines(kLine, 500) + "<B/>\r" + Lines("\t<C>x</C>", 11) + "</A>\r",
      Lines("<REPEAT Count=\"3\">x</REPEAT>", 12),  // lines that look like REPEAT lines come back as written
  };
  // The third text folds to a Count 12 line around a Count 3 line. Expanding must undo one layer
  // only, giving 12 lines and not 36.
  for (const auto& text : texts) EXPECT_EQ(Expanded(Compressed(text)), text);
}

TEST(LineRepeat, ExpansionCases) {
  struct Case {
    std::string in, out;
  };
  // The copies are joined by CR, and the break after the REPEAT line ends the last copy. With no
  // such break, Count 2 gives two copies and a single CR.
  const Case cases[] = {
      {"<REPEAT Count=\"3\">x</REPEAT>\r", "x\rx\rx\r"},
      {"<repeat count=\"2\">x</REPEAT>\r", "x\rx\r"},             // opening compared ignoring case
      {"<REPEAT Count=\"2\">x</REPEAX>\r", "x\rx\r"},             // the closing is not compared
      {"<REPEAT Count=\"1\">x</REPEAT>\r", "x\r"},
      {" <REPEAT Count=\"3\">x</REPEAT>\r", " <REPEAT Count=\"3\">x</REPEAT>\r"},  // indented: a plain line
      {"<REPEAT Count=\"0\">x</REPEAT>\r", "<REPEAT Count=\"0\">x</REPEAT>\r"},    // no copies named
      {"<REPEAT Count=\"\">x</REPEAT>\r", "<REPEAT Count=\"\">x</REPEAT>\r"},
      {"<REPEAT Count=\"3>x\r", "<REPEAT Count=\"3>x\r"},                         // too short to hold a line
      {"<REPEAT Count=\"2\">é</REPEAT>", "é\ré"},                                 // last piece expanded too
      {"plain\rtext", "plain\rtext"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expanded(c.in), c.out) << c.in;
}

TEST(LineRepeat, AHugeCountCannotExhaustMemory) {
  // This count still fits a signed 64-bit number, but two bytes for each copy would not.
  const std::string hostile = "<REPEAT Count=\"9000000000000000000\">x</REPEAT>\r";
  EXPECT_EQ(Expanded(hostile), hostile);
  std::string many;
  for (int i = 0; i < 100; ++i) many += "<REPEAT Count=\"100000000\">xx</REPEAT>\r";
  // Each line asks for 100000000 copies of three bytes, about 286 MiB. One fits under the bound
  // and two do not, so the limit must hold for the whole text.
  EXPECT_LT(Expanded(many).size(), std::size_t(300) << 20);
}
