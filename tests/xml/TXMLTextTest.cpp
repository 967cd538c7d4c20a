// The node text: inline up to 15 bytes, in the node pool beyond, and a part
// of itself may be assigned to it in either form.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "xml/TXMLText.h"

TEST(TXMLTextTest, HoldsAnyTextInlineOrElsewhereAndTakesPartsOfItself) {
  const std::string lengths[] = {"", "a", std::string(7, 'b'), std::string(8, 'c'), std::string(15, 'd'),
                                 std::string(16, 'e'), std::string(100000, 'f')};
  for (const std::string& before : lengths) {
    for (const std::string& after : lengths) {
      TXMLText text;
      text = before;
      ASSERT_EQ(text, before);
      text = after;
      ASSERT_EQ(text.view(), after) << before.size() << " then " << after.size();
      // The tail of itself, and itself whole.
      text = text.view().substr(text.size() / 2);
      ASSERT_EQ(text, after.substr(after.size() / 2));
      const TXMLText& same = text;
      text = same;
      ASSERT_EQ(text, after.substr(after.size() / 2));
    }
  }
}

TEST(TXMLTextTest, CopiesAndMovesKeepTheirOwnText) {
  for (const std::string& value : {std::string("short"), std::string(40, 'x')}) {
    TXMLText original;
    original = value;
    TXMLText copy(original);
    original = "changed";
    EXPECT_EQ(copy, value);
    TXMLText moved(std::move(copy));
    EXPECT_EQ(moved, value);
    EXPECT_TRUE(copy.empty());
    original = std::move(moved);
    EXPECT_EQ(original.str(), value);
  }
}
