// The TolvModeler and Detail pages: their rows, sliders, sequence buttons,
// the wheel over the detail grid and the anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

// Notes every event of the two pages it receives, in order.
class PagesWindow : public TolvWindow {
public:
  void TabPanel1_Change() override {}  // no model run: the bars keep the form's ranges
  // Each override below takes the place of the window's own handler, so an event leaves nothing
  // behind but its control's name. Tests compare the whole list, which checks the order and the
  // number of events at once.
  void PurchaseSlider_ValueChanged() override { Note("PurchaseSlider"); }
  void GrowthSlider_ValueChanged() override { Note("GrowthSlider"); }
  void WithdrawalSlider_ValueChanged() override { Note("WithdrawalSlider"); }
  void IncomeInflationRateSlider_ValueChanged() override { Note("IncomeInflationRateSlider"); }
  void LinearIncomeScrollBarY_ValueChanged() override { Note("LinearIncomeScrollBarY"); }
  void LinearDetailScrollBarY_ValueChanged() override { Note("LinearDetailScrollBarY"); }
  void QuickEditBtn_Action() override { Note("QuickEditBtn"); }
  void LinearRadio_Action() override { Note("LinearRadio"); }
  void RandomRadio_Action() override { Note("RandomRadio"); }
  void InverseRadio_Action() override { Note("InverseRadio"); }
  void DetailLinearRadio_Action() override { Note("DetailLinearRadio"); }
  void DetailRandomRadio_Action() override { Note("DetailRandomRadio"); }
  void DetailInverseRadio_Action() override { Note("DetailInverseRadio"); }
  // The entry carries both deltas, so a test sees the amount and direction that reached the
  // method, not just that it ran. The return value decides whether the wheel event ends up
  // accepted, and each test sets it through fConsumeWheel.
  bool DetailGrid_MouseWheel(EventArgs& args) override {
    Note("DetailGrid " + std::to_string(args.deltaX) + "," + std::to_string(args.deltaY));
    return fConsumeWheel;
  }

  void Note(const std::string& what) { fEvents.push_back(what); }

  // Has to be empty once the window is built; a test with several steps either clears it between
  // them or compares the list as it has grown so far.
  std::vector<std::string> fEvents;
  bool fConsumeWheel = false;
};

using Events = std::vector<std::string>;

// Runs one page's add function on an empty list, so the result holds that slice's rows alone and
// no window has to be built.
TolvWindowForm::Rows Slice(void (*add)(TolvWindowForm::Rows&)) {
  TolvWindowForm::Rows rows;
  add(rows);
  return rows;
}

// The design's rows of a page's own slice, in its creation order (a later
// row is drawn over an earlier one). They change only with the design: a
// control added to the page by its recipe (docs/architecture.md, "A control
// on a page of the main window") needs nothing here, and may stand anywhere
// in the slice.
struct DesignedSlice {
  // Counted from 1, as TolvWindowForm numbers its pages; it is reduced by one wherever it indexes
  // kPages.
  int page;
  std::vector<std::string> rows;
};

// The census test takes the Detail entry by its index, 1, and asserts its page first, so a new
// entry belongs after these two.
const DesignedSlice kDesignedSlices[] = {
    {TolvWindowForm::kTolvModelerPage,
     {"Rectangle57", "Label72", "Rectangle85", "LinearAvailableWithdrawalLabel", "LinearIncomeScrollBarY",
      "Rectangle86", "TolvInvestmentAmountLabel", "Rectangle87", "Label73", "Label74", "Rectangle88",
      "TolvInvestmentRateOfReturnLabel", "Rectangle89", "Year25Label", "Rectangle90", "Year30Label", "Rectangle91",
      "Year35Label", "Rectangle92", "Year40Label", "Rectangle93", "Label75", "TolvPercentRectangle", "TolvPercentLabel",
      "Rectangle95", "Label77", "Label78", "Rectangle96", "TolvAnnuityPurchaseAmountLabel", "Rectangle97", "Label79",
      "Label80", "Rectangle98", "TolvAnnuityBaseGrowthRateLabel", "Rectangle99", "Label81", "Label82", "Rectangle100",
      "TolvAnnuityWithdrawalRateLabel", "Rectangle101", "Label83", "Label84", "Rectangle102",
      "TolvIncomeInflationRateLabel", "IncomeInflationRateSlider", "QuickEditBtn", "Rectangle103", "PurchaseSlider",
      "GrowthSlider", "WithdrawalSlider", "GroupBox1", "LinearRadio", "RandomRadio", "InverseRadio"}},
    {TolvWindowForm::kDetailPage,
     {"LinearDetailScrollBarY", "DetailGrid", "Rectangle113", "Label90", "Rectangle115", "Label91", "Rectangle116",
      "TotalRetirementAssetsLabel", "Rectangle117", "IncomeInflationRateLabel", "Rectangle133", "Label92",
      "Rectangle134", "Label93", "Rectangle135", "LBPurchaseAmountLabel", "Rectangle118", "SpiaDiaPurchaseAmountLabel",
      "Rectangle136", "Label94", "Rectangle119", "InvestmentAmountLabel", "GroupBox2", "DetailLinearRadio",
      "DetailRandomRadio", "DetailInverseRadio", "Rectangle137"}},
};

// Returns a reference into kPages itself, so the add function and its name come from the same
// table the form uses and cannot drift from it.
const TolvWindowForm::Slice& SliceOf(const DesignedSlice& designed) {
  return TolvWindowForm::kPages[designed.page - 1].slice;
}

// Where the slice is written.
std::string FileOf(const DesignedSlice& designed) { return TolvWindowForm::kPages[designed.page - 1].file; }

// The design's rows that the slice's rows lack, and the first one they make
// out of the design's order, one line each, naming the page and the row;
// the rows a recipe added are the page's own business.
std::string CensusFaults(const DesignedSlice& designed, const TolvWindowForm::Rows& rows) {
  const auto holds = [](const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
  };
  // The three texts below go into the messages that the census test compares word for word, so a
  // change of wording here has to be made there too.
  const std::string where = std::string(SliceOf(designed).addName) + " (" + FileOf(designed) + ")";
  const std::string page = TolvWindowForm::kPages[designed.page - 1].caption;
  const std::string census = " (kDesignedSlices, tests/mainwindow/ModelerDetailPagesTest.cpp)\n";
  // Two lists are compared: made has the design's rows in the slice's order, expected the same
  // rows in the design's order. With a design of A, B, C and a slice of C, X, A, made is C, A and
  // expected is A, C; B is reported as missing, X is ignored, and the order fault names C where A
  // should stand.
  std::vector<std::string> made, expected;
  // Rows the design does not name are dropped here, which is why an added row may stand anywhere
  // without shifting the comparison.
  for (const ControlRow& row : rows)
    if (holds(designed.rows, row.name)) made.push_back(row.name);
  std::string faults;
  for (const std::string& name : designed.rows) {
    if (holds(made, name)) {
      // Only rows that were made are expected, so a missing row gives one fault of its own and
      // does not make each row after it look out of order.
      expected.push_back(name);
    } else {
      faults += page + ": " + name + ", a row of the design's page, is not made by " + where +
                ": a row the design makes stays, at its place among the design's rows" + census;
    }
  }
  // Only the first difference is reported, since one moved row puts others out of step as well:
  // swapping two labels makes two places differ but gives one line.
  if (const auto [at, should] = std::ranges::mismatch(made, expected); at != made.end()) {
    faults += page + ": " + where + " makes " + *at + " where the design makes " + *should +
              ": later rows are drawn over earlier ones, so the design's rows keep their order, a row added standing "
              "anywhere among them" + census;
  }
  return faults;
}

// The buttons argument is what is held down once the event has happened, so it is the left button
// for a press or a drag and none for a release. sendEvent delivers before it returns, so a caller
// can check the outcome on its next line.
void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

}  // namespace

TEST(ModelerDetailPages, SampleRowsAsTheDesignGivesThem) {
  PagesWindow w;
  QLabel* caption = w.LinearAvailableWithdrawalLabel();
  EXPECT_EQ(w.Bounds(caption), QRect(48, 71, 165, 55));
  EXPECT_TRUE(caption->wordWrap());
  EXPECT_EQ(caption->text(), "Available Withdrawal Amount - Dollar Value and Percentage of Original Investment "
                             "(Does Not Include Residual Annuity Value - If Any)");
  EXPECT_EQ(w.Bounds(w.TolvPercentRectangle()), QRect(629, 98, 57, 31));
  EXPECT_EQ(w.TolvPercentRectangle()->FillColor(), QColor(255, 255, 255));
  EXPECT_EQ(w.Rectangle93()->FillColor(), QColor(0, 128, 255));
  EXPECT_EQ(w.Label75()->text(), "Tolv");
  // A label draws its text in the palette's WindowText colour, so this checks white text on the
  // blue of Rectangle93.
  EXPECT_EQ(w.Label75()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(w.Bounds(w.TolvAnnuityWithdrawalRateLabel()), QRect(827, 98, 74, 31));
  EXPECT_EQ(w.TolvAnnuityWithdrawalRateLabel()->text(), "3.01%");
  EXPECT_EQ(w.Bounds(w.IncomeInflationRateLabel()), QRect(281, 57, 75, 19));
  EXPECT_EQ(w.IncomeInflationRateLabel()->text(), "3.00%");
  EXPECT_EQ(w.Bounds(w.GroupBox2()), QRect(724, 38, 270, 51));
  EXPECT_EQ(w.GroupBox2()->title(), "Investment Returns");
  EXPECT_EQ(w.Bounds(w.DetailGrid()), QRect(40, 101, 1131, 499));
  EXPECT_EQ(w.DetailGrid()->parentWidget(), w.TabPanel1()->Page(TolvWindowForm::PanelValue(TolvWindowForm::kDetailPage)));
  // The slider is a child of the rectangle, not of the page, so it moves along with the rectangle.
  EXPECT_EQ(w.PurchaseSlider()->parentWidget(), w.Rectangle103());
  EXPECT_TRUE(w.LinearRadio()->isChecked());
  EXPECT_TRUE(w.DetailLinearRadio()->isChecked());
}

// The design's rows stand in each slice in its order. That every row, the
// design's or added, lies on its page within what holds it:
// WindowPages.ThePanelShowsEveryPageAndEachSliceLiesOnItsPage and
// WindowPages.EveryControlLiesInItsContainerOnItsPage.
TEST(ModelerDetailPages, TheDesignsRowsStandInTheDesignsOrder) {
  // ADD_FAILURE does not end the test, so a fault on the first page does not hide those of the
  // second.
  for (const DesignedSlice& designed : kDesignedSlices)
    if (const std::string faults = CensusFaults(designed, Slice(SliceOf(designed).add)); !faults.empty())
      ADD_FAILURE() << faults;
}

// The census fed a slice: rows added anywhere pass, a design's row left out
// or moved is named with its page.
TEST(ModelerDetailPages, TheCensusNamesADesignsRowLeftOutOrMovedAndNoRowAdded) {
  const DesignedSlice& detail = kDesignedSlices[1];
  ASSERT_EQ(detail.page, TolvWindowForm::kDetailPage);
  TolvWindowForm::Rows rows = Slice(TolvWindowForm::AddDetailRows);
  TolvWindowForm::PageRows added(rows, TolvWindowForm::kDetailPage);
  added.Add("rectangle", "AddedCell", "TabPanel1", 1115, 38, 71, 20);
  added.Add("label", "AddedLabel", "AddedCell", 1120, 38, 61, 20, "Tax Rate");
  EXPECT_EQ(CensusFaults(detail, rows), "");
  // The last two rows move to the third and fourth places, and the row that was third becomes the
  // fifth; the others keep their order among themselves, so the census must still find nothing.
  std::rotate(rows.begin() + 2, rows.end() - 2, rows.end());  // the two added among the design's
  EXPECT_EQ(CensusFaults(detail, rows), "");

  // Searches afresh at each call, because swapping and erasing change which row an iterator stands
  // for. The result is used without a check, so the name has to be among the rows.
  const auto named = [&](const char* name) {
    return std::ranges::find(rows, std::string(name), &ControlRow::name);
  };
  std::iter_swap(named("Label90"), named("Label91"));
  EXPECT_EQ(CensusFaults(detail, rows),
            "Detail: AddDetailRows (mainwindow/TolvWindowFormDetail.cpp) makes Label91 where the design makes Label90: "
            "later rows are drawn over earlier ones, so the design's rows keep their order, a row added standing "
            "anywhere among them (kDesignedSlices, tests/mainwindow/ModelerDetailPagesTest.cpp)\n");
  // The order is put back first, so that the next expected text holds the missing row alone.
  std::iter_swap(named("Label90"), named("Label91"));
  rows.erase(named("Rectangle137"));
  EXPECT_EQ(CensusFaults(detail, rows),
            "Detail: Rectangle137, a row of the design's page, is not made by AddDetailRows "
            "(mainwindow/TolvWindowFormDetail.cpp): a row the design makes stays, at its place among the design's "
            "rows (kDesignedSlices, tests/mainwindow/ModelerDetailPagesTest.cpp)\n");
}

// The first half checks the scales as built, the second a drag by mouse, and the last part changes
// made by code, each against the events noted.
TEST(ModelerDetailPages, SlidersTakeTheirScalesAndChangeOnlyOnRelease) {
  PagesWindow w;
  struct Scale {
    QScrollBar* bar;
    int minimum, maximum, value, line, page;
    Qt::Orientation orientation;
  };
  const Scale scales[] = {
      {w.PurchaseSlider(), 0, 1000000, 0, 10000, 10000, Qt::Horizontal},
      {w.GrowthSlider(), 0, 60, 0, 1, 1, Qt::Horizontal},
      {w.WithdrawalSlider(), 60, 200, 60, 1, 1, Qt::Horizontal},  // its value 0 is held at the minimum
      {w.IncomeInflationRateSlider(), 0, 24, 0, 1, 1, Qt::Horizontal},
      {w.LinearIncomeScrollBarY(), 0, 100, 0, 1, 20, Qt::Vertical},
      {w.LinearDetailScrollBarY(), 0, 100, 0, 1, 20, Qt::Vertical},
  };
  for (const Scale& s : scales) {
    const std::string name = s.bar->objectName().toStdString();
    EXPECT_EQ(s.bar->minimum(), s.minimum) << name;
    EXPECT_EQ(s.bar->maximum(), s.maximum) << name;
    EXPECT_EQ(s.bar->value(), s.value) << name;
    EXPECT_EQ(s.bar->singleStep(), s.line) << name;
    EXPECT_EQ(s.bar->pageStep(), s.page) << name;
    EXPECT_EQ(s.bar->orientation(), s.orientation) << name;
    // Without tracking, Qt holds back a dragged bar's new value until the mouse button is
    // released; the drag below relies on it.
    EXPECT_FALSE(s.bar->hasTracking()) << name;
  }
  // This includes WithdrawalSlider, which stands at 60 instead of 0 without having raised an
  // event.
  EXPECT_EQ(w.fEvents, Events{});  // building runs no handler

  w.show();
  // The bar's page has to be in front and laid out before the handle's place is asked for. Turning
  // the page runs no model, because TabPanel1_Change is overridden to do nothing.
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  QApplication::processEvents();
  QScrollBar& bar = *w.LinearIncomeScrollBarY();
  // The press has to land on the handle itself; on the groove beside it, it would not start a
  // drag.
  const QPoint from = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
  SendMouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, from + QPoint(0, 100), Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, from + QPoint(0, 150), Qt::LeftButton);
  EXPECT_EQ(w.fEvents, Events{});
  EXPECT_EQ(bar.value(), 0);
  SendMouse(bar, QEvent::MouseButtonRelease, from + QPoint(0, 150), Qt::NoButton);
  EXPECT_EQ(w.fEvents, Events{"LinearIncomeScrollBarY"});
  // The exact value depends on the style's handle and groove sizes, so only a move away from 0 is
  // checked.
  EXPECT_GT(bar.value(), 0);

  w.fEvents.clear();
  // The value goes from 0 to 60, which is one change and one event; setting 60 again changes
  // nothing. The single step then takes PurchaseSlider from 0 to 10000, so two events are expected
  // in all.
  w.GrowthSlider()->setValue(500);  // past the maximum: held there
  w.GrowthSlider()->setValue(60);   // what it holds: nothing
  w.PurchaseSlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.GrowthSlider()->value(), 60);
  EXPECT_EQ(w.PurchaseSlider()->value(), 10000);
  EXPECT_EQ(w.fEvents, (Events{"GrowthSlider", "PurchaseSlider"}));
}

TEST(ModelerDetailPages, SequenceButtonsFormTwoGroupsAndRaiseTheirActionOnce) {
  PagesWindow w;
  // LinearRadio is checked at the start, so this call also unchecks it, yet only the button that
  // becomes checked notes an event. The second call changes nothing and must add none.
  w.RandomRadio()->setChecked(true);
  w.RandomRadio()->setChecked(true);
  EXPECT_EQ(w.fEvents, Events{"RandomRadio"});
  EXPECT_FALSE(w.LinearRadio()->isChecked());
  EXPECT_TRUE(w.DetailLinearRadio()->isChecked());  // the handlers mirror the groups, not the form

  w.DetailInverseRadio()->click();
  EXPECT_EQ(w.fEvents, (Events{"RandomRadio", "DetailInverseRadio"}));
  EXPECT_TRUE(w.RandomRadio()->isChecked());
  EXPECT_FALSE(w.DetailLinearRadio()->isChecked());

  w.QuickEditBtn()->click();
  EXPECT_EQ(w.fEvents.back(), "QuickEditBtn");
}

TEST(ModelerDetailPages, TheWheelOverTheDetailGridReachesItsMethod) {
  PagesWindow w;
  VyGrid& grid = *w.DetailGrid();
  const QPointF at(30, 40);
  // Qt counts 120 units to a wheel notch, negative when turned towards the user. The method gets
  // notches with the sign turned round, so -360 arrives as 3, and the -120 sideways further down
  // as 1.
  QWheelEvent down(at, grid.mapToGlobal(at), QPoint(), QPoint(0, -3 * 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&grid, &down);
  EXPECT_EQ(w.fEvents, Events{"DetailGrid 0,3"});
  // The method returned false, so the event stays unaccepted; the second half sets fConsumeWheel
  // and expects the opposite.
  EXPECT_FALSE(down.isAccepted());

  w.fConsumeWheel = true;
  QWheelEvent right(at, grid.mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&grid, &right);
  EXPECT_EQ(w.fEvents.back(), "DetailGrid 1,0");
  EXPECT_TRUE(right.isAccepted());
}

TEST(ModelerDetailPages, RightAndBottomAnchorsFollowTheWindow) {
  PagesWindow w;
  w.show();
  // DetailGrid is 1131 by 499 in the design and must become 1331 by 699 here, so this size gives
  // the anchors 200 more pixels each way to follow.
  w.SetSize(1426, 855);
  QApplication::processEvents();
  // Bounds are not relative to the parent: PurchaseSlider at 925, 47 lies nine pixels inside its
  // parent Rectangle103 at 916, 38. Controls anchored right or bottom move or grow, while
  // GroupBox2 keeps its design bounds. The scroll bar must stay against the grid's right edge, 40
  // + 1331 = 1371.
  const std::pair<QWidget*, QRect> expected[] = {
      {w.DetailGrid(), {40, 101, 1331, 699}},
      {w.LinearDetailScrollBarY(), {1371, 101, 15, 699}},
      {w.QuickEditBtn(), {999, 150, 105, 30}},
      {w.GroupBox1(), {1116, 133, 270, 51}},
      {w.LinearRadio(), {1136, 156, 62, 20}},
      {w.LinearIncomeScrollBarY(), {1373, 196, 15, 636}},
      {w.GroupBox2(), {724, 38, 270, 51}},
      {w.DetailLinearRadio(), {744, 61, 62, 20}},
      {w.Rectangle103(), {916, 38, 91, 91}},
      {w.PurchaseSlider(), {925, 47, 73, 15}},
      {w.Rectangle137(), {40, 76, 222, 20}},
      {w.Year40Label(), {387, 98, 144, 31}},
  };
  for (const auto& [control, bounds] : expected) EXPECT_EQ(w.Bounds(control), bounds) << control->objectName().toStdString();
}
