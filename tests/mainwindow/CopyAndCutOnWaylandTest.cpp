// Copy and Cut under the compositors of GNOME's and KDE's desktops (mutter,
// KWin), Tolv a native Wayland client: chosen every way a person chooses
// them, in the main window and in a dialog, they put the field's selected
// text on the desktop's clipboard, read by another program (wl-paste), as
// Ctrl+C does. KWin takes an offer only from the program one of whose
// surfaces holds the keyboard, and a menu that a key reached holds it until
// it goes, after which KWin gives it to no window until the next key: a
// copy made after the menu had gone was cancelled (none of 5 ways but
// Ctrl+C). Keys and clicks go through the compositor as a person's do.
// Skipped where a compositor is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTest>
#include <QWindow>

#include "app/MainMenuBar.h"
#include "dialogs/ClientDataDlg.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/ModalOpener.h"
#include "platform/TabPanel.h"
#include "tests/common/DesktopPicture.h"
#include "tests/common/QtMessages.h"
#include "tests/common/TestChild.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/mainwindow/WaylandDesk.h"

// Its own namespace, apart from the other files of the unity build.
namespace CopyAndCutOnWaylandTest {

using namespace WaylandDesk;

class CopyAndCutOnWayland : public ::testing::TestWithParam<Compositor> {
protected:
  // Tolv's code is the same under each compositor.
  void SetUp() override {
    if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
      GTEST_SKIP() << "the sanitizer's build runs Tolv's Copy and Cut under KWin alone";
  }

  // True in the parent process, where the test has run again in a child on
  // a desktop of the compositor (or been skipped, naming what is missing).
  bool RanInAChild() {
    if (WaylandChild::InChild()) return false;
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) [&why] { GTEST_SKIP() << why; }();
    return true;
  }
};

INSTANTIATE_TEST_SUITE_P(Compositors, CopyAndCutOnWayland, ::testing::Values(Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A way of choosing Copy or Cut, on a field holding its text all selected.
struct Way {
  const char* how;
  bool cuts;
  std::function<bool()> choose;
};

// Chooses each way in turn on the field, each with a text of its own, and
// names each way whose text did not reach the clipboard or whose field was
// not left as it should be.
std::string Faults(QLineEdit& field, const std::vector<Way>& ways, int firstText) {
  std::string faults;
  int text = firstText;
  for (const Way& way : ways) {
    const QString selected = QString::number(++text);
    field.setFocus();
    field.setText(selected);
    field.selectAll();
    const QString left = way.cuts ? QString() : selected;
    if (!KeyboardOn(field)) {
      faults += std::string("\n  ") + way.how + ": the keyboard never came to the window; " + DesktopPicture::Now();
      continue;
    }
    if (!way.choose()) {
      faults += std::string("\n  ") + way.how + ": could not be done as a person does it";
      continue;
    }
    const bool carriedOut = QTest::qWaitFor(
        [&] { return field.text() == left && QApplication::clipboard()->text() == selected; }, kChosenMs);
    const bool reached = carriedOut && QTest::qWaitFor([&] { return DesktopClipboard() == selected.toStdString(); },
                                                       kChosenMs);
    if (!reached) {
      faults += std::string("\n  ") + way.how + ": the field holds \"" + field.text().toStdString() +
                "\", the desktop's clipboard \"" + DesktopClipboard() + "\" (" + selected.toStdString() +
                " was selected)";
    }
  }
  return faults;
}


// Chooses an item of the menu bar's Edit menu as the person did:
// Alt+E, then a click on it. Under mutter a clipboard tool that has just
// ended may still be handing the keyboard back: the keys wait until the
// compositor gives the main window the keys, and Alt+E must then open the
// menu at once, whatever Qt held before the key.
bool ChooseByAltEAndAClick(Desk& desk, const char* item) {
  MainMenuBar& bar = MainMenuBar::Instance();
  auto* edit = qobject_cast<QMenu*>(bar.Item(item)->parent());
  if (!KeyboardOn(*bar.window())) {
    ADD_FAILURE() << "the keyboard never came to the main window within " << kWindowMs / 1000 << " s; "
                  << DesktopPicture::Now();
    return false;
  }
  if (!Keys({"alt+e"}) || !QTest::qWaitFor([edit] { return edit->isVisible(); }, kChosenMs)) {
    ADD_FAILURE() << "Alt+E, pressed with the keyboard on the main window, opened no menu within "
                  << kChosenMs / 1000 << " s; " << DesktopPicture::Now();
    return false;
  }
  if (!desk.ClickItem(*edit, bar.Item(item))) {
    ADD_FAILURE() << "the click on " << item << " missed; enabled " << bar.Item(item)->isEnabled();
    return false;
  }
  return true;
}

// The same by the mouse alone: a click on Edit, then one on the item.
bool ChooseByClicks(Desk& desk, const char* item) {
  MainMenuBar& bar = MainMenuBar::Instance();
  auto* edit = qobject_cast<QMenu*>(bar.Item(item)->parent());
  return desk.Click(bar, bar.actionGeometry(edit->menuAction()).center()) &&
         QTest::qWaitFor([edit] { return edit->isVisible(); }, kChosenMs) && desk.ClickItem(*edit, bar.Item(item));
}


// How many times each way of another program's copy is tried (the long run
// that measures it sets TOLV_CLIPBOARD_CYCLES).
int Cycles() {
  const int cycles = qEnvironmentVariableIntValue("TOLV_CLIPBOARD_CYCLES");
  return cycles > 0 ? cycles : 1;
}


// Copy, Cut and Paste by every way a person chooses them: the menu bar by the
// mouse, by the keys and by both mixed; the field's own menu opened by a
// right click, the Menu key or Shift+F10 and chosen by the mouse, the arrows
// or its letter; the shortcuts; in the main window and in Client Data.
TEST_P(CopyAndCutOnWayland, EveryWayOfChoosingThemReachesTheDesktopsClipboard) {
  if (RanInAChild()) return;
  MainWindowShown shown;
  TolvWindow& main = shown.fMain;
  ASSERT_TRUE(shown.Active());
  QLineEdit& field = *main.InitialIncomeBaseEdit();
  Desk desk;

  MainMenuBar& bar = MainMenuBar::Instance();
  auto* edit = qobject_cast<QMenu*>(bar.Item("EditCopy")->parent());
  const QPoint editTitle = bar.actionGeometry(edit->menuAction()).center();
  const auto editShown = [edit] { return QTest::qWaitFor([edit] { return edit->isVisible(); }, kChosenMs); };
  // The ways by the mouse alone first, while a window holds the keyboard: a
  // menu that a key reached and the mouse chose from leaves KWin's keyboard
  // with no window until the next key (the ways made then are tried by
  // ClipboardWithoutTheKeyboard).
  const std::vector<Way> inTheMainWindow = {
      {"Ctrl+C", false, [] { return Keys({"ctrl+c"}); }},
      {"a click on Edit, then a click on Copy", false,
       [&] { return desk.Click(bar, editTitle) && editShown() && desk.ClickItem(*edit, bar.Item("EditCopy")); }},
      {"a right click on the field, then a click on Cut", true,
       [&] { return desk.Click(field, field.rect().center(), 3) && desk.ClickItemOfOpenMenu("Cut"); }},
      {"Alt+E, then a click on Copy", false,
       [&] { return Keys({"alt+e"}) && editShown() && desk.ClickItem(*edit, bar.Item("EditCopy")); }},
      {"a click on Edit, then C", false,
       [&] { return desk.Click(bar, editTitle) && MenuTakesKeys(*edit) && Keys({"c"}); }},
      {"Alt+E, the arrows and Return", true,
       [&] { return Keys({"alt+e"}) && ChooseByArrows(*edit, bar.Item("EditCut")); }},
      {"Shift+F10, then C", false, [] { return Keys({"shift+F10"}) && OpenMenuTakingKeys() && Keys({"c"}); }},
  };
  EXPECT_EQ(Faults(field, inTheMainWindow, 300000), "");

  // Paste by the keys takes back what the last Copy put there.
  field.setText("1");
  field.selectAll();
  ASSERT_TRUE(Keys({"alt+e"}) && ChooseByArrows(*edit, bar.Item("EditPaste")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return field.text() == "300007"; }, kChosenMs))
      << "Paste: the field holds \"" << field.text().toStdString() << "\"";

  ClientDataDlg dialog(main);
  dialog.setWindowModality(Qt::ApplicationModal);
  ModalOpener::KeepWithOpener(dialog);
  dialog.show();
  ASSERT_TRUE(KeyboardOn(dialog)) << "the keyboard never came to Client Data; " << DesktopPicture::Now();
  auto& goal = *dialog.findChild<QLineEdit*>("TotalIncomeGoalEdit");
  const std::vector<Way> inADialog = {
      {"Ctrl+X", true, [] { return Keys({"ctrl+x"}); }},
      {"a right click on the field, then a click on Copy", false,
       [&] { return desk.Click(goal, goal.rect().center(), 3) && desk.ClickItemOfOpenMenu("Copy"); }},
      {"Shift+F10, then C", false, [] { return Keys({"shift+F10"}) && OpenMenuTakingKeys() && Keys({"c"}); }},
      {"the Menu key, Down, Down, Return", false,
       [] { return Keys({"Menu"}) && OpenMenuTakingKeys() && Keys({"Down", "Down", "Return"}); }},
      {"the Menu key, Down, then a click on Cut", true,
       [&] { return Keys({"Menu"}) && OpenMenuTakingKeys() && Keys({"Down"}) && desk.ClickItemOfOpenMenu("Cut"); }},
  };
  EXPECT_EQ(Faults(goal, inADialog, 40000), "");

  dialog.hide();
}

// Tolv's copy, then another program's (a Wayland one, an X11 one, and an X11
// one whose text is read once and gone), within a second and after one:
// Tolv's Paste gives what the desktop's clipboard holds, and Tolv's older
// copy never comes back. Tolv used to make an offer again that the
// compositor had cancelled as another program took the clipboard, with an
// old input serial, which GNOME's compositor ignored while Qt took the
// clipboard for Tolv's own: Paste gave Tolv's older text.
TEST_P(CopyAndCutOnWayland, TolvsPasteIsWhatTheDesktopsClipboardHolds) {
  if (RanInAChild()) return;
  MainWindowShown shown;
  TolvWindow& main = shown.fMain;
  ASSERT_TRUE(shown.Active());
  QLineEdit& from = *main.CurrentIncomeBaseEdit();
  QLineEdit& into = *main.InitialIncomeBaseEdit();
  Desk desk;
  // Where the window is can be found only while no menu is open.
  ASSERT_TRUE(desk.Point(from, from.rect().center()));
  struct Other {
    const char* how;
    OtherCopy::Kind kind;
    int afterMs;
  };
  // KWin carries an X11 program's copy to Wayland's side only while an X11
  // window is active, which xclip has none of: the X11 copies are GNOME's.
  // Rounds of them read through wl-paste used to leave Qt holding no active
  // window while mutter gave Tolv's window the keys, and Alt+E typed "e".
  std::vector<Other> others = {
      {"wl-copy at once", OtherCopy::kWayland, 0},
      {"wl-copy after a second", OtherCopy::kWayland, 1000},
  };
  if (GetParam() == Compositor::Mutter) {
    others.push_back({"xclip at once", OtherCopy::kX11, 0});
    others.push_back({"xclip read once and gone, 0.6 s after", OtherCopy::kX11ReadOnce, 600});
  }
  // Under mutter, wl-copy and wl-paste take the keyboard for a moment (and
  // a menu open then closes): the person's keys wait until the compositor
  // gives Tolv's window the keys again (ChooseByAltEAndAClick), and the
  // desktop's clipboard is read once Tolv has done what is read.
  const auto tolvHolds = [](bool holds) {
    return QTest::qWaitFor([holds] { return QApplication::clipboard()->ownsClipboard() == holds; }, kWindowMs);
  };
  // Tolv's Paste reads what the clipboard offers: an X11 program that
  // answers once may be gone by then, which Qt gives up aloud.
  const QtMessages::Expect timedOut("QWaylandDataOffer: timeout reading from pipe", false);
  const QtMessages::Expect unread("QWaylandDataOffer: error reading data for mimeType text/plain;charset=utf-8", false);
  int number = 580000;
  std::string faults;
  for (int cycle = 0; cycle < Cycles(); ++cycle) {
    for (const Other& other : others) {
      const std::string tolvs = std::to_string(++number);
      const std::string others = std::to_string(++number);
      const std::string at = "\n  cycle " + std::to_string(cycle + 1) + ", " + other.how + ": ";
      Select(from, QString::fromStdString(tolvs));
      ASSERT_TRUE(ChooseByAltEAndAClick(desk, "EditCopy")) << at;
      ASSERT_TRUE(tolvHolds(true)) << at << "Copy made no offer within " << kWindowMs / 1000 << " s; "
                                   << DesktopPicture::Now();
      ASSERT_EQ(DesktopClipboard(), tolvs) << at;
      QTest::qWait(other.afterMs);
      OtherCopy copy(other.kind, others);
      // The other program's copy takes Tolv's offer away.
      ASSERT_TRUE(tolvHolds(false)) << at << "the other program's copy never took Tolv's place; it said: "
                                    << copy.Said();
      // One that answers once leaves nothing, or what the desktop kept of
      // it, but never Tolv's older text.
      std::string held = others;
      if (other.kind == OtherCopy::kX11ReadOnce) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return copy.Gone(); }, kChosenMs))
            << at << "the copy that answers once still ran " << kChosenMs / 1000 << " s after it was read; it said: "
            << copy.Said();
        held = DesktopClipboard();
        ASSERT_TRUE(held.empty() || held == others) << at << "the desktop's clipboard holds \"" << held << "\"";
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopClipboard() == held; }, kChosenMs))
          << at << "the desktop's clipboard holds \"" << DesktopClipboard() << "\"";

      // Paste, by the menu where there is something to paste, else by its
      // shortcut, which must paste nothing.
      Select(into, "1");
      if (held.empty()) {
        ASSERT_TRUE(KeyboardOn(main)) << at << "the keyboard never came back; " << DesktopPicture::Now();
        ASSERT_TRUE(Keys({"ctrl+v"})) << at;
      } else {
        ASSERT_TRUE(ChooseByAltEAndAClick(desk, "EditPaste")) << at;
      }
      // Qt's field pastes nothing over its selection as a deletion.
      const auto pasted = [&] { return into.text().toStdString() == (held.empty() ? "" : held); };
      if (!QTest::qWaitFor(pasted, kChosenMs))
        faults += at + "Tolv pasted \"" + into.text().toStdString() + "\" where the clipboard held \"" + held + "\"; " + DesktopPicture::Now();
      const std::string now = DesktopClipboard();
      if (now != held) faults += at + "the desktop's clipboard came to hold \"" + now + "\" after Paste";
      if (QApplication::clipboard()->ownsClipboard()) faults += at + "Tolv took the clipboard again";
    }
  }
  EXPECT_EQ(faults, "");
}

// KDE's compositor gives no window the keyboard after a menu that a key
// reached has closed, until the next key, and refuses a new offer
// meanwhile. A Copy or a Cut by the mouse alone then goes into Tolv's
// offer that stands on the clipboard, at once; where another program's copy
// stands there instead, it changes nothing and says so, and the clipboard
// keeps the other program's text. Tolv used to make a new offer, refused,
// which emptied the clipboard, and made it again only at the next key.
TEST_P(CopyAndCutOnWayland, ClipboardWithoutTheKeyboard) {
  if (GetParam() != Compositor::KWin) GTEST_SKIP() << "only KWin leaves no window the keyboard after a menu";
  if (RanInAChild()) return;
  ScopedFakeUI ui;
  MainWindowShown shown;
  TolvWindow& main = shown.fMain;
  ASSERT_TRUE(shown.Active());
  QLineEdit& field = *main.InitialIncomeBaseEdit();
  Desk desk;
  ASSERT_TRUE(desk.Point(field, field.rect().center()));
  Select(field, "580000");
  ASSERT_TRUE(ChooseByAltEAndAClick(desk, "EditCopy"));
  ASSERT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "580000"; }, kChosenMs))
      << "Copy by Alt+E and a click: the desktop's clipboard holds \"" << DesktopClipboard() << "\" after "
      << kChosenMs / 1000 << " s";
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kChosenMs))
      << "KWin left a window the keyboard after the menu: nothing here is tried";

  // A double click selects the number, as the person did.
  field.setText("300000");
  field.deselect();
  const DoubleClicked selecting = desk.DoubleClick(field, field.rect().center());
  if (selecting.tooSlow) GTEST_SKIP() << selecting.said;
  ASSERT_TRUE(selecting.heard) << selecting.said;
  ASSERT_TRUE(QTest::qWaitFor([&] { return field.selectedText() == "300000"; }, kChosenMs))
      << "the double click selected \"" << field.selectedText().toStdString() << "\" after " << kChosenMs / 1000
      << " s";
  ASSERT_TRUE(ChooseByClicks(desk, "EditCopy"));
  EXPECT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "300000"; }, kChosenMs))
      << "Copy by clicks alone: the desktop's clipboard holds \"" << DesktopClipboard() << "\"";
  EXPECT_EQ(field.text().toStdString(), "300000");

  Select(field, "300001");
  ASSERT_TRUE(desk.Click(field, field.rect().center(), 3) && desk.ClickItemOfOpenMenu("Cut"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return field.text().isEmpty() && DesktopClipboard() == "300001"; }, kChosenMs))
      << "Cut by clicks alone: the field holds \"" << field.text().toStdString()
      << "\", the desktop's clipboard \"" << DesktopClipboard() << "\"";
  Select(field, "1");
  ASSERT_TRUE(ChooseByClicks(desk, "EditPaste"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return field.text() == "300001"; }, kChosenMs))
      << "Paste by clicks alone: the field holds \"" << field.text().toStdString() << "\"";
  EXPECT_TRUE(ui->fShown.empty()) << ui->fShown.front().text;

  // Another program's copy stands there now: nothing can take Tolv's.
  OtherCopy other(OtherCopy::kWayland, "another program's");
  ASSERT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "another program's"; }, kChosenMs))
      << "wl-copy's copy: the desktop's clipboard holds \"" << DesktopClipboard() << "\" after " << kChosenMs / 1000
      << " s; it said: " << other.Said();
  Select(field, "300002");
  ASSERT_TRUE(desk.Click(field, field.rect().center(), 3) && desk.ClickItemOfOpenMenu("Cut"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->fShown.empty(); }, kChosenMs)) << "Cut said nothing";
  EXPECT_NE(ui->fShown.front().text.find("Cut could not put the text on the clipboard"), std::string::npos)
      << ui->fShown.front().text;
  EXPECT_EQ(field.text().toStdString(), "300002");
  EXPECT_EQ(field.selectedText().toStdString(), "300002");
  EXPECT_EQ(DesktopClipboard(), "another program's");
}

// A text area's offer (Qt's own: text, HTML, Markdown and OpenDocument
// text) and a field's (text) each take the other's text where a Copy by the
// mouse alone comes while KWin gives no window the keyboard, in every kind
// the offer was made with. A field's Copy used to be refused over an area's
// offer, which has kinds the field's text was never given in.
TEST_P(CopyAndCutOnWayland, ACopyByTheMouseAloneTakesTheOfferOfAFieldOrAnArea) {
  if (GetParam() != Compositor::KWin) GTEST_SKIP() << "only KWin leaves no window the keyboard after a menu";
  if (RanInAChild()) return;
  ScopedFakeUI ui;
  MainWindowShown shown;
  TolvWindow& main = shown.fMain;
  ASSERT_TRUE(shown.Active());
  const auto showPage = [&](int page) { main.TabPanel1()->SetValue(page - 1); };
  QTextEdit& area = *main.DisclosureEdit();
  QLineEdit& field = *main.InitialIncomeBaseEdit();
  Desk desk;
  showPage(TolvWindowForm::kDisclosurePage);
  area.setPlainText("alpha beta gamma");
  area.setFocus();
  QTextCursor firstTwo(area.document());
  firstTwo.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);
  area.setTextCursor(firstTwo);
  ASSERT_TRUE(desk.Point(area, area.rect().center()));
  // KWin leaves no window the keyboard once a menu that a key reached has
  // closed: the case tried here. A loaded KWin was seen, once in many runs,
  // to hand the keyboard back instead; such a run is said and the menu
  // chosen again, and where KWin hands it back every time, the case does not
  // arise here and the test says so.
  constexpr int kTries = 3;
  for (int handedBack = 0;;) {
    ASSERT_TRUE(ChooseByAltEAndAClick(desk, "EditCopy"));
    ASSERT_TRUE(QTest::qWaitFor([] { return DesktopClipboard().starts_with("alpha beta"); }, kChosenMs))
        << "the area's Copy by Alt+E and a click: the desktop's clipboard holds \"" << DesktopClipboard()
        << "\" after " << kChosenMs / 1000 << " s";
    if (QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kChosenMs)) break;
    if (++handedBack == kTries) {
      GTEST_SKIP() << "KWin handed the main window the keyboard back after the menu in each of " << kTries
                   << " tries, within " << kChosenMs / 1000 << " s: the case tried here did not arise";
    }
    std::printf("%s KWin handed the main window the keyboard back after the menu (try %d of %d): choose again\n",
                TestChild::kLateMark, handedBack, kTries);
    std::fflush(stdout);
  }

  // A field's number, selected by a double click, over the area's offer.
  showPage(TolvWindowForm::kReferenceCalcsPage);
  field.setText("300000");
  field.deselect();
  const DoubleClicked selecting = desk.DoubleClick(field, field.rect().center());
  if (selecting.tooSlow) GTEST_SKIP() << selecting.said;
  ASSERT_TRUE(selecting.heard) << selecting.said;
  ASSERT_TRUE(QTest::qWaitFor([&] { return field.selectedText() == "300000"; }, kChosenMs))
      << "the double click selected \"" << field.selectedText().toStdString() << "\" after " << kChosenMs / 1000
      << " s";
  ASSERT_TRUE(ChooseByClicks(desk, "EditCopy"));
  EXPECT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "300000"; }, kChosenMs))
      << "the field's Copy: the desktop's clipboard holds \"" << DesktopClipboard() << "\"";
  EXPECT_NE(DesktopClipboard("text/html").find("300000"), std::string::npos) << DesktopClipboard("text/html");
  EXPECT_NE(DesktopClipboard("text/markdown").find("300000"), std::string::npos) << DesktopClipboard("text/markdown");

  // The area's word, by a right click and a click on Copy, over the field's.
  showPage(TolvWindowForm::kDisclosurePage);
  QTextCursor inAlpha(area.document());
  inAlpha.setPosition(2);
  const QPoint alpha = area.cursorRect(inAlpha).center();  // where the viewport shows it
  const DoubleClicked selectingAWord = desk.DoubleClick(*area.viewport(), alpha);
  if (selectingAWord.tooSlow) GTEST_SKIP() << selectingAWord.said;
  ASSERT_TRUE(selectingAWord.heard) << selectingAWord.said;
  ASSERT_TRUE(QTest::qWaitFor([&] { return area.textCursor().selectedText() == "alpha"; }, kChosenMs))
      << "selected \"" << area.textCursor().selectedText().toStdString() << "\"";
  ASSERT_TRUE(desk.Click(*area.viewport(), alpha, 3) && desk.ClickItemOfOpenMenu("Copy"));
  EXPECT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "alpha"; }, kChosenMs))
      << "the area's Copy: the desktop's clipboard holds \"" << DesktopClipboard() << "\"";
  EXPECT_TRUE(ui->fShown.empty()) << ui->fShown.front().text;
}

}  // namespace CopyAndCutOnWaylandTest
