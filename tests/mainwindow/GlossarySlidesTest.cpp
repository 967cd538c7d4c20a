// The Glossary page's seven lists and the Presentation page's stepping
// through the slides.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormListBox.h"
#include "platform/TabPanel.h"
#include "platform/ResourcePictures.h"
#include "tests/common/WindowWaits.h"

namespace {

// Drives a real TolvWindow through its accessors and action methods, then checks what its widgets
// hold. The glossary tests that look at the lists call InitGlossary first, and those that measure
// or click also select the page and show the window, because cell and heading positions come from
// the laid-out view. The slide tests treat the image well's tool tip as the name of the current
// slide: the stepping methods start from it and write the new name back, so a test can set it to
// begin elsewhere. Saved pictures are checked only for having been written.
void SaveGlossaryPicture(QWidget& area, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(area.grab().save(QString::fromStdString((folder / name).string())));
}

// Reads the column from top to bottom, so two snapshots are equal only if both the texts and the
// row order are unchanged.
std::vector<std::string> ColumnTexts(const FormListBox& list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.ListCount(); ++row) texts.push_back(list.Cell(row, column));
  return texts;
}

// The events go to the header's viewport, which is the widget that receives the mouse in a Qt item
// view. The point lies 10 pixels inside the section, because a press close to its edge would start
// a resize instead of a click.
void ClickHeading(FormListBox& list, int column) {
  QWidget* heading = list.header()->viewport();
  const QPointF at(list.header()->sectionViewportPosition(column) + 10, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, heading->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, heading->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(heading, &press);
  QApplication::sendEvent(heading, &release);
}

}  // namespace

TEST(Glossary, FillsTheSevenListsInTableOrder) {
  TolvWindow w;
  w.InitGlossary();
  const std::vector<std::pair<FormListBox*, int>> lists = {
      {w.HomeListbox(), 47},        {w.ReturnStringsListbox(), 5}, {w.AccumulationListbox(), 4},
      {w.DistributionListbox(), 4}, {w.TolvModelerListbox(), 27},  {w.DetailListbox(), 17},
      {w.ReferenceCalcsListbox(), 15}};
  for (const auto& [list, rows] : lists) {
    // The expectations below are shared by all the lists, so the trace tells which one failed.
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_EQ(list->ListCount(), rows);
    EXPECT_EQ(list->ColumnWidths(), "300,*");
    EXPECT_EQ(list->Heading(0), "TERM");
    EXPECT_EQ(list->Heading(1), "DEFINITION");
    for (int row = 0; row < rows; ++row) {
      EXPECT_FALSE(list->Cell(row, 0).empty()) << row;
      EXPECT_FALSE(list->Cell(row, 1).empty()) << row;
    }
  }
  // Rows count from zero, so a list's last row is its count less one: 46 of 47, 26 of 27, 14 of
  // 15. A row added to a table moves these numbers as well as the counts above.
  EXPECT_EQ(w.DistributionListbox()->Cell(1, 0), "Withdrawal % Year 10");
  EXPECT_EQ(w.HomeListbox()->Cell(7, 0), "Annual Income Goal (Today\u2019s $)");
  EXPECT_EQ(w.HomeListbox()->Cell(46, 0), "Email Address");
  EXPECT_EQ(w.TolvModelerListbox()->Cell(26, 0), "Total Withdrawals");
  EXPECT_EQ(w.ReferenceCalcsListbox()->Cell(14, 0), "Simple");
  // The texts stand exactly as written, blanks and all.
  EXPECT_EQ(w.TolvModelerListbox()->Cell(1, 1).back(), ' ');
  EXPECT_NE(w.TolvModelerListbox()->Cell(7, 1).find("Guaranteed  Income"), std::string::npos);
  EXPECT_NE(w.DetailListbox()->Cell(8, 1).find("Sum Total of  Annual"), std::string::npos);
  // A term that occurs twice is two rows, each with its own definition.
  const FormListBox& calcs = *w.ReferenceCalcsListbox();
  for (const auto& [first, second] : std::vector<std::pair<int, int>>{{2, 5}, {3, 7}, {9, 13}, {10, 14}}) {
    EXPECT_EQ(calcs.Cell(first, 0), calcs.Cell(second, 0));
    EXPECT_NE(calcs.Cell(first, 1), calcs.Cell(second, 1));
  }
  EXPECT_EQ(w.HomeListbox()->Cell(1, 0), w.HomeListbox()->Cell(22, 0));
  EXPECT_NE(w.HomeListbox()->Cell(1, 1), w.HomeListbox()->Cell(22, 1));
}

// At the window's design size every term and definition can be read whole:
// a text longer than its cell is wrapped into a row tall enough for it.
TEST(Glossary, EveryTextIsReadableWholeAtTheDesignSize) {
  TolvWindow w;
  w.InitGlossary();
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kGlossaryPage));
  w.show();
  int wrapped = 0;
  for (int page = 0; page < 7; ++page) {
    w.GlossaryTabPanel()->SetValue(page);
    // Lets the page just chosen lay itself out; visualRect would otherwise measure rows not yet
    // sized for it.
    QApplication::processEvents();
    auto* list = w.GlossaryTabPanel()->Page(page)->findChild<FormListBox*>();
    ASSERT_NE(list, nullptr);
    // The room that the item view's style leaves the text of a cell.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->ListCount(); ++row) {
      for (int column = 0; column < 2; ++column) {
        const QString text = QString::fromStdString(list->Cell(row, column));
        const QRect cell = list->visualRect(list->model()->index(row, column));
        // The margin is taken off both sides: with a margin of 3, a cell 300 wide leaves 294 for
        // text.
        const int room = cell.width() - 2 * margin;
        if (metrics.horizontalAdvance(text) <= room) continue;
        ++wrapped;
        // The height of 10000 is only a generous bound, so the width alone decides where the text
        // wraps and how tall it gets.
        const int height = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height();
        EXPECT_TRUE(list->wordWrap() && height <= cell.height())
            << list->objectName().toStdString() << " row " << row << ": " << height << " px of text in "
            << cell.height() << " px, " << text.toStdString();
      }
    }
  }
  // Without this the test would pass unnoticed if every text fitted on one line and no height was
  // ever compared.
  EXPECT_GT(wrapped, 0);  // the long definitions of the modeler page
  w.GlossaryTabPanel()->SetValue(4);
  QApplication::processEvents();
  SaveGlossaryPicture(*w.DesignedArea(), "Glossary-wrapped.png");
}

// Each table method returns its row count and fills fTerms from index 1, leaving whatever lies
// beyond its own rows. A reader must therefore stop at the returned count.
TEST(Glossary, TableMethodsShareTheTransferBufferWithoutClearingIt) {
  TolvWindow w;
  // A braced list is evaluated from left to right, so the Home table is written first and the 15
  // reference rows last. Index 16 then still holds a row of the 17 from Detail, and index 47 the
  // last Home row.
  EXPECT_EQ(std::vector<int>({w.StrHome(), w.StrReturnStrings(), w.StrAccumulation(), w.StrDistribution(),
                              w.StrTolvModeler(), w.StrDetail(), w.StrReferenceCalcs()}),
            std::vector<int>({47, 5, 4, 4, 27, 17, 15}));
  EXPECT_EQ(w.fTerms[1], "IRR on Income Base");
  EXPECT_EQ(w.fTerms[16], "Ending Balance");  // the Detail table's row
  EXPECT_EQ(w.fTerms[47], "Email Address");   // the Home table's row
  EXPECT_EQ(w.fTerms[0], "");
}

TEST(Glossary, HeadingClickKeepsTheOrderAndTheFirstColumnIsThreeHundredWide) {
  TolvWindow w;
  w.InitGlossary();
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kGlossaryPage));
  w.show();
  QApplication::processEvents();
  FormListBox& home = *w.HomeListbox();
  const std::vector<std::string> terms = ColumnTexts(home, 0);
  ClickHeading(home, 0);
  // Both headings are clicked, since either column could have been the one that sorts.
  ClickHeading(home, 1);
  QApplication::processEvents();
  EXPECT_EQ(ColumnTexts(home, 0), terms);
  EXPECT_EQ(home.columnWidth(0), 300);
  SaveGlossaryPicture(*w.DesignedArea(), "Glossary-page.png");
}

TEST(Slides, StepThroughTheSevenAndStopAtBothEnds) {
  TolvWindow w;
  w.EnableSlideBtns();
  const auto state = [&w] {
    return std::make_tuple(w.SlideImageWell()->toolTip().toStdString(), w.PreviousBtn()->isEnabled(),
                           w.NextBtn()->isEnabled());
  };
  EXPECT_EQ(state(), std::make_tuple(std::string("Slide1"), false, true));
  // Called directly because a click on a disabled button does nothing; this way the method's own
  // stop at the first slide is tested.
  w.PreviousBtn_Action();
  EXPECT_EQ(state(), std::make_tuple(std::string("Slide1"), false, true));
  for (int number = 2; number <= 7; ++number) {
    w.NextBtn_Action();
    EXPECT_EQ(std::get<0>(state()), "Slide" + std::to_string(number));
    // QImage equality also compares the pixel format, hence the conversion before the comparison.
    EXPECT_EQ(w.SlideImageWell()->pixmap().toImage(),
              ResourcePictures::Get("Slide" + std::to_string(number)).convertToFormat(QImage::Format_RGB32));
  }
  EXPECT_EQ(state(), std::make_tuple(std::string("Slide7"), true, false));
  w.NextBtn_Action();
  EXPECT_EQ(state(), std::make_tuple(std::string("Slide7"), true, false));
  w.PreviousBtn_Action();
  EXPECT_EQ(state(), std::make_tuple(std::string("Slide6"), true, true));

  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kPresentationPage));
  w.show();
  QApplication::processEvents();
  SaveGlossaryPicture(*w.DesignedArea(), "Presentation-slide6.png");
}

TEST(Slides, NameComparedIgnoringCaseAndAnUnknownNameStays) {
  TolvWindow w;
  // Sets the current slide by name alone: the odd capitals must still match slide 3, and the step
  // writes the usual spelling of slide 4.
  w.SlideImageWell()->setToolTip("SLIDE3");
  w.NextBtn_Action();
  EXPECT_EQ(w.SlideImageWell()->toolTip(), "Slide4");
  w.SlideImageWell()->setToolTip("Intro");
  w.NextBtn_Action();
  w.PreviousBtn_Action();
  EXPECT_EQ(w.SlideImageWell()->toolTip(), "Intro");
  EXPECT_TRUE(w.PreviousBtn()->isEnabled());
  EXPECT_TRUE(w.NextBtn()->isEnabled());
}

// By keys: Space on Next up to the last slide, which disables Next, leaves
// the focus on Previous, where the next press goes, not on the next Tab
// stop; Space on Previous back to the first leaves it on Next.
TEST(Slides, AtEitherEndTheFocusPassesToTheOtherButton) {
  TolvWindow w;
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kPresentationPage));
  w.EnableSlideBtns();
  w.show();
  w.activateWindow();
  // Without an active window there is no focus widget to send keys to, so the test stops here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  w.NextBtn()->setFocus(Qt::TabFocusReason);
  // The focus widget is looked up anew for each press. Six presses lead from Slide1 to Slide7; had
  // the focus moved early, a press would have stepped back and the count would not come out.
  for (int press = 0; press < 6; ++press) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(w.SlideImageWell()->toolTip(), "Slide7");
  const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };
  EXPECT_EQ(focused(), "PreviousBtn");
  for (int press = 0; press < 6; ++press) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(w.SlideImageWell()->toolTip(), "Slide1");
  EXPECT_EQ(focused(), "NextBtn");
}
