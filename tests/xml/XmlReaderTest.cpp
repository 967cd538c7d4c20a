/*
 * Checks which tree the reader builds from good, odd and broken text. Most forms go through one
 * table: a text is read into a fresh document, the tree is turned into a short string, and that
 * string is compared. Other tests look at the nodes directly to check the limits on presized
 * lists, attributes, depth and node count. One test steps the scanner by hand, and the last feeds
 * damaged and random text to the reader and writes back whatever tree results.
 */
#include <gtest/gtest.h>

#include <random>

#include "XmlTestSupport.h"
#include "xml/VyXML.h"

namespace {

// A compact picture of a tree: tag, attributes after the first, ='value',
// [cdata] for type 4, {children;...}; comments as <!--text-->.
std::string Dump(const TXMLNode& node) {
  if (node.fNodeType == 3) return "<!--" + node.GetValue() + "-->";
  std::string out = node.GetAttribute("Name");
  // Attribute 0 holds the tag itself, already printed through "Name", so the loop starts at 1.
  for (std::int64_t i = 1; i < node.fAttributeCount; ++i) {
    out += " " + node.fAttributeNames[i] + "=\"" + node.fAttributeValues[i] + "\"";
  }
  if (!node.GetValue().empty()) out += "='" + node.GetValue() + "'";
  if (node.fNodeType == 4) out += "[cdata]";
  // The braces follow the list, not its children: a node whose list was allocated but is still
  // empty prints "{}", while a node without a list prints none.
  if (node.fNodeList) {
    out += "{";
    for (const auto& child : Children(node)) out += Dump(*child) + ";";
    out += "}";
  }
  return out;
}

// Every child of the document ends in "|", so "A|" means one root, and an empty result means that
// the read added nothing.
std::string ReadAndDump(const std::string& text) {
  VyXML doc;
  doc.Init();
  doc.ReadFromString(text);
  std::string out;
  for (const auto& child : Children(doc)) out += Dump(*child) + "|";
  return out;
}

struct ReaderCase {
  const char* what;
  std::string text;
  std::string tree;
};

TEST(XmlReaderTest, TheScannerReadsAsItsOwnRulesSayNotAsConformingXml) {
  // In the joining case the first section ends at the first "]]>", which leaves "<]]"; the second
  // gives ">", so with the text around them the value is "x<]]>y". In the single quote case the
  // name x ends at "=", and the scan runs on to the next double quotes, so x takes the "2" that
  // was written for y.
  const ReaderCase cases[] = {
      {"attribute and text", "<A x=\"1\">hello</A>", "A x=\"1\"='hello'|"},
      {"whitespace between tags dropped", "<A>\r\t<B/>\r</A>", "A{B;}|"},
      {"text keeps its spaces", "<A>  two  words </A>", "A='  two  words '|"},
      {"whitespace only is no value", "<A> \r\t </A>", "A|"},
      {"last run of text wins", "<A>first<B/>second</A>", "A='second'{B;}|"},
      {"CDATA makes type 4", "<A><![CDATA[x < y & z]]></A>", "A='x < y & z'[cdata]|"},
      {"CDATA in the writer's layout", "<A>\r<![CDATA[v]]>\r\t</A>", "A='v'[cdata]|"},
      {"CDATA keyword ignores case", "<A><![cdata[v]]></A>", "A='v'[cdata]|"},
      {"text and CDATA that follow each other join", "<A>x<![CDATA[<]]]]><![CDATA[>]]>y</A>", "A='x<]]>y'[cdata]|"},
      {"other sections ignored", "<A><![X[v]]></A>", "A|"},
      {"comment child", "<A><!--note--></A>", "A{<!--note-->;}|"},
      {"empty comment", "<A><!----></A>", "A{<!---->;}|"},
      {"too short a comment is ignored", "<A><!--></A>", "A|"},
      {"empty root", "<A/>", "A|"},
      {"any end tag closes", "<A><B/></C><D/></A>", "A{B;}|"},
      {"entities are not decoded", "<A x=\"&amp;\">&lt;</A>", "A x=\"&amp;\"='&lt;'|"},
      {"single quotes are not quotes", "<A x='1'/>", "A|"},
      {"value between the next double quotes", "<A x='1' y=\"2\"/>", "A x=\"2\"|"},
      {"attribute count stored as it is", "<A count=\"3\"><B/></A>", "A count=\"3\"{B;}|"},
      {"a comment first adds nothing", "<!--c--><A/>", ""},
      {"a DOCTYPE first adds nothing", "<!DOCTYPE x><A/>", ""},
      {"CDATA first adds nothing", "<![CDATA[x]]><A/>", ""},
      {"text first adds nothing", "hello<A/>", ""},
      {"an end tag first adds nothing", "</A><B/>", ""},
      {"prolog becomes the root", "<?xml version=\"1.0\"?><A/>", "?xml version=\"1.0\"{A;}|"},
      {"only the first root", "<A/><B/>", "A|"},
      {"text after the root ignored", "<A>v</A>tail", "A='v'|"},
      {"only a space ends the name", "<A\tx=\"1\"/>", "A\tx=\"1\"|"},
      {"space before = stays in the name", "<A x = \"1\"/>", "A x =\"1\"|"},
      {"DOCTYPE inside skipped", "<A><!DOCTYPE z>v</A>", "A='v'|"},
      {"leading whitespace before the root", " \r\n<A/>", "A|"},
      {"root with only whitespace after a child", "<A><B/>  \r", "A{B;}|"},
      {"missing end tags end at the text's end", "<A><B><C>v", "A{B{C='v';};}|"},
      {"truncated start tag", "<A><B", "A|"},
      {"truncated comment", "<A><!-- x", "A|"},
      {"truncated CDATA", "<A><![CDATA[x", "A|"},
      {"lone < at the end", "<A>v<", "A='v'|"},
      {"Mac Roman text", "<A>caf\x8e</A>", "A='café'|"},
      {"UTF-8 text", "<A>café</A>", "A='café'|"},
      {"empty text", "", ""},
  };
  for (const ReaderCase& c : cases) EXPECT_EQ(ReadAndDump(c.text), c.tree) << c.what;
}

// Reading does not clear the document first, so the new root comes after the children it already
// has.
TEST(XmlReaderTest, RootIsAppendedBehindExistingChildren) {
  VyXML doc;
  doc.Init();
  doc.CreateChildNode(0, 1)->SetAttribute("Name", "Old");
  doc.ReadFromString("<New/>");
  EXPECT_EQ(ChildNames(doc), "Old,New");
}

// The list gets room for the three children announced by Count, but fNodeCount follows the two
// that were really read.
TEST(XmlReaderTest, CountPresizesTheChildList) {
  VyXML doc;
  doc.ReadFromString("<A Count=\"3\"><B/><B/></A>");
  const auto root = Children(doc).at(0);
  EXPECT_EQ(root->fNodeList->fMaxNode, 3);
  EXPECT_EQ(root->fNodeList->fNodeCount, 2);
}

TEST(XmlReaderTest, HugeCountAllocatesNothingLarge) {
  VyXML doc;
  const std::string text = "<A Count=\"9000000000000000000\"><B/></A>";
  doc.ReadFromString(text);
  const auto root = Children(doc).at(0);
  // Count is input and can't be trusted for an allocation, so the room is bounded by the length of
  // the text. The attribute itself still keeps its full value.
  EXPECT_LE(root->fNodeList->fMaxNode, static_cast<std::int64_t>(text.size()));
  EXPECT_EQ(root->fNodeList->fNodeCount, 1);
  EXPECT_EQ(root->GetAttribute("Count"), "9000000000000000000");

  // Many elements with large counts share one budget of the text's size.
  std::string many = "<R>";
  // The text is 3 + 2000 * 23 + 4 = 46007 bytes long. A bound per element would let 2000 lists
  // take that many places each; the sum below must stay within it once.
  for (int i = 0; i < 2000; ++i) many += "<E Count=\"1000000\"></E>";
  many += "</R>";
  VyXML big;
  big.ReadFromString(many);
  std::int64_t presized = 0;
  // A child need not have a list, so a missing one counts as 0.
  for (const auto& child : Children(*Children(big).at(0))) presized += child->fNodeList ? child->fNodeList->fMaxNode : 0;
  EXPECT_LE(presized, static_cast<std::int64_t>(many.size()));
}

TEST(XmlReaderTest, TooManyAttributesAreDroppedWithMessage) {
  RecordedMessages messages;
  std::string text = "<A";
  // An element holds 26 attributes and the tag takes the first place, so a1 to a25 fit. a26, a27
  // and a28 are dropped with one message each, which makes the 3 expected below.
  for (int i = 1; i <= 28; ++i) text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  text += "/>";
  VyXML doc;
  doc.ReadFromString(text);
  const auto root = Children(doc).at(0);
  EXPECT_EQ(root->fAttributeCount, 26);
  EXPECT_EQ(root->GetAttribute("a25"), "25");
  EXPECT_EQ(root->GetAttribute("a26"), "");
  EXPECT_EQ(messages.texts.size(), 3u);
}

TEST(XmlReaderTest, NestingIsCapped) {
  const int depth = 100000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  VyXML doc;
  doc.ReadFromString(text);
  std::int64_t levels = 0;
  const TXMLNode* node = &doc;
  // Follows the first child down to the node without a list. The document is the starting point
  // and isn't counted, so levels is the number of nested elements kept.
  while (node->fNodeList) {
    node = node->fNodeList->fNodes[0].get();
    ++levels;
  }
  EXPECT_EQ(levels, TXMLNode::kMaxReadDepth);
  // The same text with its end tags reads the same, and nothing leaks.
  for (int i = 0; i < depth; ++i) text += "</a>";
  // End tags now far outnumber the elements that were kept. The surplus must not add anything to
  // the document, which still has its one root.
  VyXML closed;
  closed.ReadFromString(text);
  EXPECT_EQ(closed.fNodeList->fNodeCount, 1);
}

TEST(XmlReaderTest, NodeCountIsCapped) {
  std::string text = "<r>";
  // Elements and comments both count towards the limit. The pairs alone fill it and the root takes
  // one place, so the last comment no longer fits and the last node kept is an "<a/>" of type 1.
  // The late element is left out as well.
  for (std::int64_t i = 0; i < TXMLNode::kMaxReadNodes / 2; ++i) text += "<a/><!--c-->";
  text += "<late/></r>";
  VyXML doc;
  doc.ReadFromString(text);
  const auto& root = *doc.fNodeList->fNodes[0];
  EXPECT_EQ(root.fNodeList->fNodeCount, TXMLNode::kMaxReadNodes - 1);  // the root is the first node
  EXPECT_EQ(root.fNodeList->fNodes[root.fNodeList->fNodeCount - 1]->fNodeType, 1);
}

TEST(XmlReaderTest, ProcessStrAndTheAttributeScannerStepThroughATag) {
  VyXML doc;
  doc.fStr = "  <A x=\"1\">text</A>";
  // ProcessStr works on fStr and fLen, so both are set by hand before the first call. Positions
  // count from 1.
  doc.fLen = static_cast<std::int64_t>(doc.fStr.size());
  std::int64_t pos = 1, kind = 0;
  std::string s;
  doc.ProcessStr(pos, s, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(s, "A x=\"1\"");
  // The two leading spaces are skipped and the tag fills positions 3 to 11, so the next step
  // starts at 12, the "t" of "text".
  EXPECT_EQ(pos, 12);
  doc.ProcessStr(pos, s, kind);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(s, "text");
  doc.ProcessStr(pos, s, kind);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(s, "A");
  EXPECT_EQ(pos, doc.fLen + 1);

  // The scanner takes what it has read off the front of rest. Whitespace before the name goes, but
  // the space before "=" stays part of it.
  std::string rest = " x = \"1\" y=\"2\"", name, value;
  ASSERT_TRUE(TXMLNode::GetNextAttribute(rest, name, value));
  EXPECT_EQ(name, "x ");
  EXPECT_EQ(value, "1");
  EXPECT_EQ(rest, " y=\"2\"");
  std::string tag = "T a=\"1\" junk";
  auto element = doc.CreateNodeAndAttributes(tag);
  EXPECT_EQ(element->GetAttribute("Name"), "T");
  EXPECT_EQ(tag, "junk");  // whitespace before a failed attribute is dropped
}

// Truncations of a document, random mutations and random bytes: the reader
// must end without a crash, a hang or a leak (the sanitizer build checks).
TEST(XmlReaderTest, SurvivesBrokenAndRandomTexts) {
  RecordedMessages messages;
  // The source tree mixes a Count, a value that needs CDATA, a comment, a point and a value with
  // "]]", so that cuts and mutations hit many kinds of markup.
  VyXML source;
  source.Init();
  auto root = source.CreateChildNode(0, 1);
  root->SetAttribute("Name", "Doc");
  root->SetAttribute("Count", "4");
  root->CreateChildNodeNameValue("A", "a<b&c");
  root->CreateChildNode(0, 3)->SetValue("note");
  auto inner = root->CreateChildNode(0, 1);
  inner->SetAttribute("Name", "Inner");
  inner->CreateChildNodeNamePointValue("P", 1, -2);
  inner->CreateChildCDATANodeNameValue("C", "x]]y");
  const std::string text = source.WriteToString();
  // Runs from the empty text up to and including the whole one, so every possible cut is read.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    VyXML doc;
    doc.ReadFromString(text.substr(0, cut));
    doc.WriteToString();
  }
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  const std::string alphabet = "<>/!-[]?\"= \r\tCDATAabc&#\x8e\xc3";
  for (int round = 0; round < 3000; ++round) {
    std::string mutated = text;
    // Changes at most four bytes, since the same place can be drawn twice or get the byte it
    // already had.
    for (int k = 0; k < 4; ++k) {
      mutated[random() % mutated.size()] = alphabet[random() % alphabet.size()];
    }
    std::string noise(random() % 200, ' ');
    for (char& c : noise) c = alphabet[random() % alphabet.size()];
    for (const std::string& input : {mutated, noise}) {
      VyXML doc;
      doc.ReadFromString(input);
      // A tree made from broken input must also be fit to write; the text itself is not compared.
      doc.WriteToString();
    }
  }
}

}  // namespace
