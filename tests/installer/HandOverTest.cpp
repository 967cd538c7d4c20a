/*
 * Checks the text in which an installer's first run passes its answers to the copy it starts.
 * HandOverText writes a HandOver as four key and value lines; ReadHandOverText turns such a text
 * back into an equal HandOver or yields nothing. One test sends awkward values through both, the
 * other alters a good text and expects every altered one to be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installer/HandOver.h"

namespace {

TEST(HandOver, EveryValueReadsBackAsWritten) {
  EXPECT_EQ(HandOverText({"/media/disc/", true, "Pro", "Samples,Docs"}),
            "StartFolder=/media/disc/\nAlias=1\nChoice=Pro\nOptions=Samples,Docs\n");
  // The choice literal is split after \x89 because a hex escape takes in all hex digits that
  // follow, and the d of "dition" is one.
  const HandOver cases[] = {
      {"/media/disc/", false, "", ""},
      {"/home/a b/50% off\nnew line/\r\t\x7f/", true, "Pro \xc3\x89" "dition", "Samples,,Docs %20"},
      {"/\xff\xfe=/", true, "x=y", "a=b,\n"},
  };
  for (const HandOver& handOver : cases) {
    SCOPED_TRACE(handOver.startFolder);
    const std::string text = HandOverText(handOver);
    // A raw line feed in a value would raise this count, so the folder with \n in its name shows
    // that the writer escapes it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "one line for each value";
    EXPECT_EQ(ReadHandOverText(text), handOver);
  }
}

// The file is outside input to the copy: only a text as the first run
// writes it is taken.
TEST(HandOver, AnyOtherTextIsRefused) {
  const std::string good = "StartFolder=/disc/\nAlias=1\nChoice=Pro\nOptions=A\n";
  ASSERT_TRUE(ReadHandOverText(good));
  // Some of these could be decoded but are not what the writer produces: %41 would be a plain A.
  // The last one is too long by its Options value alone.
  const std::vector<std::string> refused = {
      "",
      good.substr(0, good.size() - 1),
      good + "Extra=1\n",
      good + good,
      "Alias=1\nStartFolder=/disc/\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc/\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc/\nAlias=2\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc/\nAlias=\nChoice=Pro\nOptions=A\n",
      "StartFolder=disc/\nAlias=1\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc\nAlias=1\nChoice=Pro\nOptions=A\n",
      "StartFolder=\nAlias=1\nChoice=Pro\nOptions=A\n",
      "startfolder=/disc/\nAlias=1\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=Pro,Basic\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=%41\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=Pro%0a\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=Pro%0\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=Pro%\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=P\tro\nOptions=A\n",
      "StartFolder=/disc/\r\nAlias=1\nChoice=Pro\nOptions=A\n",
      "StartFolder=/disc/\nAlias=1\nChoice=Pro\nOptions=" + std::string(kLongestHandOver, 'A') + "\n",
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(ReadHandOverText(text)) << text.substr(0, 80);
  }
}

}  // namespace
