/*
 * Tests reading and writing whole XML documents. WriteToFile and ReadFromFile deal with line ends
 * and passwords, and the reader also unfolds REPEAT lines; ReadXML and WriteXML take a path
 * instead of a folder item. SampleDocument builds a tree whose text is kSampleText, with CR line
 * ends, and ReadBack loads a file into a new document so that the two can be compared. The last
 * tests check that a small file cannot cost a huge number of nodes or attributes.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "tests/files/TempFolder.h"
#include "tests/xml/XmlTestSupport.h"
#include "xml/VyXML.h"

namespace fs = std::filesystem;

namespace {

// The document has no root after Init(). Readers fill it; WriteToFile refuses it, and WriteXML
// takes it as a wish to delete the file.
std::unique_ptr<VyXML> NewDocument() {
  auto document = std::make_unique<VyXML>();
  document->Init();
  return document;
}

// Doc with A = 1 and B (Count = 2) holding C = x and an empty D.
std::unique_ptr<VyXML> SampleDocument() {
  auto document = NewDocument();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Doc");
  root->CreateChildNodeNameValue("A", "1");
  auto b = root->CreateChildNode(0, 1);
  b->SetAttribute("Name", "B");
  b->SetAttribute("Count", "2");
  b->CreateChildNodeNameValue("C", "x");
  b->CreateChildNodeNameValue("D", "");
  return document;
}

// Name gives the tag and is not written as an attribute, while Count is. An element with children
// gets an extra CR before it, the children of B are set in by a tab, and the empty D becomes a
// single tag.
const std::string kSampleText = "\r<Doc>\r<A>1</A>\r\r<B Count=\"2\">\r\t<C>x</C>\r\t<D/>\r</B>\r</Doc>\r";

std::optional<FolderItem> Item(const std::string& path) { return GlobalsVy::MyGetFolderItem(path); }

// The result is a document even when nothing could be read; it then has no root. The kind is set
// to the line end found, and keeps the caller's value if the file is missing.
std::unique_ptr<VyXML> ReadBack(const std::string& path, std::string& kind, const std::string& password = "") {
  auto document = NewDocument();
  // The password has to be set before the read, which needs it to open the envelope.
  document->fPassword = password;
  document->ReadFromFile(Item(path), kind);
  return document;
}

}  // namespace

TEST(XmlFiles, WriteToFileWritesTheLineEndsAskedForAndReadFromFileReportsThem) {
  TempFolder dir;
  struct Case {
    const char* kind;
    const char* lineEnd;
    const char* found;
  };
  // The kind asked for is matched without regard to case, and an unknown one falls back to CR. The
  // reader reports its own spelling, so unix comes back as Unix.
  for (const Case& c : {Case{"Windows", "\r\n", "Windows"}, Case{"unix", "\n", "Unix"},
                        Case{"Macintosh", "\r", "Macintosh"}, Case{"other", "\r", "Macintosh"}}) {
    SCOPED_TRACE(c.kind);
    const std::string path = dir / "prefs.ini";
    ASSERT_TRUE(SampleDocument()->WriteToFile(Item(path), "text", c.kind));
    std::string expected = kSampleText;
    for (std::size_t at = 0; (at = expected.find('\r', at)) != std::string::npos; at += 1) {
      expected.replace(at, 1, c.lineEnd);
      // Steps over the text just put in, so that the CR of an inserted CR LF is not found again.
      // With a CR at 0, this line moves to 1, the loop to 2, and the search goes on behind the
      // pair.
      at += std::string(c.lineEnd).size() - 1;
    }
    EXPECT_EQ(Slurp(path), expected);
    std::string found = "unchanged";
    EXPECT_EQ(ReadBack(path, found)->WriteToString(), kSampleText);
    EXPECT_EQ(found, c.found);
  }
}

TEST(XmlFiles, ReadFromFileCases) {
  TempFolder dir;
  struct Case {
    std::string content, children;
  };
  // In the second row the cut for the DOCTYPE runs to the first closing bracket in the text, the
  // one of the Root tag, so A becomes the root. Only one root is read, which is why One comes
  // without Two, and plain text before the first tag gives no root.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<Root><A/></Root>\n", "Root"},
      {"<Root><A/><B/><!DOCTYPE x></Root>", "A"},  // the cut ends at the root's start tag
      {"<?xml <R/>", ""},                         // no "?>": only the first character goes
      {"<E/><?xml?>", ""},                        // a declaration anywhere cuts the text
      {"<One/><Two/>", "One"},
      {"text <Root/>", ""},
      {"<R>\r<REPEAT Count=\"3\">\t<I/></REPEAT>\r</R>\r", "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    PutFile(dir / "f.xml", c.content);
    std::string kind;
    EXPECT_EQ(ChildNames(*ReadBack(dir / "f.xml", kind)), c.children);
  }
  std::string kind;
  PutFile(dir / "f.xml", "<R>\r<REPEAT Count=\"3\">\t<I/></REPEAT>\r</R>\r");
  EXPECT_EQ(ChildNames(*ReadBack(dir / "f.xml", kind)->fNodeList->fNodes[0]), "I,I,I");

  PutFile(dir / "empty", "");
  kind = "unchanged";
  EXPECT_EQ(ChildNames(*ReadBack(dir / "empty", kind)), "");
  // An empty file counts as read and reports Macintosh, while the missing file below leaves the
  // kind unchanged.
  EXPECT_EQ(kind, "Macintosh");
  kind = "unchanged";
  EXPECT_EQ(ChildNames(*ReadBack(dir / "missing", kind)), "");
  EXPECT_EQ(kind, "unchanged");
  // A relative path gives no folder item, so the reader gets none and the document stays without a
  // root.
  EXPECT_EQ(ChildNames(*ReadBack("relative", kind)), "");
}

TEST(XmlFiles, WriteToFileWithoutARootLeavesTheFileAlone) {
  TempFolder dir;
  PutFile(dir / "f", "old");
  // Without a root or without a folder item the write returns false before the file is opened.
  EXPECT_FALSE(NewDocument()->WriteToFile(Item(dir / "f"), "text", "Macintosh"));
  EXPECT_FALSE(SampleDocument()->WriteToFile(std::nullopt, "text", "Macintosh"));
  EXPECT_EQ(Slurp(dir / "f"), "old");
}

TEST(XmlFiles, PasswordEnvelopeRoundTripsAndAWrongPasswordReadsNothing) {
  TempFolder dir;
  RecordedMessages messages;
  const std::string path = dir / "secret.xml";
  auto document = SampleDocument();
  document->fPassword = "Sesame";
  ASSERT_TRUE(document->WriteToFile(Item(path), "text", "Macintosh"));
  const std::string stored = Slurp(path);
  EXPECT_EQ(stored.substr(0, 13), "StartMessage\r");
  EXPECT_EQ(stored.substr(stored.size() - 11), "\rEndMessage");
  // The tags cannot be found in the stored text, so the document does not lie in the envelope as
  // plain XML.
  EXPECT_EQ(stored.find("<Doc>"), std::string::npos);

  std::string kind;
  EXPECT_EQ(ReadBack(path, kind, "Sesame")->WriteToString(), kSampleText);
  // Checked before the wrong password is tried, because messages add up over the test.
  EXPECT_TRUE(messages.texts.empty());
  // With the wrong password the document stays without a root, and exactly one message is shown.
  EXPECT_EQ(ChildNames(*ReadBack(path, kind, "Wrong")), "");
  EXPECT_EQ(messages.texts, std::vector<std::string>{"This file was encrypted with a different password."});
}

TEST(XmlFiles, ReadXMLReadsAFileAsItStands) {
  TempFolder dir;
  PutFile(dir / "d.data", "<?xml version=\"1.0\"?>\r<!DOCTYPE d>\r<Data><I/></Data>\r");
  // The file may only be read, so the reader has to manage without write access.
  fs::permissions(dir / "d.data", fs::perms::owner_read);
  auto document = NewDocument();
  document->ReadXML(dir / "d.data");
  EXPECT_EQ(ChildNames(*document), "Data");

  // The declaration is skipped only at the very start; REPEAT lines stay.
  PutFile(dir / "e.data", "<E/><?xml?>");
  document = NewDocument();
  document->ReadXML(dir / "e.data");
  EXPECT_EQ(ChildNames(*document), "E");
  PutFile(dir / "e.data", "<E>\r<REPEAT Count=\"2\"><I/></REPEAT>\r</E>");
  document = NewDocument();
  document->ReadXML(dir / "e.data");
  EXPECT_EQ(ChildNames(*document->fNodeList->fNodes[0]), "REPEAT");
}

TEST(XmlFiles, ReadXMLTakesABareNameFromTheApplicationFolderOnly) {
  // The application's folder is shared between runs, unlike a TempFolder. The process id keeps two
  // runs at the same time from using one file.
  const std::string name = "tolv-files-test-" + std::to_string(::getpid()) + ".data";
  const std::string besideProgram = Folders::ApplicationFolder() + name;
  PutFile(besideProgram, "<Beside/>");
  auto document = NewDocument();
  document->ReadXML(name);
  EXPECT_EQ(ChildNames(*document), "Beside");
  // No TempFolder covers this place, so the file has to be removed here.
  fs::remove(besideProgram);

  // Neither name holds a slash, but both name folders rather than a file beside the program, so
  // nothing is read.
  for (const char* outside : {"..", "."}) {
    document = NewDocument();
    document->ReadXML(outside);
    EXPECT_EQ(ChildNames(*document), "") << outside;
  }
}

TEST(XmlFiles, WriteXMLReplacesTheFileAndADocumentWithoutRootDeletesIt) {
  TempFolder dir;
  const std::string path = dir / "c.chrt";
  PutFile(path, "old");
  ASSERT_TRUE(SampleDocument()->WriteXML(path, "chartfile"));
  // The text is written with its CR line ends as they are; this call takes no kind.
  EXPECT_EQ(Slurp(path), kSampleText);
  // Deleting the file counts as success, whereas WriteToFile returns false for a document without
  // a root and keeps the file.
  EXPECT_TRUE(NewDocument()->WriteXML(path, "chartfile"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(SampleDocument()->WriteXML(dir / "nofolder/c.chrt", "chartfile"));
  // A bare name is refused for writing, although ReadXML accepts one for reading.
  EXPECT_FALSE(SampleDocument()->WriteXML("c.chrt", "chartfile"));
}

// A few bytes of REPEAT lines once unfolded into gigabytes of nodes: the
// expansion is bounded and the read stops at its node limit.
TEST(XmlFiles, ASmallFileCannotUnfoldIntoAHugeTree) {
  TempFolder dir;
  struct Case {
    const char* content;
    std::int64_t children;
  };
  // The first count is within the bound on expansion, so the line unfolds and the reader stops at
  // its node limit. R takes one of those nodes, which leaves the limit less 1 as its children. The
  // second count is beyond the bound, so the line is not unfolded and R keeps the REPEAT element
  // as its only child.
  const Case cases[] = {
      {"<R>\r<REPEAT Count=\"6000000\"><I/></REPEAT>\r</R>\r", TXMLNode::kMaxReadNodes - 1},
      {"<R>\r<REPEAT Count=\"55555555\"><Item>v</Item></REPEAT>\r</R>\r", 1},  // beyond the bound: one line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    PutFile(dir / "bomb.xml", c.content);
    std::string kind;
    const auto document = ReadBack(dir / "bomb.xml", kind);
    EXPECT_EQ(document->fNodeList->fNodes[0]->fNodeList->fNodeCount, c.children);
  }
}


// Found by fuzzing: a REPEAT line unfolds into one start tag of 47 KB whose
// attribute names all end at one "=" far away, each name the one before less
// a few bytes. Reading it once took time quadratic in the tag; now it reads at
// once, keeps the first 26 attributes and drops each further one with the
// message.
TEST(XmlFiles, OneHugeTagOfOverlappingAttributeNamesReads) {
  TempFolder dir;
  // Base64 lets arbitrary bytes stand in the source as plain text. The copy into a string goes by
  // length, so a zero byte would not end it early.
  PutFile(dir / "tag.xml", QByteArray::fromBase64(
      "PFI+KA08UkVQRUFUIENvdW50PSI5MzVvIjMiuEM5PAFSIAEBAQEBUiBDb3VudH0iMyIBPQAAUj4oDTxSRQAAAAAAAAChbnQ9IjI1MW8i"
      "MyK4Qzk8AVIgAQEBAQFSIENvdW50fSIzIgE9AAAAMCI0Ij4APD94PjE8/////////zcvPgpj4EFOTk5OTk5OTk5OTk5OTk5OTk5OTk5O"
      "Tk5OTk5OTk5OTk5OTk5OTk5OTk5OTk5OTk5OTk5OTk5OTk5OTm8+AAHb62kiMSIB2///ADAAAdvraSIxIgHb//9fMAA8Lzn/bj0iJSI+"
      "ADw8Uj6m4AA8vJB+").toStdString());
  RecordedMessages messages;
  std::string kind;
  const auto document = ReadBack(dir / "tag.xml", kind);
  const auto root = Children(*document).at(0);
  const auto tag = Children(*root).at(0);
  // The tag keeps 26 attributes, and each one dropped adds a message: 26 kept and 913 dropped make
  // 939 read from this one tag.
  EXPECT_EQ(tag->fAttributeCount, 26);
  // Reaching the attribute limit does not end the read: the tag still gets its child nodes.
  EXPECT_EQ(Children(*tag).size(), 2u);
  EXPECT_EQ(messages.texts.size(), 913u);
  for (const std::string& text : messages.texts) EXPECT_EQ(text, "Exceeded MaxAttribute for XMLNode");
}
