/*
 * Checks how a string list is written to an XML node and read back: a Count attribute plus one
 * String child per item. The reading cases parse short documents and pass the top element to
 * ReadXMLNode.
 */
#include <gtest/gtest.h>

#include "foundation/VyStringList.h"
#include "xml/VyXML.h"

namespace {

// Gives nullptr for a node without children. Callers dereference the result unchecked, so their
// documents must have an element at that level.
std::shared_ptr<VyXML> FirstChild(const TXMLNode& node) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  return node.IterateChildren(index, child) ? child : nullptr;
}

TEST(StrListXMLTest, WritesCountAndStringChildren) {
  VyStringList list;
  list.AddStr("a");
  list.AddStr("b < c");
  VyXML doc;
  doc.Init();
  auto root = doc.CreateChildNode(0, 1);
  // The "Name" attribute becomes the element's tag, so the output shows <Chart> and no attribute.
  root->SetAttribute("Name", "Chart");
  list.WriteXMLNode("Runs", *root);
  EXPECT_EQ(doc.WriteToString(),
            "\r<Chart>\r\r<Runs Count=\"2\">\r\t<String>a</String>\r\t<String><![CDATA[b < c]]></String>\r"
            "</Runs>\r</Chart>\r");

  VyXML back;
  back.ReadFromString(doc.WriteToString());
  VyStringList read;
  read.ReadXMLNode(*FirstChild(*FirstChild(back)));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(1), "a");
  EXPECT_EQ(read.At(2), "b < c");
}

TEST(StrListXMLTest, ReadingFollowsTheCountAttribute) {
  // Count sets the length and missing children leave empty items. Tags match in either case, and a
  // foreign element takes no position: b follows a directly. A negative or non-numeric count gives
  // an empty list.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"<L Count=\"2\"><String>a</String></L>", {"a", ""}},
      {"<L Count=\"3\"><string>a</string><Other>x</Other><String>b</String></L>", {"a", "b", ""}},
      {"<L><String>a</String></L>", {"a"}},  // children beyond the count extend the list
      {"<L Count=\"-4\"/>", {}},
      {"<L Count=\"abc\"/>", {}},
  };
  for (const auto& [text, items] : cases) {
    VyXML doc;
    doc.ReadFromString(text);
    VyStringList list;
    list.ReadXMLNode(*FirstChild(doc));
    std::vector<std::string> read;
    for (std::int64_t i = 1; i <= list.Count(); ++i) read.push_back(list.At(i));
    EXPECT_EQ(read, items) << text;
  }
}

TEST(StrListXMLTest, ReadingKeepsWhatTheListHeld) {
  VyStringList list;
  for (const char* item : {"x", "y", "z"}) list.AddStr(item);
  VyXML doc;
  doc.ReadFromString("<L Count=\"3\"><String>a</String></L>");
  list.ReadXMLNode(*FirstChild(doc));
  EXPECT_EQ(list.At(1), "a");
  EXPECT_EQ(list.At(3), "z");
}

TEST(StrListXMLTest, HugeCountAllocatesNothingLarge) {
  VyXML doc;
  // This count still fits a 64-bit integer, so the allocation has to be capped apart from the
  // number's own range.
  doc.ReadFromString("<L Count=\"9000000000000000000\"><String>a</String></L>");
  VyStringList list;
  list.ReadXMLNode(*FirstChild(doc));
  EXPECT_LE(list.fNumAllocated, 65536);
  EXPECT_EQ(list.At(1), "a");
}

}  // namespace
