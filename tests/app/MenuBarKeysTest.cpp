// The menu bar driven by keys, as a person who works from the keyboard
// alone does: the Edit menu, however it opens, offers and carries out its
// items on the text field or area that had the focus and gives the focus
// back to it; a bar that holds the keys shows it on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "app/MainMenuBar.h"
#include "platform/DesignPalette.h"
#include "platform/FormWindow.h"
#include "tests/common/EditItemChecks.h"
#include "tests/common/MenuLetters.h"
#include "tests/common/QtMessages.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestForm.h"
#include "tests/common/WindowWaits.h"

namespace {

// A shown, active form with a text field and a text area under the
// application's menu bar.
class EditorsForm : public TestForm {
public:
  EditorsForm()
      : TestForm({{"text field", "Field", "", 0, 10, 10, 150, 22, "", Settings().Tab(0), "", {}},
                  {"text area", "Area", "", 0, 10, 40, 200, 80, "", Settings().Tab(1), "", {}}},
                 &MainMenuBar::Instance(), 320, 160) {}
  QLineEdit* Field() const { return Control<QLineEdit>("Field"); }
  QTextEdit* Area() const { return Control<QTextEdit>("Area"); }
  QMenuBar& Bar() const { return *MenuBar(); }
};

QMenu* Menu(const char* name) { return MainMenuBar::Instance().findChild<QMenu*>(name); }

bool Opens(const char* name) {
  return QTest::qWaitFor([name] { return QApplication::activePopupWidget() == Menu(name); }, 5000);
}

// An editor of the form: focused with some text, a part of it selected;
// the situation it is then in (tests/common/EditItemChecks.cpp), its
// selected and its whole text.
struct Editor {
  const char* what;
  std::function<QWidget*(EditorsForm&)> prepare;
  const char* situation;
  std::function<QString(EditorsForm&)> selected;
  std::function<QString(EditorsForm&)> text;
};

const Editor kEditors[] = {
    {"a text field",
     [](EditorsForm& w) -> QWidget* {
       w.Field()->setText("85000");
       w.Field()->setFocus();
       w.Field()->setSelection(1, 2);
       QApplication::clipboard()->setText("1");  // something to paste
       return w.Field();
     },
     "a text field with a part selected, nothing to undo, text on the clipboard",
     [](EditorsForm& w) { return w.Field()->selectedText(); }, [](EditorsForm& w) { return w.Field()->text(); }},
    {"a read-only text area",
     [](EditorsForm& w) -> QWidget* {
       w.Area()->setPlainText("Current Income Base");
       w.Area()->setFocus();
       QTextCursor cursor = w.Area()->textCursor();
       cursor.setPosition(8);
       cursor.setPosition(14, QTextCursor::KeepAnchor);
       w.Area()->setTextCursor(cursor);
       return w.Area();
     },
     "a read-only text area with a part selected",
     [](EditorsForm& w) { return w.Area()->textCursor().selectedText(); },
     [](EditorsForm& w) { return w.Area()->toPlainText(); }},
};

// The ways a person opens the Edit menu, ending with it open.
struct Opening {
  const char* how;
  std::function<void(EditorsForm&)> open;
};

const Opening kOpenings[] = {
    {"Alt+E", [](EditorsForm& w) { w.Key(Qt::Key_E, Qt::AltModifier); }},
    {"Alt, Right, Down",
     [](EditorsForm& w) {
       w.Key(Qt::Key_Alt, Qt::AltModifier);
       w.Key(Qt::Key_Right);
       w.Key(Qt::Key_Down);
     }},
    {"a click on its title",
     [](EditorsForm& w) {
       const QRect title = w.Bar().actionGeometry(Menu("EditMenu")->menuAction());
       QTest::mouseClick(&w.Bar(), Qt::LeftButton, Qt::NoModifier, title.center());
     }},
};

}  // namespace

// Opened by the keys, the menu bar takes the focus; the Edit menu is still
// the editor's: its items are offered for the editor's selection, and
// Select All chosen by End and Return selects the editor's whole text, the
// focus back on it.
TEST(MenuBarKeys, TheEditMenuActsOnTheEditorThatHadTheFocus) {
  EditorsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  for (const Editor& editor : kEditors) {
    for (const Opening& opening : kOpenings) {
      const std::string where = std::string(editor.what) + ", opened by " + opening.how;
      QWidget* focused = editor.prepare(w);
      const QString part = editor.selected(w);
      opening.open(w);
      ASSERT_TRUE(Opens("EditMenu")) << where;
      EXPECT_EQ(EditItemChecks::Faults(MainMenuBar::Instance(), editor.situation), "") << where;
      EXPECT_EQ(editor.selected(w), part) << where << ": the selection the items act on is kept";

      w.Key(Qt::Key_End);
      EXPECT_EQ(Menu("EditMenu")->activeAction(), MainMenuBar::Instance().Item("EditSelectAll")) << where;
      w.Key(Qt::Key_Return);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where;
      EXPECT_EQ(QApplication::focusWidget(), focused) << where;
      EXPECT_EQ(editor.selected(w), editor.text(w)) << where;
    }
  }
}

// The window activated just before Alt+E, in one turn of the program's
// events (a loaded machine; a Wayland compositor giving the keyboard back),
// the field looks at its selection only once the bar holds the keys: Qt's
// field dropped it then, and the Edit menu had nothing to copy or paste
// over. It is kept.
TEST(MenuBarKeys, AFieldWhoseWindowIsActivatedJustBeforeAltEKeepsItsSelection) {
  EditorsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  const Editor& field = kEditors[0];
  field.prepare(w);
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(&w);  // the field looks a moment later
  // Alt+E in the same turn of events: sent, not queued.
  QKeyEvent altE(QEvent::KeyPress, Qt::Key_E, Qt::AltModifier, "e");
  QCoreApplication::sendEvent(w.Field(), &altE);
  ASSERT_TRUE(Opens("EditMenu"));
  QApplication::processEvents();
  EXPECT_EQ(w.Field()->selectedText(), "50");
  EXPECT_EQ(EditItemChecks::Faults(MainMenuBar::Instance(), field.situation), "");
  w.Key(Qt::Key_Escape);
  w.Key(Qt::Key_Escape);
}

// Deactivated while the bar holds the keys (on Wayland a menu's popup that
// goes can deactivate the window for a moment), the window gets them back
// in its field when it is active again: Qt ended the bar's hold but left it
// the window's focused control, and the keys went nowhere.
TEST(MenuBarKeys, AWindowActiveAgainGivesTheKeysBackToTheFieldTheBarTookThemFrom) {
  EditorsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  kEditors[0].prepare(w);
  w.Key(Qt::Key_Alt, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), &w.Bar()) << "Alt gives the bar the keys";
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(&w);
  EXPECT_EQ(QApplication::focusWidget(), w.Field());
  EXPECT_EQ(w.Field()->selectedText(), "50");
}

// One Escape closes an open menu and leaves the keys with the bar: the
// screen shows its current title marked in the design's colours, as while
// its menu was open, until the second Escape gives the keys back.
TEST(MenuBarKeys, TheBarThatHoldsTheKeysMarksItsCurrentTitle) {
  EditorsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  w.Field()->setFocus();
  ASSERT_EQ(w.Bar().palette().highlight(), DesignPalette::Colours().highlight());
  const auto marked = [&w](const char* menu) {
    const QRect title = w.Bar().actionGeometry(Menu(menu)->menuAction());
    return ScreenPixels::HighlightPixels(ScreenPixels::Shown(w), w, w.Bar(), title);
  };
  EXPECT_EQ(marked("FileMenu"), 0);

  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  w.Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(Opens("FileMenu"));
  const long open = marked("FileMenu");
  EXPECT_GT(open, 0);
  w.Key(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(marked("FileMenu"), open);
  w.Key(Qt::Key_Right);
  EXPECT_EQ(marked("FileMenu"), 0);
  EXPECT_GT(marked("EditMenu"), 0);

  w.Key(Qt::Key_Escape);
  EXPECT_EQ(marked("EditMenu"), 0);
  EXPECT_EQ(QApplication::focusWidget(), w.Field());
}

// Every title and item of the bar has an access letter of its own in its
// menu, and Alt, its menu's letter and its own letter choose the item.
TEST(MenuBarKeys, EveryItemIsChosenByItsMenusLetterAndItsOwn) {
  EditorsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  EXPECT_EQ(MenuLetters::Faults(w.Bar()), "");
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  EXPECT_EQ(MenuLetters::ItemsNotChosen(w, w.Bar(), [&w] { MenuLetters::EveryEditItemApplies(*w.Field()); }), "");
}
