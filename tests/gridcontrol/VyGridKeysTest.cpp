// The keys on a grid control whose cells are not edited (one given no
// overlay editor): they move its scroll bars as the bars' own arrows, track
// and ends do, and the grid shows from the rows and columns the bars say;
// Tab and Shift+Tab move the focus on. A grid that edits its cells keeps
// its keys for the editor, which shows the one focus mark while a cell is
// edited.
#include <array>
#include <cstdint>
#include <memory>

#include <QPushButton>
#include <QTest>

#include "tests/common/ScreenPixels.h"
#include "tests/gridcontrol/GridWindow.h"

namespace {

constexpr std::int64_t kColumns = 5, kRows = 30;

// The first data row and column the grid shows.
std::array<std::int64_t, 2> TopRowLeftColumn(VyGrid& grid) {
  std::int64_t top = 0, left = 0;
  grid.fGrid->TopRowLeftColumn(top, left);
  return {top, left};
}

TEST(VyGridKeys, ATableWithoutEditorsScrollsByKeysAsItsBarsDo) {
  GridWindow window;
  VyGrid& grid = *window.grid;
  grid.Init(window.ColumnBar(), window.RowBar(), kColumns, kRows, true, 100, 20, nullptr, nullptr, nullptr);
  grid.SetDefaults(0, 0);
  grid.FixedHeaderRow(true);
  grid.Draw();
  window.Activate();
  grid.setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(grid.EditsCells());

  QScrollBar& rows = *window.RowBar();
  QScrollBar& columns = *window.ColumnBar();
  const int page = rows.pageStep();
  ASSERT_GT(page, 1);
  ASSERT_EQ(rows.maximum(), kRows - 1);
  const struct {
    Qt::Key key;
    int row, column;  // the bars' values after the key
  } steps[] = {{Qt::Key_PageDown, page, 0},
               {Qt::Key_Down, page + 1, 0},
               {Qt::Key_Up, page, 0},
               {Qt::Key_PageUp, 0, 0},
               {Qt::Key_Up, 0, 0},
               {Qt::Key_End, kRows - 1, 0},
               {Qt::Key_PageDown, kRows - 1, 0},
               {Qt::Key_Home, 0, 0},
               {Qt::Key_Right, 0, 1},
               {Qt::Key_Right, 0, 2},
               {Qt::Key_Left, 0, 1}};
  for (const auto& step : steps) {
    QTest::keyClick(&grid, step.key);
    const std::unique_ptr<char[]> keyName(QTest::toString(step.key));  // QTest leaves it to the caller to free
    SCOPED_TRACE(keyName.get());
    EXPECT_EQ(rows.value(), step.row);
    EXPECT_EQ(columns.value(), step.column);
    EXPECT_EQ(TopRowLeftColumn(grid), (std::array<std::int64_t, 2>{step.row + 1, step.column + 1}));
  }
  EXPECT_TRUE(grid.hasFocus()) << "no key took the focus elsewhere";

  // A disabled bar moves neither by its own arrows nor by the keys.
  rows.setEnabled(false);
  QTest::keyClick(&grid, Qt::Key_PageDown);
  EXPECT_EQ(rows.value(), 0);
}

// No Tab is lost on a table: clicked or not, Tab and Shift+Tab take the
// focus to the next and the previous control at once.
TEST(VyGridKeys, OnATableWithoutEditorsTabAndShiftTabMoveOnAtOnce) {
  GridWindow window;
  VyGrid& grid = *window.grid;
  grid.Init(window.ColumnBar(), window.RowBar(), kColumns, kRows, true, 100, 20, nullptr, nullptr, nullptr);
  grid.SetDefaults(0, 0);
  grid.Draw();
  window.Activate();
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "clicked" : "not clicked");
    for (const auto& [key, modifiers, next] : {std::tuple{Qt::Key_Tab, Qt::NoModifier, (QWidget*)window.RowBar()},
                                               std::tuple{Qt::Key_Backtab, Qt::ShiftModifier,
                                                          (QWidget*)window.Control<QPushButton>("OKBtn")}}) {
      grid.setFocus(Qt::TabFocusReason);
      if (clicked) window.Click(window.CellCentre(2, 3));
      ASSERT_TRUE(grid.hasFocus());
      QTest::keyClick(&grid, key, modifiers);
      EXPECT_EQ(QApplication::focusWidget(), next) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
  }
}

// A grid with editors: the keys the engine does not use move no bar; with a
// cell selected, Down still walks the editor to the next editable cell.
TEST(VyGridKeys, AGridThatEditsItsCellsKeepsItsKeys) {
  GridWindow window;
  window.InitGrid();
  window.Activate();
  VyGrid& grid = *window.grid;
  ASSERT_TRUE(grid.EditsCells());
  grid.setFocus(Qt::TabFocusReason);
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right, Qt::Key_Down}) {
    QTest::keyClick(&grid, key);
    EXPECT_EQ(window.RowBar()->value(), 0) << QTest::toString(key);
    EXPECT_EQ(window.ColumnBar()->value(), 0) << QTest::toString(key);
  }
  window.Click(window.CellCentre(1, 1));
  ASSERT_EQ(grid.SelectedRow(), 1);
  QTest::keyClick(window.Edit(), Qt::Key_Down);
  EXPECT_EQ(grid.SelectedRow(), 2);
  EXPECT_EQ(grid.SelectedColumn(), 1);
}

// While a cell is edited the screen shows one focus mark, the editor's: the
// grid's edges beside it show none.
TEST(VyGridKeys, WhileACellIsEditedOnlyItsEditorShowsTheFocus) {
  GridWindow window;
  window.InitGrid();
  window.Activate();
  VyGrid& grid = *window.grid;
  grid.setFocus(Qt::TabFocusReason);
  window.Click(window.CellCentre(1, 2));
  QLineEdit& editor = *window.Edit();
  ASSERT_TRUE(editor.hasFocus());
  const QImage screen = ScreenPixels::Shown(window);
  const auto marked = [&](const QWidget& widget, const QRect& area) {
    return ScreenPixels::HighlightPixels(screen, window, widget, area);
  };
  EXPECT_GE(marked(editor, editor.rect()), 2L * (editor.width() + editor.height())) << "the editor's mark";
  const QRect lowerEdges[] = {{0, grid.height() - 2, grid.width(), 2}, {grid.width() - 2, 60, 2, grid.height() - 60}};
  for (const QRect& edge : lowerEdges) EXPECT_EQ(marked(grid, edge), 0) << "a second mark along the grid's edge";
}

}  // namespace
