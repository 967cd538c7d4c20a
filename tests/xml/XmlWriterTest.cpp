/*
 * Compares the writer's output byte for byte with the expected text, and reads some of it back to
 * see that values survive. The trees are built by hand under a document node, whose first child is
 * written as the root. Line ends are "\r", and the layout depends on depth and on whether an
 * element has a child list. Values with markup characters are written as CDATA, and a global error
 * flag makes the writer return an empty text.
 */
#include <gtest/gtest.h>

#include "foundation/ViewConst.h"
#include "xml/VyXML.h"

namespace {

// The tag is the first attribute, so Name must be set before any other.
std::shared_ptr<VyXML> Element(TXMLNode& parent, const std::string& name) {
  auto child = parent.CreateChildNode(0, 1);
  child->SetAttribute("Name", name);
  return child;
}

TEST(XmlWriterTest, WorkedExample) {
  VyXML doc;
  doc.Init();
  auto root = Element(doc, "Doc");
  root->CreateChildNodeNameValue("A", "1");
  auto b = Element(*root, "B");
  b->SetAttribute("Count", "2");
  b->CreateChildNodeNameValue("C", "x");
  b->CreateChildNodeNameValue("D", "");
  // An element with a child list starts with an extra "\r" at the top two levels, as Doc and B do.
  // Tabs are one fewer than the depth below the root: A has none, C and D have one.
  EXPECT_EQ(doc.WriteToString(),
            "\r<Doc>\r<A>1</A>\r\r<B Count=\"2\">\r\t<C>x</C>\r\t<D/>\r</B>\r</Doc>\r");
}

TEST(XmlWriterTest, GoldenBytesOfEveryForm) {
  VyXML doc;
  doc.Init();
  auto root = Element(doc, "Doc");
  root->SetAttribute("Version", "2");
  root->CreateChildNodeNameValue("Empty", "");
  root->CreateChildNodeNameValue("Special", "a<b & c");
  auto list = Element(*root, "List");
  list->SetAttribute("Quote", "say \"hi\" <&>");
  list->CreateChildNodeNameValue("Item", "x");
  auto comment = list->CreateChildNode(0, 3);
  comment->SetValue("note");
  auto nested = Element(*list, "Nested");
  // An element with a child list is written with its children alone, so this value is missing from
  // the expected text.
  nested->SetValue("not written");
  nested->CreateChildNodeNameValue("Deep", "g");
  nested->CreateChildCDATANodeNameValue("Raw", "1 < 2");
  Element(*root, "Open")->PreallocateNodeList(4);  // a child list without children
  doc.CreateChildNode(0, 1)->SetAttribute("Name", "Ignored");  // only the first child is written
  // Attribute values are written as they are, quotes and "<&>" included. The comment gets neither
  // a tab nor a line end, so Nested follows it on the same line. Open has a list but no children,
  // and so is written with a start and an end tag instead of "<Open/>".
  EXPECT_EQ(doc.WriteToString(),
            "\r<Doc Version=\"2\">\r"
            "<Empty/>\r"
            "<Special><![CDATA[a<b & c]]></Special>\r"
            "\r<List Quote=\"say \"hi\" <&>\">\r"
            "\t<Item>x</Item>\r"
            "<!--note-->\t<Nested>\r"
            "\t\t<Deep>g</Deep>\r"
            "\t\t<Raw>\r<![CDATA[1 < 2]]>\r\t\t</Raw>\r"
            "\t</Nested>\r"
            "</List>\r"
            "\r<Open>\r</Open>\r"
            "</Doc>\r");
}

// A "]]>" in a value written as CDATA ends one section and begins the next;
// both the element made with its markers and the CDATA element read back whole.
TEST(XmlWriterTest, CDataValuesHoldingTheSectionEndReadBackWhole) {
  // "x]]" has no section end of its own, but in CDATA it is followed by one: of "x]]]]>" the
  // reader must take the last "]]>" as the end and keep both brackets.
  for (const std::string value : {"a<b]]>c", "<]]>]]>", "x]]", "& ]]]>"}) {
    VyXML doc;
    doc.Init();
    auto root = Element(doc, "Doc");
    root->CreateChildNodeNameValue("Marked", value);
    root->CreateChildCDATANodeNameValue("Raw", value);
    VyXML back;
    back.Init();
    back.ReadFromString(doc.WriteToString());
    std::shared_ptr<VyXML> read, child;
    std::int64_t index = 0;
    ASSERT_TRUE(back.IterateChildren(index, read));
    int count = 0;
    for (index = 0; read->IterateChildren(index, child); ++count) EXPECT_EQ(child->GetValue(), value);
    // Without the count, a root read back with no children would pass, as the loop would compare
    // nothing.
    EXPECT_EQ(count, 2) << value;
  }
}

TEST(XmlWriterTest, RootForms) {
  // A root without a child list has no "\r" in front, unlike the roots with children above.
  const std::pair<const char*, const char*> cases[] = {{"v", "<R>v</R>\r"}, {"", "<R/>\r"}};
  for (const auto& [value, expected] : cases) {
    VyXML doc;
    doc.Init();
    Element(doc, "R")->SetValue(value);
    EXPECT_EQ(doc.WriteToString(), expected);
  }
  VyXML empty;
  empty.Init();
  EXPECT_EQ(empty.WriteToString(), "");
}

TEST(XmlWriterTest, UntaggedAndDocumentNodes) {
  VyXML doc;
  doc.Init();
  auto root = Element(doc, "R");
  auto untagged = root->CreateChildNode(0, 1);
  untagged->SetAttribute("X", "1");  // the first attribute is never written
  untagged->SetAttribute("Y", "2");
  untagged->SetValue("v");
  // A node of type 2 leaves no trace in the output, not even its value.
  root->CreateChildNode(0, 2)->SetValue("never");
  EXPECT_EQ(doc.WriteToString(), "\r<R>\r< Y=\"2\">v</>\r</R>\r");
}

// Older versions wrote the children of large elements as Mac Roman; every
// text is now UTF-8, whatever the number of children.
TEST(XmlWriterTest, ManyChildrenStayUtf8) {
  for (int count : {9, 10}) {
    VyXML doc;
    doc.Init();
    auto root = Element(doc, "R");
    for (int i = 0; i < count; ++i) root->CreateChildNodeNameValue("Ä", "€ ✓");
    const std::string text = doc.WriteToString();
    EXPECT_NE(text.find("<Ä>€ ✓</Ä>\r"), std::string::npos) << count;
    VyXML back;
    back.ReadFromString(text);
    // Writing the tree that was read must give the same bytes, so layout and characters are both
    // stable over a round trip.
    EXPECT_EQ(back.WriteToString(), text);
  }
}

TEST(XmlWriterTest, PendingWriteErrorGivesEmptyText) {
  VyXML doc;
  doc.Init();
  Element(doc, "R")->SetValue("v");
  ViewConst::gReadWriteError = true;
  EXPECT_EQ(doc.WriteToString(), "");
  // The flag is global and would make later writes in this process return nothing. The check above
  // is an EXPECT, so this reset runs even when it fails.
  ViewConst::gReadWriteError = false;
  EXPECT_EQ(doc.WriteToString(), "<R>v</R>\r");
}

TEST(XmlWriterTest, ValueWithLessThanAndAmpersandRoundTrips) {
  VyXML doc;
  doc.Init();
  auto root = Element(doc, "R");
  root->CreateChildNodeNameValue("V", "if a < b && c > d then \"x\"");
  VyXML back;
  back.ReadFromString(doc.WriteToString());
  std::int64_t index = 0;
  std::shared_ptr<VyXML> node, value;
  ASSERT_TRUE(back.IterateChildren(index, node));
  // The index still holds the position among the document's children and must start again for
  // another node.
  index = 0;
  ASSERT_TRUE(node->IterateChildren(index, value));
  EXPECT_EQ(value->GetValue(), "if a < b && c > d then \"x\"");
  // The value was made on a plain element, but the CDATA section around it makes the reader give
  // type 4.
  EXPECT_EQ(value->fNodeType, 4);
}

}  // namespace
