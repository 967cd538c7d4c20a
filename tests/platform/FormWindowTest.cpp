/*
 * Checks that a FormWindow built from a table of rows behaves as the rows say, in placing, fonts,
 * keys, anchors, pictures, events and modal showing. Small subclasses build their form in the
 * constructor and their handlers count or log what reached them; the tests act on the controls,
 * then read those counts. Tests that ask the application for its focus first wait until the window
 * is active. Modal tests queue the act that closes the dialog before RunModal, which blocks while
 * the dialog is open. The key press probe, registered kinds and loaded pictures outlive a single
 * window, so tests reset the probe and use picture names of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/Canvas.h"
#include "platform/ControlKinds.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/FormRectangle.h"
#include "platform/FormWindow.h"
#include "platform/QtUIServices.h"
#include "platform/ResourcePictures.h"
#include "platform/TabPanel.h"
#include "tests/common/ModalByHand.h"
#include "tests/common/QtMessages.h"
#include "tests/common/WindowWaits.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// A small dialog: a text field, OK and Cancel, and a tab panel whose second
// page holds an anchored text field. Its handlers count what they saw.
class SmallDlg : public FormWindow {
public:
  // The counters below are already zero when BuildForm runs in the constructor's body, so an event
  // raised while building would show up in them.
  explicit SmallDlg(bool withButtons = true) : FormWindow(Record()) { BuildForm(Rows(withButtons)); }

  // Changes made by code count here as well as those made by a user; fOK and fCancel go up once
  // for each press of their button.
  int fOK = 0, fCancel = 0, fTextChanges = 0, fPageChanges = 0, fChecks = 0;

  // The name is stored before hide(), because hiding is what ends a modal run and the caller then
  // reads fBtnName to learn which button closed the dialog.
  void OKBtn_Action() {
    ++fOK;
    fBtnName = "OKBtn";
    hide();
  }
  void CancelBtn_Action() {
    ++fCancel;
    fBtnName = "CancelBtn";
    hide();
  }
  // On() takes handlers of several shapes: this one has no argument and no result, while
  // CanvasWindow::Plot_MouseDown takes EventArgs and returns a bool.
  void NameEdit_TextChange() { ++fTextChanges; }
  void Tabs_Change() { ++fPageChanges; }
  void AgreeBox_Action() { ++fChecks; }

private:
  // The minimum size keeps the record's default, so the tests here only grow the window from 400
  // by 300 and bring it back.
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 400;
    r.height = 300;
    r.title = "Small";
    return r;
  }
  // A row gives kind, name, container, page, x, y, width, height, text, settings, picture and
  // event bindings. Positions are window coordinates even inside a container: Box at (20, 110)
  // lies 10 right of and 40 below the corner of Tabs at (10, 70). Pages count from 1, and 0 stands
  // for a control on no page. Each container comes before the rows that name it, as rows are built
  // in order.
  static std::vector<ControlRow> Rows(bool withButtons) {
    std::vector<ControlRow> rows = {
        {"label", "NameLabel", "", 0, 10, 10, 80, 20, "Name:", Settings().Alignment(Align::Left), "", {}},
        {"text field", "NameEdit", "", 0, 100, 10, 150, 22, "", Settings().Tab(0), "",
         {On(Event::TextChange, &SmallDlg::NameEdit_TextChange)}},
        {"check box", "AgreeBox", "", 0, 100, 40, 150, 20, "Agree", Settings().Tab(1), "",
         {On(Event::Action, &SmallDlg::AgreeBox_Action)}},
        {"tab panel", "Tabs", "", 0, 10, 70, 380, 180, "One\nTwo", Settings().Anchors(kAnchorAll), "",
         {On(Event::Change, &SmallDlg::Tabs_Change)}},
        {"rectangle", "Box", "Tabs", 1, 20, 110, 100, 50, "", Settings().Fill({0, 128, 255}), "", {}},
        {"label", "BoxLabel", "Box", 0, 30, 120, 80, 20, "In box", Settings().Size(18).Bold(), "", {}},
        {"text field", "Notes", "Tabs", 2, 30, 120, 340, 100, "", Settings().Anchors(kAnchorAll).Tab(2), "", {}},
        {"image well", "Well1", "", 0, 300, 10, 40, 40, "", Settings(), "NoSuchPicture", {}},
        {"image well", "Well2", "", 0, 350, 10, 40, 40, "", Settings(), "NoSuchPicture", {}},
    };
    // Both buttons go in or neither does, so SmallDlg(false) has neither a default nor a cancel
    // button for Return and Escape to press.
    if (withButtons) {
      rows.push_back({"push button", "CancelBtn", "", 0, 220, 265, 80, 20, "Cancel",
                      Settings().Cancel().Anchors(kAnchorRight | kAnchorBottom).Tab(3), "",
                      {On(Event::Action, &SmallDlg::CancelBtn_Action)}});
      rows.push_back({"push button", "OKBtn", "", 0, 310, 265, 80, 20, "OK",
                      Settings().Default().Anchors(kAnchorRight | kAnchorBottom).Tab(4), "",
                      {On(Event::Action, &SmallDlg::OKBtn_Action)}});
    }
    return rows;
  }
};

// Hands one key press straight to the target, so the window needs neither activation nor real
// focus. A widget that leaves the press unaccepted passes it on to its parent, which is how a key
// sent to a text field reaches the window. No release is sent.
void SendKey(QWidget& target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
}

}  // namespace

// Control<T> answers with a null pointer when the control has another type, and Find does so for
// an unknown name; neither throws. The first four checks are ASSERTs because later lines use such
// controls without asking again.
TEST(FormWindow, BuildsControlsFoundByNameAndTypedByKind) {
  SmallDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Small");
  EXPECT_EQ(dlg.size(), QSize(400, 300));
  ASSERT_NE(dlg.Control<QLineEdit>("NameEdit"), nullptr);
  ASSERT_NE(dlg.Control<QPushButton>("OKBtn"), nullptr);
  ASSERT_NE(dlg.Control<TabPanel>("Tabs"), nullptr);
  ASSERT_NE(dlg.Control<FormRectangle>("Box"), nullptr);
  EXPECT_EQ(dlg.Control<QPushButton>("NameEdit"), nullptr);  // wrong kind
  EXPECT_EQ(dlg.Find("Missing"), nullptr);
  EXPECT_EQ(dlg.Control<QLabel>("NameLabel")->text(), "Name:");
  EXPECT_EQ(dlg.Control<FormRectangle>("Box")->FillColor(), QColor(0, 128, 255));
}

// Bounds gives window coordinates at any depth: BoxLabel lies in Box, which lies on a page of
// Tabs, and still reads (30, 120) as in its row rather than (10, 10) within Box.
TEST(FormWindow, PlacesControlsInDesignedWindowCoordinatesInsideContainers) {
  SmallDlg dlg;
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("NameEdit")), QRect(100, 10, 150, 22));
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Box")), QRect(20, 110, 100, 50));
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("BoxLabel")), QRect(30, 120, 80, 20));
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Notes")), QRect(30, 120, 340, 100));
  // Controls lie on their page: page 2 is hidden while page 1 shows.
  dlg.show();
  // isVisible() is true only when every ancestor is shown too, so the window has to be shown
  // before the pages can be told apart.
  EXPECT_TRUE(dlg.Control<QWidget>("Box")->isVisible());
  EXPECT_FALSE(dlg.Control<QWidget>("Notes")->isVisible());
}

TEST(FormWindow, FontsAreSizedInPixels) {
  SmallDlg dlg;
  // NameLabel's settings ask for no size, so it shows the default; BoxLabel asks for 18 and bold.
  EXPECT_EQ(dlg.Control<QWidget>("NameLabel")->font().pixelSize(), 12);  // the system size
  const QFont big = dlg.Control<QWidget>("BoxLabel")->font();
  EXPECT_EQ(big.pixelSize(), 18);
  EXPECT_TRUE(big.bold());
}

TEST(FormWindow, ReturnAndEscapePressDefaultAndCancelButtons) {
  SmallDlg dlg;
  dlg.show();
  SendKey(*dlg.Control<QLineEdit>("NameEdit"), Qt::Key_Return);  // from a focused field
  EXPECT_EQ(dlg.fOK, 1);
  EXPECT_EQ(dlg.fBtnName, "OKBtn");
  EXPECT_FALSE(dlg.isVisible());

  // The OK handler hid the window, so it is shown again before Escape is tried.
  dlg.show();
  SendKey(dlg, Qt::Key_Escape);
  EXPECT_EQ(dlg.fCancel, 1);
  EXPECT_EQ(dlg.fBtnName, "CancelBtn");
  // Still 1 from the first half: Escape pressed Cancel and left the default button alone.
  EXPECT_EQ(dlg.fOK, 1);
}

// A form whose buttons log their presses by name: a text field, a check
// box, a bevel button, a plain push button, Cancel and the default OK.
class KeysDlg : public FormWindow {
public:
  // One binding is shared by all rows that log, and args.control tells which control raised the
  // event. The lambda holds this, so it relies on the window outliving its controls' events.
  // Without withDefault the OK button stays in the form but is an ordinary push button.
  explicit KeysDlg(bool withDefault = true) : FormWindow(WindowRecord{}) {
    const EventBinding logged{Event::Action, [this](FormWindow&, EventArgs& args) {
                                fPressed += args.control->objectName().toStdString() + " ";
                                return false;
                              }};
    BuildForm({{"text field", "NameEdit", "", 0, 10, 10, 100, 22, "", Settings().Tab(0), "", {}},
               {"check box", "AgreeBox", "", 0, 10, 40, 100, 20, "Agree", Settings().Tab(1), "", {logged}},
               {"bevel button", "GoBevel", "", 0, 10, 70, 60, 30, "Go", Settings().Tab(2), "", {logged}},
               {"push button", "OtherBtn", "", 0, 10, 110, 80, 20, "Other", Settings().Tab(3), "", {logged}},
               {"push button", "CancelBtn", "", 0, 100, 110, 80, 20, "Cancel", Settings().Cancel().Tab(4), "",
                {logged}},
               {"push button", "OKBtn", "", 0, 190, 110, 80, 20, "OK",
                withDefault ? Settings().Default().Tab(5) : Settings().Tab(5), "",
                {logged}}});
  }
  // Each name is followed by a space, so a second press would read "OKBtn OKBtn " and fail a check
  // for one; an empty string means nothing was pressed.
  std::string fPressed;
};

// As Space does, Return and Enter press the push or bevel button that has
// the focus; anywhere else they press the default button, and Escape
// always the cancel button. (These windows are no QDialog, whose buttons
// would take Return themselves.)
TEST(FormWindow, ReturnPressesTheFocusedButtonElseTheDefault) {
  // The cases differ in focus, key and whether a default exists. AgreeBox is a button to Qt but
  // neither push nor bevel, so Return there goes to OKBtn. Without a default, OtherBtn still
  // answers Return itself, while Return in NameEdit presses nothing.
  struct Case {
    const char* focus;
    Qt::Key key;
    bool withDefault;
    const char* pressed;
  } cases[] = {
      {"NameEdit", Qt::Key_Return, true, "OKBtn "},     {"NameEdit", Qt::Key_Enter, true, "OKBtn "},
      {"AgreeBox", Qt::Key_Return, true, "OKBtn "},     {"GoBevel", Qt::Key_Return, true, "GoBevel "},
      {"OtherBtn", Qt::Key_Return, true, "OtherBtn "},  {"OtherBtn", Qt::Key_Enter, true, "OtherBtn "},
      {"CancelBtn", Qt::Key_Return, true, "CancelBtn "}, {"OKBtn", Qt::Key_Return, true, "OKBtn "},
      {"OtherBtn", Qt::Key_Space, true, "OtherBtn "},   {"OtherBtn", Qt::Key_Escape, true, "CancelBtn "},
      {"OtherBtn", Qt::Key_Return, false, "OtherBtn "}, {"NameEdit", Qt::Key_Return, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + ", key " + std::to_string(c.key) + (c.withDefault ? "" : ", no default"));
    // A fresh window for each case keeps the log, the focus and the check box from carrying over.
    KeysDlg dlg(c.withDefault);
    dlg.show();
    dlg.Control<QWidget>(c.focus)->setFocus(Qt::TabFocusReason);
    // The window's own focusWidget() is known even while the window is not active, so this test
    // need not wait for activation as those using QApplication::focusWidget() do.
    ASSERT_EQ(dlg.focusWidget(), dlg.Control<QWidget>(c.focus));
    QTest::keyClick(dlg.focusWidget(), c.key);
    EXPECT_EQ(dlg.fPressed, c.pressed);
    // Return on the check box must press the default without also toggling the box.
    EXPECT_FALSE(dlg.Control<QCheckBox>("AgreeBox")->isChecked());
  }
}

// The probe a test sets sees which button a key presses, and that button's
// handler does not run.
TEST(FormWindow, AKeyPressProbeSeesTheButtonInsteadOfClickingIt) {
  KeysDlg dlg;
  dlg.show();
  std::vector<std::string> seen;
  // The probe is set on the class, not on one window, and its lambda holds a reference to the
  // local list.
  FormWindow::SetKeyPressProbe(
      [&seen](FormWindow&, QAbstractButton& button) { seen.push_back(button.objectName().toStdString()); });
  for (const char* focus : {"OKBtn", "OtherBtn", "NameEdit"}) {
    dlg.Control<QWidget>(focus)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
  }
  // The focus is still on NameEdit from the last round of the loop, so Escape is tried from a text
  // field.
  QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
  // Clearing the probe before the test ends matters: left in place, it would keep later tests'
  // buttons from being pressed by keys and would write to a list that no longer exists.
  FormWindow::SetKeyPressProbe({});
  // The third entry comes from Return in NameEdit, which goes to the default. The empty log below
  // shows that no handler ran for the four presses.
  EXPECT_EQ(seen, (std::vector<std::string>{"OKBtn", "OtherBtn", "OKBtn", "CancelBtn"}));
  EXPECT_EQ(dlg.fPressed, "");
}

// A window whose first Tab stop is another push or bevel button opens with
// the focus on its default button, so that Return at once presses the
// default; any other first stop, or a focus its opener set, stays.
TEST(FormWindow, OpensWithTheFocusOnTheDefaultWhereAnotherButtonWouldTakeIt) {
  // First holds Tab position 0 in each case, so it is where the focus would land by itself. A push
  // or bevel button there yields to OKBtn, a text field keeps the focus, and the last case shows
  // that a focus set before showing wins over both.
  struct Case {
    const char* firstKind;
    bool openerFocusesSecond;
    const char* focused;
  } cases[] = {{"push button", false, "OKBtn"},
               {"bevel button", false, "OKBtn"},
               {"text field", false, "First"},
               {"push button", true, "Second"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstKind) + (c.openerFocusesSecond ? ", Second focused" : ""));
    FormWindow window(WindowRecord{});
    window.BuildForm({{c.firstKind, "First", "", 0, 10, 10, 80, 20, "", Settings().Tab(0), "", {}},
                      {"text field", "Second", "", 0, 10, 40, 80, 22, "", Settings().Tab(1), "", {}},
                      {"push button", "OKBtn", "", 0, 100, 70, 80, 20, "OK", Settings().Default().Tab(2), "", {}}});
    // Set before show(), as an opener would do; Qt remembers it as the window's focus widget until
    // the window becomes active.
    if (c.openerFocusesSecond) window.Control<QWidget>("Second")->setFocus();
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the check
    // below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << WindowWaits::NotActive(&window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused);
  }
}

TEST(FormWindow, WindowWithoutDefaultOrCancelIgnoresTheKeys) {
  SmallDlg dlg(false);
  dlg.show();
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &ret);
  // The event is a named object so that its accepted flag can be read afterwards. A new event
  // starts out accepted, so a false flag means the window passed the key up.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &esc);
  EXPECT_FALSE(esc.isAccepted());
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.fBtnName, "");
}

TEST(FormWindow, ChangeEventsFireForChangesMadeByCode) {
  SmallDlg dlg;
  // Setting three letters at once is one change, so the count below is 1 and not 3.
  dlg.Control<QLineEdit>("NameEdit")->setText("Ann");
  dlg.Control<QCheckBox>("AgreeBox")->setChecked(true);
  // Value counts pages from 0, unlike the page column of a row: 1 is the second page, and the
  // panel opens on the first.
  dlg.Control<TabPanel>("Tabs")->SetValue(1);
  dlg.Control<TabPanel>("Tabs")->SetValue(1);  // no change, no event
  EXPECT_EQ(dlg.fTextChanges, 1);
  EXPECT_EQ(dlg.fChecks, 1);
  EXPECT_EQ(dlg.fPageChanges, 1);
  EXPECT_EQ(dlg.Control<TabPanel>("Tabs")->Value(), 1);
}

TEST(FormWindow, AnchorsKeepDistancesToTheWindowSidesOnResize) {
  SmallDlg dlg;
  dlg.show();
  dlg.resize(500, 350);
  QApplication::processEvents();
  // The window grew by 100 and 50. Anchored on all sides, Tabs goes from 380 by 180 to 480 by 230,
  // and Notes inside it from 340 by 100 to 440 by 150. OKBtn keeps its size and moves from (310,
  // 265) to (410, 315).
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Tabs")), QRect(10, 70, 480, 230));   // all sides
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Notes")), QRect(30, 120, 440, 150));  // all, in a page
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("OKBtn")), QRect(410, 315, 80, 20));   // right, bottom
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Box")), QRect(20, 110, 100, 50));    // left, top
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("NameEdit")), QRect(100, 10, 150, 22));

  // Back at the designed size the controls must have their designed bounds again, so resizing
  // leaves no drift behind.
  dlg.resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("Notes")), QRect(30, 120, 340, 100));
  EXPECT_EQ(dlg.Bounds(dlg.Control<QWidget>("OKBtn")), QRect(310, 265, 80, 20));
}

TEST(FormWindow, MissingPicturesAreEmptyAndSharedPicturesAreLoadedOnce) {
  SmallDlg dlg;
  EXPECT_TRUE(dlg.Control<QLabel>("Well1")->pixmap().isNull());
  EXPECT_TRUE(ResourcePictures::Get("NoSuchPicture").isNull());
  // Both calls give a null QImage, whose cacheKey is 0, so the keys agree.
  EXPECT_EQ(ResourcePictures::Get("NoSuchPicture").cacheKey(), ResourcePictures::Get("NoSuchPicture").cacheKey());
}

TEST(FormWindow, ResourcePicturesAreLoadedOnceAndShared) {
  // The resources folder beside the test program stands in for the bundle's.
  const QString folder = QString::fromStdString(Folders::ResourcesFolder());
  // mkpath also succeeds when the folder is already there.
  const bool made = QDir().mkpath(folder);
  ASSERT_TRUE(made);
  QImage red(6, 4, QImage::Format_ARGB32);
  red.fill(Qt::red);
  // The file name is appended without a separator, so ResourcesFolder() has to end in one. Rows
  // and Get name the picture without its ".png".
  ASSERT_TRUE(red.save(folder + "SharedTestPicture.png"));

  FormWindow w(WindowRecord{});
  w.BuildForm({{"image well", "Well", "", 0, 0, 0, 10, 10, "", Settings(), "SharedTestPicture", {}},
               {"bevel button", "Bevel", "", 0, 0, 20, 10, 10, "", Settings(), "SharedTestPicture", {}}});
  // Removing the file before any check means that what follows can only come from memory. It also
  // leaves nothing behind if a check fails.
  QFile::remove(folder + "SharedTestPicture.png");
  // rmdir removes a folder only when it is empty, so one holding other files stays.
  QDir().rmdir(folder);

  // The well is 10 by 10, yet its picture keeps its own 6 by 4 pixels.
  EXPECT_EQ(w.Control<QLabel>("Well")->pixmap().size(), QSize(6, 4));
  EXPECT_FALSE(w.Control<QToolButton>("Bevel")->icon().isNull());
  const QImage again = ResourcePictures::Get("SharedTestPicture");  // the file is gone: from memory
  EXPECT_EQ(again.size(), QSize(6, 4));
  // Equal cache keys mean that both calls share the same image data instead of two loaded copies.
  EXPECT_EQ(again.cacheKey(), ResourcePictures::Get("SharedTestPicture").cacheKey());
}

TEST(FormWindow, APictureMissingAtItsFirstRequestIsLookedForAgain) {
  // This miss must not be remembered, or the file saved below would never be found.
  EXPECT_TRUE(ResourcePictures::Get("LateTestPicture").isNull());
  const QString folder = QString::fromStdString(Folders::ResourcesFolder());
  ASSERT_TRUE(QDir().mkpath(folder));
  QImage green(3, 5, QImage::Format_ARGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(folder + "LateTestPicture.png"));
  const QImage found = ResourcePictures::Get("LateTestPicture");
  // The file goes before the last check, so the second Get there can only succeed from memory.
  QFile::remove(folder + "LateTestPicture.png");
  QDir().rmdir(folder);
  EXPECT_EQ(found.size(), QSize(3, 5));
  EXPECT_EQ(found.cacheKey(), ResourcePictures::Get("LateTestPicture").cacheKey());  // kept once found
}

// A picture drawn at any sharpness: Get gives it at a ratio of 1, GetSharp
// at the ratio asked for, drawn once a ratio; a picture without such a
// drawing comes as Get gives it.
TEST(FormWindow, SharpPicturesAreDrawnAtTheRatioAskedFor) {
  // Static, so the drawing function needs no capture and stays valid for as long as it remains
  // registered, which is beyond this test.
  static int drawings = 0;
  ResourcePictures::ProvideSharp("SharpTestPicture", [](qreal ratio) {
    ++drawings;
    // The image is made in device pixels and then told its ratio: at 3 it is 24 by 12 pixels and
    // still measures 8 by 4 in layout units.
    QImage picture(QSize(8, 4) * ratio, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::blue);
    return picture;
  });
  EXPECT_EQ(ResourcePictures::Get("SharpTestPicture").size(), QSize(8, 4));
  const QImage sharp = ResourcePictures::GetSharp("SharpTestPicture", 3);
  EXPECT_EQ(sharp.size(), QSize(24, 12));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(8, 4));
  EXPECT_EQ(ResourcePictures::GetSharp("SharpTestPicture", 3).cacheKey(), sharp.cacheKey());
  // A ratio of 1 shares the image Get already made, so it costs no further drawing.
  EXPECT_EQ(ResourcePictures::GetSharp("SharpTestPicture", 1).cacheKey(),
            ResourcePictures::Get("SharpTestPicture").cacheKey());
  // One drawing for ratio 1 and one for ratio 3; the repeated requests were answered from memory.
  EXPECT_EQ(drawings, 2);

  // Provide registers a drawing without a ratio, so asking for 3 gives the very image that Get
  // gives, at 5 by 5.
  ResourcePictures::Provide("PlainTestPicture", [] {
    QImage picture(5, 5, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
  });
  EXPECT_EQ(ResourcePictures::GetSharp("PlainTestPicture", 3).cacheKey(),
            ResourcePictures::Get("PlainTestPicture").cacheKey());
  EXPECT_TRUE(ResourcePictures::GetSharp("NoSuchPicture", 3).isNull());
}

TEST(FormWindow, ABadRowStopsTheBuildAndKeepsEarlierControls) {
  FormWindow w(WindowRecord{});
  // Rows are built in order and nothing is rolled back: A exists by the time the unknown kind
  // throws, and C is never reached.
  const std::vector<ControlRow> rows = {
      {"label", "A", "", 0, 0, 0, 10, 10, "a", Settings(), "", {}},
      {"no such kind", "B", "", 0, 0, 0, 10, 10, "", Settings(), "", {}},
      {"label", "C", "", 0, 0, 0, 10, 10, "c", Settings(), "", {}},
  };
  EXPECT_THROW(w.BuildForm(rows), std::runtime_error);
  EXPECT_NE(w.Find("A"), nullptr);
  EXPECT_EQ(w.Find("C"), nullptr);

  FormWindow twice(WindowRecord{});
  // A name has to be unique within a window, because Find and Control look controls up by it.
  const std::vector<ControlRow> same = {{"label", "A", "", 0, 0, 0, 10, 10, "", Settings(), "", {}},
                                        {"label", "A", "", 0, 0, 0, 10, 10, "", Settings(), "", {}}};
  EXPECT_THROW(twice.BuildForm(same), std::runtime_error);
  FormWindow orphan(WindowRecord{});
  // A row naming a container that the window does not have is an error, not a control placed on
  // the window itself.
  EXPECT_THROW(orphan.BuildForm({{"label", "A", "Nowhere", 0, 0, 0, 10, 10, "", Settings(), "", {}}}),
               std::runtime_error);
}

TEST(FormWindow, RegisteredKindsJoinTheBuilder) {
  ControlKind kind;
  // The builder does the rest: it gives the new object its name and bounds from the row. Passing
  // the parent on to Canvas makes Qt delete it with its parent.
  kind.create = [](const ControlRow&, QWidget* parent) -> QObject* { return new Canvas(parent); };
  kind.connect = [](QObject*, Event, std::function<bool(EventArgs&)>) { return false; };
  // Registration has to come before BuildForm, where an unknown kind throws. The row below binds
  // no events, so the test rests on create alone.
  ControlKinds::Register("test control", kind);
  FormWindow w(WindowRecord{});
  w.BuildForm({{"test control", "Custom", "", 0, 5, 6, 70, 80, "", Settings(), "", {}}});
  ASSERT_NE(w.Control<Canvas>("Custom"), nullptr);
  EXPECT_EQ(w.Bounds(w.Control<Canvas>("Custom")), QRect(5, 6, 70, 80));
}

TEST(FormWindow, HandlerExceptionsDoNotEscapeIntoQt) {
  // Deriving a local type lets the handler be bound by On() as in any form.
  struct Throwing : FormWindow {
    Throwing() : FormWindow(WindowRecord{}) {
      BuildForm({{"push button", "Btn", "", 0, 0, 0, 50, 20, "Go", Settings(), "",
                  {On(Event::Action, &Throwing::Btn_Action)}}});
    }
    void Btn_Action() { throw std::runtime_error("boom"); }
  } w;
  // Set up before the click, as it has to be in place when the message is logged. The text joins
  // the control's name and the exception's what().
  const QtMessages::Expect failure("Event handler Btn failed: boom");
  // Qt's signal code is not made for exceptions passing through it, so the error must be caught
  // around the handler and end as a message.
  EXPECT_NO_THROW(w.Control<QPushButton>("Btn")->click());
  EXPECT_EQ(failure.Count(), 1);
}

namespace {

// A canvas that paints itself red and claims drags only on its left half.
class CanvasWindow : public FormWindow {
public:
  // The list has three columns but only two widths, so the last is left without one. The bar
  // starts at 5 in a range of 0 to 50.
  CanvasWindow() : FormWindow(WindowRecord{}) {
    BuildForm({{"canvas", "Plot", "", 0, 10, 10, 100, 50, "", Settings(), "",
                {On(Event::Paint, &CanvasWindow::Plot_Paint), On(Event::MouseDown, &CanvasWindow::Plot_MouseDown),
                 On(Event::MouseUp, &CanvasWindow::Plot_MouseUp)}},
               {"scroll bar", "Bar", "", 0, 10, 70, 100, 16, "", Settings().Range(0, 50, 5), "",
                {On(Event::ValueChanged, &CanvasWindow::Bar_ValueChanged)}},
               {"list box", "List", "", 0, 10, 90, 100, 60, "", Settings().Columns(3, "40,30"), "", {}}});
  }
  // The size is taken from the graphics object, so the fill covers the canvas whatever its bounds.
  void Plot_Paint(EventArgs& a) {
    a.g->SetForeColor(Qt::red);
    a.g->FillRect(0, 0, a.g->Width(), a.g->Height());
  }
  // The result tells whether the press is claimed, and only a claimed press is followed by
  // MouseUp. Each press is logged first, so refused ones show in fDowns too.
  bool Plot_MouseDown(EventArgs& a) {
    fDowns.push_back(a.x);
    return a.x < 50;
  }
  void Plot_MouseUp() { ++fUps; }
  void Bar_ValueChanged() { ++fBarChanges; }

  std::vector<int> fDowns;
  int fUps = 0, fBarChanges = 0;
};

// Sends press and release without asking whether the press was claimed; holding back the MouseUp
// event is the canvas's part. The release names the left button as its cause but reports none
// still held.
void Click(QWidget& w, QPoint at) {
  QMouseEvent down(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &up);
}

}  // namespace

TEST(FormWindow, CanvasPaintsThroughGraphicsAndMouseUpFollowsAClaimedMouseDown) {
  CanvasWindow w;
  auto* plot = w.Control<Canvas>("Plot");
  QImage image(plot->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // Rendering into an image runs the paint handler without showing the window. White beforehand
  // makes the red pixel proof that the handler painted.
  plot->render(&image);
  EXPECT_EQ(image.pixel(50, 25), qRgb(255, 0, 0));

  Click(*plot, {10, 10});
  Click(*plot, {80, 10});
  EXPECT_EQ(w.fDowns, (std::vector<int>{10, 80}));
  // The press at x 10 was claimed and got its MouseUp; the one at x 80 lies in the right half and
  // got none.
  EXPECT_EQ(w.fUps, 1);
}

TEST(FormWindow, ScrollBarsAndListBoxesTakeTheirSettings) {
  CanvasWindow w;
  auto* bar = w.Control<QScrollBar>("Bar");
  ASSERT_NE(bar, nullptr);
  // No setting names a direction; the row is 100 wide and 16 high.
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
  EXPECT_EQ(bar->maximum(), 50);
  EXPECT_EQ(bar->value(), 5);
  bar->setValue(20);
  // Only the step to 20 counts: the starting value of 5 was set while building and raised no
  // event.
  EXPECT_EQ(w.fBarChanges, 1);
  auto* list = w.Control<QTreeWidget>("List");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columnCount(), 3);
  EXPECT_EQ(list->columnWidth(0), 40);
  EXPECT_EQ(list->columnWidth(1), 30);
}

TEST(ModalShowing, ScriptedDialogEndsWithTheButtonThatClosedIt) {
  // While this object lives, UI() gives the fake services, whose RunModal answers a dialog with
  // the next queued script.
  ScopedFakeUI fake;
  SmallDlg dlg;
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Return));
  UI().RunModal(dlg);
  EXPECT_EQ(dlg.fBtnName, "OKBtn");
  EXPECT_FALSE(dlg.isVisible());

  SmallDlg other;
  // Press goes by the button's caption, not by its control name CancelBtn.
  fake->fModalScripts.push_back(FakeUI::Press("Cancel"));
  UI().RunModal(other);
  EXPECT_EQ(other.fBtnName, "CancelBtn");
  // ASSERT, because the next line indexes the list. The logged text is the dialog's window title.
  ASSERT_EQ(fake->fShown.size(), 2u);
  EXPECT_EQ(fake->fShown[0].text, "Small");

  SmallDlg unanswered;  // no script: closed without a button
  UI().RunModal(unanswered);
  EXPECT_EQ(unanswered.fBtnName, "");
  EXPECT_FALSE(unanswered.isVisible());
}

TEST(ModalShowing, QtEventLoopReturnsWhenTheHandlerHidesTheDialog) {
  QtUIServices qt;
  SmallDlg dlg;
  // Queued before RunModal, since that call blocks; the click happens once the dialog's event loop
  // runs.
  QTimer::singleShot(0, &dlg, [&] { dlg.Control<QPushButton>("OKBtn")->click(); });
  // With dlg as its context, the timer dies with the dialog and cannot fire later on a dead
  // reference. Had it ended the loop, fBtnName would be empty and the check below would fail.
  QTimer::singleShot(10000, &dlg, [&] { dlg.hide(); });  // keeps a failure from hanging
  qt.RunModal(dlg);
  EXPECT_EQ(dlg.fBtnName, "OKBtn");
  EXPECT_EQ(dlg.fOK, 1);
}

namespace {

// The control that has the focus, for a failure message.
std::string FocusedName() {
  const QWidget* focus = QApplication::focusWidget();
  // The class name comes first because a widget without an object name would otherwise print as
  // nothing.
  return focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString() : "none";
}

// A modal window opened by a focused button gives the focus back to that
// button when it closes, whichever window the platform activates then. The
// closing is queued: with the fake services a script, with Qt's a person
// acting from the dialog's own event loop.
void TheOpenerGetsTheFocusBack(const std::function<void()>& queueClosing) {
  // Declared before the opener, so the opener and its buttons are destroyed first, while the
  // dialog their click lambda refers to still exists.
  SmallDlg dialog;
  QWidget opener;
  opener.setWindowTitle("Opener");
  opener.resize(200, 100);
  auto* open = new QPushButton("Open", &opener);
  // A second button gives the focus somewhere wrong to land, so that its return to the first one
  // means something.
  auto* other = new QPushButton("Other", &opener);
  other->move(0, 40);
  QObject::connect(open, &QPushButton::clicked, [&] { UI().RunModal(dialog); });
  opener.show();
  opener.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opener)) << WindowWaits::NotActive(&opener);
  // Under X, activation and focus depend on a window manager, so the test goes on only once the
  // opener has its frame. A failed ASSERT leaves this function only, which must return void for
  // that.
  if (XServerChild::UnderX()) {
    ASSERT_TRUE(XServerChild::WaitForFrame(opener))
        << "the window manager framed no window within 10 s, where it takes a moment: none runs, or a hang";
  }
  open->setFocus(Qt::TabFocusReason);

  // Must come before the key: the click opens the dialog and does not return until it has closed.
  queueClosing();
  QTest::keyClick(open, Qt::Key_Space);
  EXPECT_EQ(dialog.fBtnName, "OKBtn");
  // The platform may activate the opener a while after the dialog is gone, so the focus is awaited
  // for up to 5 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return open->hasFocus(); }, 5000))
      << "the focus is on " << FocusedName();
  EXPECT_EQ(QApplication::activeWindow(), &opener);
}

}  // namespace

TEST(ModalShowing, TheOpenerGetsTheFocusBackWithTheScriptedServices) {
  ScopedFakeUI fake;
  TheOpenerGetsTheFocusBack([&] {
    fake->fModalScripts.push_back([](QWidget& dialog) {
      // As a person sees it, then presses OK.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << WindowWaits::NotActive(&dialog);
      FakeUI::PressButton(dialog, "OK");
    });
  });
}

namespace {

void TheOpenerGetsTheFocusBackWithQtsServices() {
  // Puts Qt's own services behind UI() for the length of this function, so the shared body opens
  // the dialog with a real event loop.
  ModalByHand::ScopedQtUI qtUI;
  TheOpenerGetsTheFocusBack([] {
    ModalByHand::AtNextModal([](QWidget& dialog) {
      // The child is found by its object name, which is the name in its row.
      auto* ok = dialog.findChild<QPushButton*>("OKBtn");
      QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
  });
}

}  // namespace

TEST(ModalShowing, TheOpenerGetsTheFocusBackWithQtsServices) { TheOpenerGetsTheFocusBackWithQtsServices(); }

TEST(ModalShowing, UnderAWindowManagerTheOpenerGetsTheFocusBack) {
  // Under X the body runs right here. Elsewhere RunThisTest runs the test instead, and any text it
  // returns is the reason to skip; an empty one lets the test pass.
  if (XServerChild::UnderX()) return TheOpenerGetsTheFocusBackWithQtsServices();
  const std::string why = XServerChild::RunThisTest(true);
  if (!why.empty()) GTEST_SKIP() << why;
}
