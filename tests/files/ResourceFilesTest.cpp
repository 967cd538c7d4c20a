/*
 * Tests resource files, which hold the length of a document's text, an equals sign, the text
 * itself and then a free payload, and the reader that picks one element out of surrounding text.
 * Document() builds a small tree, WriteToFileWithResource stores it in r.res, and the fixture's
 * Read() gives back the payload and the tree's text for comparison. The password set on a document
 * before it is written or read decides how the document part is stored and understood. Messages
 * shown on the way are collected in the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/FolderItem.h"
#include "tests/files/TempFolder.h"
#include "tests/xml/XmlTestSupport.h"
#include "xml/ResourceFiles.h"
#include "xml/VyXML.h"

namespace {

// The document has no root yet, so it can be filled by a reader or by adding nodes. The password
// has to be in place before the read or write that uses it.
std::unique_ptr<VyXML> NewResourceDocument(const std::string& password = "") {
  auto document = std::make_unique<VyXML>();
  document->Init();
  document->fPassword = password;
  return document;
}

std::unique_ptr<VyXML> Document(const std::string& value, const std::string& password = "") {
  auto document = NewResourceDocument(password);
  auto root = document->CreateChildNode(0, 1);
  // The Name attribute becomes the tag, so the text holds a Res element with one child V.
  root->SetAttribute("Name", "Res");
  root->CreateChildNodeNameValue("V", value);
  return document;
}

class ResourceFiles : public ::testing::Test {
 protected:
  // The item can be made before r.res exists, so the same call serves writing and reading.
  std::optional<FolderItem> Item() const { return GlobalsVy::MyGetFolderItem(dir / "r.res"); }

  // Reads the file with the password; the payload and the document's text.
  std::pair<std::string, std::string> Read(const std::string& password = "") {
    auto document = NewResourceDocument(password);
    // The marker shows that this reader leaves the line end argument alone, unlike ReadFromFile,
    // which reports the kind it finds.
    std::string lineEnd = "untouched", resource;
    document->ReadFromFileWithResource(Item(), lineEnd, resource);
    EXPECT_EQ(lineEnd, "untouched");
    return {resource, document->WriteToString()};
  }

  TempFolder dir;
  RecordedMessages messages;
};

}  // namespace

TEST_F(ResourceFiles, LengthSeparatorDocumentAndPayload) {
  // The payload has an equals sign and tags of its own: only the first equals sign ends the
  // length, and the length, not the markup, ends the document.
  std::string payload = "a=b <X>not xml</X>\r\n\0end";
  ASSERT_TRUE(Document("é")->WriteToFileWithResource(Item(), "res", "Windows", payload));
  const std::string text = Document("é")->WriteToString();
  // The length counts bytes, so é adds two to it.
  EXPECT_EQ(Slurp(dir / "r.res"), std::to_string(text.size()) + "=" + text + payload);
  EXPECT_EQ(Read(), std::make_pair(payload, text));

  std::string none;
  ASSERT_TRUE(Document("x")->WriteToFileWithResource(Item(), "res", "", none));
  EXPECT_EQ(Read(), std::make_pair(std::string(), Document("x")->WriteToString()));
}

TEST_F(ResourceFiles, PasswordsChooseTheStoredForm) {
  std::string payload = "P";
  const std::string plain = Document("v")->WriteToString();

  ASSERT_TRUE(Document("v", "mirelrt")->WriteToFileWithResource(Item(), "res", "", payload));
  // The mark MirelRT closes the document part and the payload P follows it, which makes the last
  // eight bytes.
  EXPECT_EQ(Slurp(dir / "r.res").substr(Slurp(dir / "r.res").size() - 8), "MirelRTP");
  EXPECT_EQ(Read("any").second, plain);
  EXPECT_NE(Read("").second, plain) << "without a password the part is parsed scrambled";

  ASSERT_TRUE(Document("v", GlobalsVy::gXmlFallbackPassword)->WriteToFileWithResource(Item(), "res", "", payload));
  // The fallback password stores the part in the StartMessage envelope, right behind the length
  // and its equals sign.
  EXPECT_NE(Slurp(dir / "r.res").find("=StartMessage\r"), std::string::npos);
  EXPECT_EQ(Read("other").second, plain);
  EXPECT_TRUE(messages.texts.empty());

  ASSERT_TRUE(Document("v", "Private1")->WriteToFileWithResource(Item(), "res", "", payload));
  EXPECT_EQ(Read("Private1").second, "");
  EXPECT_EQ(messages.texts, std::vector<std::string>{"This file was encrypted with a different password."});
}

TEST_F(ResourceFiles, TheFallbackPasswordIsASetting) {
  // The setting is a global that outlives this test, so its value is kept here and put back at the
  // end.
  const std::string saved = GlobalsVy::gXmlFallbackPassword;
  EXPECT_EQ(saved.size(), 9u);
  GlobalsVy::gXmlFallbackPassword = "Changed77";
  std::string payload;
  ASSERT_TRUE(Document("v", "Changed77")->WriteToFileWithResource(Item(), "res", "", payload));
  // The file was written under the changed setting and opens for a reader with another password,
  // so the reader uses the current value.
  EXPECT_EQ(Read("x").second, Document("v")->WriteToString());
  GlobalsVy::gXmlFallbackPassword = saved;
}

TEST_F(ResourceFiles, BadLengthsStayInsideTheFile) {
  // The lengths are too large, negative, not a number or missing. Only an upper bound is checked:
  // the payload may not be longer than the file.
  for (const char* content : {"999999999999=<R/>tail", "-5=<R/>", "abc=<R/>", "no separator", "=", ""}) {
    PutFile(dir / "r.res", content);
    EXPECT_LE(Read().first.size(), std::string(content).size()) << content;
  }
  // The four bytes after the equals sign are the document, and the rest, tail, is the payload.
  PutFile(dir / "r.res", "4=<R/>tail");
  EXPECT_EQ(Read(), std::make_pair(std::string("tail"), std::string("<R/>\r")));
}

TEST_F(ResourceFiles, StripExtraReadsTheEmbeddedElement) {
  struct Case {
    std::string content, root;
  };
  // In the third row the attribute prevents the cut, so the read starts at the word intro and
  // finds no root.
  const Case cases[] = {
      {"header line\r\n<Data><A/></Data>\r\nmore", "Data"},
      {"<Data Kind=\"x\"><A/></Data>", "Data"},     // attribute: nothing cut, read from the start
      {"intro <Data Kind=\"x\"><A/></Data>", ""},
      {"<Data><Data><A/></Data></Data>", "Data"},  // the cut ends at the inner closing tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    PutFile(dir / "r.res", c.content);
    auto document = NewResourceDocument();
    std::string lineEnd;
    document->ReadFromFileStripExtra(Item(), lineEnd, "Data");
    EXPECT_EQ(ChildNames(*document), c.root);
  }
  PutFile(dir / "r.res", "x\r\n<Data>\r\n<REPEAT Count=\"2\"><A/></REPEAT>\r\n</Data>\r\n");
  auto document = NewResourceDocument();
  std::string lineEnd;
  // The element is found without regard to case, data for Data. The line end is reported as
  // Windows from the file's CR LF pairs, and the REPEAT line unfolds into two A nodes.
  document->ReadFromFileStripExtra(Item(), lineEnd, "data");
  EXPECT_EQ(lineEnd, "Windows");
  ASSERT_EQ(ChildNames(*document), "Data");
  EXPECT_EQ(ChildNames(*document->fNodeList->fNodes[0]), "A,A");
}
