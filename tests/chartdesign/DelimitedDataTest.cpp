/*
 * Checks the conversion between item values, whose elements are joined by "$|~", and comma or tab
 * delimited text, without any dialog. The export half turns values into text, reports its size and
 * finds elements the text could not carry. The import half reads a file into text with "\r" line
 * ends, cuts it into a table and writes chosen columns or lines into the elements of existing
 * items. The two share the Layout choice, which says whether an item is a column or a line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "chartdesign/DelimitedData.h"

namespace {

using DelimitedData::Layout;

// The two values differ in length, 3 and 5 elements, so the exports have to deal with the gaps of
// the shorter one.
const std::string kExportA = "1$|~2$|~3";
const std::string kExportB = "4$|~5$|~6$|~7$|~8";

TEST(DelimitedExport, RowAndColumnTextWithTheirSizes) {
  struct Case {
    std::vector<std::string> values;
    std::string delimiter;
    Layout layout;
    std::string text;
    std::string size;
  };
  // As columns, the shorter item leaves empty fields, hence ",7" and ",8". As rows, lines are not
  // padded, but an empty item still takes its line, so the text ends in "\r" and counts 3 rows.
  const Case cases[] = {
      {{kExportA, kExportB}, ",", Layout::Column, "1,4\r2,5\r3,6\r,7\r,8", "Output: 2 column(s) by 5 row(s)."},
      {{kExportA, kExportB, ""}, "\t", Layout::Row, "1\t2\t3\r4\t5\t6\t7\t8\r", "Output: 5 column(s) by 3 row(s)."},
      {{}, ",", Layout::Column, "", "Output: 0 column(s) by 0 row(s)."},
      {{}, "\t", Layout::Row, "", "Output: 0 column(s) by 0 row(s)."},
      {{"", ""}, ",", Layout::Column, "", "Output: 2 column(s) by 0 row(s)."},
      {{"a,b$|~c"}, ",", Layout::Row, "a,b,c", "Output: 2 column(s) by 1 row(s)."},  // no quoting
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DelimitedData::ExportText(c.values, c.delimiter, c.layout), c.text) << c.text;
    EXPECT_EQ(DelimitedData::OutputSizeText(DelimitedData::ExportSize(c.values, c.layout)), c.size);
  }
}

// The text has no quoting: an element holding the delimiter or a line end
// would read back as other fields or lines, so the export names it.
TEST(DelimitedExport, AnElementTheTextCannotHoldIsNamedByItemAndElement) {
  struct Case {
    std::vector<std::string> values;
    std::string delimiter;
    // Both count from 1, and 0, 0 means that every element can be written.
    std::int64_t item, element;
  };
  // Whether a comma matters depends on the delimiter, but "\r" and "\n" are reported with either
  // one, because both end a line on reading.
  const Case cases[] = {
      {{kExportA, "4$|~1,000$|~6"}, ",", 2, 2},
      {{kExportA, "4$|~1,000$|~6"}, "\t", 0, 0},  // a comma is plain text between tabs
      {{"a\tb", kExportB}, "\t", 1, 1},
      {{"", "x$|~y$|~two\rlines"}, ",", 2, 3},
      {{"x$|~line\nfeed"}, "\t", 1, 2},
      {{kExportA, kExportB, ""}, ",", 0, 0},
  };
  for (const Case& c : cases) {
    const auto place = DelimitedData::UnreadableElement(c.values, c.delimiter);
    EXPECT_EQ(std::pair(place.item, place.element), std::pair(c.item, c.element)) << c.values.back();
  }
}

TEST(DelimitedExport, OnlyArraysAndListsOfAnyCaseAreOffered) {
  EXPECT_TRUE(DelimitedData::IsArrayOrList("array#u#3"));
  EXPECT_TRUE(DelimitedData::IsArrayOrList("LIST#u#5"));
  // The whole word before the first # decides, in any case, and the # itself may be absent. A mere
  // beginning is not enough, so "arrays" is refused.
  EXPECT_TRUE(DelimitedData::IsArrayOrList("Array"));
  EXPECT_FALSE(DelimitedData::IsArrayOrList("variable#units"));
  EXPECT_FALSE(DelimitedData::IsArrayOrList(""));
  EXPECT_FALSE(DelimitedData::IsArrayOrList("arrays#u#3"));
}

VyStringList ImportValues(std::initializer_list<std::string> values) {
  VyStringList list;
  for (const std::string& value : values) list.AddStr(value);
  return list;
}

const std::string kImportFile = "a,b,c,d\rE,F,G,H\ri,j,k,l";

TEST(DelimitedImport, ColumnsAndLinesGoIntoExistingElementsOnly) {
  struct Case {
    Layout layout;
    // The position is the column or line of the file, the number is the item that receives it,
    // counted from 1, and 0 skips it. So {0, 1} puts the second column or line into item 1.
    std::vector<std::int64_t> targets;
    // Without a fill, elements past the end of the file's data keep their values; with one, they
    // are overwritten by it.
    std::optional<std::string> fill;
    std::string before;
    std::string after;
  };
  // Column 2 of the file is b, F, j. An item of five elements takes these three and keeps or fills
  // the last two, while an item of two takes b and F and does not grow.
  const Case cases[] = {
      {Layout::Column, {0, 1}, std::nullopt, "1$|~2$|~3$|~4$|~5", "b$|~F$|~j$|~4$|~5"},
      {Layout::Column, {0, 1}, "0", "1$|~2$|~3$|~4$|~5", "b$|~F$|~j$|~0$|~0"},
      {Layout::Column, {0, 1}, "0", "1$|~2", "b$|~F"},
      {Layout::Column, {0, 1}, "0", "", ""},  // no element, no fill
      {Layout::Row, {0, 1}, std::nullopt, "p$|~q", "E$|~F"},
      {Layout::Row, {0, 1}, "x", "p$|~q$|~r$|~s$|~t$|~u", "E$|~F$|~G$|~H$|~x$|~x"},
      {Layout::Column, {1, 1}, std::nullopt, "1$|~2$|~3", "b$|~F$|~j"},  // later column wins
      {Layout::Column, {0, 0, 0, 0}, std::nullopt, "1$|~2", "1$|~2"},
      {Layout::Row, {0, 0, 0, 1}, std::nullopt, "1$|~2", "1$|~2"},  // no line 4
  };
  const auto table = DelimitedData::CutImportText(kImportFile, ",");
  for (const Case& c : cases) {
    VyStringList values = ImportValues({c.before});
    DelimitedData::Import(table, c.layout, c.targets, c.fill, values);
    EXPECT_EQ(values.GetStr(1), c.after) << c.before;
  }
}

TEST(DelimitedImport, CuttingLinesAndFields) {
  const auto table = DelimitedData::CutImportText(kImportFile, ",");
  // Column layout offers the fields of a line for assignment, row layout the lines: 4 and 3 here.
  EXPECT_EQ(DelimitedData::AssignableCount(table, Layout::Column), 4);
  EXPECT_EQ(DelimitedData::AssignableCount(table, Layout::Row), 3);
  // One final line end starts no line; a second one does.
  EXPECT_EQ(DelimitedData::CutImportText("a\r", ",").LineCount(), 1);
  EXPECT_EQ(DelimitedData::CutImportText("a\r\r", ",").LineCount(), 2);
  EXPECT_EQ(DelimitedData::CutImportText("\r", ",").LineCount(), 1);
  EXPECT_EQ(DelimitedData::CutImportText("", ",").LineCount(), 0);
  // Tabs cut at tabs only; a short later line gives empty fields.
  const auto tabs = DelimitedData::CutImportText("a,b\tc\rd", "\t");
  EXPECT_EQ(tabs.FieldCount(), 2);
  EXPECT_EQ(tabs.Field(1, 1), "a,b");
  EXPECT_EQ(tabs.Field(2, 2), "");
  // A place outside the table reads as empty, so callers need no bounds check of their own.
  EXPECT_EQ(tabs.Field(9, 9), "");
}

TEST(DelimitedImport, ShortLaterLinesGiveEmptyElementsAndOnlyTheTargetChanges) {
  const auto table = DelimitedData::CutImportText("a,b,c\rd", ",");
  VyStringList values = ImportValues({"1$|~2$|~3", "x$|~y"});
  DelimitedData::Import(table, Layout::Row, {0, 1}, std::nullopt, values);
  EXPECT_EQ(values.GetStr(1), "d$|~$|~");
  EXPECT_EQ(values.GetStr(2), "x$|~y");
}

class ImportFileTest : public ::testing::Test {
protected:
  // The process ID keeps test processes that run side by side out of each other's folder, which
  // TearDown deletes whole.
  std::filesystem::path fFolder = std::filesystem::temp_directory_path() /
                                  ("delimited-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(fFolder); }
  void TearDown() override { std::filesystem::remove_all(fFolder); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = fFolder / name;
    // Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the end
    // of the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(ImportFileTest, LineEndsOfEveryKindAndMacRomanBytes) {
  std::string text, reason;
  ASSERT_TRUE(DelimitedData::ReadImportFile(Write("mixed.csv", "a,b\nE,F\r\ni\rj\xA5"), text, reason));
  // "\r\n" counts as one line end. The lone byte A5 is not valid UTF-8 and is read as Mac Roman,
  // where it is the bullet, E2 80 A2 in UTF-8.
  EXPECT_EQ(text, "a,b\rE,F\ri\rj\xE2\x80\xA2");
}

// A spreadsheet's "CSV UTF-8" begins with a byte-order mark, and "Unicode
// text" is UTF-16 with one; neither mark becomes part of the first value.
TEST_F(ImportFileTest, ByteOrderMarksAreReadAsProgramsWriteThem) {
  struct Case {
    const char* name;
    std::string bytes, text;
  };
  // The UTF-16 cases pass their length because a plain literal would end at the first NUL byte.
  // The pair D83D DE00 is one character, U+1F600. An odd last byte and a surrogate without its
  // partner each become the replacement character, EF BF BD, and the file is still accepted.
  const Case cases[] = {
      {"utf8-bom.csv", "\xEF\xBB\xBF" "10\r\n20,\xC3\xA9\r\n", "10\r20,\xC3\xA9\r"},
      {"utf8-bom-only.csv", "\xEF\xBB\xBF", ""},
      {"utf16le.txt", std::string("\xFF\xFE" "1\0" "0\0" "\t\0" "\xE9\0" "\r\0\n\0" "2\0", 16), "10\t\xC3\xA9\r2"},
      {"utf16be.txt", std::string("\xFE\xFF" "\0" "1" "\xD8\x3D\xDE\x00" "\0\n", 10), "1\xF0\x9F\x98\x80\r"},
      {"utf16-odd.txt", std::string("\xFF\xFE" "7\0" "8", 5), "7\xEF\xBF\xBD"},
      {"utf16-lone-surrogate.txt", std::string("\xFF\xFE" "\x00\xD8" "9\0", 6), "\xEF\xBF\xBD" "9"},
      {"bom-later.csv", "1,\xEF\xBB\xBF" "2", "1,\xEF\xBB\xBF" "2"},  // only a leading mark is one
  };
  for (const Case& c : cases) {
    std::string text, reason;
    ASSERT_TRUE(DelimitedData::ReadImportFile(Write(c.name, c.bytes), text, reason)) << c.name << ": " << reason;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(ImportFileTest, RefusedFilesLeaveTheTextAlone) {
  const std::string fifo = (fFolder / "pipe").string();
  // Opening a pipe for reading normally waits for a writer, and here there is none, so a reader
  // that did not refuse it would hang. The link checks the same through a symbolic link.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(fFolder / "folder.csv");
  std::filesystem::create_symlink(fifo, fFolder / "link.csv");
  // The element separator is refused because it would turn one field into several elements once
  // stored. NUL and separator also come as UTF-16, where they show up only after decoding.
  const std::string paths[] = {
      (fFolder / "missing.csv").string(), fifo, (fFolder / "link.csv").string(),
      (fFolder / "folder.csv").string(), Write("nul.csv", std::string("a\0b", 3)),
      Write("sep.csv", "1$|~2"), Write("big.csv", std::string(DelimitedData::kMaxImportBytes + 1, 'a')),
      Write("nul16.txt", std::string("\xFF\xFE" "a\0\0\0", 6)),
      Write("sep16.txt", std::string("\xFE\xFF" "\0$\0|\0~", 8)),
  };
  for (const std::string& path : paths) {
    std::string text = "kept", reason;
    EXPECT_FALSE(DelimitedData::ReadImportFile(path, text, reason)) << path;
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(reason.empty());
  }
  // Exactly the limit is accepted, while one byte more was refused above.
  std::string text, reason;
  EXPECT_TRUE(DelimitedData::ReadImportFile(Write("cap.csv", std::string(DelimitedData::kMaxImportBytes, 'a')),
                                            text, reason));
}

}  // namespace
