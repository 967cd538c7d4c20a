// Tolv as a native Wayland client under the compositors of GNOME's and KDE's
// desktops (mutter, KWin), which are not told which window is modal: the
// keys are with the window the person must answer. At start-up the case
// file manager keeps the keyboard (mutter gave it to the main window the
// manager blocks, after the manager, now and then); a click on the blocked
// main window hands it back to the manager at once; no activation is asked
// that the compositor refuses; and the Edit items chosen by keys reach the
// clipboard (KWin refused a copy made while the menu's popup went). The
// protocol log (WAYLAND_DEBUG=client) tells where the keyboard is; keys and
// clicks go through the compositor as a person's do. Skipped where a
// compositor is missing.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include "app/MainMenuBar.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/ModalOpener.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

constexpr int kShownMs = 20000;

// The sanitizer's build starts its slower program fewer times.
constexpr int kStarts = kUnderAddressSanitizer ? 2 : 5;

class KeysOnWayland : public ::testing::TestWithParam<Compositor> {
protected:
  // Tolv's code is the same under each compositor.
  void SetUp() override {
    if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
      GTEST_SKIP() << "the sanitizer's build runs Tolv's keys under KWin alone";
  }
};

INSTANTIATE_TEST_SUITE_P(Compositors, KeysOnWayland, ::testing::Values(Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A busy loop on one core of the machine, while this lives.
class BusyCore {
public:
  static constexpr int kCore = 0;

  BusyCore() {
    fThread = std::thread([this] {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(kCore, &set);
      pthread_setaffinity_np(pthread_self(), sizeof set, &set);
      while (!fStop.load(std::memory_order_relaxed)) {
      }
    });
  }
  ~BusyCore() {
    fStop = true;
    fThread.join();
  }
  BusyCore(const BusyCore&) = delete;
  BusyCore& operator=(const BusyCore&) = delete;

private:
  std::atomic<bool> fStop{false};
  std::thread fThread;
};

// A place on the desktop's output over the program's toplevel: the pointer
// is moved until the log says it is over that toplevel (the compositor
// places windows as it likes and tells no client where). First just beside
// the window under the output's middle, which is where a dialog stands over
// the window it blocks; then over the whole output.
bool FindPointOf(const WaylandDesktop& desktop, DesktopProgram& program, int toplevel, int& x, int& y) {
  // Only what the log says after the move counts.
  const auto over = [&](int px, int py) {
    const int before = program.Log().PointerEvents();
    if (!desktop.MovePointer(px, py)) return false;
    if (!QTest::qWaitFor([&] { return program.Log().PointerEvents() > before; }, 2000)) return false;
    QTest::qWait(50);  // the moves the pointer made on its way
    const bool found = program.Log().PointerToplevel() == toplevel;
    if (found) {
      x = px;
      y = py;
    }
    return found;
  };
  constexpr int kMiddleX = 800, kMiddleY = 600;
  if (over(kMiddleX, kMiddleY)) return true;
  const WaylandProtocolLog log = program.Log();
  if (log.PointerToplevel() >= 0) {
    const int left = kMiddleX - static_cast<int>(log.PointerX());
    const int top = kMiddleY - static_cast<int>(log.PointerY());
    if (over(left - 30, kMiddleY) || over(kMiddleX, top - 30)) return true;
  }
  for (int py = 60; py < 1200; py += 90) {
    for (int px = 40; px < 1600; px += 120) {
      if (over(px, py)) return true;
    }
  }
  return false;
}

// The lines of the protocol log that tell where the keyboard went and why:
// its enters and leaves, the clicks and keys, and the activations asked.
std::string KeyboardStory(DesktopProgram& program) {
  std::string story;
  for (const std::string& line : program.Log().Lines(
           R"(wl_keyboard@\d+\.(enter|leave|key)\(|wl_pointer@\d+\.button|xdg_activation|activation_token_v1@\d+\.done)"))
    story += line + "\n";
  return story;
}

std::string Refused(DesktopProgram& program) {
  std::string refused;
  for (const std::string& line : program.Log().Lines(R"(xdg_activation_token_v1@\d+\.done\("not-granted)"))
    refused += line + "\n";
  return refused;
}

}  // namespace

// Started many times in a row with a case in its folder, its core shared
// with a busy process, Tolv leaves the keyboard with the case file manager.
TEST_P(KeysOnWayland, AtEachStartTheKeyboardGoesToTheCaseManagerAndStays) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  const BusyCore busy;
  for (int start = 1; start <= kStarts && !HasFailure(); ++start) {
    DesktopProgram tolv(desktop, TOLV_TOLV_PATH, {}, BusyCore::kCore);
    ASSERT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs))
        << "start " << start << ": the keyboard never came to the manager; the program says:\n" << tolv.Errors();
    // The main window was activated after the manager, where it went wrong.
    QTest::qWait(1000);
    EXPECT_EQ(tolv.Log().KeyboardTitle(), kManagerTitle) << "start " << start << ": a second after it came";
    EXPECT_EQ(Refused(tolv), "") << "start " << start << ": activation asked that the compositor refused";
  }
}

// A click on the main window that the manager blocks leaves the keys with the
// manager: the compositor activates the main window, and Tolv hands the
// activation back to the manager with the click's own serial, which the
// compositor grants.
TEST_P(KeysOnWayland, AClickOnTheBlockedMainWindowLeavesTheKeysWithTheManager) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  DesktopProgram tolv(desktop, TOLV_TOLV_PATH);
  ASSERT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, kShownMs)) << tolv.Errors();
  const WaylandProtocolLog log = tolv.Log();
  const int main = static_cast<int>(log.Titled(kMainTitle) - log.Toplevels().data());
  int x = 0, y = 0;
  ASSERT_TRUE(FindPointOf(desktop, tolv, main, x, y)) << "no point of the main window outside the manager";
  // Held as a deliberate click is: GNOME's compositor grants the activation
  // only for the press, which a busy program may handle after the release.
  for (int click = 1; click <= 3; ++click) {
    ASSERT_TRUE(desktop.Click(x, y, 300));
    // Back within a second, after the compositor moved it to the main window.
    QTest::qWait(200);
    EXPECT_TRUE(tolv.WaitForKeyboardOn(kManagerTitle, 1000))
        << "click " << click << ": the keyboard is with \"" << tolv.Log().KeyboardTitle() << "\":\n"
        << KeyboardStory(tolv);
  }
  EXPECT_EQ(Refused(tolv), "") << "activation asked that the compositor refused";
}

namespace {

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

// What the desktop's clipboard holds, as another program reads it; this
// program's events run meanwhile, as it may be the one that serves it.
std::string DesktopClipboard() {
  QProcess paste;
  paste.start("wl-paste", {"--no-newline"});
  if (!QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, 5000)) {
    paste.kill();
    paste.waitForFinished();
  }
  return paste.readAllStandardOutput().toStdString();
}

// Opens the Edit menu by Alt+E and makes the item its current one by the
// arrows, each key once the menu shows what the last one did; true when the
// item is current. On a loaded machine the compositor may take the popup
// back at once, or the window lose the keyboard for a moment (a clipboard
// tool of GNOME's desktop takes it to read), so that the menu opens without
// the field's selection: a person then tries again, and so does this.
bool MakeCurrentByKeys(QMenu& menu, QAction* item) {
  if (!WaylandChild::PressKeys({"alt+e"})) return false;
  if (!QTest::qWaitFor([&] { return menu.isVisible() && menu.activeAction(); }, 3000)) return false;
  const int wanted = PlaceAmongOffered(menu, item);
  for (int press = 0; wanted >= 0 && press < 10 && menu.isVisible() && menu.activeAction() != item; ++press) {
    const int now = PlaceAmongOffered(menu, menu.activeAction());
    if (!WaylandChild::PressKeys({now < wanted ? "Down" : "Up"})) return false;
    QTest::qWait(200);
  }
  return menu.isVisible() && menu.activeAction() == item;
}

// Chooses the Edit item by Alt+E, the arrows and Return, as a person does,
// once `prepare` has set the field.
void ChooseByKeys(QWidget& window, const char* name, const std::function<void()>& prepare) {
  QAction* item = MainMenuBar::Instance().Item(name);
  auto* menu = qobject_cast<QMenu*>(item->parent());
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, kShownMs));
    prepare();
    ASSERT_GE(PlaceAmongOffered(*menu, item), 0) << name << " is not offered";
    if (MakeCurrentByKeys(*menu, item)) {
      ASSERT_TRUE(WaylandChild::PressKeys({"Return"}));
      return;
    }
    if (menu->isVisible()) {
      ASSERT_TRUE(WaylandChild::PressKeys({"Escape", "Escape"}));
    }
  }
  FAIL() << name << " never became the Edit menu's current item";
}

}  // namespace

// Copy, Cut and Paste chosen by Alt+E, the arrows and Return act on the
// focused field and the desktop's clipboard, as by their shortcuts.
TEST_P(KeysOnWayland, EditItemsChosenByKeysActOnTheFieldAndTheClipboard) {
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  TolvWindow main;
  ModalOpener::SetMainWindow(&main);
  main.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.isActiveWindow(); }, kShownMs));
  main.TabPanel1()->SetValue(TolvWindowForm::kReferenceCalcsPage - 1);
  QLineEdit* field = main.InitialIncomeBaseEdit();
  const auto selectAll = [field](const char* text) {
    return [field, text] {
      field->setFocus();
      field->setText(text);
      field->selectAll();
    };
  };

  // The desktop's clipboard is read only once the command has been carried
  // out: a tool reading it on GNOME's desktop takes the keyboard for a
  // moment, which the command, chosen from a menu, waits to have back.
  ChooseByKeys(main, "EditCopy", selectAll("300000"));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() == "300000"; }, 3000))
      << "Copy was not carried out: the program's clipboard holds \""
      << QApplication::clipboard()->text().toStdString() << "\"";
  EXPECT_TRUE(QTest::qWaitFor([] { return DesktopClipboard() == "300000"; }, 3000))
      << "Copy: the clipboard holds \"" << DesktopClipboard() << "\"";

  ChooseByKeys(main, "EditCut", selectAll("425000"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return field->text().isEmpty() && DesktopClipboard() == "425000"; }, 3000))
      << "Cut: the field holds \"" << field->text().toStdString() << "\", the clipboard \"" << DesktopClipboard()
      << "\"";

  ChooseByKeys(main, "EditPaste", selectAll("1"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == "425000"; }, 3000))
      << "Paste: the field holds \"" << field->text().toStdString() << "\"";
  ModalOpener::SetMainWindow(nullptr);
}
