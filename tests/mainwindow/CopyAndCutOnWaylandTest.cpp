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
#include <QPointer>
#include <QProcess>
#include <QSinglePointEvent>
#include <QTest>
#include <QWindow>

#include "app/MainMenuBar.h"
#include "dialogs/ClientDataDlg.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/ModalOpener.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"

namespace {

constexpr int kWindowMs = 20000;
constexpr int kChosenMs = 5000;

class CopyAndCutOnWayland : public ::testing::TestWithParam<Compositor> {
protected:
  // Tolv's code is the same under each compositor.
  void SetUp() override {
    if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
      GTEST_SKIP() << "the sanitizer's build runs Tolv's Copy and Cut under KWin alone";
  }
};

INSTANTIATE_TEST_SUITE_P(Compositors, CopyAndCutOnWayland, ::testing::Values(Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// What this program hears of the pointer: the window it is over (none once
// it has left them all), and where.
class PointerHeard : public QObject {
public:
  PointerHeard() { qApp->installEventFilter(this); }
  ~PointerHeard() override { qApp->removeEventFilter(this); }
  PointerHeard(const PointerHeard&) = delete;
  PointerHeard& operator=(const PointerHeard&) = delete;

  QPointer<QWindow> fWindow;
  QPoint fAt;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWindowType()) return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
      fWindow = static_cast<QWindow*>(watched);
      fAt = static_cast<const QSinglePointEvent&>(*event).position().toPoint();
    } else if (event->type() == QEvent::Leave && watched == fWindow) {
      fWindow = nullptr;
    }
    return false;
  }
};

// The desktop as a person sees and touches it. The compositor tells no
// client where its windows are, and mutter places a window at first, and a
// menu always, apart from where the program asked: the pointer goes where
// the program would see a point, and then by as much as the program heard
// it come beside that point, as a person's eye guides the hand. It comes
// from outside every window of the program each time: mutter tells a move
// within a window only with its next frame or click, but a coming at once.
class Desk {
public:
  bool Point(const QWidget& widget, QPoint local) {
    const QWidget& window = *widget.window();
    const QPoint wanted = widget.mapTo(&window, local);
    QPoint at = At(widget, local, true);
    for (int tries = 0; tries < 6; ++tries) {
      if (!Away(window) || !WaylandChild::MovePointer(at.x(), at.y())) return false;
      if (QTest::qWaitFor([&] { return Over(window); }, 1000)) {
        const QPoint off = wanted - fHeard.fAt;
        if (off.isNull()) {
          fAt = at;
          if (window.windowType() != Qt::Popup) fOrigins[&window] = at - wanted;
          return true;
        }
        at += off;
      } else if (window.windowType() == Qt::Popup) {
        at = At(widget, local, tries % 2 == 1);
      } else if (Find(window)) {
        at = At(widget, local, false);
      }
    }
    return false;
  }

  bool Click(const QWidget& widget, QPoint local, int button = 1) {
    return Point(widget, local) && WaylandChild::Click(fAt.x(), fAt.y(), button, 0);
  }

  // Onto the item, then the click, which makes it the menu's current item
  // if the pointer's coming did not.
  bool ClickItem(QMenu& menu, QAction* item) {
    return item && Click(menu, menu.actionGeometry(item).center());
  }

private:
  // Whether the program last heard the pointer over the window. While a
  // menu is open, the program hears every move as the menu's, wherever the
  // pointer is.
  bool Over(const QWidget& window) const {
    return fHeard.fWindow == window.windowHandle() && window.rect().contains(fHeard.fAt);
  }

  // The pointer off the window, so that it comes to it afresh: off the
  // program's windows, or off a menu onto the corner of its window.
  bool Away(const QWidget& window) {
    if (!Over(window)) return true;
    QPoint away(2, 2);
    if (window.windowType() == Qt::Popup) {
      const QWidget& below = *window.parentWidget()->window();
      away = At(below, QPoint(4, below.height() - 4), false);
    }
    return WaylandChild::MovePointer(away.x(), away.y()) && QTest::qWaitFor([&] { return !Over(window); }, kChosenMs);
  }

  // Where the window is: probing from the middle of the output (a dialog
  // stands over the middle of the window it was opened from) until the
  // window hears the pointer come.
  bool Find(const QWidget& window) {
    for (int y = 600; y > 0; y -= 100) {
      for (int x = 800; x < 1600; x += 150) {
        if (!Away(window) || !WaylandChild::MovePointer(x, y)) return false;
        if (QTest::qWaitFor([&] { return Over(window); }, 1000)) {
          fOrigins[&window] = QPoint(x, y) - fHeard.fAt;
          return true;
        }
      }
    }
    return false;
  }

  // Where the program would see the point, on the compositor's output: a
  // menu from the window of the widget it was opened from, maybe by the
  // corner of that window's frame where the program draws the frame itself
  // (under mutter).
  QPoint At(const QWidget& widget, QPoint local, bool fromFrame) {
    const QWidget* window = widget.window();
    QPoint frame;
    while (window->windowType() == Qt::Popup && window->parentWidget()) {
      window = window->parentWidget()->window();
      const QMargins margins = window->windowHandle()->frameMargins();
      if (fromFrame) frame = QPoint(margins.left(), margins.top());
    }
    if (!fOrigins.count(window) && !Find(*window)) return {};
    return fOrigins[window] + frame + widget.mapToGlobal(local) - window->mapToGlobal(QPoint(0, 0));
  }

  PointerHeard fHeard;
  std::map<const QWidget*, QPoint> fOrigins;
  QPoint fAt;  // where the pointer stands
};

bool Keys(const std::vector<std::string>& keys) { return WaylandChild::PressKeys(keys); }

QMenu* OpenMenu() {
  (void)QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, kChosenMs);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks the item of that text ("Cut") of the menu that opens.
bool ClickItemOfOpenMenu(Desk& desk, const QString& text) {
  QMenu* menu = OpenMenu();
  if (!menu) return false;
  for (QAction* item : menu->actions())
    if (item->text().section('\t', 0, 0).remove('&') == text) return desk.ClickItem(*menu, item);
  return false;
}

// An item's place among the items a menu offers now (-1: not offered).
int PlaceAmongOffered(const QMenu& menu, const QAction* item) {
  int place = -1;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isEnabled()) continue;
    ++place;
    if (action == item) return place;
  }
  return -1;
}

// Up or Down, each once the menu shows what the last one did, until the
// item is the open menu's current one; then Return.
bool ChooseByArrows(QMenu& menu, QAction* item) {
  const int wanted = PlaceAmongOffered(menu, item);
  if (!QTest::qWaitFor([&] { return menu.isVisible() && menu.activeAction(); }, kChosenMs)) return false;
  for (int press = 0; wanted >= 0 && press < 10 && menu.activeAction() != item; ++press) {
    QAction* now = menu.activeAction();
    if (!Keys({PlaceAmongOffered(menu, now) < wanted ? "Down" : "Up"})) return false;
    if (!QTest::qWaitFor([&] { return menu.activeAction() != now; }, kChosenMs)) return false;
  }
  return menu.activeAction() == item && Keys({"Return"});
}

// What the desktop's clipboard holds, as another program reads it. Under
// GNOME's compositor the reader takes the keyboard for a moment: this waits
// until the window that had it has it again.
std::string DesktopClipboard() {
  QWindow* focused = QGuiApplication::focusWindow();
  QProcess paste;
  paste.start("wl-paste", {"--no-newline"});
  if (!QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, kChosenMs)) {
    paste.kill();
    paste.waitForFinished();
  }
  if (focused) (void)QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == focused; }, kWindowMs);
  return paste.readAllStandardOutput().toStdString();
}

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

}  // namespace

// Copy, Cut and Paste by every way a person chooses them: the menu bar by the
// mouse, by the keys and by both mixed; the field's own menu opened by a
// right click, the Menu key or Shift+F10 and chosen by the mouse, the arrows
// or its letter; the shortcuts; in the main window and in Client Data.
TEST_P(CopyAndCutOnWayland, EveryWayOfChoosingThemReachesTheDesktopsClipboard) {
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  TolvWindow main;
  ModalOpener::SetMainWindow(&main);
  main.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.isActiveWindow(); }, kWindowMs));
  main.TabPanel1()->SetValue(TolvWindowForm::kReferenceCalcsPage - 1);
  QLineEdit& field = *main.InitialIncomeBaseEdit();
  Desk desk;

  MainMenuBar& bar = MainMenuBar::Instance();
  auto* edit = qobject_cast<QMenu*>(bar.Item("EditCopy")->parent());
  const QPoint editTitle = bar.actionGeometry(edit->menuAction()).center();
  const auto editShown = [edit] { return QTest::qWaitFor([edit] { return edit->isVisible(); }, kChosenMs); };
  // The ways by the mouse alone first: a menu that a key reached and the
  // mouse chose from leaves KWin's keyboard with no window until the next
  // key, and a Copy by the mouse alone made meanwhile waits for that key.
  const std::vector<Way> inTheMainWindow = {
      {"Ctrl+C", false, [] { return Keys({"ctrl+c"}); }},
      {"a click on Edit, then a click on Copy", false,
       [&] { return desk.Click(bar, editTitle) && editShown() && desk.ClickItem(*edit, bar.Item("EditCopy")); }},
      {"a right click on the field, then a click on Cut", true,
       [&] { return desk.Click(field, field.rect().center(), 3) && ClickItemOfOpenMenu(desk, "Cut"); }},
      {"Alt+E, then a click on Copy", false,
       [&] { return Keys({"alt+e"}) && editShown() && desk.ClickItem(*edit, bar.Item("EditCopy")); }},
      {"a click on Edit, then C", false, [&] { return desk.Click(bar, editTitle) && editShown() && Keys({"c"}); }},
      {"Alt+E, the arrows and Return", true,
       [&] { return Keys({"alt+e"}) && ChooseByArrows(*edit, bar.Item("EditCut")); }},
      {"Shift+F10, then C", false, [] { return Keys({"shift+F10"}) && OpenMenu() && Keys({"c"}); }},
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, kWindowMs));
  auto& goal = *dialog.findChild<QLineEdit*>("TotalIncomeGoalEdit");
  const std::vector<Way> inADialog = {
      {"Ctrl+X", true, [] { return Keys({"ctrl+x"}); }},
      {"a right click on the field, then a click on Copy", false,
       [&] { return desk.Click(goal, goal.rect().center(), 3) && ClickItemOfOpenMenu(desk, "Copy"); }},
      {"Shift+F10, then C", false, [] { return Keys({"shift+F10"}) && OpenMenu() && Keys({"c"}); }},
      {"the Menu key, Down, Down, Return", false,
       [] { return Keys({"Menu"}) && OpenMenu() && Keys({"Down", "Down", "Return"}); }},
      {"the Menu key, Down, then a click on Cut", true,
       [&] { return Keys({"Menu"}) && OpenMenu() && Keys({"Down"}) && ClickItemOfOpenMenu(desk, "Cut"); }},
  };
  EXPECT_EQ(Faults(goal, inADialog, 40000), "");

  // After the last way (a key went to the menu, which the mouse chose from)
  // KWin gives no window the keyboard until the next key, and refuses a Copy
  // by the mouse alone made meanwhile: the program makes it again as that
  // key brings the keyboard back.
  const auto select = [&goal](const char* text) {
    goal.setText(text);
    goal.selectAll();
  };
  select("40100");
  ASSERT_TRUE(desk.Click(goal, goal.rect().center(), 3) && ClickItemOfOpenMenu(desk, "Copy"));
  ASSERT_TRUE(Keys({"shift"}));
  EXPECT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "40100"; }, kChosenMs))
      << "a Copy made while no window had the keyboard: the desktop's clipboard holds \"" << DesktopClipboard()
      << "\"";

  // A Cut so refused, after which another program takes the clipboard before
  // the key, puts its text back: it never reached the clipboard.
  if (GetParam() == Compositor::KWin) {
    select("40101");
    ASSERT_TRUE(Keys({"Menu"}) && OpenMenu() && Keys({"Down"}) && ClickItemOfOpenMenu(desk, "Copy"));
    select("40102");
    ASSERT_TRUE(desk.Click(goal, goal.rect().center(), 3) && ClickItemOfOpenMenu(desk, "Cut"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return goal.text().isEmpty(); }, kChosenMs));
    QProcess other;
    other.start("wl-copy", {"--foreground", "another program's"});
    ASSERT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "another program's"; }, kChosenMs));
    ASSERT_TRUE(Keys({"shift"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return goal.text() == "40102" && goal.selectedText() == "40102"; }, kChosenMs))
        << "a Cut that never reached the clipboard: the field holds \"" << goal.text().toStdString() << "\"";
    EXPECT_EQ(DesktopClipboard(), "another program's");
    other.kill();
    other.waitForFinished();
  }
  dialog.hide();
  ModalOpener::SetMainWindow(nullptr);
}
