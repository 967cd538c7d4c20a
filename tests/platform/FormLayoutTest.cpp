// The designed area under a menu bar, anchors inside containers, the tab row
// over its pages, and mouse-down on labels and image wells.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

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
