/*
 * Checks how an identifier such as "Chart.Legend#Type" is taken apart and then used to read or set
 * a value in a small tree. The fixture builds that tree afresh for every one of its tests, so
 * changes made by one don't reach the next. The parser eats one part from the front of the
 * identifier per call, and a lookup starts among the children of the node it is called on. Two
 * separate tests cover the check for digits and whole numbers held as text.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "foundation/XMLModuleNumeric.h"
#include "xml/VyXML.h"

namespace {

// The document object holds the root Chart with the children Legend (text x,
// attribute Type = Line) and Title (no text).
class XmlIdentifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Init();
    // Chart gets no text of its own, which is why paths that end at it read as empty.
    chart = doc.CreateChildNode(0, 1);
    chart->SetAttribute("Name", "Chart");
    chart->CreateChildNodeNameValue("Legend", "x");
    Children(*chart)[0]->SetAttribute("Type", "Line");
    chart->CreateChildNodeNameValue("Title", "");
  }

  VyXML doc;
  std::shared_ptr<VyXML> chart;
};

TEST_F(XmlIdentifierTest, AnIdentifierNamesAValueByPathIndexAndAttribute) {
  // "*.*" gives "x" because "*" matches Chart and then Legend, the first child at both levels.
  const std::pair<const char*, const char*> cases[] = {
      {"Chart.Legend", "x"},      {"Chart.legend", "x"},       {"Chart.Axis", ""},
      {"*", ""},                  {"*.*", "x"},                {"#1", ""},
      {"Chart#2", ""},            {"#0", ""},                  {"#-1", ""},
      {"Chart.Legend#Type", "Line"}, {"Chart.Legend#Colour", ""}, {"Chart.Legend#", ""},
      {" Chart", ""},             {"-1", ""},                  {"_Chart", ""},
      {"Chart.Axis.Legend", ""},  {"Chart#1", ""},
  };
  for (const auto& [identifier, value] : cases) EXPECT_EQ(doc.GetValueAtIdentifier(identifier), value) << identifier;
  // The new child has no Name, yet "Chart#2" finds it: the index counts children by position, not
  // those of the same name.
  doc.CreateChildNode(0, 1)->SetValue("second");
  EXPECT_EQ(doc.GetValueAtIdentifier("Chart#2"), "second");
  EXPECT_EQ(chart->GetValueAtIdentifier("#1"), "x");
}

TEST_F(XmlIdentifierTest, AValueIsSetOnlyWhereTheIdentifierNamesANode) {
  EXPECT_TRUE(doc.SetValueAtIdentifier("Chart.Title", "y"));
  EXPECT_EQ(doc.GetValueAtIdentifier("Chart.Title"), "y");
  EXPECT_FALSE(doc.SetValueAtIdentifier("Chart.Axis", "z"));
  // The failed call has not added an Axis child. A missing attribute is treated differently: the
  // next call creates Colour on Legend.
  EXPECT_EQ(chart->fNodeList->fNodeCount, 2);
  EXPECT_TRUE(doc.SetValueAtIdentifier("Chart.Legend#Colour", "Red"));
  EXPECT_EQ(doc.GetValueAtIdentifier("Chart.Legend#Colour"), "Red");
  EXPECT_TRUE(doc.SetValueAtIdentifier("Chart", "v"));
  EXPECT_EQ(chart->GetValue(), "v");
  EXPECT_TRUE(doc.SetValueAtIdentifier("Chart#2", "w") == false);
  EXPECT_TRUE(doc.SetValueAtIdentifier("Chart.Legend", "a<b"));
  EXPECT_EQ(doc.GetValueAtIdentifier("Chart.Legend"), "a<b");  // stored without CDATA markers
  EXPECT_FALSE(doc.SetValueAtIdentifier(" Chart", "v"));
}

TEST_F(XmlIdentifierTest, ParsingParts) {
  struct Step {
    std::int64_t kind;
    const char* name;
    const char* rest;
  };
  std::string identifier = "Chart.Légende#Type#3";
  const Step steps[] = {{2, "Chart", ".Légende#Type#3"}, {2, "Légende", "#Type#3"}, {3, "Type", "#3"},
                        {4, "3", ""},                    {1, "", ""}};
  // The name starts as "old" to show that a call overwrites it even at the end of the identifier,
  // where the kind is 1 and the name empty.
  for (const Step& step : steps) {
    std::string name = "old";
    EXPECT_EQ(doc.ParseNameFromIdentifier(identifier, name), step.kind);
    EXPECT_EQ(name, step.name);
    EXPECT_EQ(identifier, step.rest);
  }
  std::string minus = "#-2";
  std::string name;
  EXPECT_EQ(doc.ParseNameFromIdentifier(minus, name), 4);
}

TEST(XmlModuleNumericTest, DigitsAndMinus) {
  // The results match comparing whole strings with "0" and "9": "5x" sorts between them, "90"
  // sorts after "9". "-" sorts before "0", so it is a case of its own.
  for (const char* yes : {"0", "5", "9", "-", "5x"}) EXPECT_TRUE(XMLModule::Numeric(yes)) << yes;
  for (const char* no : {"", "a", "+", ".", "90", " "}) EXPECT_FALSE(XMLModule::Numeric(no)) << no;
}

TEST(XmlBigIntTest, WholeNumbersAsText) {
  VyXML node;
  // The fraction is cut off towards zero, so -42.7 becomes -42, and 1e30 is held at the largest
  // signed 64-bit integer.
  node.CreateChildNodeNameBigIntValue("Total", 1234567.9);
  node.CreateChildNodeNameBigIntValue("Negative", -42.7);
  node.CreateChildNodeNameBigIntValue("Huge", 1e30);
  const auto children = Children(node);
  EXPECT_EQ(children[0]->GetAttribute("Name"), "Total");
  EXPECT_EQ(children[0]->GetValue(), "1234567");
  EXPECT_EQ(children[0]->GetBigIntValue(), 1234567.0);
  EXPECT_EQ(children[1]->GetValue(), "-42");
  EXPECT_EQ(children[2]->GetValue(), "9223372036854775807");
  const std::pair<const char*, double> reads[] = {{"56", 56}, {"123456", 123456}, {"7", 7}, {"", 0}};
  for (const auto& [text, expected] : reads) {
    node.SetValue(text);
    EXPECT_EQ(node.GetBigIntValue(), expected) << text;
  }
}

}  // namespace
