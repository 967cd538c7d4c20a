/*
 * Drives the grid with pointer presses, moves, drags and releases, and checks the cursor, the
 * column widths, the cell values and the owner's events. A press starts a border resize or a
 * slider move, drags carry it on and the release ends it, so the tests keep that order. The
 * variable ticks is the clock, which the tests advance by hand to decide whether two releases form
 * a double click. Unless a test changes the layout, columns are 100 pixels wide and rows 20 high,
 * with row 1 at the top.
 */
#include "platform/MouseCursor.h"
#include "tests/grid/TGridFakes.h"

using Events = std::vector<std::string>;

TEST_F(GridEditTest, AReleaseWithin30TicksOfTheLastIsADoubleClickWhereverItIs) {
  Click(50, 10);
  // The limit is exclusive and counts from the previous release: 29 ticks make a double click, 30
  // a plain one, and 10 a double click again, although each lands on another cell.
  ticks += 29;
  Click(150, 30);
  ticks += 30;
  Click(150, 30);
  ticks += 10;
  Click(250, 50);
  EXPECT_EQ(owner.fEvents, (Events{"click 1,1", "double 2,2", "click 2,2", "double 3,3"}));
}

// Column 3's right border lies at x 300; the strip is as tall as row 0 (20).
TEST_F(GridEditTest, ASizeableBorderShowsTheSplitterWithin4Pixels) {
  grid.fColumnWidthSizeable.Set(3, true);
  // Both ends of 296 to 304 count as hits, and one pixel further does not. y 25 is below the
  // strip, and x 200 is the border of column 2, which is not sizeable.
  struct Case {
    std::int64_t x, y;
    MouseCursor::Shape shape;
  } cases[] = {
      {296, 10, MouseCursor::Shape::SplitterEastWest}, {304, 10, MouseCursor::Shape::SplitterEastWest},
      {295, 10, MouseCursor::Shape::Standard},         {305, 10, MouseCursor::Shape::Standard},
      {300, 25, MouseCursor::Shape::Standard},         {200, 10, MouseCursor::Shape::Standard},
  };
  for (const Case& c : cases) {
    grid.MouseMove(c.x, c.y);
    EXPECT_EQ(MouseCursor::Current(), c.shape) << c.x << "," << c.y;
  }
  // Rows 1 and 0 sizeable: the header row's own border is never found.
  grid.fRowHeightSizeable.Set(0, true);
  grid.fRowHeightSizeable.Set(1, true);
  // Row 1 covers y 0 to 20, so this point is 2 pixels above its lower border.
  grid.MouseMove(50, 18);
  EXPECT_EQ(MouseCursor::Current(), MouseCursor::Shape::SplitterNorthSouth);
  EXPECT_EQ(grid.fResizeRow, 1);
  grid.LostFocus();
  EXPECT_EQ(MouseCursor::Current(), MouseCursor::Shape::Standard);
}

TEST_F(GridEditTest, DraggingABorderResizesWithin20And500) {
  grid.fColumnWidthSizeable.Set(3, true);
  // The border lies at 300, so the press at 304 already widens the column by 4. Each later step
  // adds the pointer's distance from its previous position: 104 + 596 is held at 500, 500 - 50
  // gives 450, 450 - 1350 is held at 20, and the release adds 10 to give 30.
  grid.MouseDown(304, 10);
  EXPECT_EQ(grid.fColumnWidth.Get(3), 104);
  grid.MouseDrag(900, 10);
  EXPECT_EQ(grid.fColumnWidth.Get(3), 500);
  grid.MouseDrag(850, 10);  // back from where the pointer turned
  EXPECT_EQ(grid.fColumnWidth.Get(3), 450);
  grid.MouseDrag(-500, 10);
  EXPECT_EQ(grid.fColumnWidth.Get(3), 20);
  grid.MouseUp(-490, 10);
  EXPECT_EQ(grid.fColumnWidth.Get(3), 30);
  EXPECT_EQ(grid.fResizeColumn, 0);
  EXPECT_EQ(owner.fEvents, (Events{"click 0,0"}));  // the press selected no cell
  // The release ended the resize, so a further drag leaves the width alone.
  grid.MouseDrag(0, 10);
  EXPECT_EQ(grid.fColumnWidth.Get(3), 30);
}

class GridWidgetTest : public GridEditTest {
protected:
  // The base set-up has to come first, because a width can only be set for a column that exists.
  // The wider column makes room for the lists of items.
  void SetUp() override {
    GridEditTest::SetUp();
    grid.fColumnWidth.Set(1, 300);
  }
};

// Items from the cell's corner: Red 0..45, Green 47..106, Blue 108..160.
TEST_F(GridWidgetTest, CheckboxClicksToggleTheItemUnderThePoint) {
  SetType(1, 1, TGrid::CellTypeCheckboxList);
  grid.fCellChoices.Set(1, 1, "Red,Green,Blue");
  grid.fCellValue.Set(1, 1, "Blue");
  // x 60 falls on Green, which is added behind the existing Blue and not in the order of the
  // choices.
  Click(60, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Blue,Green");
  // Keeps the next release more than 30 ticks away, so that it is reported as a click and not as a
  // double click.
  ticks += 100;
  Click(115, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Green");
  ticks += 100;
  Click(107, 10);  // between two items
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Green");
  EXPECT_EQ(owner.fEvents, (Events{"changed 1,1", "click 1,1", "changed 1,1", "click 1,1", "click 1,1"}));
}

TEST_F(GridWidgetTest, ARadioClickStoresTheChoicesOwnText) {
  SetType(1, 1, TGrid::CellTypeRadioList);
  grid.fCellChoices.Set(1, 1, "Red,Blue");
  // The stored text differs from the choice only in case. Clicking the item replaces it with "Red"
  // but reports no change.
  grid.fCellValue.Set(1, 1, "red");
  grid.SetSelection(10, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Red");
  EXPECT_TRUE(owner.fEvents.empty());
  grid.SetSelection(60, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "Blue");
  EXPECT_EQ(owner.fEvents, (Events{"changed 1,1"}));
}

TEST_F(GridWidgetTest, AVerticalListAndAnExternalCell) {
  SetType(1, 2, TGrid::CellTypeCheckboxList);
  grid.fVerticalCheckboxRadioList = true;
  grid.fRowHeight.Set(2, 40);
  grid.fCellChoices.Set(1, 2, "a,b");
  grid.fCellExternalData.Set(1, 2, true);
  // Row 2 begins at y 20. The owner is asked to write the external value before the change is
  // reported.
  grid.SetSelection(10, 20 + 25);  // the second item, 18 lower
  EXPECT_EQ(owner.fExternal[(std::pair<std::int64_t, std::int64_t>{1, 2})], "b");
  EXPECT_EQ(owner.fEvents, (Events{"write 1,2", "changed 1,2"}));
}

TEST_F(GridWidgetTest, ADisabledWidgetIgnoresClicksAndDrags) {
  SetType(1, 1, TGrid::CellTypeCheckboxList);
  grid.fCellChoices.Set(1, 1, "Red");
  // Set once, this flag has to block both the checkbox click and the later slider drag.
  grid.fCellEnabled.Set(1, 1, false);
  grid.SetSelection(10, 10);
  SetType(1, 1, TGrid::CellTypeSlider);
  grid.MouseDrag(50, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "");
  EXPECT_FALSE(grid.fMovingSlider);
}

// A slider cell 112 pixels wide from 0 to 100: the track runs from 6 to 106.
TEST_F(GridWidgetTest, ASliderDragSetsTheValueAndTheReleaseReportsClickThenChange) {
  grid.fColumnWidth.Set(1, 112);
  SetType(1, 1, TGrid::CellTypeSlider);
  grid.fCellChoices.Set(1, 1, "0,100");
  grid.MouseDown(30, 10);
  grid.fEnableDraw = false;  // as the control leaves it during a press
  // The value is the distance from the track's left end at 6, so x 31 gives 25. x 2 and 111 are
  // inside the cell but off the track and are held at 0 and 100.
  struct Case {
    std::int64_t x;
    std::string value;
  } cases[] = {{6, "0"}, {106, "100"}, {56, "50"}, {2, "0"}, {111, "100"}, {31, "25"}};
  for (const Case& c : cases) {
    grid.MouseDrag(c.x, 10);
    EXPECT_EQ(grid.fCellValue.Get(1, 1), c.value) << c.x;
  }
  EXPECT_TRUE(grid.fEnableDraw);
  grid.MouseDrag(60, 50);  // outside the cell: nothing stored
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "25");
  // The release is outside the cell, yet both events name the slider's cell.
  grid.MouseUp(60, 50);
  EXPECT_EQ(owner.fEvents, (Events{"click 1,1", "changed 1,1"}));
  EXPECT_FALSE(grid.fMovingSlider);
}

TEST_F(GridWidgetTest, ADragAtTheLastHandledPositionDoesNothing) {
  grid.fColumnWidth.Set(1, 112);
  SetType(1, 1, TGrid::CellTypeSlider);
  grid.fCellChoices.Set(1, 1, "0,100");
  grid.MouseDown(30, 10);
  grid.MouseDrag(56, 10);
  // A marker: handling the second drag to x 56 would store 50 again and overwrite it.
  grid.fCellValue.Set(1, 1, "7");
  grid.MouseDrag(56, 10);
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "7");
}
