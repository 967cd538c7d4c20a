// The return lists of the main window: random returns drawn with a seeded
// generator into the Return Strings list, its band of returns near the
// average, and the IRR list of the Reference Calcs page.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>

#include "app/GlobalModule.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "model/ReturnSequences.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace {

using Texts = std::vector<std::string>;

// Each test gets a new fixture and so a new window, but the duration, the range and the generator
// live outside it in GlobalModule and ViewConst. A test therefore sets the duration itself,
// directly or through Draw or SetReturns.
class ReturnLists : public ::testing::Test {
protected:
  void SetUp() override {
    for (int row = 1; row <= 10; ++row) w.IRRListbox()->AddRow(std::to_string(row));  // as the start-up does
    // The fixed seed makes a draw repeatable; assigning a new generator with the same seed starts
    // the sequence over.
    ViewConst::gRandom = std::make_unique<TRandom>(2024);
  }
  void TearDown() override {
  }

  // A draw over `years` years from low to high into a freshly numbered list.
  void Draw(std::int64_t years, double low, double high) {
    // The length and the range reach the window through these globals, not as arguments, so they
    // are set before the two calls. The rows are made first, so that the drawn returns have cells
    // to go into.
    GlobalModule::fDuration = years;
    GlobalModule::fLowRange = low;
    GlobalModule::fHighRange = high;
    w.InitReturnListBox();
    w.RandomizeReturns();
  }
  // Reads as many rows as the list has, so comparing the result with a Texts of a given size
  // checks the row count too.
  Texts ReturnColumn(int column) const {
    Texts texts;
    for (int row = 0; row < w.ReturnListbox()->ListCount(); ++row) texts.push_back(w.ReturnListbox()->Cell(row, column));
    return texts;
  }
  // Whether the paint handler fills a cell of the return list.
  bool Painted(int row, int column) {
    // Starts transparent, so that green can only come from the handler. Opposite corners are read
    // at the end, so a fill that covers only part of the cell does not pass.
    QImage cell(20, 16, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    {
      // The inner block ends the life of g before the pixels are read, so its drawing on the image
      // is finished by then.
      Graphics g(&cell);
      EXPECT_FALSE(w.ReturnListbox_CellBackgroundPaint(g, row, column));
    }
    return cell.pixelColor(0, 0) == QColor(136, 255, 136) && cell.pixelColor(19, 15) == QColor(136, 255, 136);
  }

  // Years count from 1: the first value goes to fReturnValues[1] and entry 0 is left alone.
  // Entries past the last value keep what they held, while the duration becomes the number of
  // values.
  void SetReturns(std::initializer_list<double> values) {
    GlobalModule::fDuration = std::int64_t(values.size());
    int year = 1;
    for (const double value : values) w.fReturnValues[std::size_t(year++)] = value;
  }
  Texts IrrColumn(int column) const {
    Texts texts;
    for (int row = 0; row < 10; ++row) texts.push_back(w.IRRListbox()->Cell(row, column));
    return texts;
  }

  TolvWindow w;
};

}  // namespace

TEST_F(ReturnLists, IrrListShowsTheChosenSequenceAndItsAnnualisedReturns) {
  SetReturns({7, -3, 12, 5, 0, -10, 20, 8, 1, 4});
  w.fAverageReturn = ReturnSequences::AnnualisedReturn(w, 10, 10, false);
  w.IRRListboxUpdate();
  EXPECT_EQ(IrrColumn(1), (Texts{"7.00%", "-3.00%", "12.00%", "5.00%", "0.00%", "-10.00%", "20.00%", "8.00%", "1.00%",
                                 "4.00%"}));
  EXPECT_EQ(IrrColumn(2)[0], "7.00");
  // Column 2 compounds the years so far: 1.07 * 0.97 = 1.0379, whose square root is 1.0188, hence
  // 1.88 a year after two years.
  EXPECT_EQ(IrrColumn(2)[1], "1.88");
  const std::string average = w.AverageReturnLabel()->text().toStdString();
  // The last row covers all ten years and so equals the average; the list leaves out the percent
  // sign that the label has.
  EXPECT_EQ(IrrColumn(2)[9] + "%", average);
  EXPECT_EQ(w.ForYearsLabel()->text(), "10 Years");
  EXPECT_EQ(IrrColumn(0)[9], "10");

  w.IRRInverseRadio()->click();  // its handler refreshes the list
  EXPECT_EQ(IrrColumn(1), (Texts{"4.00%", "1.00%", "8.00%", "20.00%", "-10.00%", "0.00%", "5.00%", "12.00%", "-3.00%",
                                 "7.00%"}));
  EXPECT_EQ(IrrColumn(2)[0], "4.00");
  // Reversing the order changes the rows between but not the last one, since the product of the
  // ten yearly factors is the same.
  EXPECT_EQ(IrrColumn(2)[9] + "%", average);
}

TEST_F(ReturnLists, IrrListOfFewerThanTenYearsLeavesTheLaterRowsEmpty) {
  SetReturns({5, 6, 7, 8});
  w.fReturnValues[5] = 50;  // left by a longer sequence: never read
  w.IRRListboxUpdate();
  EXPECT_EQ(IrrColumn(1), (Texts{"5.00%", "6.00%", "7.00%", "8.00%", "", "", "", "", "", ""}));
  EXPECT_EQ(IrrColumn(2)[4], "");
  EXPECT_EQ(w.ForYearsLabel()->text(), "4 Years");
}

TEST_F(ReturnLists, IrrListWithoutYearsStaysAsItWas) {
  GlobalModule::fDuration = 0;
  w.IRRListboxUpdate();
  EXPECT_EQ(IrrColumn(1), Texts(10, ""));
  // The two labels still hold the texts they have before any update has run.
  EXPECT_EQ(w.ForYearsLabel()->text(), "for Years");
  EXPECT_EQ(w.AverageReturnLabel()->text(), "3%");
}

TEST_F(ReturnLists, DrawnReturnsAreWholeWithinTheRangeAndListedBothWays) {
  Draw(40, -10, 20);
  const Texts random = ReturnColumn(1);
  ASSERT_EQ(random.size(), 40u);
  for (int year = 1; year <= 40; ++year) {
    // Year n is stored at index n but listed in row n - 1.
    const double value = w.fReturnValues[std::size_t(year)];
    EXPECT_TRUE(value == std::trunc(value) && value >= -10 && value <= 20) << value;
    EXPECT_EQ(random[std::size_t(year - 1)], ReturnSequences::ReturnText(value));
  }
  const Texts inverse = ReturnColumn(2);
  // The inverse list runs backwards: row 0 shows the return of year 40, which is row 39 of the
  // random column.
  for (std::size_t row = 0; row < 40; ++row) EXPECT_EQ(inverse[row], random[39 - row]) << row;
  EXPECT_EQ(ReturnColumn(3), Texts(40, ReturnSequences::AverageText(w.fAverageReturn)));
  EXPECT_EQ(ReturnColumn(0).back(), "40");
  EXPECT_EQ(w.ForYearsLabel()->text(), "40 Years");
  // Draw does not call IRRListboxUpdate itself, so this shows that a draw of this length refreshes
  // the IRR list too.
  EXPECT_EQ(IrrColumn(1)[0], random[0]);
}

TEST_F(ReturnLists, RangeEndsWithDecimalsDrawFromTheTruncatedWidth) {
  Draw(40, -10, 20);
  const auto whole = w.fReturnValues;
  // Both draws must meet the same random numbers, so that only the range could make them differ.
  // The width 20.9 - (-10) = 30.9 is cut to 30, the same as for 20.
  ViewConst::gRandom = std::make_unique<TRandom>(2024);
  Draw(40, -10, 20.9);
  EXPECT_EQ(w.fReturnValues, whole);
}

TEST_F(ReturnLists, AFixedRangeGivesItsReturnAsAverageAndPaintsEveryReturnCell) {
  Draw(10, 5, 5);
  EXPECT_EQ(ReturnColumn(1), Texts(10, "5.00%"));
  // The average is a fraction while the returns are percentages: 5 in fReturnValues matches 0.05
  // here. The tolerance leaves room for floating-point rounding.
  EXPECT_NEAR(w.fAverageReturn, 0.05, 1e-12);
  EXPECT_EQ(ReturnColumn(3), Texts(10, "5.00%"));
  for (int row = 0; row < 10; ++row) {
    EXPECT_TRUE(Painted(row, 1)) << row;
    EXPECT_TRUE(Painted(row, 2)) << row;
    // Column 3 shows 5.00% as well, yet it stays unpainted: the band applies to the two return
    // columns only.
    EXPECT_FALSE(Painted(row, 0)) << row;
    EXPECT_FALSE(Painted(row, 3)) << row;
  }
  // Drawn by the list itself, under the text.
  FormListBox* list = w.ReturnListbox();
  list->resize(500, 300);
  const QImage shown = list->grab().toImage();
  const QRect cell = list->visualItemRect(list->topLevelItem(0));
  // The picture includes the header and frame, so the point is mapped from the viewport to the
  // list. It lies close to the cell's corner, to read the background and not the text.
  const QPoint inCell = list->viewport()->mapTo(list, QPoint(list->columnViewportPosition(1) + 3, cell.top() + 2));
  EXPECT_EQ(shown.pixelColor(inCell), QColor(136, 255, 136));
}

TEST_F(ReturnLists, NineYearsKeepTheAverageAndWriteTheOpenCase) {
  const std::filesystem::path casePath = std::filesystem::temp_directory_path() / "ReturnListsCase.tolv";
  // Removes a file left by an earlier run, which would make the check for no file fail.
  std::filesystem::remove(casePath);
  GlobalModule::fChanged = true;
  Draw(9, 3, 3);  // no case open: no file
  EXPECT_FALSE(std::filesystem::exists(casePath));
  EXPECT_TRUE(GlobalModule::fChanged);

  // Differs from both the 3% and the 4% draw, so a recomputed average would show. The value is
  // only kept, never calculated, so it can be compared exactly.
  w.fAverageReturn = 0.0123;
  GlobalModule::fClientDataPath = casePath.string();
  Draw(9, 4, 4);
  EXPECT_EQ(ReturnColumn(1), Texts(9, "4.00%"));
  EXPECT_EQ(ReturnColumn(3), Texts(9, ""));
  EXPECT_EQ(w.fAverageReturn, 0.0123);
  // Nine years were drawn and still nothing is listed, although a direct IRRListboxUpdate lists
  // four. The limit of ten years thus belongs to the draw and not to that update.
  EXPECT_EQ(IrrColumn(1), Texts(10, ""));
  EXPECT_EQ(w.ForYearsLabel()->text(), "for Years");
  EXPECT_TRUE(std::filesystem::exists(casePath));
  EXPECT_FALSE(GlobalModule::fChanged);
  std::filesystem::remove(casePath);
}

TEST_F(ReturnLists, TheBandIncludesItsEndsAndNoRowPastTheYears) {
  // Around an average of 5%, the returns 4 and 6 are the ends of the band and are painted, while 3
  // and 7 lie just outside it.
  SetReturns({3, 4, 6, 7, 5, 5, 5, 5, 5, 5});
  // A value inside the band but past the ten years: row 10 would be painted if the handler went by
  // the value alone.
  w.fReturnValues[11] = 5;
  w.fAverageReturn = 0.05;
  w.InitReturnListBox();
  w.RandomListBoxInit();
  EXPECT_EQ(Painted(0, 1), false);
  EXPECT_EQ(Painted(1, 1), true);
  EXPECT_EQ(Painted(2, 1), true);
  EXPECT_EQ(Painted(3, 1), false);
  EXPECT_EQ(Painted(9, 2), false);  // the inverse of year 1
  // Row 8 of the inverse column shows year 10 - 8 = 2, whose return of 4 is the lower end of the
  // band.
  EXPECT_EQ(Painted(8, 2), true);
  EXPECT_FALSE(Painted(10, 1));
  EXPECT_FALSE(Painted(10, 2));
}

TEST_F(ReturnLists, StoredReturnsFillBothListsWithoutChangingThem) {
  SetReturns({7, -3, 12, 5, 0, -10, 20, 8, 1, 4});
  // These returns compound to about 4.11% a year, so the 4.04% expected below can only be the
  // stored figure, not one worked out again.
  w.fAverageReturn = 0.0404;
  w.InitReturnListBox();
  w.RandomListBoxInit();
  EXPECT_EQ(ReturnColumn(1)[0], "7.00%");
  EXPECT_EQ(ReturnColumn(2)[0], "4.00%");
  EXPECT_EQ(ReturnColumn(3), Texts(10, "4.04%"));
  EXPECT_EQ(IrrColumn(1)[0], "7.00%");
  EXPECT_EQ(IrrColumn(2)[0], "7.00");
  EXPECT_EQ(w.AverageReturnLabel()->text(), "4.04%");
  EXPECT_EQ(w.fAverageReturn, 0.0404);
}
