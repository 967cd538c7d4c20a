// The designed area under a menu bar, anchors inside containers, the tab row
// over its pages, mouse-down on labels and image wells, and the Tab key.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "platform/FormWindow.h"
#include "platform/RadioButtons.h"
#include "platform/TabPanel.h"
#include "tests/common/WindowWaits.h"

namespace {

WindowRecord Record(int width, int height) {
  WindowRecord r;
  r.width = r.minWidth = width;
  r.height = r.minHeight = height;
  return r;
}

// A group box anchored top and right that holds a button anchored left and
// top and a field anchored on all sides; a tab panel whose first page holds a
// label right at the page's top; a label and an image well with mouse-down.
class LayoutWindow : public FormWindow {
public:
  LayoutWindow() : FormWindow(Record(400, 300)) {
    const unsigned topRight = kAnchorTop | kAnchorRight;
    BuildForm({
        {"group box", "Group", "", 0, 200, 10, 180, 100, "Group", Settings().Anchors(topRight), "", {}},
        {"push button", "Go", "Group", 0, 220, 40, 60, 20, "Go", Settings(), "", {}},
        {"text field", "Inside", "Group", 0, 290, 40, 80, 60, "", Settings().Anchors(kAnchorAll), "", {}},
        {"tab panel", "Tabs", "", 0, 10, 120, 380, 170, "One\nTwo", Settings().Anchors(kAnchorAll), "", {}},
        {"label", "Top", "Tabs", 1, 20, 134, 100, 20, "at the top", Settings(), "", {}},
        {"label", "Hello", "", 0, 10, 10, 80, 20, "Hello", Settings(),
         "", {On(Event::MouseDown, &LayoutWindow::Hello_MouseDown)}},
        {"image well", "Well", "", 0, 10, 40, 40, 40, "", Settings(), "",
         {On(Event::MouseDown, &LayoutWindow::Well_MouseDown)}},
    });
  }
  bool Hello_MouseDown(EventArgs& a) {
    fClicks.push_back("Hello " + std::to_string(a.x) + "," + std::to_string(a.y));
    return false;
  }
  bool Well_MouseDown(EventArgs& a) {
    fClicks.push_back("Well " + std::to_string(a.x) + "," + std::to_string(a.y));
    return true;
  }
  void AreaResized() override { ++fResized; }

  std::vector<std::string> fClicks;
  int fResized = 0;
};

void Press(QWidget& w, QPoint at) {
  QMouseEvent down(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &down);
}

}  // namespace

TEST(FormLayout, MenuBarLiesAboveTheDesignedAreaWhoseSizeAndLimitsStay) {
  LayoutWindow w;
  auto* bar = new QMenuBar;
  bar->addMenu("&File");
  w.SetMenuBar(bar);
  w.show();
  QApplication::processEvents();
  const int barHeight = bar->height();
  ASSERT_GT(barHeight, 0);
  EXPECT_EQ(w.MenuBar(), bar);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, barHeight));
  EXPECT_EQ(w.DesignedArea()->geometry(), QRect(0, barHeight, 400, 300));
  EXPECT_EQ(w.AreaSize(), QSize(400, 300));
  EXPECT_EQ(w.size(), QSize(400, 300 + barHeight));
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Hello")), QRect(10, 10, 80, 20));

  w.SetSize(200, 100);  // below the minimum: the area keeps its designed size
  QApplication::processEvents();
  EXPECT_EQ(w.AreaSize(), QSize(400, 300));
  EXPECT_EQ(w.fResized, 0);
  w.SetSize(500, 350);
  EXPECT_EQ(w.AreaSize(), QSize(500, 350));
  EXPECT_EQ(w.fResized, 1);
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Tabs")), QRect(10, 120, 480, 220));
}

TEST(FormLayout, AnchorsKeepDistancesToTheContainersSides) {
  LayoutWindow w;
  w.show();
  w.resize(500, 340);
  QApplication::processEvents();
  // The group box moves right with the window; its left/top button moves
  // with the box, and the field keeps its size because the box does.
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Group")), QRect(300, 10, 180, 100));
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Go")), QRect(320, 40, 60, 20));
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Inside")), QRect(390, 40, 80, 60));
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Tabs")), QRect(10, 120, 480, 210));

  w.resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Go")), QRect(220, 40, 60, 20));
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Inside")), QRect(290, 40, 80, 60));
}

TEST(FormLayout, TheTabRowNeverCoversControlsAtThePageTop) {
  LayoutWindow w;
  w.show();
  QApplication::processEvents();
  auto* tabs = w.Control<TabPanel>("Tabs");
  EXPECT_LE(tabs->TabRowHeight(), 14);  // the label lies 14 pixels below the panel's top
  EXPECT_GT(tabs->TabRowHeight(), 0);
  EXPECT_EQ(w.Bounds(w.Control<QWidget>("Top")), QRect(20, 134, 100, 20));
  EXPECT_TRUE(w.Control<QWidget>("Top")->isVisible());

  FormWindow roomy(Record(300, 200));
  roomy.BuildForm({{"tab panel", "Tabs", "", 0, 0, 0, 300, 200, "A\nB", Settings(), "", {}},
                   {"label", "Low", "Tabs", 2, 10, 90, 50, 20, "", Settings(), "", {}}});
  auto* panel = roomy.Control<TabPanel>("Tabs");
  EXPECT_GT(panel->TabRowHeight(), 14);  // room enough: the row takes its natural height
  EXPECT_LE(panel->TabRowHeight(), 90);
}

TEST(FormLayout, LabelsAndImageWellsRaiseMouseDownWithTheClickPosition) {
  LayoutWindow w;
  w.show();
  Press(*w.Control<QLabel>("Hello"), {5, 7});
  Press(*w.Control<QLabel>("Well"), {30, 12});
  EXPECT_EQ(w.fClicks, (std::vector<std::string>{"Hello 5,7", "Well 30,12"}));

  FormWindow plain(Record(100, 100));
  EXPECT_THROW(plain.BuildForm({{"label", "L", "", 0, 0, 0, 10, 10, "", Settings(), "",
                                 {{Event::Action, [](FormWindow&, EventArgs&) { return false; }}}}}),
               std::runtime_error);
}

TEST(FormLayout, ScrollBarsTrackTheirThumbOnlyWithLiveScroll) {
  FormWindow w(Record(200, 100));
  w.BuildForm({{"scroll bar", "Plain", "", 0, 0, 0, 100, 15, "", Settings(), "", {}},
               {"scroll bar", "Live", "", 0, 0, 20, 100, 15, "", Settings().LiveScroll(), "", {}},
               {"slider", "Slider", "", 0, 0, 40, 100, 15, "", Settings(), "", {}}});
  EXPECT_FALSE(w.Control<QAbstractSlider>("Plain")->hasTracking());
  EXPECT_TRUE(w.Control<QAbstractSlider>("Live")->hasTracking());
  EXPECT_FALSE(w.Control<QAbstractSlider>("Slider")->hasTracking());
}

// Every row that takes the focus is a Tab stop that a click focuses too, in
// its container's tab order, a scroll bar as well (Qt's own takes none); a
// row that takes no focus stays out. A horizontal bar's keys move it as its
// arrows do, a vertical bar's Down moves it down.
TEST(FormLayout, EveryRowTakingTheFocusIsATabStopThatAClickFocuses) {
  FormWindow w(Record(300, 200));
  w.BuildForm({{"scroll bar", "Across", "", 0, 10, 10, 100, 15, "", Settings().Range(0, 10, 5).Tab(1), "", {}},
               {"push button", "NoKeys", "", 0, 10, 40, 60, 20, "No", Settings().NoFocus().Tab(2), "", {}},
               {"text field", "Field", "", 0, 10, 70, 60, 20, "", Settings().Tab(0), "", {}},
               {"scroll bar", "Down", "", 0, 200, 10, 15, 100, "", Settings().Range(0, 10, 5).Tab(3), "", {}}});
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  auto* across = w.Control<QScrollBar>("Across");
  auto* down = w.Control<QScrollBar>("Down");
  w.Control<QWidget>("Field")->setFocus(Qt::TabFocusReason);
  std::vector<std::string> order;
  for (int press = 0; press < 3; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Across", "Down", "Field"}));

  QTest::mouseClick(across, Qt::LeftButton, {}, {across->width() / 2, 7});
  EXPECT_TRUE(across->hasFocus()) << "a click focuses the bar";
  const struct {
    QScrollBar* bar;
    Qt::Key key;
    int value;
  } keys[] = {{across, Qt::Key_Home, 0}, {across, Qt::Key_Right, 1}, {across, Qt::Key_Up, 2},
              {across, Qt::Key_Left, 1}, {across, Qt::Key_End, 10}, {down, Qt::Key_Home, 0},
              {down, Qt::Key_Down, 1}, {down, Qt::Key_Up, 0}};
  for (const auto& k : keys) {
    k.bar->setFocus();
    QTest::keyClick(k.bar, k.key);
    EXPECT_EQ(k.bar->value(), k.value) << k.bar->objectName().toStdString() << " " << QTest::toString(k.key);
  }
}

// Each container's radio buttons are a set of their own: the focus given to
// one of an outer set leaves the Tab stop of a set in a group box.
TEST(FormLayout, ARadioSetInAGroupBoxKeepsItsTabStop) {
  FormWindow w(Record(300, 200));
  w.BuildForm({{"radio button", "OuterA", "", 0, 10, 10, 80, 20, "A", Settings().Selected().Tab(0), "", {}},
               {"radio button", "OuterB", "", 0, 100, 10, 80, 20, "B", Settings().Tab(1), "", {}},
               {"group box", "Box", "", 0, 10, 40, 280, 80, "Box", Settings().Tab(2), "", {}},
               {"radio button", "InnerA", "Box", 0, 20, 70, 80, 20, "C", Settings().Selected().Tab(0), "", {}},
               {"radio button", "InnerB", "Box", 0, 110, 70, 80, 20, "D", Settings().Tab(1), "", {}}});
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  w.Control<QWidget>("OuterA")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "InnerA");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // the arrows move within the set
  EXPECT_TRUE(w.Control<QRadioButton>("InnerB")->isChecked());
  EXPECT_TRUE(w.Control<QRadioButton>("OuterA")->isChecked());
}

// Tab and Shift+Tab enter a set at its chosen button, whichever button of it
// had the focus last, and at its first while none is chosen.
TEST(FormLayout, TabAndShiftTabEnterARadioSetAtItsChosenButton) {
  FormWindow w(Record(400, 100));
  w.BuildForm({{"text field", "Before", "", 0, 10, 10, 60, 22, "", Settings().Tab(0), "", {}},
               {"radio button", "Linear", "", 0, 80, 10, 80, 20, "Linear", Settings().Selected().Tab(1), "", {}},
               {"radio button", "Random", "", 0, 170, 10, 80, 20, "Random", Settings().Tab(2), "", {}},
               {"radio button", "Inverse", "", 0, 260, 10, 80, 20, "Inverse", Settings().Tab(3), "", {}},
               {"text field", "After", "", 0, 10, 50, 60, 22, "", Settings().Tab(4), "", {}}});
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const auto entered = [&w](const char* from, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    w.Control<QWidget>(from)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return QApplication::focusWidget()->objectName().toStdString();
  };
  auto& random = *w.Control<QRadioButton>("Random");
  random.setChecked(true);
  EXPECT_EQ(entered("Before", Qt::Key_Tab), "Random");
  EXPECT_EQ(entered("After", Qt::Key_Backtab, Qt::ShiftModifier), "Random");
  QTest::keyClick(&random, Qt::Key_Right);  // the arrows choose within the set
  EXPECT_TRUE(w.Control<QRadioButton>("Inverse")->isChecked());
  EXPECT_EQ(entered("After", Qt::Key_Backtab, Qt::ShiftModifier), "Inverse");
  w.Control<QWidget>("Linear")->setFocus(Qt::OtherFocusReason);  // focused, not chosen
  EXPECT_EQ(entered("Before", Qt::Key_Tab), "Inverse");
  RadioButtons::SetValue(*w.Control<QRadioButton>("Inverse"), false);
  EXPECT_EQ(entered("Before", Qt::Key_Tab), "Linear");
}
