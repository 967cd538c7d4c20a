/*
 * Checks how the grid's cells exchange text and pictures with the clipboard, and how a canvas
 * resize survives minimizing. The fixture swaps a fake in for the program's clipboard, so a test
 * can set its content before CellPaste and read it after CellCopy. Pastes are tried on closed
 * cells, on the cell whose editor is open and on a cell beside it, since the open editor must
 * close in one case and stay untouched in the other.
 */
#include <memory>

#include "tests/fakes/FakeClipboard.h"
#include "tests/grid/TGridFakes.h"

class GridClipboardTest : public GridEditTest {
protected:
  void SetUp() override {
    GridEditTest::SetUp();
    auto fake = std::make_unique<FakeClipboard>();
    // Taken before the move, which leaves the unique_ptr empty. SetClipboard owns the fake from
    // then on, and this pointer only watches it until TearDown.
    clipboard = fake.get();
    previous = SetClipboard(std::move(fake));
  }
  void TearDown() override {
    // Puts the clipboard found in SetUp back, so later tests do not meet this fake.
    SetClipboard(std::move(previous));
    GridEditTest::TearDown();
  }
  FakeClipboard* clipboard = nullptr;
  std::unique_ptr<Clipboard> previous;
};

TEST_F(GridClipboardTest, CopyPutsThePictureOfAPictureCellAndTheTextOfOthers) {
  const PicturePtr picture = Picture::Make(3, 2);
  SetType(1, 1, TGrid::CellTypePicture);
  grid.fCellPicture.Set(1, 1, picture);
  grid.fCellValue.Set(1, 1, "ignored");
  grid.CellCopy(1, 1);
  EXPECT_EQ(clipboard->fPicture, picture);
  // The cell's value "ignored" must not reach the clipboard along with the picture.
  EXPECT_EQ(clipboard->fText, "");

  SetType(2, 1, TGrid::CellTypePictureText);
  grid.fCellPicture.Set(2, 1, picture);
  grid.fCellValue.Set(2, 1, "caption");
  grid.CellCopy(2, 1);
  EXPECT_EQ(clipboard->fText, "caption");

  grid.fCellExternalData.Set(3, 1, true);
  grid.fCellValue.Set(3, 1, "stored");
  owner.fExternal[{3, 1}] = "owner's";
  grid.CellCopy(3, 1);
  EXPECT_EQ(clipboard->fText, "owner's");
  grid.CellCopy(9, 1);  // outside the grid: nothing
  EXPECT_EQ(clipboard->fText, "owner's");
}

TEST_F(GridClipboardTest, PasteStoresTheTextOrThePicture) {
  clipboard->fText = "pasted";
  grid.fCellExternalData.Set(2, 2, true);
  grid.fCellValue.Set(2, 2, "stored");
  grid.CellPaste(2, 2);
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "stored");
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(owner.fExternal[(std::pair<std::int64_t, std::int64_t>{2, 2})], "pasted");
  grid.CellPaste(3, 3);
  EXPECT_EQ(grid.fCellValue.Get(3, 3), "pasted");

  SetType(1, 1, TGrid::CellTypePicture);
  grid.fCellPicture.Set(1, 1, Picture::Make(2, 2));
  grid.CellPaste(1, 1);  // a clipboard without a picture removes it
  EXPECT_EQ(grid.fCellPicture.Get(1, 1), nullptr);
  // The clipboard still holds "pasted", but a picture cell takes no text from it.
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "");
}

TEST_F(GridClipboardTest, PasteIntoTheOpenEditCellClosesItWithoutAChange) {
  SetType(2, 2, TGrid::CellTypeEdit);
  // The point lies in column 2 (100 to 200) and row 2 (20 to 40), so the text field opens there.
  Click(150, 30);
  edit.fText = "typed";
  clipboard->fText = "pasted";
  grid.CellPaste(2, 2);
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "pasted");
  EXPECT_FALSE(edit.fVisible);
  // No "changed 2,2" follows the click, and "typed" is dropped in favour of the pasted text.
  EXPECT_EQ(owner.fEvents, (std::vector<std::string>{"click 2,2"}));
}

TEST_F(GridClipboardTest, PasteIntoTheOpenPopupCellTakesTheChoicesOwnText) {
  SetType(1, 1, TGrid::CellTypePopup);
  grid.fCellChoices.Set(1, 1, "Red,Green");
  Click(50, 10);
  // Matches the second item without regard to case, and the cell receives that item's spelling.
  clipboard->fText = "GREEN";
  grid.CellPaste(1, 1);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Green");
  EXPECT_FALSE(popup.fVisible);
}

// Mended: another cell's paste leaves the open editor and the selected cell alone.
TEST_F(GridClipboardTest, PasteIntoAnotherCellLeavesTheOpenEditorAlone) {
  SetType(2, 2, TGrid::CellTypeEdit);
  SetType(1, 1, TGrid::CellTypeEdit);
  Click(150, 30);
  edit.fText = "typed";
  clipboard->fText = "pasted";
  grid.CellPaste(1, 1);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "pasted");
  // Still empty, because the typed text has not been committed.
  EXPECT_EQ(grid.fCellValue.Get(2, 2), "");
  EXPECT_EQ(edit.fText, "typed");
  EXPECT_TRUE(edit.fVisible);
  EXPECT_TRUE(grid.fControlHasFocus);
}

// Mended: under combo-or-edit the paste reaches the text field that is open.
TEST_F(GridClipboardTest, PasteIntoAComboCellOpenInTheTextField) {
  SetType(2, 1, TGrid::CellTypeComboBox);
  grid.fComboboxOrEditField = true;
  // 50 pixels left of the cell's right edge at 200, so outside the 20 that choose the combo box.
  Click(150, 10);
  clipboard->fText = "pasted";
  grid.CellPaste(2, 1);
  EXPECT_EQ(grid.fCellValue.Get(2, 1), "pasted");
  EXPECT_FALSE(edit.fVisible);
}

TEST_F(GridEditTest, MinimizeAndRestoreComeBackToTheLastCanvasSize) {
  rowBar.SetBounds(410, 0, 15, 100);
  columnBar.SetBounds(0, 100, 400, 15);
  // The size that SizeRestore must bring back. It cannot be read from the canvas by then, which is
  // 1 wide after SizeMinimize.
  grid.ResizeCanvas(300, 80);
  grid.SizeMinimize();
  EXPECT_EQ(canvas.fWidth, 1);
  EXPECT_EQ(rowBar.fHeight, 1);
  EXPECT_EQ(rowBar.fLeft, 1);
  EXPECT_EQ(columnBar.fWidth, 1);
  EXPECT_EQ(columnBar.fTop, 1);
  grid.SizeRestore();
  EXPECT_EQ((std::array<std::int64_t, 2>{canvas.fWidth, canvas.fHeight}), (std::array<std::int64_t, 2>{300, 80}));
  // The canvas lies at (10, 20) in the window.
  EXPECT_EQ((std::array<std::int64_t, 4>{rowBar.fLeft, rowBar.fHeight, columnBar.fTop, columnBar.fWidth}),
            (std::array<std::int64_t, 4>{310, 80, 100, 300}));
}
