/*
 * Tests the short VyXML calls that append named children, read them back by type, walk through
 * them, and write and parse whole documents. The Name attribute ties these together: the writer
 * uses it as the element's tag, and GetValueAtIdentifier follows a dotted path of such names.
 * Attribute sets a value when given two arguments and reads it when given one.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "xml/VyXML.h"

namespace {

TEST(VyXMLTest, AddingOperationsAppendChildren) {
  VyXML parent;
  parent.Init();
  parent.SetValue("12");
  parent.AddInt("Age", -7);
  parent.AddBool("Flag", true);
  parent.AddPoint("P", 3, -4);
  parent.AddRect("R", 1, 2, 3, 4);
  parent.AddStr("S", "a<b");
  // AddNode hands back the new child without a name, and the caller sets one through Attribute if
  // it is needed.
  auto unnamed = parent.AddNode();
  parent.AddNode();
  const auto children = Children(parent);
  ASSERT_EQ(children.size(), 7u);
  EXPECT_EQ(children[0]->Attribute("name"), "Age");
  EXPECT_EQ(children[0]->GetStr(), "-7");
  EXPECT_EQ(children[0]->GetInt(), -7);
  // The parent's own value is kept apart from those of its children.
  EXPECT_EQ(parent.GetInt(), 12);
  EXPECT_TRUE(children[1]->GetBool());
  std::int64_t h = 0, v = 0;
  children[2]->GetPoint(h, v);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(v, -4);
  std::int64_t top = 0, left = 0, bottom = 0, right = 0;
  children[3]->GetRect(top, left, bottom, right);
  EXPECT_EQ(right, 4);
  EXPECT_EQ(children[4]->GetStr(), "<![CDATA[a<b]]>");
  EXPECT_EQ(children[5], unnamed);
  EXPECT_EQ(unnamed->fAttributeCount, 0);
  EXPECT_EQ(unnamed->fNodeType, 1);
}

TEST(VyXMLTest, EachChildAndInit) {
  VyXML node;
  std::int64_t position = 0;
  std::shared_ptr<VyXML> child;
  EXPECT_FALSE(node.EachChild(position, child));
  EXPECT_EQ(position, 0);
  node.Attribute("Name", "N");
  node.AddStr("a", "1");
  node.AddStr("b", "2");
  while (node.EachChild(position, child)) {
  }
  // Two children leave the position at 3, so it must be set back to 0 before another pass.
  EXPECT_EQ(position, 3);
  node.Init();
  EXPECT_EQ(node.Attribute("Name"), "");
  position = 0;
  EXPECT_FALSE(node.EachChild(position, child));
}

TEST(VyXMLTest, StringRoundTrip) {
  VyXML doc;
  doc.Init();
  EXPECT_EQ(doc.WriteToString(), "");
  auto root = doc.AddNode();
  root->Attribute("Name", "TolvData");
  auto advisor = root->AddNode();
  advisor->Attribute("Name", "Advisor");
  // The ampersand makes AddStr wrap this text in a CDATA section.
  advisor->AddStr("FirstName", "Anna & Co");
  advisor->AddInt("Years", 40);
  const std::string text = doc.WriteToString();
  VyXML back;
  back.Init();
  std::string input = text;
  back.ReadFromString(input);
  // Parsing must leave the caller's string as it was.
  EXPECT_EQ(input, text);
  // A value read from a CDATA section makes its element type 4, which the
  // writer lays out on lines of its own.
  EXPECT_NE(back.WriteToString().find("\t<FirstName>\r<![CDATA[Anna & Co]]>\r\t</FirstName>\r"), std::string::npos);
  // The parsed value comes back without the CDATA wrapper.
  EXPECT_EQ(back.GetValueAtIdentifier("TolvData.Advisor.FirstName"), "Anna & Co");
  EXPECT_EQ(back.GetValueAtIdentifier("TolvData.Advisor.Years"), "40");
  VyXML two;
  two.ReadFromString("<A/><B/>");
  // Reading keeps the first top-level element and drops B.
  EXPECT_EQ(ChildNames(two), "A");
}

}  // namespace
