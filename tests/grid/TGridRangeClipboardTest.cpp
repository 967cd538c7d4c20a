/*
 * Checks how rectangles of cells are turned into delimited text and back. CellCopyRange and
 * CellPasteRange take their rectangle as arguments and use the system clipboard, while the Range
 * methods work on the multi-cell range fields and keep their text in fRangeClipboard or pass it
 * directly. The two families differ when the number of values is wrong: the first fills up or
 * drops values, the second refuses and shows a message. Cells marked as external are read from and
 * written to the owner and not the grid's storage.
 */
#include <limits>

#include "platform/Clipboard.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/grid/TGridFakes.h"

namespace {

const char kMismatch[] = "Number of values in clipboard does not match selected cell range.";

std::string ClipboardText() { return SystemClipboard().Text(); }
void SetClipboardText(const std::string& text) { SystemClipboard().SetText(text); }

// An owner that keeps the texts of external cells and records the writes.
class ExternalControl : public FakeGridControl {
public:
  // Keeps the text in the map that the tests also fill by hand, and counts the call, so that a
  // test can see that ordinary cells do not go through the owner.
  void DoWriteCellValue(std::int64_t column, std::int64_t row, const std::string& value) override {
    fExternal[{column, row}] = value;
    ++fWrites;
  }
  int fWrites = 0;
};

class GridRangeTest : public GridTest {
protected:
  void SetUp() override {
    GridTest::SetUp();
    // The grid needs its owner for external cells; the fake control takes that place before the
    // grid is initialized.
    grid.fVyGrid = &owner;
    Init(6, 8);
  }
  // Rows of values from (column, row) on.
  void Put(std::int64_t column, std::int64_t row, const std::vector<std::vector<std::string>>& rows) {
    // Writes to the storage directly, without the owner, and the rows may differ in length.
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        grid.fCellValue.Set(column + static_cast<std::int64_t>(c), row + static_cast<std::int64_t>(r),
                            rows[r][c]);
  }
  std::vector<std::vector<std::string>> Get(std::int64_t column, std::int64_t row, std::int64_t width,
                                            std::int64_t height) {
    // Reads only what the grid stores, so the text of an external cell does not show up here.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(height));
    for (std::int64_t r = 0; r < height; ++r)
      for (std::int64_t c = 0; c < width; ++c)
        rows[static_cast<std::size_t>(r)].push_back(grid.fCellValue.Get(column + c, row + r));
    return rows;
  }
  // Both ends are included: left 1, top 1, right 3, bottom 2 is a range of 3 by 2, or 6 cells.
  void SetRange(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    grid.fMultiCellLeft = left;
    grid.fMultiCellTop = top;
    grid.fMultiCellRight = right;
    grid.fMultiCellBottom = bottom;
  }

  ExternalControl owner;
  // Records the messages the grid shows, so that a refusal with a message can be told from a
  // silent one.
  ScopedFakeUI ui;
};

using Cells = std::vector<std::vector<std::string>>;

}  // namespace

TEST_F(GridRangeTest, CopyingInBothLayouts) {
  Put(1, 1, {{"a", "b"}, {"c", "d"}});
  // With true the rows are separated by line feeds; with false the delimiter also stands between
  // rows, and the text no longer shows where a row ends.
  grid.CellCopyRange(1, 1, 2, 2, ",", true);
  EXPECT_EQ(ClipboardText(), "a,b\nc,d");
  grid.CellCopyRange(1, 1, 2, 2, ",", false);
  EXPECT_EQ(ClipboardText(), "a,b,c,d");
  grid.CellCopyRange(1, 1, 2, 2, "$|~", false);
  EXPECT_EQ(ClipboardText(), "a$|~b$|~c$|~d");
  // The left column is beyond the right one. This counts as an empty rectangle, which replaces the
  // clipboard with empty text, unlike a rectangle outside the storage.
  grid.CellCopyRange(2, 1, 1, 2, ",", true);  // no cells
  EXPECT_EQ(ClipboardText(), "");
}

// Empty cells, blank leading rows and text beyond ASCII come back as they were.
TEST_F(GridRangeTest, ARectangleCopiedAndPastedElsewhereArrivesUnchanged) {
  const Cells source = {{"", ""}, {"", ""}, {"", "Ärger"}, {"日本語", ""}, {"a b", "ß\u00a0€"}};
  for (const bool rowsOnLines : {true, false})
    for (const std::string delimiter : {"\t", ",", "$|~"}) {
      // Starts over for each combination, so that an earlier paste cannot make a later one look
      // right.
      Init(6, 8);
      Put(1, 1, source);
      // Fills the target so that the empty source cells have to overwrite something.
      Put(4, 2, {{"x", "x"}, {"x", "x"}, {"x", "x"}, {"x", "x"}, {"x", "x"}});
      grid.CellCopyRange(1, 1, 2, 5, delimiter, rowsOnLines);
      grid.CellPasteRange(4, 2, 5, 6, delimiter, rowsOnLines);
      EXPECT_EQ(Get(4, 2, 2, 5), source) << rowsOnLines << " " << delimiter;
    }
}

TEST_F(GridRangeTest, PastingTextOfAnotherProgramTakesEachLineEndAsOneBreak) {
  // A carriage return, a line feed or the pair of them is one break, so two line feeds leave a
  // blank row between. Cells the text does not reach are emptied, and values beyond the width are
  // dropped, such as the 5 in "3, 4, 5".
  struct Case {
    std::string text;
    Cells cells;
  } cases[] = {
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}, {"", ""}}},
      {"1\t2\r3\t4\r5", {{"1", "2"}, {"3", "4"}, {"5", ""}}},
      {"1\t2\n\n3\t4", {{"1", "2"}, {"", ""}, {"3", "4"}}},
      {"1\r\n\r\n3\t4\t5", {{"1", ""}, {"", ""}, {"3", "4"}}},
      {"", {{"", ""}, {"", ""}, {"", ""}}},
  };
  for (const Case& c : cases) {
    Put(2, 3, {{"x", "x"}, {"x", "x"}, {"x", "x"}});
    SetClipboardText(c.text);
    grid.CellPasteRange(2, 3, 3, 5, "\t", true);
    EXPECT_EQ(Get(2, 3, 2, 3), c.cells) << c.text;
  }
}

TEST_F(GridRangeTest, AShortFlatTextFillsTheRestOfTheRectangleWithEmptyValues) {
  Put(1, 1, {{"x", "x"}, {"x", "x"}});
  SetClipboardText("a,b,c");
  grid.CellPasteRange(1, 1, 2, 2, ",", false);
  EXPECT_EQ(Get(1, 1, 2, 2), (Cells{{"a", "b"}, {"c", ""}}));
  // Five values for four cells: the last one is dropped without a message.
  SetClipboardText("1,2,3,4,5");
  grid.CellPasteRange(1, 1, 2, 2, ",", false);
  EXPECT_EQ(Get(1, 1, 2, 2), (Cells{{"1", "2"}, {"3", "4"}}));
}

TEST_F(GridRangeTest, TheSystemClipboardRangesAskAndTellTheOwnerForExternalCells) {
  // The stored text and the owner's text differ on purpose, to show which one is copied. After the
  // paste the stored one must be unchanged.
  grid.fCellExternalData.Set(2, 1, true);
  grid.fCellValue.Set(2, 1, "stored");
  owner.fExternal[{2, 1}] = "outside";
  grid.fCellValue.Set(1, 1, "in");
  grid.CellCopyRange(1, 1, 2, 1, ";", true);
  EXPECT_EQ(ClipboardText(), "in;outside");

  SetClipboardText("p;q");
  grid.CellPasteRange(1, 1, 2, 1, ";", false);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "p");
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "stored");
  EXPECT_EQ((owner.fExternal[{2, 1}]), "q");
  EXPECT_EQ(owner.fWrites, 1);
}

TEST_F(GridRangeTest, ARectangleOutsideTheStorageIsLeftAlone) {
  Put(1, 1, {{"a"}});
  SetClipboardText("before");
  // The grid has 6 columns and 8 rows, so column 7, column -1 and row 9 do not exist. The whole
  // call is dropped: the clipboard keeps its text, and the paste leaves even the valid cell (1, 1)
  // alone.
  grid.CellCopyRange(1, 1, 7, 1, ",", true);
  grid.CellCopyRange(-1, 1, 1, 1, ",", false);
  EXPECT_EQ(ClipboardText(), "before");
  grid.CellPasteRange(1, 1, 1, 9, ",", true);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "a");
}

TEST_F(GridRangeTest, TheRangeClipboardCopiesAndPastesTheMultiCellRangeExactly) {
  Put(1, 1, {{"a", "", "ü"}, {"", "e", "f g"}});
  SetRange(1, 1, 3, 2);
  grid.RangeCopyWithDelimiter("$|~");
  // Six cells give five delimiters, and empty cells add nothing between theirs, which is why two
  // or more can follow each other.
  EXPECT_EQ(grid.fRangeClipboard, "a$|~$|~ü$|~$|~e$|~f g");
  SetRange(2, 4, 4, 5);
  grid.RangePasteWithDelimiter("$|~");
  EXPECT_EQ(Get(2, 4, 3, 2), (Cells{{"a", "", "ü"}, {"", "e", "f g"}}));

  // Getting and putting text directly must leave the text kept by the earlier copy as it was.
  EXPECT_EQ(grid.RangeGetWithDelimiter(","), "a,,ü,,e,f g");
  EXPECT_EQ(grid.fRangeClipboard, "a$|~$|~ü$|~$|~e$|~f g");
  grid.RangePutWithDelimiter(",", "1,2,3,4,5,6");
  EXPECT_EQ(Get(2, 4, 3, 2), (Cells{{"1", "2", "3"}, {"4", "5", "6"}}));
  EXPECT_TRUE(ui->fShown.empty());
}

TEST_F(GridRangeTest, AOneCellRangeTakesTheWholeTextAndKeepsAnEmptyCell) {
  SetRange(3, 3, 3, 3);
  // One cell needs one value, so a text without the delimiter is taken whole. By the same rule an
  // empty text is one empty value and matches.
  grid.RangePutWithDelimiter(",", "no delimiter here");
  EXPECT_EQ(grid.fCellValue.Get(3, 3), "no delimiter here");
  grid.fCellValue.Set(1, 1, "");
  SetRange(1, 1, 1, 1);
  grid.RangeCopyWithDelimiter(",");
  SetRange(3, 3, 3, 3);
  grid.RangePasteWithDelimiter(",");
  EXPECT_EQ(grid.fCellValue.Get(3, 3), "");
  EXPECT_TRUE(ui->fShown.empty());
}

TEST_F(GridRangeTest, AValueCountThatDoesNotMatchTheRangeChangesNothing) {
  Put(1, 1, {{"a", "b"}, {"c", "d"}});
  SetRange(1, 1, 2, 2);
  // Four values are needed. Three, five and the single empty value of "" each bring up one
  // message, and no cell is changed.
  for (const std::string text : {"1,2,3", "1,2,3,4,5", ""}) grid.RangePutWithDelimiter(",", text);
  EXPECT_EQ(Get(1, 1, 2, 2), (Cells{{"a", "b"}, {"c", "d"}}));
  ASSERT_EQ(ui->fShown.size(), 3u);
  EXPECT_EQ(ui->fShown[0].what, "message");
  EXPECT_EQ(ui->fShown[0].text, kMismatch);
}

TEST_F(GridRangeTest, AMultiCellRangeOutsideTheStorageGivesNothingAndTakesNothing) {
  // Column 7 does not exist. The six values below do match the 3 by 2 range, so it is the bounds
  // that stop them, and no message appears.
  SetRange(5, 7, 7, 8);
  grid.fRangeClipboard = "kept";
  grid.RangeCopyWithDelimiter(",");
  EXPECT_EQ(grid.fRangeClipboard, "");
  grid.RangePutWithDelimiter(",", "1,2,3,4,5,6");
  EXPECT_EQ(grid.fCellValue.Get(5, 7), "");
  EXPECT_TRUE(ui->fShown.empty());
  // Right minus left does not fit into a 64-bit integer, so the bounds have to be checked before a
  // width is computed.
  SetRange(std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<std::int64_t>::max(), 0);
  EXPECT_EQ(grid.RangeGetWithDelimiter(","), "");
}
