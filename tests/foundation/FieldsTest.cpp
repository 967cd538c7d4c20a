#include <gtest/gtest.h>

#include <string>

#include "foundation/Fields.h"

using namespace ViewConst;

namespace {

struct SetCase {
  std::string text, separator;
  std::int64_t n;
  std::string value, expected;
};

struct DeleteCase {
  std::string text, separator;
  std::int64_t n;
  std::string expected;
};

struct FindCase {
  std::string text, separator, value;
  std::int64_t expected;
};

}  // namespace

TEST(Fields, SetNthField) {
  const SetCase cases[] = {
      {"a,b,c", ",", 2, "X", "a,X,c"},
      {"a,b,c", ",", 3, "X", "a,b,X"},
      {"a,b,c", ",", 1, "X", "X,b,c"},
      {"a,b,c", ",", 4, "X", "a,b,c"},   // never appended
      {"a,b,c", ",", 0, "X", "a,b,c"},
      {"a,b,c", ",", -1, "X", "a,b,c"},
      {"", ",", 1, "v", "v"},            // the empty text has one empty field here
      {"", ",", 2, "v", ""},
      {"a$|~b", "$|~", 2, "X", "a$|~X"},
      {"a,,c,", ",", 2, "X", "a,X,c,"},
      {"a,b,", ",", 3, "X", "a,b,X"},
      {"1#2#3", "#", 2, "", "1##3"},
      {"aXbxc", "x", 3, "Q", "aXbxQ"},   // the separator is found ignoring case
      {"\xC3\xA9|\xE2\x82\xAC|z", "|", 2, "\xC3\xB6", "\xC3\xA9|\xC3\xB6|z"},
      {"a,b", "", 1, "X", "X"},          // an empty separator never occurs
      // a separator found as a character of another byte length: the Kelvin sign is a "k"
      {"a\xE2\x84\xAA" "bkc", "K", 2, "X", "a\xE2\x84\xAA" "Xkc"},
      {"a\xE2\x84\xAA" "bkc", "K", 3, "X", "a\xE2\x84\xAA" "bkX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetNthField(c.text, c.separator, c.n, c.value), c.expected)
        << "field " << c.n << " of '" << c.text << "' by '" << c.separator << "'";
  }
}

TEST(Fields, DeleteNthField) {
  const DeleteCase cases[] = {
      {"a,b,c", ",", 2, "a,c"},
      {"a,b,c", ",", 1, "b,c"},
      {"a,b,c", ",", 3, "a,b"},
      {",b,c", ",", 3, "b"},             // empty fields at the front are dropped
      {"a,,c", ",", 3, "a,"},
      {",,c", ",", 5, "c"},
      {"a,b", ",", 5, "a,b"},
      {"a,b", ",", 0, "a,b"},
      {"a", ",", 1, ""},
      {"", ",", 1, ""},
      {"x$|~y$|~z", "$|~", 2, "x$|~z"},
      {"aXbxc", "x", 2, "axc"},          // rebuilt with the separator as given
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeleteNthField(c.text, c.separator, c.n), c.expected)
        << "field " << c.n << " of '" << c.text << "'";
  }
}

TEST(Fields, AddNthField) {
  EXPECT_EQ(AddNthField("", ",", "x"), "x");
  EXPECT_EQ(AddNthField("a", ",", ""), "a,");
  EXPECT_EQ(AddNthField("a,b", ",", "c"), "a,b,c");
  EXPECT_EQ(AddNthField("", ",", ""), "");
}

TEST(Fields, FindField) {
  const FindCase cases[] = {
      {"Red,green", ",", "GREEN", 2},
      {"Red,green", ",", "blue", 0},
      {"Red,green", ",", "red", 1},
      {"a,b,a", ",", "A", 1},            // the first match
      {"", ",", "", 0},                  // the empty text has no fields
      {"a,,b", ",", "", 2},
      {"a,b,", ",", "", 3},
      {"\xC3\x84pfel|Birne", "|", "\xC3\xA4PFEL", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindField(c.text, c.separator, c.value), c.expected)
        << "'" << c.value << "' in '" << c.text << "'";
  }
}

TEST(Fields, CountFieldsAndNthField) {
  const FindCase counts[] = {
      {"", ",", "", 0}, {"a", ",", "", 1}, {"a,b,c", ",", "", 3}, {"a,b,", ",", "", 3},
      {",", ",", "", 2}, {"a$|~b$|~", "$|~", "", 3}, {"abc", "", "", 1},
  };
  for (const auto& c : counts) EXPECT_EQ(CountFields(c.text, c.separator), c.expected) << c.text;

  EXPECT_EQ(NthField("a,b,c", ",", 2), "b");
  EXPECT_EQ(NthField("a,b,c", ",", 3), "c");
  EXPECT_EQ(NthField("a,b,c", ",", 4), "");
  EXPECT_EQ(NthField("a,b,c", ",", 0), "");
  EXPECT_EQ(NthField("255.128", ".", 3), "");
  EXPECT_EQ(NthField("\xC3\xA9.\xE2\x82\xAC", ".", 2), "\xE2\x82\xAC");
  EXPECT_EQ(NthField("x\xC5\xBFy", "S", 2), "y");  // the long s is an "s"
  EXPECT_EQ(NthField("aXbxc", "x", 3), "c");        // a letter in either case
  EXPECT_EQ(NthField("\xFF|\xE9#|z", "#|", 2), "z");  // bytes that are not UTF-8
  EXPECT_EQ(SplitFields("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_TRUE(SplitFields("", ",").empty());
}
