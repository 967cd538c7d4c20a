#include "tests/grid/TGridFakes.h"

namespace {

using Cell = std::array<std::int64_t, 2>;

}  // namespace

// Columns 0..100, 100..200, 200..300 and rows of 20 pixels from the top.
TEST_F(GridEditTest, APointSelectsTheCellStrictlyAroundIt) {
  struct Case {
    std::int64_t x, y;
    Cell cell;
  } cases[] = {
      {50, 10, {1, 1}},   {150, 30, {2, 2}}, {299, 99, {3, 5}},
      {100, 10, {0, 0}},  // on a column border
      {150, 20, {0, 0}},  // on a row border
      {350, 10, {0, 0}},  // right of the last column
      {0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    grid.SetSelection(c.x, c.y);
    EXPECT_EQ(Selected(grid), c.cell) << c.x << "," << c.y;
  }
  grid.SetSelection(150, 30);
  EXPECT_EQ(grid.fSelectionLeft, 100);
  EXPECT_EQ(grid.fSelectionBottom, 40);
  grid.SetSelection(150, 20);
  EXPECT_EQ(grid.fSelectionRight, 0);
}

TEST_F(GridEditTest, APressOnTheHeaderRowReportsItsColumnAndSelectsNothing) {
  grid.fFixedHeaderRow = true;
  grid.fFixedHeaderColumn = true;
  grid.fColumnWidth.Set(0, 50);
  grid.SetSelection(160, 10);  // header row over column 2 (150..250)
  grid.SetSelection(20, 30);   // header column beside row 1 (20..40)
  grid.SetSelection(20, 10);   // the corner
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"header row 2,0", "header column 0,1"}));
  EXPECT_EQ(Selected(grid), (Cell{0, 0}));
}

TEST_F(GridEditTest, AnEditCellOpensTheTextFieldStyledLikeTheCell) {
  SetType(2, 2, TGrid::CellTypeEdit);
  grid.fCellValue.Set(2, 2, "abc");
  grid.fCellTextJustify.Set(2, 2, -1);
  grid.fCellTextBold.Set(2, 2, true);
  grid.fCellLimitText.Set(2, 2, 8);
  Click(150, 30);
  EXPECT_TRUE(grid.fControlHasFocus);
  EXPECT_TRUE(edit.fVisible);
  EXPECT_EQ(edit.fText, "abc");
  EXPECT_TRUE(edit.fBold);
  EXPECT_EQ(edit.fLimit, 8);
  EXPECT_EQ(edit.fAlignment, -1);
  EXPECT_EQ(edit.fSelLength, 1000000);
  // Canvas at (10, 20); a 22-pixel field over a 20-pixel cell sits 2 below its top.
  EXPECT_EQ(edit.fBounds, (std::array<std::int64_t, 4>{110, 42, 100, 22}));
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"click 2,2"}));

  // Justification 0 leaves the alignment as the last cell set it.
  SetType(2, 3, TGrid::CellTypeEdit);
  grid.fCellTextJustify.Set(2, 3, 0);
  edit.fBounds[3] = 14;
  ticks += 100;
  Click(150, 50);
  EXPECT_EQ(edit.fAlignment, -1);
  EXPECT_EQ(edit.fBounds[1], 20 + 40 + 3 + 2);
}

TEST_F(GridEditTest, ACommitStoresTheTextAndReportsOnlyARealChange) {
  SetType(2, 2, TGrid::CellTypeEdit);
  grid.fCellValue.Set(2, 2, "abc");
  Click(150, 30);
  edit.fText = "ABC";
  grid.SaveSelection();
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "ABC");
  EXPECT_FALSE(edit.fVisible);
  EXPECT_FALSE(grid.fControlHasFocus);
  grid.ShowSelection();
  edit.fText = "xyz";
  grid.SaveSelection();
  grid.SaveSelection();  // closed: nothing more
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "xyz");
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"click 2,2", "changed 2,2"}));
}

TEST_F(GridEditTest, ADisabledCellIsSelectedButOpensNoEditor) {
  SetType(1, 1, TGrid::CellTypeEdit);
  grid.fCellEnabled.Set(1, 1, false);
  Click(50, 10);
  EXPECT_EQ(Selected(grid), (Cell{1, 1}));
  EXPECT_FALSE(edit.fVisible);
  EXPECT_FALSE(grid.fControlHasFocus);
}

TEST_F(GridEditTest, APopupCellChoosesTheLastMatchingItemAndCommitsTheChosenText) {
  SetType(1, 1, TGrid::CellTypePopup);
  grid.fCellChoices.Set(1, 1, "Red,Green,,green");
  grid.fCellValue.Set(1, 1, "GREEN");
  Click(50, 10);
  EXPECT_EQ(popup.fItems, (std::vector<std::string>{"Red", "Green", "", "green"}));
  EXPECT_EQ(popup.fIndex, 3);
  EXPECT_EQ(popup.fBounds, (std::array<std::int64_t, 4>{13, 22, 94, 14}));
  grid.SaveSelection();
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "green");
  EXPECT_FALSE(popup.fVisible);

  // A value that matches no item opens with none chosen; the commit empties the cell.
  grid.fCellValue.Set(1, 1, "Blue");
  grid.ShowSelection();
  EXPECT_EQ(popup.fIndex, -1);
  grid.SaveSelection();
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "");
  EXPECT_EQ(owner.fEvents.back(), "changed 1,1");
}

TEST_F(GridEditTest, AnExternalCellIsWrittenAtEveryCommit) {
  SetType(1, 1, TGrid::CellTypeEdit);
  grid.fCellExternalData.Set(1, 1, true);
  owner.fExternal[{1, 1}] = "outside";
  Click(50, 10);
  EXPECT_EQ(edit.fText, "outside");
  grid.SaveSelection();
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"click 1,1", "write 1,1"}));
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "");
}

TEST_F(GridEditTest, UnderComboOrEditTheRightmost20PixelsChooseTheComboBox) {
  SetType(2, 1, TGrid::CellTypeComboBox);
  grid.fCellChoices.Set(2, 1, "one,two");
  grid.fCellValue.Set(2, 1, "two");
  grid.fComboboxOrEditField = true;
  Click(175, 10);  // 25 left of the right edge: the text field over the whole cell
  EXPECT_TRUE(edit.fVisible);
  EXPECT_FALSE(combo.fVisible);
  EXPECT_EQ(edit.fBounds, (std::array<std::int64_t, 4>{110, 20, 100, 20}));
  grid.SaveSelection();
  ticks += 100;
  Click(190, 10);  // 10 left of it: the combo box
  EXPECT_TRUE(combo.fVisible);
  EXPECT_EQ(combo.fText, "two");
  EXPECT_EQ(combo.fItems.size(), 2u);
  EXPECT_EQ(combo.fSelStart, 3);
  EXPECT_EQ(combo.fBounds, (std::array<std::int64_t, 4>{113, 23, 94, 14}));

  // A change of the combo box reopens the cell in the text field.
  combo.fText = "one";
  grid.ComboboxChanged();
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "one");
  EXPECT_FALSE(combo.fVisible);
  EXPECT_TRUE(edit.fVisible);
  EXPECT_EQ(edit.fText, "one");
  EXPECT_EQ(owner.fDraws, 2);  // after each commit of the combo-box cell
}

TEST_F(GridEditTest, ComboboxChangedWithoutComboOrEditDoesNothing) {
  SetType(2, 1, TGrid::CellTypeComboBox);
  Click(190, 10);
  combo.fText = "new";
  grid.ComboboxChanged();
  EXPECT_TRUE(combo.fVisible);
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "");
}

TEST_F(GridEditTest, ControlChangedAlwaysReportsTheSelectedCell) {
  grid.ControlChanged();
  grid.SetSelection(50, 10);
  grid.ControlChanged();
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"changed 0,0", "changed 1,1"}));
}

TEST_F(GridEditTest, AScrollDropsASelectionThatLeftTheView) {
  grid.SetSelection(50, 90);  // row 5, the last whole row
  grid.fRowHeight.Set(5, 30);  // now reaching past the canvas
  grid.ScrollbarYChanged();
  EXPECT_EQ(Selected(grid), (Cell{0, 0}));
}
