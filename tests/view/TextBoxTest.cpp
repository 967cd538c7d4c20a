/*
 * Pins down where text boxes place, wrap, skip and strike through their lines, with exact
 * coordinates. A fake measurer gives every character the same width, so positions can be worked
 * out by hand, and a recording view keeps the texts and strokes in drawing order instead of
 * painting them. The drawing functions reach that view through the global gView, which the fixture
 * sets before each test and clears afterwards. The last tests call the string helpers directly and
 * need no view.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/ViewConst.h"
#include "view/FixedWidthMeasurer.h"
#include "view/TView.h"
#include "view/TextBox.h"

using namespace ViewConst;

namespace {

struct Drawn {
  std::int64_t x, y;
  std::string text;
  bool operator==(const Drawn&) const = default;
};

struct Stroke {
  std::int64_t x1, y1, x2, y2;
  bool operator==(const Stroke&) const = default;
};

// The test framework prints a failed comparison through this operator, found by argument lookup in
// the unnamed namespace; without it the values would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "(" << d.x << ", " << d.y << ", \"" << d.text << "\")";
}

std::ostream& operator<<(std::ostream& out, const Stroke& s) {
  return out << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// A view that records the texts and lines drawn on it.
class RecordingView : public TView {
public:
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    fTexts.push_back({x, y, text});
  }
  void Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) override {
    fLines.push_back({x1, y1, x2, y2});
  }
  std::vector<Drawn> fTexts;
  std::vector<Stroke> fLines;
};

// The current view measures 8 pixels a character and 15 a line.
class TextBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    view.SetMeasurer(measurer);
    gView = &view;
  }
  void TearDown() override { gView = nullptr; }

  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const Drawn& d : view.fTexts) texts.push_back(d.text);
    return texts;
  }

  // Declared before the view that measures with it, so it is destroyed later.
  FixedWidthMeasurer measurer{8.0, 15.0};
  RecordingView view;
};

}  // namespace

TEST_F(TextBoxTest, OneLinePlacedByJustificationCentredOrNot) {
  // "abcde" is 40 wide in the box 10..110 (middle 60); top 0, bottom 40 (middle 20).
  struct Case {
    std::int64_t justification;
    bool centre;
    std::int64_t x, y;
  };
  // Centred across, x is 60 - 20 = 40; right-aligned, it is 110 - 40 = 70. Without vertical
  // centring y is top + 5, with it 20 - 7 + 2 = 15, where 7 is half the line height rounded down.
  // A value that is no known justification, such as 7, places the text at the left.
  const Case cases[] = {
      {TextJustifyCentre, false, 40, 5}, {TextJustifyRight, false, 70, 5},
      {TextJustifyLeft, false, 10, 5},   {0, false, 10, 5},
      {7, false, 10, 5},                 {TextJustifyCentre, true, 40, 20 - 7 + 2},
      {TextJustifyRight, true, 70, 15},  {TextJustifyLeft, true, 10, 15},
      {0, true, 10, 15},
  };
  for (const Case& c : cases) {
    view.fTexts.clear();
    EXPECT_TRUE(TextBox("abcde", 0, 10, 40, 110, c.justification, c.centre));
    EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{c.x, c.y, "abcde"}}))
        << "justification " << c.justification << " centred " << c.centre;
    // These are globals, not members of the view, and hold the place and size of the text just
    // drawn.
    EXPECT_EQ(fDrawnTextLeft, c.x);
    EXPECT_EQ(fDrawnTextBottom, c.y);
    EXPECT_EQ(fDrawnTextWidth, 40);
    EXPECT_EQ(fDrawnTextHeight, 15);
  }
}

TEST_F(TextBoxTest, TallLinesCentreEightBelowTheMiddle) {
  FixedWidthMeasurer tall(8.0, 25.0);
  view.SetMeasurer(tall);
  TextBox("abc", 0, 0, 100, 200, TextJustifyLeft, true);
  // Half of 25 rounds down to 12, and the offset is 8 where the 15-pixel lines above had 2, giving
  // y 46.
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{0, 50 - 12 + 8, "abc"}}));
}

TEST_F(TextBoxTest, TextThatFitsExactlyStaysOnOneLineEvenInAShortBox) {
  // Without its trailing blanks the text is 40 wide, exactly the box. The box is one pixel high,
  // yet the line is drawn at 105, below its bottom: the limit that skips wrapped lines does not
  // hold for a single line.
  TextBox("abcde  \t\r\n", 100, 0, 101, 40, TextJustifyRight, false);
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{0, 105, "abcde"}}));
}

TEST_F(TextBoxTest, BlankTextDrawsNothing) {
  // Having nothing to draw still counts as success; only a missing view returns false.
  EXPECT_TRUE(TextBox(" \t\r\n ", 0, 0, 100, 100, TextJustifyLeft, false));
  EXPECT_TRUE(TextBox("", 0, 0, 100, 100, TextJustifyLeft, false));
  EXPECT_TRUE(view.fTexts.empty());
}

TEST_F(TextBoxTest, NoCurrentViewFailsWithoutDrawing) {
  gView = nullptr;
  EXPECT_FALSE(TextBox("abc", 0, 0, 100, 100, TextJustifyLeft, false));
  std::int64_t width = 0, y = 5;
  // The two helpers that TextBox would otherwise shield are called directly, as each must cope
  // with a null gView by itself.
  TextBoxSplitIntoLines("a|b", -2, 0, 0, 100, 100, 15, width, 0, y, 50, 50, 100);
  std::string line = "abc";
  std::int64_t x = 0;
  TextBoxDrawIt(line, x, y, -2, 0, 0, 100, 100, 50, 15);
  EXPECT_TRUE(view.fTexts.empty());
}

TEST_F(TextBoxTest, ForcedBreaksWrapEvenWhenTheTextFits) {
  // Vertical centring is requested but has no effect once the text wraps: lines start at top + 5
  // and step by 15.
  TextBox("Total|Amount", 0, 10, 100, 200, TextJustifyLeft, true);
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{10, 5, "Total"}, {10, 20, "Amount"}}));

  view.fTexts.clear();
  TextBox("a||b", 0, 10, 100, 200, TextJustifyRight, false);
  // An empty middle line still takes up its 15 pixels, and its width of 0 puts it at the right
  // edge, 200.
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{192, 5, "a"}, {200, 20, ""}, {192, 35, "b"}}));

  view.fTexts.clear();
  TextBox("|", 0, 10, 100, 200, TextJustifyLeft, false);
  // The break ends one empty line; the nothing after it does not become a second.
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{10, 5, ""}}));
}

TEST_F(TextBoxTest, WrappedLinesFollowTheJustification) {
  // Box 0..50 (middle 25): "Hello" 40, "world" 40.
  TextBox("Hello world", 0, 0, 100, 50, TextJustifyCentre, true);
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{5, 5, "Hello"}, {5, 20, "world"}}));
  view.fTexts.clear();
  TextBox("Hello world", 0, 0, 100, 50, TextJustifyRight, true);
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{10, 5, "Hello"}, {10, 20, "world"}}));
  view.fTexts.clear();
  TextBox("Hello world", 0, 0, 100, 50, 3, true);
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{0, 5, "Hello"}, {0, 20, "world"}}));
}

TEST_F(TextBoxTest, WordWrapBreaksAtSpacesPunctuationCapitalsOrTheBoxEdge) {
  // A box 50 wide holds six characters of 8 pixels.
  const std::tuple<std::string, std::vector<std::string>> cases[] = {
      {"Hello world", {"Hello", "world"}},
      {"alpha.beta.gamma", {"alpha.", "beta.", "gamma"}},
      {"firstName", {"first", "Name"}},
      {"numberOfYears", {"number", "Of", "Years"}},
      {"abcdefghijklmn", {"abcdef", "ghijkl", "mn"}},
      {"snake_case_name", {"snake_", "case_", "name"}},
      {"a:b~cdefgh", {"a:b~", "cdefgh"}},
  };
  // In "numberOfYears" the seventh character makes 56 pixels, so the line breaks before "O".
  // "OfYears" is again seven characters and breaks before "Y". The box is 1000 high so that no
  // line is skipped.
  for (const auto& [text, lines] : cases) {
    view.fTexts.clear();
    TextBox(text, 0, 0, 1000, 50, TextJustifyLeft, false);
    EXPECT_EQ(Lines(), lines) << text;
  }
}

TEST_F(TextBoxTest, WrappedLineDropsOneLeadingSpace) {
  TextBox("ab|  cd", 0, 0, 100, 200, TextJustifyLeft, false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", " cd"}));
}

TEST_F(TextBoxTest, LinesBelowTheBoxAreSkipped) {
  TextBox("one|two|three|four", 0, 0, 30, 200, TextJustifyLeft, false);
  // The lines would have y 5, 20, 35 and 50; the last two are below 30.
  EXPECT_EQ(view.fTexts, (std::vector<Drawn>{{0, 5, "one"}, {0, 20, "two"}}));
}

TEST_F(TextBoxTest, StrikeThroughCrossesEveryDrawnLine) {
  view.fTextStrikeThrough = true;
  TextBox("abcde", 0, 10, 40, 110, TextJustifyCentre, false);
  // The stroke runs the width of the text, 40 to 80, at the line's y plus half its height minus 3.
  EXPECT_EQ(view.fLines, (std::vector<Stroke>{{40, 5 + 7 - 3, 80, 9}}));

  view.fLines.clear();
  TextBox("ab|cde|f|g", 0, 0, 30, 200, TextJustifyLeft, false);
  // The lines skipped below the box get no stroke either.
  EXPECT_EQ(view.fLines, (std::vector<Stroke>{{0, 9, 16, 9}, {0, 24, 24, 24}}));
}

TEST(StringParts, SplitsAsTheWrapNeeds) {
  // On entry the line ends with the character that made it too wide. The function shortens the
  // line in place and returns what belongs on the next one; a space at the break vanishes, while
  // punctuation stays on the first line. With no break to use, just the overflowing character
  // moves on.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      // line on entry, line left, rest
      {"", "", ""},
      {"ab", "a", "b"},
      {"Hello wo", "Hello", "wo"},
      {"alpha.be", "alpha.", "be"},
      {"firstNam", "first", "Nam"},
      {"abcdefg", "abcdef", "g"},
      {" abcdefg", "abcdefg", ""},    // only a leading space: the whole line stays
      {".abcdefg", ".", "abcdefg"},   // a break character in front stays there
      {"ab cd ef", "ab cd", "ef"},    // the rightmost break wins
      {"abcd efg ", "abcd", "efg "},  // the overflowing character never counts as a break
      {"ÄbcdeFgh", "Äbcde", "Fgh"},   // characters, not bytes
      {"àÉcd", "àÉc", "d"},           // only ASCII letters make a break
  };
  for (const auto& [entry, line, rest] : cases) {
    std::string l = entry;
    EXPECT_EQ(StringParts(l), rest) << entry;
    EXPECT_EQ(l, line) << entry;
  }
}

TEST(UpperCaseToLowerCaseTransition, SmallLetterThenCapital) {
  // Positions count from 1: the "O" of "numberOfYears" is 7 and follows a small letter. The first
  // position has no letter before it, and positions outside the text give false.
  EXPECT_TRUE(UpperCaseToLowerCaseTransition("numberOfYears", 7));
  EXPECT_TRUE(UpperCaseToLowerCaseTransition("numberOfYears", 9));
  EXPECT_FALSE(UpperCaseToLowerCaseTransition("numberOfYears", 8));
  EXPECT_FALSE(UpperCaseToLowerCaseTransition("Ab", 1));
  EXPECT_FALSE(UpperCaseToLowerCaseTransition("ABc", 2));
  EXPECT_FALSE(UpperCaseToLowerCaseTransition("aB", 3));
  EXPECT_FALSE(UpperCaseToLowerCaseTransition("aB", -4));
}

TEST(DropTrailingWhitespace, RemovesOnlyTrailingBlanks) {
  std::string text = " a b \t\r\n ";
  // Works in place and leaves leading and inner blanks alone.
  DropTrailingWhitespace(text);
  EXPECT_EQ(text, " a b");
}
