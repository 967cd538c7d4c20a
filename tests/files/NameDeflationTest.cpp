/*
 * Checks the coding that shortens XML text by listing its tag and attribute names once, ahead of
 * the tree, and writing short codes in their place. Writing calls DeflateNamesStart, WriteNodes
 * and DeflateNamesEnd in that order; reading calls InflateNamesStart, ReadNodes and InflateNames.
 * The steps share the table gXmlName and the counter gXmlNameID, and gXmlDeflate switches the
 * coding on, so the fixture sets and clears these globals around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/GlobalsVy.h"
#include "xml/VyXML.h"

namespace {

// Turns the tag-name compression on for one test.
class NameDeflation : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsVy::gXmlDeflate = true; }
  void TearDown() override {
    GlobalsVy::gXmlDeflate = false;
    GlobalsVy::gXmlName.clear();
    GlobalsVy::gXmlNameID = 0;
  }

  // The text the file writers make: the name table, then the coded tree.
  static std::string DeflatedText(VyXML& document) {
    TXMLNode& root = *document.fNodeList->fNodes[0];
    TXMLNode::DeflateNamesStart(root);
    std::string text = document.WriteNodes(root, -1);
    TXMLNode::DeflateNamesEnd(text);
    return text;
  }

  // The tree the file readers make of such a text.
  static std::unique_ptr<VyXML> Inflated(std::string text) {
    auto document = std::make_unique<VyXML>();
    document->Init();
    TXMLNode::InflateNamesStart(text);
    document->ReadNodes(text);
    // Until this step the nodes carry the codes as their names, so it has to follow the parsing.
    TXMLNode::InflateNames(*document);
    return document;
  }
};

// Two items repeat Item, Id and Value, so nine uses of names must give a table of six. The
// attribute Name holds a node's tag and is not itself listed.
std::unique_ptr<VyXML> DeflationSampleDocument() {
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Doc");
  root->SetAttribute("Ver", "2");
  for (const char* id : {"a", "b"}) {
    auto item = root->CreateChildNode(0, 1);
    item->SetAttribute("Name", "Item");
    item->SetAttribute("Id", id);
    item->CreateChildNodeNameValue("Value", std::string("v") + id);
  }
  root->CreateChildNodeNameValue("Note", "x");
  return document;
}

// A distinct name for each number.
std::string NameNumber(int i) {
  std::string name = std::to_string(i);
  name.insert(0, 1, 'n');
  return name;
}

}  // namespace

TEST_F(NameDeflation, CodesNamesInOrderOfFirstAppearanceAndRoundTripsATree) {
  auto document = DeflationSampleDocument();
  // Taken before the coding, as the text that the round trip must give back.
  const std::string plain = document->WriteToString();
  const std::string text = DeflatedText(*document);
  EXPECT_EQ(text.substr(0, text.find('|') + 1), "Doc,Ver,Item,Id,Value,Note|");
  // A code is the name's place in the table: Doc 0, Ver 1, Item 2, Id 3. Only names are coded; the
  // value "2" of Ver stays as it is.
  EXPECT_NE(text.find("<0 1=\"2\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<2 3=\"a\">"), std::string::npos) << text;

  EXPECT_EQ(Inflated(text)->WriteToString(), plain);
}

TEST_F(NameDeflation, NamesDifferingInCaseShareTheFirstForm) {
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Item");
  root->CreateChildNodeNameValue("ITEM", "1");
  // The tag ITEM and the attribute item both share the entry of the root's Item, so reading back
  // does not restore their own case.
  root->SetAttribute("item", "attr");
  const std::string text = DeflatedText(*document);
  EXPECT_EQ(text.substr(0, text.find('|') + 1), "Item|");
  auto back = Inflated(text);
  EXPECT_EQ(back->fNodeList->fNodes[0]->fNodeList->fNodes[0]->GetAttribute("Name"), "Item");
  EXPECT_EQ(back->fNodeList->fNodes[0]->fAttributeNames[1], "Item");
}

TEST_F(NameDeflation, OnlyDocWritesTheTableAndTagZero) {
  auto document = std::make_unique<VyXML>();
  document->Init();
  document->CreateChildNode(0, 1)->SetAttribute("Name", "Doc");
  EXPECT_EQ(DeflatedText(*document), "Doc|<0/>\r");
}

TEST_F(NameDeflation, SwitchedOffChangesNothing) {
  GlobalsVy::gXmlDeflate = false;
  auto document = DeflationSampleDocument();
  const std::string plain = document->WriteToString();
  EXPECT_EQ(DeflatedText(*document), plain);
  // With the coding off, a leading list and bar are ordinary text and must not be taken for a
  // table.
  std::string text = "a,b|<x/>";
  TXMLNode::InflateNamesStart(text);
  EXPECT_EQ(text, "a,b|<x/>");
}

TEST_F(NameDeflation, Codes) {
  // The digits run 0-9, a-z, A-Z, in base 62: 999 is 16 * 62 + 7, and 16 is written g, giving
  // "g7".
  const std::pair<std::int64_t, const char*> codes[] = {
      {0, "0"}, {10, "a"}, {36, "A"}, {61, "Z"}, {62, "10"}, {124, "20"}, {999, "g7"}};
  for (const auto& [index, code] : codes) {
    EXPECT_EQ(TXMLNode::DeflateIntToTag(index), code);
    EXPECT_EQ(TXMLNode::DeflateTagToInt(code), index);
  }
  // Three characters or none read as 0, which is also the first name's number; a character that is
  // no digit gives -1.
  EXPECT_EQ(TXMLNode::DeflateTagToInt("abc"), 0);
  EXPECT_EQ(TXMLNode::DeflateTagToInt(""), 0);
  EXPECT_EQ(TXMLNode::DeflateTagToInt("-"), -1);
}

TEST_F(NameDeflation, The63rdNameGetsATwoCharacterCode) {
  // DeflateFindID is called here without DeflateNamesStart, so the table is set up by hand;
  // starting from -1 gives the first name number 0.
  GlobalsVy::gXmlName.assign(1000, "");
  GlobalsVy::gXmlNameID = -1;
  for (int i = 0; i < 62; ++i) TXMLNode::DeflateFindID(NameNumber(i));
  // The 62 names above take 0 to 61, all the one-character codes, so this one gets 62, written
  // "10".
  EXPECT_EQ(TXMLNode::DeflateIntToTag(TXMLNode::DeflateFindID("last")), "10");
  // Finds n0 ignoring case instead of adding a name.
  EXPECT_EQ(TXMLNode::DeflateFindID("N0"), 0);
}

TEST_F(NameDeflation, MoreNamesThanTheTableStartsWithStayDistinct) {
  GlobalsVy::gXmlName.assign(1000, "");
  GlobalsVy::gXmlNameID = -1;
  // The table starts with 1000 places, so it has to grow on the way without giving a number twice.
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(TXMLNode::DeflateFindID(NameNumber(i)), i);
  std::string text;
  TXMLNode::DeflateNamesEnd(text);
  // After the end step the table holds just the names in use, with no spare places.
  EXPECT_EQ(GlobalsVy::gXmlName.size(), 1500u);
}

TEST_F(NameDeflation, UnknownCodesAndAMissingTableAreReadAsTheyStand) {
  std::string text = "<0/>";
  TXMLNode::InflateNamesStart(text);
  EXPECT_EQ(text, "<0/>");
  // The table has one name, so 7 points past its end, and "-" is no code at all. Both keep their
  // text as the name, while 0 becomes A.
  auto back = Inflated("A|<0><7/><-/></0>\r");
  const auto& root = *back->fNodeList->fNodes[0];
  EXPECT_EQ(root.GetAttribute("Name"), "A");
  EXPECT_EQ(root.fNodeList->fNodes[0]->GetAttribute("Name"), "7");
  EXPECT_EQ(root.fNodeList->fNodes[1]->GetAttribute("Name"), "-");
}
