/*
 * Pins down the data item format of XMLModule: parallel lists of names, types and values, written
 * to a file or a string as one root element with an element per item. Writing and reading are
 * tested against each other: a value must come back byte for byte, or the write is refused and an
 * old file keeps its content. Failed writes are reported, so those tests catch the messages in a
 * ScopedFakeUI. Reading is lenient and silent: damaged, missing or oversized input gives fewer
 * items or none, in lists of equal length.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "ChartTestSupport.h"
#include "chart/XMLModule.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Translocation.h"

namespace {

using Items = std::vector<std::string>;

// Starts from a filled text, so an empty result proves that a refused write clears it.
std::string Written(const VyStringListPtr& names, const VyStringListPtr& types,
                    const VyStringListPtr& values) {
  std::string text = "not emptied";
  XMLModule::WriteDataString(text, "datafile", names, types, values);
  return text;
}

void ExpectItems(const DataItems& read, const VyStringListPtr& names, const VyStringListPtr& types,
                 const VyStringListPtr& values) {
  EXPECT_EQ(read.Names(), ItemsOf(names));
  EXPECT_EQ(read.Types(), ItemsOf(types));
  EXPECT_EQ(read.Values(), ItemsOf(values));
}

TEST(DataItemFileWrite, SmallFileHasExactBytes) {
  ChartFolder folder;
  const std::string path = folder / "Small.data";
  XMLModule::WriteDataFile(path, "datafile", ListOf({"RunCount", "TimeUnit"}),
                           ListOf({"variable#", "variable#"}), ListOf({"3", ""}));
  // 12 bytes for the opening, 40 for RunCount, 29 for TimeUnit and 12 for the closing line make
  // 93. Lines end in a bare CR, and an empty value gives a self-closing tag.
  const std::string expected =
      "\r<DataFile>\r"
      "<RunCount Type=\"variable#\">3</RunCount>\r"
      "<TimeUnit Type=\"variable#\"/>\r"
      "</DataFile>\r";
  EXPECT_EQ(expected.size(), 93u);
  EXPECT_EQ(Slurp(path), expected);
  EXPECT_EQ(Written(ListOf({"RunCount", "TimeUnit"}), ListOf({"variable#", "variable#"}),
                    ListOf({"3", ""})),
            expected);
}

// Null lists count as empty when there are no names, and the empty root has no leading CR.
TEST(DataItemFileWrite, NoItemsGiveTheEmptyRootAndReadBackEmpty) {
  ChartFolder folder;
  const std::string path = folder / "Empty.data";
  XMLModule::WriteDataFile(path, "datafile", ListOf({}), ListOf({}), ListOf({}));
  EXPECT_EQ(Slurp(path), "<DataFile/>\r");
  EXPECT_EQ(Written(nullptr, nullptr, nullptr), "<DataFile/>\r");
  const DataItems items = ReadFile(path);
  EXPECT_EQ(items.names->CountStr(), 0);
  EXPECT_EQ(items.types->CountStr(), 0);
  EXPECT_EQ(items.values->CountStr(), 0);
}

// The names list sets the number of items: B has no type and gets an empty one, while the value 3
// has no name and is dropped.
TEST(DataItemFileWrite, ShortListsGiveEmptyTextsAndLongerOnesAreNotRead) {
  EXPECT_EQ(Written(ListOf({"A", "B"}), ListOf({"t"}), ListOf({"1", "2", "3"})),
            "\r<DataFile>\r<A Type=\"t\">1</A>\r<B Type=\"\">2</B>\r</DataFile>\r");
}

TEST(DataItemFileWrite, ValuesAreWrittenAsHeldAndReadBack) {
  // Line ends, blanks and ampersands inside a value are kept byte for byte.
  const VyStringListPtr values = ListOf({" two\rlines\n ", "a &amp; b", "1$|~2$|~3"});
  const std::string text = Written(ListOf({"A", "B", "C"}), ListOf({"", "", "array#units#3"}), values);
  EXPECT_NE(text.find("<A Type=\"\"> two\rlines\n </A>\r"), std::string::npos);
  EXPECT_NE(text.find("<B Type=\"\">a &amp; b</B>\r"), std::string::npos);
  EXPECT_EQ(ReadString(text).Values(), ItemsOf(values));
}

// The value contains what looks like the end tag of its own item X. A reader that stopped there
// would cut the value and could lose Y.
TEST(DataItemFileWrite, ValueHoldingALessThanSignKeepsTheItemsAfterIt) {
  const VyStringListPtr values = ListOf({"a < b <c> </X>", "after"});
  const std::string text = Written(ListOf({"X", "Y"}), ListOf({"variable#", "variable#"}), values);
  const DataItems items = ReadString(text);
  EXPECT_EQ(items.Names(), (Items{"X", "Y"}));
  EXPECT_EQ(items.Types(), (Items{"variable#", "variable#"}));
  EXPECT_EQ(items.Values(), ItemsOf(values));
}

TEST(DataItemFileWrite, EveryValueReadsBackByteForByte) {
  ChartFolder folder;
  const std::string path = folder / "Hostile.data";
  const DataItems hostile = NumberedItems("V", "list##3", kHostileValues);
  ASSERT_TRUE(XMLModule::WriteDataFile(path, "datafile", hostile.names, hostile.types, hostile.values));
  ExpectItems(ReadFile(path), hostile.names, hostile.types, hostile.values);
  EXPECT_EQ(Slurp(path), Written(hostile.names, hostile.types, hostile.values));
  // Each value alone, followed by another item.
  for (const std::string& value : kHostileValues) {
    // A value that ran past its own end would change the item after it.
    const DataItems one = ReadString(Written(ListOf({"A", "B"}), ListOf({"t", "u"}), ListOf({value, "after"})));
    EXPECT_EQ(one.Values(), (Items{value, "after"})) << value;
    EXPECT_EQ(one.Types(), (Items{"t", "u"})) << value;
  }
}

TEST(DataItemFileWrite, AnItemThatWouldNotReadBackIsRefusedWithItsName) {
  struct Case {
    std::string name, type, value;
  };
  // Refused are names with a blank or ">" or a leading "!" or "/", types with a double quote or
  // ">", and bytes that are not valid UTF-8 in name, type or value.
  const Case refused[] = {
      {"R 1", "t", "v"},  {"a>b", "t", "v"}, {"!x", "t", "v"}, {"/x", "t", ""},
      {"A", "a\"b", "v"}, {"A", "a>b", ""},  {"\xFFx", "t", "v"}, {"A", "\xC3", "v"}, {"A", "t", "<\xE9>"},
  };
  ChartFolder folder;
  const std::string path = folder / "Old.data";
  for (const Case& c : refused) {
    PutFile(path, "old");
    ScopedFakeUI ui;
    // The faulty item stands second behind a good one: one such item stops the whole write, and
    // UnwritableItem, which counts from 1, answers 2.
    const VyStringListPtr names = ListOf({"First", c.name}), types = ListOf({"t", c.type}),
                          values = ListOf({"1", c.value});
    EXPECT_FALSE(XMLModule::WriteDataFile(path, "datafile", names, types, values)) << c.name << c.type;
    EXPECT_EQ(Slurp(path), "old");
    ASSERT_EQ(MessagesShown(*ui).size(), 1u);
    EXPECT_EQ(MessagesShown(*ui)[0].rfind(WriteFailureMessage(path) + "\n\nThe item \"", 0), 0u);
    EXPECT_EQ(XMLModule::UnwritableItem(names, types, values), 2);
    EXPECT_EQ(Written(names, types, values), "");
  }
  // Names the reader takes back although the program never makes them.
  const VyStringListPtr odd = ListOf({"", "a<b", "a=b\"c", "x/", "?x", "\tx", "Größe"});
  const VyStringListPtr types = ListOf({"", "a b=c", "<", "/", "'", "\r\n", "€"});
  // 0 means that no item stands in the way. The odd names serve as values too.
  EXPECT_EQ(XMLModule::UnwritableItem(odd, types, odd), 0);
  ExpectItems(ReadString(Written(odd, types, odd)), odd, types, odd);
}

TEST(DataItemFileWrite, MoreItemsThanAReadTakesAreRefused) {
  ChartFolder folder;
  const std::string path = folder / "Large.data";
  ScopedFakeUI ui;
  auto many = std::make_shared<VyStringList>();
  // One more than the limit, with the same list serving as names, types and values. The refusal
  // must leave no file behind.
  many->SetCount(XMLModule::kMaxDataFileItems + 1);
  EXPECT_FALSE(XMLModule::WriteDataFile(path, "datafile", many, many, many));
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(MessagesShown(*ui).size(), 1u);
  EXPECT_NE(MessagesShown(*ui)[0].find("larger data file than can be read"), std::string::npos);
}

TEST(DataItemFileWrite, NonAsciiNamesTypesAndValuesRoundTrip) {
  ChartFolder folder;
  const std::string path = folder / "Ünïcode.data";
  // More than ten items, so the long-list path of the writer is taken too.
  const DataItems items = NumberedItems("Größe", "variable#€uro", std::vector<std::string>(12, "Zoë → 日本"));
  XMLModule::WriteDataFile(path, "datafile", items.names, items.types, items.values);
  ExpectItems(ReadFile(path), items.names, items.types, items.values);
}

TEST(DataItemFileWrite, AbsentValuesListReportsAndKeepsTheOldFile) {
  ChartFolder folder;
  const std::string path = folder / "Old.data";
  PutFile(path, "old");
  ScopedFakeUI ui;
  // A null list differs from a short one: with a name present it makes the write fail, where a
  // short list gives empty texts. The string form fails likewise on null types.
  XMLModule::WriteDataFile(path, "datafile", ListOf({"A"}), ListOf({"t"}), nullptr);
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(MessagesShown(*ui), std::vector<std::string>{WriteFailureMessage(path)});
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
  EXPECT_EQ(Written(ListOf({"A"}), nullptr, ListOf({"1"})), "");
}

TEST(DataItemFileWrite, UnwritableFolderReportsAndWritesNothing) {
  ChartFolder folder;
  // The writer does not create the folder "missing", so the write fails and is reported.
  const std::string path = folder / "missing/A.data";
  ScopedFakeUI ui;
  XMLModule::WriteDataFile(path, "datafile", ListOf({"A"}), ListOf({"t"}), ListOf({"1"}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(MessagesShown(*ui), std::vector<std::string>{WriteFailureMessage(path)});
}

TEST(DataItemFileRead, IndentedCRLayoutAndPlainLFLayoutGiveTheSameItems) {
  // The layouts use CR with tabs, bare LF, and CRLF with blanks and an empty line. White space
  // between items must neither become an item nor reach a value.
  const std::string crLayout =
      "\r<DataFile>\r\t<RunCount Type=\"variable#\">3</RunCount>\r"
      "\t<Run1_Balance Type=\"array#Dollars#3\">1$|~2$|~3</Run1_Balance>\r"
      "\t<TimeUnit Type=\"variable#\"/>\r</DataFile>\r";
  const std::string lfLayout =
      "<DataFile>\n<RunCount Type=\"variable#\">3</RunCount>\n"
      "<Run1_Balance Type=\"array#Dollars#3\">1$|~2$|~3</Run1_Balance>\n"
      "<TimeUnit Type=\"variable#\"/>\n</DataFile>\n";
  const std::string crlfLayout = "\r\n<DataFile>\r\n  <RunCount Type=\"variable#\">3</RunCount>\r\n"
      "  <Run1_Balance Type=\"array#Dollars#3\">1$|~2$|~3</Run1_Balance>\r\n\r\n"
      "  <TimeUnit Type=\"variable#\"/>\r\n</DataFile>\r\n";
  ChartFolder folder;
  for (const std::string& text : {crLayout, lfLayout, crlfLayout}) {
    PutFile(folder / "Layout.data", text);
    const DataItems items = ReadFile(folder / "Layout.data");
    EXPECT_EQ(items.Names(), (Items{"RunCount", "Run1_Balance", "TimeUnit"}));
    EXPECT_EQ(items.Types(), (Items{"variable#", "array#Dollars#3", "variable#"}));
    EXPECT_EQ(items.Values(), (Items{"3", "1$|~2$|~3", ""}));
  }
}

TEST(DataItemFileRead, RootNameDecidesWhetherAnythingIsRead) {
  ScopedFakeUI ui;
  struct Case {
    const char* text;
    Items names;
  };
  // The root must be named DataFile, in upper or lower case, and come first: a comment, a doctype,
  // a byte order mark or text before it gives no items. An XML declaration is skipped only at the
  // very start of a file, and a second root is not read.
  const Case cases[] = {
      {"<datafile><A Type=\"t\">1</A></datafile>", {"A"}},
      {"<Other><A Type=\"t\">1</A></Other>", {}},
      {"<!-- note --><DataFile><A>1</A></DataFile>", {}},
      {"<!DOCTYPE x><DataFile><A>1</A></DataFile>", {}},
      {"\xEF\xBB\xBF<DataFile><A>1</A></DataFile>", {}},
      {"text<DataFile><A>1</A></DataFile>", {}},
      {"<?xml version=\"1.0\"?>\r<DataFile><A>1</A></DataFile>", {"A"}},
      {" <?xml version=\"1.0\"?><DataFile><A>1</A></DataFile>", {}},
      {"<DataFile><A>1</A></DataFile><DataFile><B>2</B></DataFile>", {"A"}},
  };
  ChartFolder folder;
  for (const Case& c : cases) {
    PutFile(folder / "Root.data", c.text);
    EXPECT_EQ(ReadFile(folder / "Root.data").Names(), c.names) << c.text;
  }
  // A text given directly has no declaration skipped.
  EXPECT_TRUE(ReadString("<?xml version=\"1.0\"?><DataFile><A>1</A></DataFile>").Names().empty());
  EXPECT_TRUE(ui->fShown.empty());
}

TEST(DataItemFileRead, ItemsAsTheReaderTakesThem) {
  // The attribute name "type" is accepted in lower case, a child is no item of its own, and two
  // items of one name are both kept in order. "Two words" is cut at the blank and its type is not
  // found. White space alone reads as an empty value.
  const DataItems items = ReadString(
      "<DataFile>"
      "<NoType>1</NoType>"
      "<Parent type=\"t\">own<Child>c</Child></Parent>"
      "<Twin Type=\"a\">first</Twin><Twin Type=\"b\">second</Twin>"
      "<Blank Type=\"\">   </Blank>"
      "<Two words Type=\"t\">v</Two>"
      "</DataFile>");
  EXPECT_EQ(items.Names(), (Items{"NoType", "Parent", "Twin", "Twin", "Blank", "Two"}));
  EXPECT_EQ(items.Types(), (Items{"", "t", "a", "b", "", ""}));
  EXPECT_EQ(items.Values()[0], "1");
  EXPECT_EQ(items.Values()[1], "own");
  EXPECT_EQ(items.Values()[2], "first");
  EXPECT_EQ(items.Values()[3], "second");
  EXPECT_EQ(items.Values()[4], "");
}

TEST(DataItemFileRead, TextAndCDataSectionsThatFollowEachOtherMakeOneValue) {
  // Pieces that touch are joined: "a<", "b" and "c" give "a<bc". Text after a child or a comment
  // replaces what came before, so C and E keep only "y". In B the CR after the section is dropped,
  // while the one after "x" stays.
  const DataItems items = ReadString(
      "<DataFile>"
      "<A><![CDATA[a<]]><![CDATA[b]]>c</A>"
      "<B>x\r<![CDATA[<y]]>\r</B>"
      "<C>x<D/>y</C>"
      "<E><![CDATA[x]]><!-- note --><![CDATA[y]]></E>"
      "</DataFile>");
  EXPECT_EQ(items.Names(), (Items{"A", "B", "C", "E"}));
  EXPECT_EQ(items.Values(), (Items{"a<bc", "x\r<y", "y", "y"}));
}

TEST(DataItemFileRead, EachReadGivesNewListsAndMissingFilesGiveEmptyOnes) {
  DataItems items;
  items.names = ListOf({"kept?"});
  // Holds on to the old list to show that a read puts new lists in place and does not empty one
  // that a caller may still share.
  const VyStringListPtr previous = items.names;
  ChartFolder folder;
  XMLModule::ReadDataFile(folder / "absent.data", items.names, items.types, items.values);
  EXPECT_NE(items.names, previous);
  EXPECT_EQ(items.names->CountStr(), 0);
  EXPECT_EQ(previous->CountStr(), 1);
  EXPECT_EQ(ReadFile("").names->CountStr(), 0);
  EXPECT_EQ(ReadFile(folder.Path()).names->CountStr(), 0);
}

TEST(DataItemFileRead, BareFileNameIsReadFromTheApplicationsFolder) {
  // The name has no folder part, which sends the reader to the application's folder; the test's
  // file is removed there at the end.
  const std::string name = "tolv-chart-test-bare-name.data";
  const std::string path = ViewConst::GetApplicationPath() + name;
  PutFile(path, "<DataFile><A Type=\"t\">1</A></DataFile>");
  EXPECT_EQ(ReadFile(name).Values(), (Items{"1"}));
  std::filesystem::remove(path);
}

TEST(DataItemFileRead, ReadOnlyFileIsRead) {
  ChartFolder folder;
  const std::string path = folder / "ReadOnly.data";
  PutFile(path, "<DataFile><A Type=\"t\">1</A></DataFile>");
  // An ordinary user can no longer write to the file, so a reader that opened it for writing as
  // well would fail here.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadFile(path).Values(), (Items{"1"}));
}

TEST(DataItemFileRead, HostileTextsReadWithoutACrash) {
  std::string deep = "<DataFile>";
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  std::string many = "<DataFile>";
  for (int i = 0; i < 20000; ++i) many += "<I/>";
  // These hold false counts, unclosed tags, sections and comments, stray bytes and a NUL. The
  // length 30 is passed because the string would otherwise end at the NUL.
  const std::string texts[] = {
      "<DataFile Count=\"9223372036854775807\"><A Count=\"99999999999\">1</A></DataFile>",
      "<DataFile Count=\"-5\"><A>1</A>",
      "<DataFile><A Type=\"t\">1</A><B Type=\"unterminated",
      "<DataFile><A Type=\"t\">1</A><B",
      "<DataFile><A Type=\"t\">1</A><![CDATA[never closed",
      "<DataFile><A Type=\"t\">1</A><!-- never closed",
      "<DataFile><A Type=t>1</A><=\"x\"></DataFile>",
      "<",
      "<DataFile",
      std::string("<DataFile>\0<A>1</A></DataFile>", 30),
      "<DataFile>\xFF\xFE<\xC3>\x80</DataFile>",
      deep,
      many,
  };
  // Whatever the damage, the three lists must stay equally long, since an item is found in them by
  // one common index.
  for (const std::string& text : texts) {
    const DataItems items = ReadString(text);
    EXPECT_EQ(items.names->CountStr(), items.types->CountStr());
    EXPECT_EQ(items.names->CountStr(), items.values->CountStr());
  }
  EXPECT_EQ(ReadString(many).names->CountStr(), 20000);
  // An item that is complete before the cut is still read.
  EXPECT_EQ(ReadString("<DataFile><A Type=\"t\">1</A><B").Names()[0], "A");
}

TEST(DataItemFileRead, OversizedFilesAndOtherThanRegularFilesReadAsNoItems) {
  ChartFolder folder;
  const std::string path = folder / "Huge.data";
  PutFile(path, "<DataFile><A>1</A></DataFile>");
  EXPECT_EQ(ReadFile(path).names->CountStr(), 1);
  // Growing the file leaves its first bytes as they were, so the text just read as one item is now
  // refused for its size alone.
  std::filesystem::resize_file(path, XMLModule::kMaxDataFileBytes + 1);  // sparse: costs no disk
  EXPECT_EQ(ReadFile(path).names->CountStr(), 0);
  // A pipe would block the reader for ever.
  const std::string pipe = folder / "Pipe.data";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(pipe).names->CountStr(), 0);
  // The device never ends and reports no length, so a check of the file size alone would not stop
  // the read.
  EXPECT_EQ(ReadFile("/dev/zero").names->CountStr(), 0);
}

}  // namespace
