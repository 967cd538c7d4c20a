// The reader's and the tree's short cuts against their general forms: tags
// taken at once against the general markup steps, the byte comparison of
// names against case folding, and nodes made in shared blocks living on
// their own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "XmlTestSupport.h"
#include "foundation/Utf8.h"
#include "xml/VyXML.h"

namespace {

std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
  return text;
}

}  // namespace

TEST(XmlFastPaths, ATokenAtALessThanSignIsTheGeneralMarkupStep) {
  const std::vector<std::string> pieces = {"<", ">", "/", "!", "-", "[", "]", "CDATA[", "a", "B", " ",
                                           "x=\"1\"", "\r", "\xC3\xA9", "\x8e", "<A>", "</A>", "<b/>"};
  std::mt19937 random(35);
  for (int round = 0; round < 2000; ++round) {
    VyXML doc;
    doc.fStr = RandomText(random, pieces, random() % 30);
    const auto size = static_cast<std::int64_t>(doc.fStr.size());
    // Sometimes fLen stops short of the text.
    doc.fLen = random() % 4 == 0 && size > 0 ? std::int64_t(random() % size) : size;
    for (std::int64_t at = 1; at <= doc.fLen; ++at) {  // beyond fLen nothing is markup
      if (doc.fStr.Text()[at - 1] != '<') continue;
      std::int64_t fastPos = at, fastKind = -1, generalPos = at, generalKind = -1;
      std::string fast = "old", general;
      doc.ProcessStr(fastPos, fast, fastKind);
      doc.GetStrInside(generalPos, general, generalKind);
      const std::string where = "\"" + doc.fStr.Text() + "\" (" + std::to_string(doc.fLen) + ") at " +
                                std::to_string(at);
      ASSERT_EQ(fastKind, generalKind) << where;
      ASSERT_EQ(fastPos, generalPos) << where;
      ASSERT_EQ(fast, general) << where;
    }
  }
}

TEST(XmlFastPaths, SameNameIsComparisonIgnoringCase) {
  // Letters in both cases beside the bytes that differ from a letter only in
  // the 0x20 bit ("@" and "`", "[" and "{"), and non-ASCII letters, the
  // Kelvin sign among them.
  const std::vector<std::string> pieces = {"a", "A", "k", "K", "\xE2\x84\xAA", "@", "`", "[", "{", "1",
                                           "\xC3\xA9", "\xC3\x89", "\xC3\xAA", "\xFF", "_"};
  std::mt19937 random(3535);
  for (int round = 0; round < 20000; ++round) {
    const std::string a = RandomText(random, pieces, random() % 5);
    std::string b = random() % 2 ? RandomText(random, pieces, random() % 5) : a;
    if (!b.empty() && random() % 2) {
      const std::size_t i = random() % b.size();
      if (b[i] >= 'a' && b[i] <= 'z') b[i] = char(b[i] - 32);
    }
    ASSERT_EQ(TXMLNode::SameName(a, b), Utf8::EqualsIgnoreCase(a, b)) << "\"" << a << "\" \"" << b << "\"";
  }
}

// The reader takes a tag's attributes in one linear scan and compares a new
// name only with held names of as many characters; the general form looks for
// each "=" anew and compares every held name. Both build the same element and
// drop the same attributes with a message.
TEST(XmlFastPaths, TheTagScanIsTheGeneralAttributeSteps) {
  const std::vector<std::string> pieces = {"a", "A", "k", "K", "\xE2\x84\xAA", "\xC3\xA9", "\xC3\x89", "=", "=",
                                           "\"", "\"", " ", "\t", "\r", "Count", "NAME", "\xFF", "1", "b"};
  std::mt19937 random(2654);
  for (int round = 0; round < 4000; ++round) {
    const std::string tag = "T " + RandomText(random, pieces, random() % 120);
    RecordedMessages fastMessages;
    VyXML fast;
    fast.ReadFromString("<" + tag + "/>");
    const auto read = Children(fast).at(0);
    const std::size_t fastCount = fastMessages.texts.size();

    RecordedMessages generalMessages;
    const std::string text = Utf8::IsValid(tag) ? tag : Utf8::FromBytes(tag);
    VyXML general;
    general.InitNode(1);
    general.SetAttribute("Name", "T");
    std::string rest = text.substr(2), name, value;
    while (TXMLNode::GetNextAttribute(rest, name, value)) general.SetAttribute(name, value);

    ASSERT_EQ(read->fAttributeCount, general.fAttributeCount) << tag;
    for (std::int64_t i = 0; i < general.fAttributeCount; ++i) {
      ASSERT_EQ(read->fAttributeNames[i], general.fAttributeNames[i]) << tag;
      ASSERT_EQ(read->fAttributeValues[i], general.fAttributeValues[i]) << tag;
    }
    ASSERT_EQ(fastCount, generalMessages.texts.size()) << tag;
  }
}

TEST(XmlFastPaths, AttributesKeepTheirValuesAsTheirRoomGrows) {
  VyXML node;
  for (int i = 1; i <= 26; ++i) {
    node.SetAttribute("A" + std::to_string(i), std::string(20, char('a' + i % 26)));
    for (int j = 1; j <= i; ++j) {
      ASSERT_EQ(node.GetAttribute("a" + std::to_string(j)), std::string(20, char('a' + j % 26))) << i << " " << j;
    }
  }
}

TEST(XmlFastPaths, NodesOutliveTheirTreeAndOtherThreads) {
  std::shared_ptr<VyXML> kept;
  {
    VyXML doc;
    doc.ReadFromString("<R><A x=\"1\">v</A><B/></R>");
    kept = Children(*Children(doc).at(0)).at(0);
  }
  EXPECT_EQ(kept->GetAttribute("x"), "1");
  EXPECT_EQ(kept->GetValue(), "v");

  // Trees made on other threads, some of their nodes kept and released here.
  std::vector<std::shared_ptr<VyXML>> fromThreads(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < fromThreads.size(); ++t) {
    threads.emplace_back([&fromThreads, t] {
      std::string text = "<R>";
      for (int i = 0; i < 3000; ++i) text += "<I n=\"" + std::to_string(i) + "\">" + std::to_string(t) + "</I>";
      text += "</R>";
      VyXML doc;
      doc.ReadFromString(text);
      fromThreads[t] = Children(*Children(doc).at(0)).at(1234);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < fromThreads.size(); ++t) {
    EXPECT_EQ(fromThreads[t]->GetAttribute("n"), "1234");
    EXPECT_EQ(fromThreads[t]->GetValue(), std::to_string(t));
  }
  fromThreads.clear();
}
