// Editing a grid as a user does, through Qt's own events on a shown window:
// clicks, typing into the overlay text field, Tab and Return, focus moves.
#include <QPushButton>

#include "tests/gridcontrol/GridWindow.h"

namespace {

using Cells = std::vector<std::array<std::int64_t, 2>>;

// Tests start on a shown, active window whose grid has four rows and three columns, of which 1 and
// 3 are editable. The order and number of entries in changed matter as much as the cells: a commit
// and the key that caused it can both report the same cell.
class VyGridEditing : public ::testing::Test {
protected:
  void SetUp() override {
    window.InitGrid();
    window.Activate();
    // Set last, so nothing raised while the grid is set up lands in changed.
    window.grid->CellChanged = [this](std::int64_t c, std::int64_t r) { changed.push_back({c, r}); };
  }
  VyGrid& Grid() { return *window.grid; }
  // Qt calls a widget visible only when its parents are shown too, so this relies on Activate in
  // SetUp.
  bool EditorOpen() const { return window.Edit()->isVisible(); }

  GridWindow window;
  Cells changed;
};

TEST_F(VyGridEditing, TypedTextIsCommittedByAClickOnAnotherCell) {
  window.Click(window.CellCentre(1, 2));
  ASSERT_TRUE(EditorOpen());
  EXPECT_EQ(QApplication::focusWidget(), window.Edit());
  window.Type("42");
  // Qt focuses the clicked canvas before the press: the open editor keeps
  // what was typed until the click commits it.
  window.Click(window.CellCentre(3, 3));
  EXPECT_EQ(Grid().CellValue(1, 2), "42");
  EXPECT_EQ(changed, (Cells{{1, 2}}));
  EXPECT_EQ(Grid().SelectedColumn(), 3);
  EXPECT_EQ(Grid().SelectedRow(), 3);
  EXPECT_TRUE(EditorOpen());
  // The editor now stands on cell (3, 3), which is empty; a leftover "42" would be committed there
  // next.
  EXPECT_EQ(window.Edit()->text(), "");
}

TEST_F(VyGridEditing, MouseClickIsRaisedBeforeTheEngineSeesThePress) {
  std::vector<std::int64_t> order;
  // The point is packed into one number, 150 * 1000 + 30 = 150030. A single entry shows that the
  // release does not raise the event again.
  Grid().MouseClick = [&](std::int64_t x, std::int64_t y) { order.push_back(x * 1000 + y); };
  window.Click({150, 30});
  EXPECT_EQ(order, (std::vector<std::int64_t>{150030}));
  EXPECT_EQ(Grid().SelectedColumn(), 2);
}

TEST_F(VyGridEditing, TabMovesDownTheEditableCellsAndRaisesCellChanged) {
  window.Click(window.CellCentre(1, 1));
  window.Type("a");
  GridWindow::Key(window.Edit(), Qt::Key_Tab);
  EXPECT_EQ(Grid().CellValue(1, 1), "a");
  EXPECT_EQ(Grid().SelectedColumn(), 1);
  EXPECT_EQ(Grid().SelectedRow(), 2);
  EXPECT_EQ(QApplication::focusWidget(), window.Edit());  // Qt's focus chain never saw the Tab
  GridWindow::Key(window.Edit(), Qt::Key_Up);
  EXPECT_EQ(Grid().SelectedRow(), 1);
  GridWindow::Key(window.Edit(), Qt::Key_Down);
  EXPECT_EQ(Grid().SelectedRow(), 2);
  // Tab adds (1, 1) twice, for the commit and for itself. Up then reports (1, 2) and Down (1, 1):
  // the cell being left, once, as nothing was typed there.
  EXPECT_EQ(changed, (Cells{{1, 1}, {1, 1}, {1, 2}, {1, 1}}));
}

TEST_F(VyGridEditing, TabRightSkipsLabelColumnsAndWrapsToTheNextRow) {
  Grid().TabRight(true);
  window.Click(window.CellCentre(1, 1));
  GridWindow::Key(window.Edit(), Qt::Key_Tab);
  EXPECT_EQ(Grid().SelectedColumn(), 3);  // column 2 holds labels
  EXPECT_EQ(Grid().SelectedRow(), 1);
  GridWindow::Key(window.Edit(), Qt::Key_Tab);
  EXPECT_EQ(Grid().SelectedColumn(), 1);
  EXPECT_EQ(Grid().SelectedRow(), 2);
}

TEST_F(VyGridEditing, ReturnCommitsAndStaysInsteadOfPressingTheDefaultButton) {
  int pressed = 0;
  auto* ok = window.Control<QPushButton>("OKBtn");
  QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
  // With a default button set, a Return that got past the grid to the window would press it and
  // raise the count.
  window.SetDefaultButton(ok);
  window.Click(window.CellCentre(3, 2));
  window.Type("x");
  GridWindow::Key(window.Edit(), Qt::Key_Return);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(Grid().SelectedColumn(), 3);
  EXPECT_EQ(Grid().SelectedRow(), 2);
  EXPECT_EQ(changed, (Cells{{3, 2}, {3, 2}}));  // the commit's change, and Return's own
  EXPECT_EQ(Grid().CellValue(3, 2), "x");
}

TEST_F(VyGridEditing, KeysTheGridDoesNotUseReachTheEditor) {
  window.Click(window.CellCentre(1, 1));
  window.Type("ab");
  GridWindow::Key(window.Edit(), Qt::Key_Backspace);
  EXPECT_EQ(window.Edit()->text(), "a");
  // False means the grid did not use the key, as with the Backspace above, which went on to edit
  // the text.
  EXPECT_FALSE(Grid().KeyDown("q"));
}

TEST_F(VyGridEditing, FocusLeavingTheGridCommitsTheEdit) {
  window.Click(window.CellCentre(1, 3));
  window.Type("gone?");
  window.Control<QPushButton>("OKBtn")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Grid().CellValue(1, 3), "gone?");
  EXPECT_EQ(changed, (Cells{{1, 3}}));
  EXPECT_FALSE(EditorOpen());
  // The selected cell outlives the loss of focus, so the editor comes back on (1, 3) with the
  // committed text.
  Grid().setFocus(Qt::TabFocusReason);  // coming back opens the editor again
  EXPECT_TRUE(EditorOpen());
  EXPECT_EQ(window.Edit()->text(), "gone?");
}

TEST_F(VyGridEditing, AHeaderClickRaisesItsEventAndLeavesNoSelection) {
  std::vector<std::int64_t> headerColumns, headerRows;
  Grid().HeaderRowClick = [&](std::int64_t column) { headerColumns.push_back(column); };
  Grid().HeaderColumnClick = [&](std::int64_t row) { headerRows.push_back(row); };
  Grid().FixedHeaderRow(true);
  window.Click(window.CellCentre(1, 1));
  ASSERT_EQ(Grid().SelectedRow(), 1);
  window.Click({250, 10});  // the header row over column 3
  EXPECT_EQ(headerColumns, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(Grid().SelectedColumn(), 0);
  EXPECT_EQ(Grid().SelectedRow(), 0);
  EXPECT_FALSE(EditorOpen());

  // The header row has to go first: with its 20 pixels on top, y = 30 would fall in row 1, not row
  // 2.
  Grid().FixedHeaderRow(false);
  Grid().FixedHeaderColumn(true);
  window.Click({50, 30});  // the header column beside row 2
  EXPECT_EQ(headerRows, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(Grid().SelectedRow(), 0);
}

// The commit needs the selected cell to know where the text belongs, so it has to come before the
// selection is cleared. The single entry in changed is that commit; switching the mode reports
// nothing of its own.
TEST_F(VyGridEditing, MultiCellSelectionCommitsTheEditAndClearsTheSelection) {
  window.Click(window.CellCentre(1, 4));
  window.Type("kept");
  Grid().MultiCellSelection(true);
  EXPECT_EQ(Grid().CellValue(1, 4), "kept");
  EXPECT_EQ(changed, (Cells{{1, 4}}));
  EXPECT_EQ(Grid().SelectedColumn(), 0);
  EXPECT_EQ(Grid().SelectedRow(), 0);
}

}  // namespace
