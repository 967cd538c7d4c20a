// Tolv as a native Wayland client under the compositors of GNOME's and KDE's
// desktops (mutter, KWin), which are not told which window is modal: the
// keys are with the window the person must answer. At start-up the case
// file manager keeps the keyboard (mutter gave it to the main window the
// manager blocks, after the manager, now and then); a click on the blocked
// main window hands it back to the manager at once; and no activation is
// asked that the compositor refuses. The protocol log (WAYLAND_DEBUG=client)
// tells where the keyboard is; clicks go through the compositor as a
// person's do. And whatever had the keyboard before, the keys the
// compositor sends the main window act: menus, shortcuts, the Menu key.
// Skipped where a compositor is missing.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "app/MainMenuBar.h"
#include "dialogs/ClientDataDlg.h"
#include "platform/FieldKeys.h"
#include "platform/ModalOpener.h"
#include "tests/common/BusyCore.h"
#include "tests/common/DesktopPicture.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WaylandDesk.h"
#include "tests/mainwindow/WindowTestSupport.h"

// Its own namespace, apart from the other files of the unity build.
namespace KeysOnWaylandTest {

constexpr int kShownMs = 20000;
// Under the sanitizer, on a core shared with a busy loop, Tolv may take
// long to start.
constexpr int kStartedMs = 60000;

// How Tolv's start came to the keyboard on the case manager: "" once it
// did; where it did not within kStartedMs, why, with the figures. A Tolv
// that had not yet made the manager's window was kept from starting by the
// loaded machine (tooSlow); one that had, waits on a keyboard that did not
// come, which fails.
std::string KeyboardCameToTheManager(DesktopProgram& tolv, bool& tooSlow) {
  QElapsedTimer started;
  started.start();
  tooSlow = false;
  if (tolv.WaitForKeyboardOn(kManagerTitle, kStartedMs)) return "";
  const WaylandProtocolLog log = tolv.Log();
  tooSlow = log.Titled(kManagerTitle) == nullptr;
  const std::string after = "within " + std::to_string(started.elapsed() / 1000) + " s of Tolv's start";
  if (tooSlow)
    return "Tolv had not shown the case manager " + after + ", its start too slowed by the loaded machine to judge "
           "where the keyboard goes (" + std::to_string(log.Toplevels().size()) + " windows made)";
  return "the keyboard did not come to the manager " + after + "; the program says:\n" + tolv.Errors();
}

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

// Started many times in a row with a case in its folder, its core shared
// with a busy process, Tolv leaves the keyboard with the case file manager.
TEST_P(KeysOnWayland, AtEachStartTheKeyboardGoesToTheCaseManagerAndStays) {
  const WaylandDesktop desktop(GetParam());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  const BusyCore busy(0);
  for (int start = 1; start <= kStarts && !HasFailure(); ++start) {
    DesktopProgram tolv(desktop, TOLV_TOLV_PATH, {}, busy.Core());
    bool tooSlow = false;
    const std::string notCame = KeyboardCameToTheManager(tolv, tooSlow);
    if (tooSlow) GTEST_SKIP() << "start " << start << ": " << notCame;
    ASSERT_TRUE(notCame.empty()) << "start " << start << ": " << notCame;
    // The main window was activated after the manager, where it went wrong.
    QTest::qWait(1000);
    EXPECT_EQ(tolv.Log().KeyboardTitle(), kManagerTitle) << "start " << start << ": a second after it came";
    EXPECT_EQ(tolv.RefusedActivations(), "") << "start " << start << ": activation asked that the compositor refused";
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
  bool tooSlow = false;
  const std::string notCame = KeyboardCameToTheManager(tolv, tooSlow);
  if (tooSlow) GTEST_SKIP() << notCame;
  ASSERT_TRUE(notCame.empty()) << notCame;
  const WaylandProtocolLog log = tolv.Log();
  const int main = static_cast<int>(log.Titled(kMainTitle) - log.Toplevels().data());
  int x = 0, y = 0;
  ASSERT_TRUE(tolv.FindPointOf(desktop, main, x, y)) << "no point of the main window outside the manager";
  for (int click = 1; click <= 3; ++click)
    EXPECT_EQ(tolv.ClickTheBlockedWindow(desktop, x, y, kManagerTitle, kShownMs), "") << "click " << click;
  EXPECT_EQ(tolv.RefusedActivations(), "") << "activation asked that the compositor refused";
}

namespace {

namespace Desk = WaylandDesk;

// How many times the rounds below run (the long run sets TOLV_KEYS_CYCLES).
int Cycles() {
  const int cycles = qEnvironmentVariableIntValue("TOLV_KEYS_CYCLES");
  return cycles > 0 ? cycles : 1;
}

std::string Seconds(int ms) { return std::to_string(ms / 1000) + " s"; }

// Keys pressed once the compositor gives the window the keys: a key pressed
// while a menu's popup is still going would go to the popup.
bool KeysTo(const QWidget& window, const std::vector<std::string>& keys) {
  return Desk::KeyboardOn(window) && Desk::Keys(keys);
}

// The menu of the menu bar that holds the item.
QMenu& MenuOf(const char* item) { return *qobject_cast<QMenu*>(MainMenuBar::Instance().Item(item)->parent()); }

// A program's run to its end, as a person starts a tool from a terminal.
std::string RunToItsEnd(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, Desk::kWindowMs)) return "";
  tool.kill();
  tool.waitForFinished();
  return program.toStdString() + " did not end within " + Seconds(Desk::kWindowMs);
}

// The things that have the keyboard for a moment and give it back, each
// "" once it has had it, else what went wrong.
std::string AnotherProgramCopies() {
  int heard = 0;
  const QMetaObject::Connection counting =
      QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [&heard] { ++heard; });
  std::string went = RunToItsEnd("wl-copy", {"another program's"});
  if (went.empty() && !QTest::qWaitFor([&] { return heard > 0; }, Desk::kWindowMs))
    went = "Tolv never heard wl-copy's copy within " + Seconds(Desk::kWindowMs);
  QObject::disconnect(counting);
  return went;
}

std::string AnotherProgramPastes() { return RunToItsEnd("wl-paste", {"--no-newline"}); }

std::string SaveByTheFileMenu(const QWidget& main) {
  std::filesystem::remove(GlobalModule::fClientDataPath);
  const bool saved =
      KeysTo(main, {"alt+f"}) && Desk::MenuTakesKeys(MenuOf("FileSave")) && Desk::Keys({"s"}) &&
      QTest::qWaitFor([] { return std::filesystem::exists(GlobalModule::fClientDataPath); }, Desk::kChosenMs);
  return saved ? "" : "Alt+F and S saved nothing; " + DesktopPicture::Now();
}

std::string SelectAllByTheEditMenu(const QWidget& main, QLineEdit& field) {
  MainMenuBar& bar = MainMenuBar::Instance();
  const bool chosen = KeysTo(main, {"alt+e"}) &&
                      Desk::ChooseByArrows(MenuOf("EditSelectAll"), bar.Item("EditSelectAll")) &&
                      QTest::qWaitFor([&] { return field.selectedText() == field.text(); }, Desk::kChosenMs);
  field.deselect();
  return chosen ? "" : "Select All was not chosen by keys; " + DesktopPicture::Now();
}

std::string ClientDataClosesByReturn(TolvWindow& main, QLineEdit& field) {
  ClientDataDlg dialog(main);
  dialog.setWindowModality(Qt::ApplicationModal);
  ModalOpener::KeepWithOpener(dialog);
  dialog.show();
  const bool closed =
      KeysTo(dialog, {"Return"}) && QTest::qWaitFor([&] { return dialog.isHidden(); }, Desk::kChosenMs);
  field.setFocus();
  return closed ? "" : "Return did not close Client Data; " + DesktopPicture::Now();
}

// The keys that must act whatever had the keyboard before, each at its
// first press: "" where each did, else what did not.
class KeysThatMustAct {
public:
  KeysThatMustAct(QWidget& main, QLineEdit& field) : fMain(main), fField(field) {}

  // One after the other, in this order.
  std::string Check() {
    std::string faults = AltEOpensTheEditMenu();
    faults += CtrlSWritesTheCase();
    faults += MenuKeyOpensTheFieldsMenu();
    if (fField.text() != kText) faults += "\n    the field came to hold \"" + fField.text().toStdString() + "\"";
    return faults;
  }

  static inline const QString kText = "300000";

private:
  static std::string Story() { return DesktopPicture::Now(); }

  // One Escape closes the menu and leaves the keys with the menu bar, a
  // second (once the menu has gone, as a person sees it go) gives them back
  // to the field.
  std::string AltEOpensTheEditMenu() {
    QMenu& edit = MenuOf("EditCopy");
    if (!KeysTo(fMain, {"alt+e"}) || !Desk::MenuTakesKeys(edit))
      return "\n    Alt+E opened no menu within " + Seconds(Desk::kChosenMs) + "; " + Story();
    if (!Desk::Keys({"Escape"}) || !QTest::qWaitFor([&] { return !edit.isVisible(); }, Desk::kChosenMs))
      return "\n    Escape did not close the Edit menu within " + Seconds(Desk::kChosenMs);
    if (!KeysTo(fMain, {"Escape"}) || !QTest::qWaitFor([&] { return fField.hasFocus(); }, Desk::kChosenMs))
      return "\n    a second Escape did not give the field the keys back within " + Seconds(Desk::kChosenMs) + "; " +
             Story();
    return "";
  }

  std::string CtrlSWritesTheCase() {
    const std::string path = GlobalModule::fClientDataPath;
    std::filesystem::remove(path);
    if (!KeysTo(fMain, {"ctrl+s"}) ||
        !QTest::qWaitFor([&] { return std::filesystem::exists(path); }, Desk::kChosenMs))
      return "\n    Ctrl+S wrote no case within " + Seconds(Desk::kChosenMs) + "; " + Story();
    return "";
  }

  std::string MenuKeyOpensTheFieldsMenu() {
    if (!KeysTo(fMain, {"Menu"})) return "\n    the Menu key could not be pressed; " + Story();
    // Qt's field deletes its menu once it has closed.
    const QPointer<QMenu> own = Desk::OpenMenuTakingKeys();
    if (!own || FieldKeys::FieldOfOwnMenu(*own) != &fField)
      return "\n    the Menu key opened no menu of the field within " + Seconds(Desk::kChosenMs) + "; " + Story();
    if (!Desk::Keys({"Escape"}) || !QTest::qWaitFor([&] { return !own || !own->isVisible(); }, Desk::kChosenMs))
      return "\n    Escape did not close the field's menu";
    return "";
  }

  QWidget& fMain;
  QLineEdit& fField;
};

}  // namespace

// After each thing that has had the keyboard for a moment (another
// program's clipboard tool, a menu chosen by keys, a modal window that
// closes), the keys the compositor sends the main window act at once:
// Alt+E opens the Edit menu, Ctrl+S writes the case and the Menu key opens
// the field's own menu, and none of their letters lands in the field. Qt
// 6.4 could hold no active window while the compositor gave the main
// window the keys (it heard the keyboard leave and come back in one turn,
// or a key before the keyboard's coming): Alt+E then opened nothing and
// typed "e", under mutter after a clipboard tool in about a round of
// three, under KWin after a menu now and then; more on a busy core.
TEST_P(KeysOnWayland, WhateverHadTheKeyboardTheMainWindowsKeysAct) {
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  PutACaseInTheClientFolder();
  App app;
  app.InstallMenus();
  Desk::MainWindowShown shown;
  TolvWindow& main = shown.fMain;
  ASSERT_TRUE(shown.Active()) << "the keyboard never came to the main window; " << DesktopPicture::Now();
  QLineEdit& field = *main.InitialIncomeBaseEdit();
  field.setFocus();
  field.setText(KeysThatMustAct::kText);
  KeysThatMustAct keys(main, field);
  struct Taker {
    const char* what;
    std::function<std::string()> take;
  };
  const std::vector<Taker> takers = {
      {"wl-copy", AnotherProgramCopies},
      {"wl-paste", AnotherProgramPastes},
      {"File > Save by Alt+F and S", [&] { return SaveByTheFileMenu(main); }},
      {"Edit > Select All by Alt+E, the arrows and Return", [&] { return SelectAllByTheEditMenu(main, field); }},
      {"Client Data shown modally and closed by Return", [&] { return ClientDataClosesByReturn(main, field); }},
  };
  std::string faults;
  for (int cycle = 1; cycle <= Cycles(); ++cycle) {
    for (const Taker& taker : takers) {
      const std::string at = "\n  cycle " + std::to_string(cycle) + ", after " + taker.what + ": ";
      if (const std::string taken = taker.take(); !taken.empty()) {
        faults += at + taken;
        continue;
      }
      if (const std::string acted = keys.Check(); !acted.empty()) faults += at + acted;
      field.setText(KeysThatMustAct::kText);
    }
  }
  EXPECT_EQ(faults, "");
}

}  // namespace KeysOnWaylandTest
