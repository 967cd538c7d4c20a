// The return list and the glossary lists as the form gives them, the return
// list's cell-background event, and pictures of both pages with rows in them.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QHeaderView>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Graphics.h"

namespace {

// Colours the random-return cell of the first year, as the behaviour does
// for a return near the average.
class ColouringWindow : public TolvWindow {
public:
  // Counts each call before it looks at the cell, so a cell that is painted again is counted
  // again. Only row 0 of column 1 gets a colour.
  bool ReturnListbox_CellBackgroundPaint(Graphics& g, int row, int column) override {
    ++fCells;
    if (row == 0 && column == 1) {
      // The fill starts at 0, 0 and covers g's own width and height: the test below expects the
      // colour inside this one cell and not in its neighbours.
      g.SetForeColor(QColor(136, 255, 136));
      g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
  }
  int fCells = 0;
};

// Column 2 mirrors column 1: with three years column 1 reads 1, 2, 3 and column 2 reads 3, 2, 1.
// The remainder by 7 keeps each figure to one digit, so year 7 gives 0.00%.
void FillReturnList(FormListBox& list, int years) {
  const std::vector<std::string> headings = {"YEAR", "RANDOM RETURN", "INVERSE RETURN", "AVERAGE RETURN"};
  for (int column = 0; column < 4; ++column) list.SetHeading(column, headings[column]);
  for (int year = 1; year <= years; ++year) {
    const int row = list.AddRow(std::to_string(year));
    list.SetCell(row, 1, std::to_string(year % 7) + ".00%");
    list.SetCell(row, 2, std::to_string((years - year + 1) % 7) + ".00%");
    list.SetCell(row, 3, "3.01%");
  }
}

void FillGlossaryList(FormListBox& list) {
  list.SetColumnWidths("300,*");
  list.SetHeading(0, "TERM");
  list.SetHeading(1, "DEFINITION");
  for (int term = 1; term <= 5; ++term) {
    const int row = list.AddRow("Term " + std::to_string(term));
    list.SetCell(row, 1, "What term " + std::to_string(term) + " means.");
  }
}

void SaveListsPicture(QWidget& area, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  std::filesystem::create_directories(folder);
  // Saving does not create folders, hence the call above. A failed save fails the test but lets it
  // run on.
  EXPECT_TRUE(area.grab().save(QString::fromStdString((folder / name).string())));
}

}  // namespace

TEST(ReturnGlossaryLists, ReturnListHasFourFixedColumnsOfLowRowsWithLines) {
  TolvWindow w;
  FormListBox& list = *w.ReturnListbox();
  FillReturnList(list, 3);
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kReturnStringsPage));
  w.show();
  // Runs the pending show and layout events, so that the widths and row heights below are measured
  // on a laid-out list.
  QApplication::processEvents();
  EXPECT_EQ(list.columnCount(), 4);
  for (const auto& [column, width] : std::vector<std::pair<int, int>>{{0, 50}, {1, 150}, {2, 150}, {3, 150}})
    EXPECT_EQ(list.columnWidth(column), width) << column;
  EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 16);
  EXPECT_EQ(list.GridLinesHorizontal(), FormListBox::kThinSolidLines);
  EXPECT_EQ(list.GridLinesVertical(), FormListBox::kThinSolidLines);
  EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(list.header()->sectionResizeMode(1), QHeaderView::Fixed);
}

TEST(ReturnGlossaryLists, GlossaryListsHaveTallRowsWithoutLinesAndAStarColumn) {
  TolvWindow w;
  // Both lists are checked before a page is chosen or the window shown, so these settings must
  // come from the window's construction.
  for (FormListBox* list : {w.HomeListbox(), w.ReferenceCalcsListbox()}) {
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->DefaultRowHeight(), 30);
    EXPECT_EQ(list->GridLinesHorizontal(), FormListBox::kNoLines);
    EXPECT_EQ(list->GridLinesVertical(), FormListBox::kThinSolidLines);
    EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Interactive);
  }
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kGlossaryPage));
  w.show();
  QApplication::processEvents();
  FormListBox& home = *w.HomeListbox();
  FillGlossaryList(home);
  EXPECT_EQ(home.columnWidth(0), 300);
  // The star column takes what the 300 of the first leaves of the viewport, which excludes the
  // frame and any scroll bar.
  EXPECT_EQ(home.columnWidth(1), home.viewport()->width() - 300);
  QApplication::processEvents();
  // The second row starts one row height down, in viewport coordinates that leave out the header.
  EXPECT_EQ(home.visualItemRect(home.topLevelItem(1)).top(), 30);
  SaveListsPicture(*w.DesignedArea(), "Glossary-filled.png");
}

TEST(ReturnGlossaryLists, CellBackgroundEventReachesTheWindowForEveryCell) {
  ColouringWindow w;
  FormListBox& list = *w.ReturnListbox();
  FillReturnList(list, 2);
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kReturnStringsPage));
  w.show();
  QApplication::processEvents();
  const QImage picture = list.viewport()->grab().toImage();
  // A lower bound, because showing the window and grabbing the picture may each paint the cells.
  EXPECT_GE(w.fCells, 8);  // two rows of four cells
  // Columns start at 0, 50, 200 and 350 and rows are 16 high, so x 60 lies in column 1, x 210 in
  // column 2, and y 19 in row 1.
  EXPECT_EQ(picture.pixelColor(60, 3), QColor(136, 255, 136));   // row 0, column 1
  EXPECT_NE(picture.pixelColor(60, 19), QColor(136, 255, 136));  // row 1, column 1
  EXPECT_NE(picture.pixelColor(210, 3), QColor(136, 255, 136));  // row 0, column 2
  SaveListsPicture(*w.DesignedArea(), "ReturnStrings-filled.png");
}
