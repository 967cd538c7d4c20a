/*
 * Checks how controls built from rows of a FormWindow report mouse presses, actions, values and
 * cell ticks, and how the picture, font, list box and radio button helpers behave. Two small
 * windows bind handlers that append to public record members; each test makes its own window,
 * drives it with synthetic mouse events or direct calls, and compares the record with the exact
 * sequence it expects. Events are delivered synchronously, so the records can be read right after
 * sending. Pictures and fonts are instead held outside the windows, so what one test sets there
 * can reach the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/ControlArray.h"
#include "platform/Fonts.h"
#include "platform/FormBevelButton.h"
#include "platform/FormRectangle.h"
#include "platform/FormWindow.h"
#include "platform/ListBoxes.h"
#include "platform/RadioButtons.h"
#include "platform/ResourcePictures.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// Delivers straight to the target without hit testing, so a release may lie outside the widget, as
// at -20,5. The held buttons are those after the event: none on a release, the left one otherwise.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A window with a bevel button, a rectangle and a control array of three
// rectangles; its handlers record what they saw.
class PressDlg : public FormWindow {
public:
  // Record() and Rows() are static, so Record() can be called before the base exists. BuildForm
  // runs in the body, once the record members below are initialised.
  PressDlg() : FormWindow(Record()) { BuildForm(Rows()); }

  // What Control_MouseDown returns: true claims the press, and only then is the release reported.
  // It is read at press time, so a test sets it before sending the press.
  bool fClaim = true;
  std::vector<std::string> fSeen;  // "down Bevel 3,4", "up Cell 1 -5,30", ...
  std::vector<QPoint> fBackground;
  int fMoves = 0;

  // The comma operator records first and then yields the claim, so an unclaimed press still
  // appears in fSeen.
  bool Control_MouseDown(EventArgs& a) { return Record("down", a), fClaim; }
  bool Control_MouseUp(EventArgs& a) { return Record("up", a), false; }
  void Bevel_Action() { fSeen.push_back("action"); }

protected:
  bool Event_MouseDown(int x, int y) override {
    fBackground.emplace_back(x, y);
    return false;
  }
  void Event_Moved() override { ++fMoves; }

private:
  // Coordinates are written as the event gave them, without clamping. An array element's object
  // name such as "Cell(1)" becomes "Cell 1"; the word is fixed here, so a second array would be
  // recorded under the same name.
  void Record(const char* what, const EventArgs& a) {
    const int index = ControlArray::ElementIndex(a.control);
    std::string name = a.control->objectName().toStdString();
    if (index >= 0) name = "Cell " + std::to_string(index);
    fSeen.push_back(std::string(what) + " " + name + " " + std::to_string(a.x) + "," + std::to_string(a.y));
  }
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 300;
    r.height = 200;
    r.title = "Presses";
    return r;
  }
  static std::vector<ControlRow> Rows() {
    const std::vector<EventBinding> mouse = {On(Event::MouseDown, &PressDlg::Control_MouseDown),
                                             On(Event::MouseUp, &PressDlg::Control_MouseUp)};
    // Copied so that the action binding goes to the bevel button alone; the rectangles keep just
    // the two mouse bindings.
    std::vector<EventBinding> bevel = mouse;
    bevel.push_back(On(Event::Action, &PressDlg::Bevel_Action));
    std::vector<ControlRow> rows = {
        {"bevel button", "Bevel", "", 0, 10, 10, 98, 48, "", Settings(), "", bevel},
        {"rectangle", "Box", "", 0, 120, 10, 40, 40, "", Settings(), "", mouse},
    };
    // The left edges are 10, 40 and 70, so cells 24 wide leave gaps of 6 and never overlap.
    for (int i = 0; i < 3; ++i)
      rows.push_back({"rectangle", ControlArray::ElementName("Cell", i), "", 0, 10 + 30 * i, 100, 24, 24, "",
                      Settings(), "", mouse});
    return rows;
  }
};

// Box is 40 by 40, so 39,39 is its last pixel and 50,-30 lies right of and above it. The exact
// list also shows that the bevel button raises no action for a claimed press released outside.
TEST(ControlEvents, ClaimedPressReportsTheReleaseAtItsRawPositionEvenOutside) {
  PressDlg dlg;
  auto* bevel = dlg.Control<QToolButton>("Bevel");
  auto* box = dlg.Control<FormRectangle>("Box");
  SendMouse(bevel, QEvent::MouseButtonPress, {3, 4});
  SendMouse(bevel, QEvent::MouseButtonRelease, {-20, 5});
  SendMouse(box, QEvent::MouseButtonPress, {39, 39});
  SendMouse(box, QEvent::MouseButtonRelease, {50, -30});
  EXPECT_EQ(dlg.fSeen, (std::vector<std::string>{"down Bevel 3,4", "up Bevel -20,5", "down Box 39,39",
                                                  "up Box 50,-30"}));
}

// Press and release fall on the same point inside the button, which makes a click: the record
// holds "action" where a claimed press would have given "up".
TEST(ControlEvents, UnclaimedPressReportsNoReleaseAndTheBevelButtonStillClicks) {
  PressDlg dlg;
  dlg.fClaim = false;
  dlg.show();
  auto* bevel = dlg.Control<QToolButton>("Bevel");
  SendMouse(bevel, QEvent::MouseButtonPress, {3, 4});
  SendMouse(bevel, QEvent::MouseButtonRelease, {3, 4});
  EXPECT_EQ(dlg.fSeen, (std::vector<std::string>{"down Bevel 3,4", "action"}));
}

TEST(ControlEvents, ControlArrayElementsAreReachedByIndexAndTellTheirIndex) {
  PressDlg dlg;
  for (int i = 0; i < 3; ++i) {
    auto* cell = ControlArray::Element<FormRectangle>(dlg, "Cell", i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(cell->objectName().toStdString(), "Cell(" + std::to_string(i) + ")");
    EXPECT_EQ(ControlArray::ElementIndex(cell), i);
  }
  EXPECT_EQ(ControlArray::Element<FormRectangle>(dlg, "Cell", 3), nullptr);
  EXPECT_EQ(ControlArray::ElementIndex(dlg.Find("Box")), -1);
  SendMouse(ControlArray::Element<FormRectangle>(dlg, "Cell", 2), QEvent::MouseButtonPress, {1, 2});
  EXPECT_EQ(dlg.fSeen.back(), "down Cell 2 1,2");

  // A bare object is enough, as the index is read from the name alone. A negative, empty,
  // unfinished or otherwise malformed index gives -1, the same answer as a name with no index.
  QObject named;
  for (const char* name : {"Cell(-1)", "Cell()", "Cell(1x)", "Cell(1", "Cell"}) {
    named.setObjectName(name);
    EXPECT_EQ(ControlArray::ElementIndex(&named), -1) << name;
  }
}

// The point 200,150 is clear of the controls: Box ends at x 160 and the cells at y 124. fClaim
// stays true, so the press on Box covers only a claimed one.
TEST(ControlEvents, WindowBackgroundPressesAndMovesReachTheWindow) {
  PressDlg dlg;
  SendMouse(&dlg, QEvent::MouseButtonPress, {200, 150});
  SendMouse(dlg.Control<QWidget>("Box"), QEvent::MouseButtonPress, {5, 5});  // on a control: not the background
  EXPECT_EQ(dlg.fBackground, (std::vector<QPoint>{{200, 150}}));

  dlg.move(40, 60);  // hidden: no move event for the window
  dlg.show();
  EXPECT_EQ(dlg.fMoves, 0);  // being placed on showing is no move
  dlg.move(50, 79);
  EXPECT_EQ(dlg.fMoves, 1);
}

TEST(ControlEvents, DrawnPicturesAreMadeOnceAndSharedByName) {
  int draws = 0;
  ResourcePictures::Provide("DrawnTestPicture", [&draws] {
    ++draws;
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
  });
  // Were this provider to replace the first, the picture below would be null and its size would
  // not be 4 by 3.
  ResourcePictures::Provide("DrawnTestPicture", [] { return QImage(); });  // the first provider stays
  const QImage first = ResourcePictures::Get("DrawnTestPicture");
  EXPECT_EQ(first.size(), QSize(4, 3));
  // Equal cache keys mean that both images share the same data, which equal pixels alone would not
  // show.
  EXPECT_EQ(first.cacheKey(), ResourcePictures::Get("DrawnTestPicture").cacheKey());
  EXPECT_EQ(draws, 1);
}

// The picture is 2 pixels narrower than the button, so centring would shift it by 1 and stretching
// would move its right edge. Marked opposite corners, red at 0,0 and blue at 95,47, catch both.
TEST(ControlEvents, BevelButtonShowsItsPictureUnscaledAtItsOffset) {
  QWidget parent;
  FormBevelButton button(&parent);
  button.resize(98, 48);
  QImage picture(96, 48, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(95, 47, qRgb(0, 0, 255));
  button.SetPicture(picture);
  const QImage shown = button.grab().toImage();
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(95, 47), qRgb(0, 0, 255));
}

TEST(ControlEvents, InstalledFontsStartWithOurSystemEntryAndCanBeReplaced) {
  const std::vector<std::string> real = Fonts::InstalledFonts();
  // An assertion, not an expectation, since real[0] and begin() + 1 below need at least one entry.
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(real[0], "System");
  EXPECT_NE(std::find(real.begin() + 1, real.end(), "DejaVu Sans"), real.end());
  Fonts::SetInstalledFonts({"Stand-in", "Alpha"});
  EXPECT_EQ(Fonts::InstalledFonts(), (std::vector<std::string>{"Stand-in", "Alpha"}));
  Fonts::SetInstalledFonts({});
  EXPECT_EQ(Fonts::InstalledFonts(), real);
}

// A window with a toggle bevel button, a slider that reports on release, a
// list box with cell actions, a radio set and a separator.
class KindsDlg : public FormWindow {
public:
  KindsDlg() : FormWindow(WindowRecord()) {
    BuildForm({
        {"bevel button", "Toggle", "", 0, 10, 10, 24, 22, "", Settings().Toggle().NoFocus().Tab(0), "",
         {On(Event::Action, &KindsDlg::Toggle_Action)}},
        {"slider", "Slider", "", 0, 10, 40, 120, 16, "", Settings().Range(0, 200, 0), "",
         {On(Event::ValueChanged, &KindsDlg::Slider_ValueChanged)}},
        {"list box", "List", "", 0, 10, 60, 200, 100, "", Settings().Columns(1), "",
         {{Event::CellAction, [](FormWindow& w, EventArgs& a) {
             // The cast holds because this binding is used only in rows that KindsDlg builds for
             // itself.
             static_cast<KindsDlg&>(w).fCells.emplace_back(a.row, a.column);
             return false;
           }}}},
        {"radio button", "One", "", 0, 10, 170, 60, 20, "One", Settings().Selected(), "", {}},
        {"radio button", "Two", "", 0, 80, 170, 60, 20, "Two", Settings(), "", {}},
        {"separator", "Line", "", 0, 10, 200, 100, 2, "", Settings().Hidden(), "", {}},
    });
  }
  void Toggle_Action() { ++fToggles; }
  void Slider_ValueChanged() { fValues.push_back(Control<QSlider>("Slider")->value()); }

  int fToggles = 0;
  std::vector<int> fValues;
  std::vector<std::pair<int, int>> fCells;
};

TEST(ControlEvents, ToggleButtonsStartUpAndRaiseActionOnlyForClicks) {
  KindsDlg dlg;
  auto* toggle = dlg.Control<FormBevelButton>("Toggle");
  EXPECT_TRUE(toggle->isCheckable());
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);
  // setChecked changes the state without a click, so neither call counts. The pair leaves the
  // button up again, which is why the one click below ends with it checked.
  toggle->setChecked(true);
  toggle->setChecked(false);
  EXPECT_EQ(dlg.fToggles, 0);
  toggle->click();
  EXPECT_EQ(dlg.fToggles, 1);
  EXPECT_TRUE(toggle->isChecked());
  toggle->SetPictureName("DrawnTestPicture");
  EXPECT_EQ(toggle->PictureName(), "DrawnTestPicture");
}

// The drag passes 50 and rests at 70, and only 70 is reported, when the slider is let go. A value
// set by code while it is up is reported at once, giving 70, 100.
TEST(ControlEvents, SlidersReportOnReleaseAndForCode) {
  KindsDlg dlg;
  auto* slider = dlg.Control<QSlider>("Slider");
  slider->setSliderDown(true);
  slider->setSliderPosition(50);
  slider->setSliderPosition(70);
  EXPECT_TRUE(dlg.fValues.empty()) << "nothing while dragging";
  slider->setSliderDown(false);
  slider->setValue(100);
  EXPECT_EQ(dlg.fValues, (std::vector<int>{70, 100}));
}

TEST(ControlEvents, CheckColumnsTickByCodeSilentlyAndRadioSetsCanBeAllOff) {
  KindsDlg dlg;
  auto& list = *dlg.Control<QTreeWidget>("List");
  EXPECT_EQ(ListBoxes::AddRow(list, "before"), 0);
  // Called between the two AddRow calls so that the list holds a row from before the check column
  // and one from after it.
  ListBoxes::SetCheckColumn(list, 0);
  EXPECT_EQ(ListBoxes::AddRow(list, "after"), 1);
  ListBoxes::SetCellCheck(list, 1, 0, true);
  EXPECT_FALSE(ListBoxes::CellCheck(list, 0, 0));
  EXPECT_TRUE(ListBoxes::CellCheck(list, 1, 0));
  // The list has two rows, so row 5 does not exist: asking for it answers unticked.
  EXPECT_FALSE(ListBoxes::CellCheck(list, 5, 0));
  EXPECT_TRUE(dlg.fCells.empty());
  EXPECT_EQ(ListBoxes::SelectedRow(list), -1);
  ListBoxes::SelectRow(list, 1);
  EXPECT_EQ(ListBoxes::SelectedRow(list), 1);
  ListBoxes::SelectRow(list, -1);
  EXPECT_EQ(ListBoxes::SelectedRow(list), -1);

  auto* one = dlg.Control<QRadioButton>("One");
  auto* two = dlg.Control<QRadioButton>("Two");
  // One starts selected. Qt does not let a plain setChecked(false) clear the checked button of an
  // exclusive set, so this goes through the helper.
  RadioButtons::SetValue(*one, false);
  EXPECT_FALSE(one->isChecked() || two->isChecked());
  RadioButtons::SetValue(*two, true);
  // Turning One on must turn Two off again: clearing the set has to leave its buttons exclusive.
  RadioButtons::SetValue(*one, true);
  EXPECT_FALSE(two->isChecked()) << "still one set";
  // isHidden tells a control hidden on purpose; isVisible would be false for every control here,
  // as the window is never shown.
  EXPECT_TRUE(dlg.Control<QFrame>("Line")->isHidden());
}

}  // namespace
