/*
 * Checks how a FormListBox lays out, paints and stores its rows, columns and headings, through
 * Qt's item geometry, the list's own accessors and pixels of a grabbed image. ListWindow supplies
 * a configured list beside one with default settings; the column-share and wrapping tests build
 * lists of their own. Geometry and pixels are read after the window is shown and pending events
 * have run, since layout and painting depend on both. Image coordinates are those of the list's
 * viewport, so headings and border do not count in them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "platform/FormListBox.h"
#include "platform/FormWindow.h"
#include "platform/Graphics.h"

namespace {

// Must stay the same colour as the one the paint handler sets, because CountOf compares whole
// pixel values exactly.
const QRgb kGreen = qRgb(136, 255, 136);

// A return list (four fixed columns, 16-pixel rows, lines both ways, no
// horizontal bar) whose handler colours one cell, beside a list with the
// kind's defaults.
class ListWindow : public FormWindow {
public:
  ListWindow() : FormWindow(Record()) {
    BuildForm({{"list box", "Returns", "", 0, 10, 10, 500, 300, "",
                Settings().Columns(4, "50,150,150,150").RowHeight(16).GridLines(3, 3).NoHorizontalScrollBar()
                    .FixedColumns().Tab(0),
                "", {On(Event::CellBackgroundPaint, &ListWindow::Returns_CellBackgroundPaint)}},
               {"list box", "Terms", "", 0, 10, 320, 700, 200, "", Settings().Tab(1), "", {}}});
  }
  FormListBox* Returns() const { return Control<FormListBox>("Returns"); }
  FormListBox* Terms() const { return Control<FormListBox>("Terms"); }

  bool Returns_CellBackgroundPaint(EventArgs& a) {
    // Recorded before the cell is tested, so the sizes of uncoloured cells are kept too, in
    // painting order.
    fCellSizes.emplace_back(a.g->Width(), a.g->Height());
    if (a.row == 0 && a.column == 1) {
      a.g->SetForeColor(QColor(136, 255, 136));
      a.g->FillRect(0, 0, a.g->Width(), a.g->Height());
    }
    return false;
  }
  std::vector<std::pair<int, int>> fCellSizes;

private:
  // Static because its result is the base class's constructor argument, needed before this
  // object's own members exist.
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 720;
    r.height = 530;
    return r;
  }
};

QImage Grab(FormWindow& w, QTreeWidget& list) {
  w.show();
  QApplication::processEvents();
  return list.viewport()->grab().toImage();
}

void AddRows(FormListBox& list, int count) {
  for (int row = 0; row < count; ++row) list.AddRow(std::to_string(row + 1));
}

// Both loops include the last edge, since a QRect's right is left + width - 1: QRect(0, 0, 49, 15)
// covers x 0 to 48 and y 0 to 14.
int CountOf(const QImage& image, QRect area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

}  // namespace

TEST(ListBox, ReturnListTakesItsRowSettings) {
  ListWindow w;
  FormListBox& list = *w.Returns();
  EXPECT_EQ(list.columnCount(), 4);
  for (const auto& [column, width] : std::vector<std::pair<int, int>>{{0, 50}, {1, 150}, {2, 150}, {3, 150}})
    EXPECT_EQ(list.columnWidth(column), width) << column;
  // 40 rows of 16 pixels need 640, more than the list's height of 300, so the vertical bar has to
  // appear.
  AddRows(list, 40);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 16);
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(1)).top(), 16);
  EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(list.verticalScrollBar()->isVisible());  // 40 rows do not fit
  EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_FALSE(list.header()->sectionsClickable());
  EXPECT_FALSE(list.isSortingEnabled());
  EXPECT_EQ(list.GridLinesHorizontal(), 3);
  EXPECT_EQ(list.GridLinesVertical(), 3);
}

TEST(ListBox, LinesLieBetweenRowsAndColumnsAsTheirCodesSay) {
  ListWindow w;
  AddRows(*w.Returns(), 3);
  AddRows(*w.Terms(), 3);
  w.Terms()->SetColumnWidths("300,*");
  const QRgb line = qRgb(200, 200, 200);

  const QImage returns = Grab(w, *w.Returns());
  // Row 0 covers y 0 to 15 and the line takes its last pixel. x 100 lies in the cell the handler
  // fills with green, so the line must also survive that fill.
  EXPECT_EQ(returns.pixel(100, 15), line);   // under row 0
  EXPECT_EQ(returns.pixel(49, 5), line);     // right of column 0
  EXPECT_NE(returns.pixel(100, 5), line);
  // Three rows of 16 end at y 47, so y 50 is already empty space.
  EXPECT_NE(returns.pixel(100, 50), line);   // no lines below the last row

  const QImage terms = Grab(w, *w.Terms());
  // The default height of 30 puts the last pixel of row 0 at y 29, where a line would be if there
  // were one.
  EXPECT_EQ(w.Terms()->visualItemRect(w.Terms()->topLevelItem(0)).height(), 30);
  EXPECT_NE(terms.pixel(400, 29), line);     // no line between rows
  EXPECT_EQ(terms.pixel(299, 10), line);     // a line between the columns
}

TEST(ListBox, ColumnWidthsShareTheRestAmongStarsAndMissingEntries) {
  struct Case {
    const char* widths;
    int columns, listWidth;
    std::vector<int> expected;
  };
  // A star, a missing entry and an unreadable one each take an equal share of what the numbers
  // leave, and the last takes the odd pixel: 401 for two gives 200 and 201. In " 100 , *, x" the
  // blanks are ignored and the remaining 200 splits into 100 and 100. Where the numbers already
  // exceed the list, as 500 in 300, the star gets 0 and never a negative width.
  const Case cases[] = {
      {"50,150,150,150", 4, 500, {50, 150, 150, 150}},
      {"300,*", 2, 1000, {300, 700}},
      {"", 2, 401, {200, 201}},
      {"40,30", 3, 100, {40, 30, 30}},
      {" 100 , *, x", 3, 300, {100, 100, 100}},
      {"500,*", 2, 300, {500, 0}},
  };
  for (const Case& c : cases) {
    // Without a border the whole width of the list is there to share, so the expected numbers add
    // up to it exactly unless fixed widths exceed it.
    FormListBox list(Settings().Columns(c.columns, c.widths).NoBorder(), nullptr);
    list.resize(c.listWidth, 10);  // too low for a vertical bar to matter: no rows
    // Qt holds back the resize event of a widget that is not shown, so the widths are set again to
    // be worked out for the new size.
    list.SetColumnWidths(c.widths);
    std::vector<int> widths;
    for (int column = 0; column < c.columns; ++column) widths.push_back(list.columnWidth(column));
    EXPECT_EQ(widths, c.expected) << c.widths << " in " << c.listWidth;
  }
}

TEST(ListBox, StarColumnFollowsTheListWhileFixedOnesKeepTheirWidth) {
  ListWindow w;
  FormListBox& terms = *w.Terms();
  terms.SetColumnWidths("300,*");
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(terms.columnWidth(1), terms.viewport()->width() - 300);
  terms.resize(900, 200);
  EXPECT_EQ(terms.columnWidth(0), 300);
  EXPECT_EQ(terms.columnWidth(1), terms.viewport()->width() - 300);

  // A dragged width replaces the given one for later resizes, and the star column yields to it.
  terms.setColumnWidth(0, 350);  // as the user drags it
  terms.resize(800, 200);
  EXPECT_EQ(terms.columnWidth(0), 350);
  EXPECT_EQ(terms.columnWidth(1), terms.viewport()->width() - 350);
  // ColumnWidths still gives the widths as set, not as dragged, so setting them again undoes the
  // drag.
  terms.SetColumnWidths(terms.ColumnWidths());
  EXPECT_EQ(terms.columnWidth(0), 300);
}

TEST(ListBox, HandlerColoursOneCellUnderItsText) {
  ListWindow w;
  FormListBox& list = *w.Returns();
  AddRows(list, 2);
  list.SetCell(0, 1, "8.00%");
  list.SetCell(1, 1, "8.00%");
  const QImage image = Grab(w, list);

  const QRect cell = list.visualItemRect(list.topLevelItem(0)).adjusted(50, 0, 0, 0);
  // Column 1 covers x 50 to 199 and row 0 y 0 to 15; one pixel less each way leaves out the lines
  // at x 199 and y 15.
  const QRect greenCell(cell.left(), cell.top(), 149, 15);  // without its grid lines
  const int green = CountOf(image, greenCell, kGreen);
  EXPECT_GT(green, greenCell.width() * greenCell.height() / 2);
  EXPECT_LT(green, greenCell.width() * greenCell.height());  // the text shows through
  EXPECT_EQ(CountOf(image, QRect(0, 0, 49, 15), kGreen), 0);     // row 0, column 0
  // This cell holds the same text as the coloured one, so the colour must follow the row and
  // column.
  EXPECT_EQ(CountOf(image, QRect(50, 16, 149, 15), kGreen), 0);  // row 1, column 1
  EXPECT_EQ(CountOf(image, QRect(200, 0, 149, 15), kGreen), 0);  // row 0, column 2
  // Calling front() on an empty vector is undefined, so the test stops here if no cell was
  // painted.
  ASSERT_FALSE(w.fCellSizes.empty());
  // The first cell painted is in column 0, and its size of 50 by 16 includes the grid lines.
  EXPECT_EQ(w.fCellSizes.front(), std::make_pair(50, 16));
}

TEST(ListBox, RowsHeadingsAndCellsByNumber) {
  ListWindow w;
  FormListBox& list = *w.Returns();
  const std::vector<std::string> headings = {"YEAR", "RANDOM RETURN", "INVERSE RETURN", "AVERAGE RETURN"};
  for (int column = 0; column < 4; ++column) list.SetHeading(column, headings[column]);
  EXPECT_EQ(list.Heading(3), "AVERAGE RETURN");
  EXPECT_EQ(list.Heading(4), "");

  EXPECT_EQ(list.AddRow("1"), 0);
  EXPECT_EQ(list.AddRow("2"), 1);
  list.SetCell(1, 2, "-3.00%");
  // Writes outside the rows or columns change nothing: no row is added, and the count below stays
  // 2.
  list.SetCell(5, 2, "ignored");
  list.SetCell(1, 9, "ignored");
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.Cell(1, 0), "2");
  EXPECT_EQ(list.Cell(1, 2), "-3.00%");
  // A cell never set and one out of range both read as empty, so a caller cannot tell them apart.
  EXPECT_EQ(list.Cell(0, 3), "");
  EXPECT_EQ(list.Cell(-1, 0), "");
  EXPECT_EQ(list.Cell(0, 4), "");

  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.Heading(0), "YEAR");
}

TEST(ListBox, RowHeightChangesForOldAndNewRowsAndBack) {
  ListWindow w;
  FormListBox& list = *w.Returns();
  AddRows(list, 2);
  w.show();
  list.SetDefaultRowHeight(20);
  list.AddRow("3");
  QApplication::processEvents();
  EXPECT_EQ(list.DefaultRowHeight(), 20);
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 20);
  // The third row starts at 2 * 20 = 40 only if both older rows took the new height.
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(2)).top(), 40);
  list.SetDefaultRowHeight(16);
  QApplication::processEvents();
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(2)).top(), 32);
}

// A list that wraps its rows: a row grows for a long text, follows its
// column's width and its text, and never falls below the default height.
TEST(ListBox, WrappingRowGrowsToShowItsTextWhole) {
  FormWindow w(WindowRecord{});
  w.BuildForm({{"list box", "Glossary", "", 0, 0, 0, 300, 280, "", Settings().Columns(2, "100,190").WrapRows(), "", {}}});
  FormListBox& list = *w.Control<FormListBox>("Glossary");
  w.show();
  list.SetCell(list.AddRow("Short"), 1, "Fits");
  const int row = list.AddRow("Long");
  list.SetCell(row, 1, "A definition long enough to need three or more lines in a column of this width");
  QApplication::processEvents();
  const auto height = [&](int r) { return list.visualItemRect(list.topLevelItem(r)).height(); };
  EXPECT_EQ(height(0), 30);
  const int tall = height(row);
  EXPECT_GT(tall, 3 * list.fontMetrics().lineSpacing());
  // At 800 pixels the text fits on one line, so the row shrinks back to the default height of 30.
  list.setColumnWidth(1, 800);  // as a drag of the column's border does
  QApplication::processEvents();
  EXPECT_EQ(height(row), 30);
  list.setColumnWidth(1, 180);
  list.SetCell(row, 1, "Short again");
  QApplication::processEvents();
  EXPECT_EQ(height(row), 30);
  list.SetCell(row, 1, "A definition long enough to need three or more lines in a column of this width");
  QApplication::processEvents();
  // The column is now 180 wide, not 190 as when tall was measured, so this needs the text to wrap
  // into equally many lines at both widths.
  EXPECT_EQ(height(row), tall);
}
