// The grid control as an owner sees it: without an engine, its properties
// and the defaults of its events, its painting.
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "platform/ControlKinds.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/gridcontrol/GridWindow.h"

namespace {

TEST(VyGridNoEngine, EveryMemberAnswersEmptyAndDoesNothing) {
  // The engine comes with the Open event, so here fGrid is missing and each call must return
  // before it reaches for one. The getters then answer the empty value of their type: 0, false,
  // "", nullptr or black.
  VyGrid grid;  // its Open event has not run
  bool clicked = false;
  // The handler is set first, so that a press passed on to the owner without an engine would show
  // as clicked.
  grid.MouseClick = [&](std::int64_t, std::int64_t) { clicked = true; };
  EXPECT_FALSE(grid.Event_MouseDown(5, 5));
  EXPECT_FALSE(clicked);
  EXPECT_FALSE(grid.KeyDown("\t"));
  EXPECT_FALSE(grid.Event_KeyDown("\t"));
  EXPECT_EQ(grid.VisibleColumnCount(), 0);
  EXPECT_EQ(grid.VisibleRowCount(), 0);
  EXPECT_EQ(grid.XScroller(), nullptr);
  EXPECT_EQ(grid.YScroller(), nullptr);
  QScrollBar bar;
  QLineEdit edit;
  // Init gets real bars and a real edit field, so the zero counts further down come from the
  // missing engine and not from null arguments.
  grid.Init(&bar, &bar, 3, 3, true, 50, 20, &edit, nullptr, nullptr);
  grid.Draw();
  grid.SetSize(4, 4);
  grid.SetSelectionColumnRow(1, 1);
  grid.SetSelectionXY(10, 10);
  grid.ResizeCanvas(100, 100);
  grid.Event_MouseUp(5, 5);
  grid.Event_GotFocus();
  grid.Event_LostFocus();
  // These setters come before the getters on purpose: ColumnCount(5) followed by a count of 0, and
  // "x" followed by "", show that nothing is kept for a later Open.
  grid.ColumnCount(5);
  grid.MultiCellSelection(true);
  grid.CellValue(1, 1, "x");
  grid.ColumnVisible(1, false);
  grid.AutosizePageStep(true);
  EXPECT_EQ(grid.ColumnCount(), 0);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.CellValue(1, 1), "");
  EXPECT_FALSE(grid.ColumnVisible(1));
  EXPECT_FALSE(grid.MultiCellSelection());
  EXPECT_EQ(grid.CellPicture(1, 1), nullptr);
  EXPECT_EQ(grid.FrameColor(), QColor(0, 0, 0));
  EXPECT_EQ(grid.CellBackgroundColor(1, 1), QColor(0, 0, 0));
  EXPECT_EQ(grid.SelectedColumn(), 0);
  EXPECT_EQ(grid.SelectionRightLast(), 0);
  EXPECT_EQ(grid.DefaultColumnTextFont(1), "");
  QImage image(20, 20, QImage::Format_ARGB32);
  QPainter painter(&image);
  // No pixel is checked, as the image is never filled; the call has only to return without
  // touching an engine.
  grid.Event_Paint(painter);
}

TEST(VyGridKind, TheFormBuilderMakesAnOpenedGridThatTakesTheFocus) {
  RegisterGridControl();
  const ControlKind* kind = ControlKinds::Find("grid control");
  ASSERT_NE(kind, nullptr);
  // The two asserts stop the test before a null kind, grid or engine is dereferenced; the
  // expectations after them rely on that.
  EXPECT_TRUE(kind->takesFocus);
  GridWindow window;
  ASSERT_NE(window.grid, nullptr);
  ASSERT_NE(window.grid->fGrid, nullptr);
  // Control and engine point at each other: the control reaches its engine through fGrid, and the
  // engine reaches its owner through fVyGrid.
  EXPECT_EQ(window.grid->fGrid->fVyGrid, window.grid);
  EXPECT_EQ(window.grid->ColumnCount(), 0);  // opened, not yet initialised
}

class VyGridProperties : public ::testing::Test {
protected:
  // Each test gets a window of its own, initialised to 3 columns and 4 rows, so no selection or
  // cell value passes from one test to the next.
  void SetUp() override { window.InitGrid(); }
  VyGrid& Grid() { return *window.grid; }
  // Searches the shapes the engine has drawn, not the stored cells, and so tells what the picture
  // shows at the moment. The text must match whole: "1000" is not found where "$1000" was drawn.
  bool Shows(const std::string& text) {
    for (const ViewShape& shape : *Grid().fGrid->fObjects)
      if (shape.kind == ViewShape::Kind::Text && shape.text == text) return true;
    return false;
  }

  GridWindow window;
};

TEST_F(VyGridProperties, SettersStoreWithoutDrawingUntilDraw) {
  Grid().CellValue(2, 1, "Total");
  Grid().ColumnWidth(2, 140);
  Grid().CellTextBold(2, 1, true);
  EXPECT_EQ(Grid().CellValue(2, 1), "Total");
  EXPECT_EQ(Grid().ColumnWidth(2), 140);
  EXPECT_TRUE(Grid().CellTextBold(2, 1));
  // The getters above already give the new values while the picture is still the old one. An owner
  // can therefore set many cells and pay for one drawing.
  EXPECT_FALSE(Shows("Total"));
  Grid().Draw();
  EXPECT_TRUE(Shows("Total"));
}

TEST_F(VyGridProperties, InitialValuesAfterInit) {
  EXPECT_EQ(Grid().ColumnCount(), 3);
  EXPECT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(Grid().PictureAlignment(), 5);
  EXPECT_TRUE(Grid().Frame());
  EXPECT_EQ(Grid().FrameColor(), QColor(200, 200, 200));
  EXPECT_EQ(Grid().DefaultGridLineColor(), QColor(200, 200, 200));
  // The selected row has the white of the page, while a selected range has the grey of the grid
  // lines.
  EXPECT_EQ(Grid().SelectedRowBackgroundColor(), QColor(255, 255, 255));
  EXPECT_EQ(Grid().SelectedRangeBackgroundColor(), QColor(200, 200, 200));
  EXPECT_TRUE(Grid().DefaultGridLine());
  EXPECT_FALSE(Grid().TabRight());
  EXPECT_EQ(Grid().XScroller(), window.ColumnBar());
  EXPECT_EQ(Grid().YScroller(), window.RowBar());
}

TEST_F(VyGridProperties, InitAgainGivesEveryCellItsInitialValues) {
  Grid().CellValue(1, 1, "kept?");
  Grid().TabRight(true);
  Grid().FixedHeaderRow(true);
  Grid().ColumnWidth(1, 33);
  Grid().DefaultColumnType(2, TGrid::CellTypeEdit);
  // Init on a grid in use starts it afresh: cell texts, switches, column widths and the column's
  // default type all go back, so an owner must fill the grid again afterwards.
  window.InitGrid();
  EXPECT_EQ(Grid().CellValue(1, 1), "");
  EXPECT_FALSE(Grid().TabRight());
  EXPECT_FALSE(Grid().FixedHeaderRow());
  EXPECT_EQ(Grid().ColumnWidth(1), 100);
  EXPECT_EQ(Grid().CellType(2, 1), TGrid::CellTypeLabel);
}

TEST_F(VyGridProperties, CountSettersResizeOnlyOnChange) {
  Grid().SetSelectionColumnRow(1, 1);
  // The grid already has 3 columns and 4 rows, so both calls must be ignored. Resizing to the same
  // size would lose the selection.
  Grid().ColumnCount(3);
  Grid().RowCount(4);
  EXPECT_EQ(Grid().SelectedColumn(), 1);  // no SetSize: the selection stays
  Grid().CellValue(1, 1, "a");
  Grid().ColumnCount(5);
  EXPECT_EQ(Grid().ColumnCount(), 5);
  // A real change of the count, here from 3 to 5, clears the selection to 0 but keeps the cell
  // texts, and the cells of the new columns start as labels.
  EXPECT_EQ(Grid().SelectedColumn(), 0);
  EXPECT_EQ(Grid().CellValue(1, 1), "a");
  EXPECT_EQ(Grid().CellType(5, 1), TGrid::CellTypeLabel);
  Grid().RowCount(2);
  EXPECT_EQ(Grid().RowCount(), 2);
}

TEST_F(VyGridProperties, DrawnSwitchesRedrawOnlyOnChange) {
  Grid().CellValue(2, 2, "late");
  // Both switches are already false, so setting them again must not draw, and the stored "late"
  // stays out of the picture. Only the change to true draws, and it brings the waiting text along.
  Grid().FixedHeaderRow(false);
  Grid().StretchPicturesToFit(false);
  EXPECT_FALSE(Shows("late"));
  Grid().FixedHeaderRow(true);
  EXPECT_TRUE(Grid().FixedHeaderRow());
  EXPECT_TRUE(Shows("late"));
}

TEST_F(VyGridProperties, VisibilitySetterCommitsAndRaisesOnlyOnChange) {
  std::vector<std::array<std::int64_t, 2>> changed;
  Grid().CellChanged = [&](std::int64_t c, std::int64_t r) { changed.push_back({c, r}); };
  Grid().SetSelectionColumnRow(1, 2);
  // Row 3 and column 3 are visible already, so these two calls must end before the selected cell
  // is committed.
  Grid().RowVisible(3, true);
  Grid().ColumnVisible(3, true);
  EXPECT_TRUE(changed.empty());
  Grid().RowVisible(3, false);
  EXPECT_FALSE(Grid().RowVisible(3));
  // The event names the selected cell, column 1 and row 2, and not the row that was hidden. One of
  // the 4 rows is now gone from the visible count.
  EXPECT_EQ(changed, (std::vector<std::array<std::int64_t, 2>>{{1, 2}}));
  EXPECT_EQ(Grid().VisibleRowCount(), 3);
  // The operation itself raises the change even when nothing changes.
  Grid().SetSelectionColumnRow(1, 1);
  // Empties the list so that only what SetColumnVisible raises is compared, whatever the change of
  // selection before it raised.
  changed.clear();
  Grid().SetColumnVisible(1, true, false);
  EXPECT_EQ(changed, (std::vector<std::array<std::int64_t, 2>>{{1, 1}}));
}

TEST_F(VyGridProperties, AutosizePageStepRecomputesTheStep) {
  Grid().RowCount(40);
  // A step of 1 is put in by hand, so that a larger one afterwards can only come from switching
  // the autosize on.
  window.RowBar()->setPageStep(1);
  Grid().AutosizePageStep(true);
  EXPECT_TRUE(Grid().AutosizePageStep());
  EXPECT_GT(window.RowBar()->pageStep(), 1);
}

TEST_F(VyGridProperties, ExternalCellsPassThroughTheOwnersEvents) {
  Grid().CellExternalData(1, 1, true);
  EXPECT_EQ(Grid().CellValue(1, 1), "");  // no handler: the empty text
  Grid().CellValue(1, 1, "lost");
  // Reads the engine's store directly, because CellValue would ask the owner's event for an
  // external cell and could not show whether the text had been stored.
  EXPECT_EQ(Grid().fGrid->fCellValue.Get(1, 1), "");

  std::string written;
  // The answer is made from the cell's own numbers, 1 * 10 + 1 = 11 for cell (1, 1), so it also
  // proves that column and row arrive as given.
  Grid().ReadCellValue = [](std::int64_t c, std::int64_t r) { return std::to_string(c * 10 + r); };
  Grid().WriteCellValue = [&](std::int64_t, std::int64_t, const std::string& v) { written = v; };
  EXPECT_EQ(Grid().CellValue(1, 1), "11");
  Grid().CellValue(1, 1, "new");
  EXPECT_EQ(written, "new");
  EXPECT_EQ(Grid().fGrid->fCellValue.Get(1, 1), "");
  Grid().CellValue(3, 1, "stored");  // not external
  // Column 3 was not marked as external, so its text goes to the store and the write handler still
  // holds the text of the earlier call.
  EXPECT_EQ(written, "new");
  EXPECT_EQ(Grid().CellValue(3, 1), "stored");
}

TEST_F(VyGridProperties, UnhandledEventsGiveTheirDefaults) {
  EXPECT_EQ(Grid().DoSortCustom("a", "b"), 0);
  std::string text = "as stored";
  Grid().DoCellFormatText(1, 1, text);
  EXPECT_EQ(text, "as stored");
  // With no handler set, these three have nothing to answer and must simply return.
  Grid().DoCellChanged(1, 1);
  Grid().DoHeaderRowClick(1);
  Grid().DoWriteCellValue(1, 1, "x");
  // The handler gives 1 for "b" against "a", which differs from the default 0, so the result must
  // be the handler's own.
  Grid().SortCustom = [](const std::string& a, const std::string& b) { return a > b ? 1 : 0; };
  EXPECT_EQ(Grid().DoSortCustom("b", "a"), 1);
}

TEST_F(VyGridProperties, FormattedTextIsDrawnButNotStored) {
  Grid().CellValue(2, 1, "1000");
  // The handler changes the text it gets by reference. That must be a copy made for drawing, or
  // each Draw would add another "$" to the stored value.
  Grid().CellFormatText = [](std::int64_t, std::int64_t, std::string& text) { text = "$" + text; };
  Grid().Draw();
  EXPECT_TRUE(Shows("$1000"));
  EXPECT_EQ(Grid().CellValue(2, 1), "1000");
}

TEST_F(VyGridProperties, SetSelectionColumnRowSelectsInViewAndIgnoresTheSameCell) {
  Grid().SetSelectionColumnRow(3, 4);
  EXPECT_EQ(Grid().SelectedColumn(), 3);
  EXPECT_EQ(Grid().SelectedRow(), 4);
  // With columns 100 wide and rows 20 high, column 3 starts at 2 * 100 = 200, and row 4 runs from
  // 3 * 20 = 60 to 80.
  EXPECT_EQ(Grid().SelectionLeft(), 200);
  EXPECT_EQ(Grid().SelectionTop(), 60);
  EXPECT_EQ(Grid().SelectionBottom(), 80);
  EXPECT_TRUE(window.Edit()->isVisibleTo(&window));
  // Hiding the field by hand works as a probe: a second selection that did its work again would
  // show it once more.
  window.Edit()->hide();
  Grid().SetSelectionColumnRow(3, 4);  // the same cell: no editor reopened
  EXPECT_FALSE(window.Edit()->isVisibleTo(&window));

  Grid().RowCount(0);
  Grid().SetSelectionColumnRow(1, 1);  // no data rows: nothing changes
  EXPECT_EQ(Grid().SelectedColumn(), 0);
}

TEST_F(VyGridProperties, ResizeCanvasResizesTheControlAndMovesTheBars) {
  Grid().ResizeCanvas(350, 120);
  EXPECT_EQ(Grid().width(), 350);
  EXPECT_EQ(Grid().height(), 120);
  // The row bar stands at the new right edge and the column bar at the new bottom edge, each as
  // long as the side it runs along.
  EXPECT_EQ(window.RowBar()->x(), 350);
  EXPECT_EQ(window.RowBar()->height(), 120);
  EXPECT_EQ(window.ColumnBar()->y(), 120);
  EXPECT_EQ(window.ColumnBar()->width(), 350);
}

// Painting into a picture, and a paint that fails: its message is shown once
// per control, so that closing the box cannot repaint into the same failure
// forever; later failures are only recorded.
class FailingPaintGrid : public VyGrid {
public:
  // Replaces the drawing step that Event_Paint calls, so the exception starts inside the paint and
  // Event_Paint has to catch it and report it.
  void PaintNow(QPainter&) override { throw std::runtime_error("broken picture"); }
};

TEST(VyGridPaint, PaintsTheEnginesDrawingAndNothingWhileDrawingIsOff) {
  GridWindow window;
  window.InitGrid();
  window.grid->CellValue(1, 1, "W");
  window.grid->CellTextSize(1, 1, 14);
  window.grid->Draw();
  const auto paint = [&] {
    QImage image(300, 100, QImage::Format_ARGB32);
    // Red marks what the paint has not touched: a pixel still red afterwards was left alone.
    image.fill(Qt::red);
    QPainter painter(&image);
    window.grid->Event_Paint(painter);
    return image;
  };
  // The point lies well away from the "W" in the first cell, so its colour is that of the page and
  // not of a letter.
  EXPECT_EQ(paint().pixelColor(250, 90), QColor(Qt::white));  // the page picture
  window.grid->fGrid->fEnableDraw = false;
  EXPECT_EQ(paint().pixelColor(250, 90), QColor(Qt::red));
}

TEST(VyGridPaint, AFailingPaintShowsItsMessageOnceAndThenRecordsIt) {
  ScopedFakeUI fake;
  FormWindow window(WindowRecord{});
  window.setWindowTitle("Detail");
  auto* grid = new FailingPaintGrid;
  // The window owns the grid from here on and deletes it. Its title and the grid's object name are
  // what the message is put together from.
  grid->setParent(&window);
  grid->setObjectName("DetailGrid");
  // Opens the engine, without which Event_Paint would return before it reached PaintNow.
  grid->Event_Open();
  QImage image(20, 20, QImage::Format_ARGB32);
  QPainter painter(&image);
  grid->Event_Paint(painter);
  grid->Event_Paint(painter);
  // Two failing paints, one box: the second must not show another.
  ASSERT_EQ(fake->fShown.size(), 1u);
  EXPECT_EQ(fake->fShown[0].text, "Exception in control DetailGrid in window Detail");
  EXPECT_EQ(ViewConst::gDebugStr, "Exception in control DetailGrid in window Detail");

  auto* other = new FailingPaintGrid;  // once per control
  other->setParent(&window);
  other->Event_Open();
  other->Event_Paint(painter);
  // The count rises from 1 to 2 because the new control has not yet shown its own message; a flag
  // shared by the controls would leave it at 1.
  EXPECT_EQ(fake->fShown.size(), 2u);
}

}  // namespace
