/*
 * Sends key strings to the grid and checks which cell ends up selected, whether the cell editor is
 * open and what the owner is told. The walk between cells is decided by cell type, so a test first
 * marks cells as editable and then selects a starting point. Tab and the down key move forward and
 * wrap around, while the up key moves back. A selection of (0, 0) means that no cell is selected.
 */
#include "tests/grid/TGridFakes.h"

namespace {

using Cell = std::array<std::int64_t, 2>;

const std::string kTab = "\t";
const std::string kUp(1, char(30));
const std::string kDown(1, char(31));

}  // namespace

class GridKeysTest : public GridEditTest {
protected:
  // Only the cells of column 2 are editable.
  void EditableColumn2() {
    for (std::int64_t r = 1; r <= 5; ++r) SetType(2, r, TGrid::CellTypeEdit);
  }
  // Writes the selection straight into the fields, so that no click is reported to the owner, and
  // then lets GetSelection act on it.
  void Select(std::int64_t column, std::int64_t row) {
    grid.fSelectedColumn = column;
    grid.fSelectedRow = row;
    grid.GetSelection();
  }
};

TEST_F(GridKeysTest, TabFromTheLastEditableCellWrapsThroughTheOtherColumns) {
  EditableColumn2();
  Select(2, 5);
  EXPECT_TRUE(grid.KeyDown(kTab));
  EXPECT_EQ(Selected(grid), (Cell{2, 1}));
  EXPECT_TRUE(edit.fVisible);
  EXPECT_TRUE(grid.fControlHasFocus);
  EXPECT_TRUE(grid.KeyDown(kDown));
  EXPECT_EQ(Selected(grid), (Cell{2, 2}));
}

TEST_F(GridKeysTest, HiddenRowsAreSteppedOver) {
  EditableColumn2();
  grid.fRowVisible.Set(2, false);
  Select(2, 1);
  // Row 2 keeps its editable type, so only its visibility keeps it out: Tab goes from row 1 to 3,
  // and up goes from 3 back to 1.
  grid.KeyDown(kTab);
  EXPECT_EQ(Selected(grid), (Cell{2, 3}));
  grid.KeyDown(kUp);
  EXPECT_EQ(Selected(grid), (Cell{2, 1}));
}

TEST_F(GridKeysTest, TabRightWalksAlongTheRowAndWrapsToTheNextRow) {
  grid.fTabRight = true;
  // These are the only two stops in the grid, which shows that popup and combo box cells count as
  // well as edit cells.
  SetType(1, 2, TGrid::CellTypePopup);
  SetType(3, 4, TGrid::CellTypeComboBox);
  Select(1, 2);
  grid.KeyDown(kTab);
  EXPECT_EQ(Selected(grid), (Cell{3, 4}));
  grid.KeyDown(kTab);  // past the last row: row 1, and on to the start
  EXPECT_EQ(Selected(grid), (Cell{1, 2}));
}

TEST_F(GridKeysTest, UpFromTheFirstEditableCellLeavesNoSelection) {
  EditableColumn2();
  Select(2, 1);
  // Going up does not wrap as Tab does. The key still counts as handled, but the selection is
  // cleared.
  EXPECT_TRUE(grid.KeyDown(kUp));
  EXPECT_EQ(Selected(grid), (Cell{0, 0}));
}

// Mended: the forward walk stops once it has looked at every cell.
TEST_F(GridKeysTest, TabInAGridWithoutEditableCellsEnds) {
  Select(2, 3);
  EXPECT_TRUE(grid.KeyDown(kTab));
  EXPECT_EQ(Selected(grid), (Cell{0, 0}));
  grid.fTabRight = true;
  Select(2, 3);
  EXPECT_TRUE(grid.KeyDown(kDown));
  EXPECT_EQ(Selected(grid), (Cell{0, 0}));
}

TEST_F(GridKeysTest, TheOnlyEditableCellIsFoundAgainAfterAWholeRound) {
  SetType(2, 3, TGrid::CellTypeEdit);
  Select(2, 3);
  // The starting cell is itself a candidate, so the walk must not end one cell short of a full
  // round.
  grid.KeyDown(kTab);
  EXPECT_EQ(Selected(grid), (Cell{2, 3}));
}

TEST_F(GridKeysTest, KeysWithoutASelectionAndOtherKeys) {
  EXPECT_FALSE(grid.KeyDown(kTab));
  EXPECT_FALSE(grid.KeyDown(kUp));
  EXPECT_FALSE(grid.KeyDown("a"));
  EXPECT_FALSE(grid.KeyDown(""));
  EXPECT_TRUE(owner.fEvents.empty());
  // Return and character 3 are handled even without a selection and report a change of cell 0,0,
  // whereas Tab and up are refused silently.
  EXPECT_TRUE(grid.KeyDown("\r"));
  EXPECT_TRUE(grid.KeyDown(std::string(1, char(3))));
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"changed 0,0", "changed 0,0"}));
}

TEST_F(GridKeysTest, LeavingAnEditedCellReportsItTwiceWhenItsTextChanged) {
  EditableColumn2();
  // x 150 lies in column 2 (100 to 200) and y 10 in row 1. The events of the click itself are
  // cleared before the keys are tried.
  Click(150, 10);
  owner.fEvents.clear();
  grid.KeyDown(kTab);  // unchanged
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"changed 2,1"}));
  owner.fEvents.clear();
  // The first Tab moved the editor to (2, 2), so this text belongs to that cell and is stored
  // there before the next Tab moves on to row 3.
  edit.fText = "new";
  grid.KeyDown(kTab);
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"changed 2,2", "changed 2,2"}));
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "new");
  EXPECT_EQ(Selected(grid), (Cell{2, 3}));
}

TEST_F(GridKeysTest, FocusReopensAndCommitsTheEditor) {
  EditableColumn2();
  Click(150, 10);
  edit.fText = "typed";
  // Losing the focus closes the editor and stores its text; getting it back opens the editor again
  // without another click.
  grid.LostFocus();
  EXPECT_FALSE(edit.fVisible);
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "typed");
  grid.GotFocus();
  EXPECT_TRUE(edit.fVisible);
  EXPECT_TRUE(grid.fControlHasFocus);
}
