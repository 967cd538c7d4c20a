// A person's day with Tolv under KDE's compositor (or GNOME's), Tolv a native
// Wayland client: started with a case in its folder, the case opened from
// the case file manager by Space and Return, each File item chosen by Alt+F
// and its letter at several paces (also before the compositor has given the
// window the keyboard), clicks on the main window while a modal window
// blocks it, Copy and Cut by several ways, and Quit. Tolv must end only by
// Quit, with exit code 0 and nothing from the sanitizers: a signal, or a
// sanitizer's report, fails the run, naming the step it came in. A
// compositor's keyboard and activation events reach the program in every
// order here; a deferred call that reaches a window already gone shows.
//
// Sized for CI by default (the sanitizer's build, KWin); the long hunt sets
// its size, compositor and load (tools/wayland-day.sh, docs/testing.md):
//   TOLV_DAY_STARTS     starts of Tolv (default: 2 in the sanitizer's build,
//                       none in the plain build)
//   TOLV_DAY_ROUNDS     File items chosen in each start (default 7: each once,
//                       Print twice: its pages' dialog left by Escape, and
//                       Qt's print dialog after it)
//   TOLV_DAY_COMPOSITOR kwin or mutter (default kwin)
//   TOLV_DAY_CORE       a core Tolv is held to, with a busy loop sharing it
//                       (default none)
//   TOLV_DAY_FIRST      the number of the first start, which sets the mix of
//                       items, paces, clicks and ways (default 0)
//   TOLV_DAY_TOLV       the program driven (default: this build's tolv)
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

#include "tests/common/BusyCore.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WindowTestSupport.h"

// Its own namespace, apart from the other files of the unity build.
namespace DayOnWaylandTest {

constexpr int kShownMs = 20000;
// Under the sanitizer, on a core shared with a busy loop, Tolv may take
// long to start.
constexpr int kStartedMs = 60000;
// A window that a key has just opened holds the keyboard within this long,
// unless KDE's compositor, which gives no window the keyboard after a menu
// closes, waits for the next key.
constexpr int kKeyboardSoonMs = 3000;

int Setting(const char* name, int otherwise) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : otherwise;
}

Compositor ChosenCompositor() {
  return qEnvironmentVariable("TOLV_DAY_COMPOSITOR") == "mutter" ? Compositor::Mutter : Compositor::KWin;
}

// A File item, the window it opens (none for Save) and the keys that close
// it; and the window those keys open in turn (the print dialog after the
// report's pages are chosen) and the keys that close that.
struct FileItem {
  const char* letter;
  const char* window;
  std::vector<std::string> closing;
  const char* then = nullptr;
  std::vector<std::string> thenClosing = {};
};

const FileItem kFileItems[] = {
    {"c", "Client Data", {"Return"}},
    {"a", "About Tolv", {"Return"}},
    {"d", "Advisor Information", {"Return"}},
    {"l", kManagerTitle, {"Return"}},
    {"p", "Print Report", {"Escape"}},
    {"s", nullptr, {}},
    {"p", "Print Report", {"Return"}, "Print", {"Escape"}},
};
constexpr int kItemCount = sizeof kFileItems / sizeof kFileItems[0];

// How long after the last window went the person reaches for the menu: at
// once (before the compositor has given the main window the keyboard), and
// at a person's paces, the slowest as in the report of the crash.
constexpr int kPacesMs[] = {0, 150, 600, 1500};

// Ways of copying and cutting a field's text in Client Data, each leaving
// the text as it was.
const std::vector<std::string> kCopyWays[] = {
    {"ctrl+c"},
    {"ctrl+x", "ctrl+z"},
    {"shift+F10", "c"},
    {"Menu", "Down", "Down", "Return"},
    {"shift+F10", "t", "ctrl+z"},
};
constexpr int kCopyWayCount = sizeof kCopyWays / sizeof kCopyWays[0];

// One run of Tolv through the day's steps; the first failure ends it and
// names its step.
class Day {
public:
  Day(const WaylandDesktop& desktop, const std::string& tolv, int number, int rounds, int core)
      : fDesktop(desktop), fNumber(number), fRounds(rounds), fTolv(desktop, tolv, {}, core) {}

  // How many File items were chosen again, after the first Alt+F went
  // unheard.
  int ChosenAgain() const { return fChosenAgain; }

  // "" when Tolv went through every step and ended by Quit cleanly.
  std::string Run() {
    if (Steps() && fTolv.WaitForEnd(kShownMs)) fFailure = Ended();
    if (fFailure.empty() && Running()) Failed("Tolv did not end");
    return fFailure;
  }

private:
  bool Steps() {
    Step("start: the case file manager holds the keyboard");
    if (!fTolv.WaitForKeyboardOn(kManagerTitle, kStartedMs))
      return Alive() && Failed("the keyboard never came to the manager; " + Story());
    const WaylandProtocolLog log = fTolv.Log();
    fMain = static_cast<int>(log.Titled(kMainTitle) - log.Toplevels().data());
    if (!ClickTheMainWindow(kManagerTitle, fNumber % 3)) return false;
    // Keys that come before Tolv has heard that the manager holds the
    // keyboard find no row current in its list yet.
    Step("the case opened by Space and Return");
    if (!QTest::qWaitFor([&] { return fTolv.HeardKeyboardOn(kManagerTitle) || !Running(); }, kShownMs))
      return Alive() && Failed("Tolv never heard the keyboard come to the manager; " + Story());
    if (!Press({"space", "Return"}) || !WaitUntilGone(kManagerTitle)) return false;
    for (int round = 0; round < fRounds; ++round)
      if (!ChooseFileItem(round)) return false;
    Step("Quit by Alt+F and Q");
    return Alive() && (fDesktop.PressKeys({"alt+f", "q"}) || Failed("xdotool failed"));
  }

  bool ChooseFileItem(int round) {
    const int mix = fNumber + round;
    const FileItem& item = kFileItems[mix % kItemCount];
    const int pace = kPacesMs[(fNumber / kItemCount + round) % std::size(kPacesMs)];
    Step("round " + std::to_string(round + 1) + ": Alt+F and " + item.letter + " " + std::to_string(pace) +
         " ms after the last window went");
    const int shown = Count(item.window);
    QTest::qWait(pace);  // a person's pace, not a wait for what is checked
    const bool toTheMainWindow = KeysGoToTheMainWindow();
    if (!Press({"alt+f", item.letter})) return false;
    if (!item.window) return Alive();
    // Keys the compositor sends the main window act: only keys that went
    // to a window still going may be lost, and pressed again.
    if (toTheMainWindow && !Shows(item.window, shown, kShownMs))
      return Alive() && Failed("Alt+F and " + std::string(item.letter) +
                               ", pressed while the compositor gave the main window the keys, opened nothing within " +
                               std::to_string(kShownMs / 1000) + " s; " + Story());
    if (!toTheMainWindow && !Shows(item.window, shown, kKeyboardSoonMs) && !ChooseAgain(round, item)) return false;
    if (!WaitForWindow(item.window, shown)) return false;
    if (!ClickTheMainWindow(item.window, mix % 4)) return false;
    if (std::string(item.window) == "Client Data" && !CopyAndCut(mix)) return false;
    Step("round " + std::to_string(round + 1) + ": \"" + item.window + "\" closed by its keys");
    const int followers = Count(item.then);
    if (!Press(item.closing) || !WaitUntilGone(item.window)) return false;
    if (!item.then) return true;
    if (!WaitForWindow(item.then, followers) || !ClickTheMainWindow(item.then, (mix + 1) % 4)) return false;
    Step("round " + std::to_string(round + 1) + ": \"" + item.then + "\" closed by its keys");
    return Press(item.thenClosing) && WaitUntilGone(item.then);
  }

  // Whether a key pressed now goes to the main window: its protocol log
  // says the keyboard is on it, or, under KDE's compositor, on no window
  // (after a menu that a key reached), which the next key gives back to it.
  bool KeysGoToTheMainWindow() {
    const std::string on = fTolv.Log().KeyboardTitle();
    return on == kMainTitle || (on.empty() && fDesktop.Kind() == Compositor::KWin);
  }

  // Alt+F pressed at once, while the keyboard is still on the window that
  // went, goes to that window and opens no menu; a person presses it again,
  // as here once Tolv has heard the keyboard come to the main window.
  bool ChooseAgain(int round, const FileItem& item) {
    if (!Alive()) return false;
    Step("round " + std::to_string(round + 1) + ": Alt+F and " + item.letter +
         " again, once Tolv has heard the keyboard come to the main window");
    const std::string main = fTolv.Log().Toplevels()[fMain].title;
    if (!Press({"Escape"})) return false;
    if (!QTest::qWaitFor([&] { return fTolv.HeardKeyboardOn(main) || !Running(); }, kShownMs))
      return Alive() && Failed("the keyboard never came back to the main window; " + Story());
    std::printf("[ day ] start %d, round %d: Alt+F and %s opened nothing at first\n", fNumber, round + 1, item.letter);
    ++fChosenAgain;
    return Press({"alt+f", item.letter});
  }

  // Tab to the first field (which selects its text), then a way of copying
  // or cutting it.
  bool CopyAndCut(int mix) {
    const std::vector<std::string>& way = kCopyWays[(mix / kItemCount) % kCopyWayCount];
    std::string keys;
    for (const std::string& key : way) keys += key + " ";
    Step("Copy or Cut in Client Data by Tab, " + keys);
    return Press({"Tab"}) && Press(way);
  }

  // Clicks on the main window that the modal window blocks, each handed
  // back to the modal window.
  bool ClickTheMainWindow(const std::string& modal, int clicks) {
    if (clicks == 0) return true;
    Step(std::to_string(clicks) + " click(s) on the main window while \"" + modal + "\" blocks it");
    if (!HoldsTheKeyboard(modal)) return false;
    int x = 0, y = 0;
    if (!fTolv.FindPointOf(fDesktop, fMain, x, y)) return Alive() && Failed("no point of the main window found");
    for (int click = 1; click <= clicks; ++click) {
      const std::string why = fTolv.ClickTheBlockedWindow(fDesktop, x, y, modal, kShownMs);
      if (!why.empty()) return Alive() && Failed("click " + std::to_string(click) + ": " + why);
    }
    return Alive();
  }

  // KDE's compositor gives a window the keyboard after a menu only at the
  // next key: a Shift alone, which types nothing.
  bool HoldsTheKeyboard(const std::string& window) {
    if (fTolv.WaitForKeyboardOn(window, kKeyboardSoonMs)) return true;
    if (!Press({"shift"})) return false;
    return fTolv.WaitForKeyboardOn(window, kShownMs) || (Alive() && Failed("the keyboard never came to it; " + Story()));
  }

  bool Shows(const std::string& title, int shownBefore, int milliseconds) {
    return QTest::qWaitFor([&] { return Count(title) > shownBefore || !Running(); }, milliseconds) && Running();
  }

  bool WaitForWindow(const std::string& title, int shownBefore) {
    const bool shown = Shows(title, shownBefore, kShownMs);
    if (!Alive()) return false;
    if (!shown) return Failed("\"" + title + "\" never showed; " + Story());
    return HoldsTheKeyboard(title);
  }

  bool WaitUntilGone(const std::string& title) {
    const bool gone = QTest::qWaitFor([&] { return Count(title) == 0 || !Running(); }, kShownMs);
    return Alive() && (gone || Failed("\"" + title + "\" did not go; " + Story()));
  }

  // The program's toplevels of that title that are shown.
  int Count(const char* title) {
    if (!title) return 0;
    int count = 0;
    const WaylandProtocolLog log = fTolv.Log();
    for (const WaylandProtocolLog::Toplevel& toplevel : log.Toplevels())
      count += toplevel.title == title && !toplevel.destroyed;
    return count;
  }
  int Count(const std::string& title) { return Count(title.c_str()); }

  bool Press(const std::vector<std::string>& keys) {
    return Alive() && (fDesktop.PressKeys(keys) || Failed("xdotool failed")) && Alive();
  }

  bool Running() { return !fTolv.WaitForEnd(0); }

  // False, with the failure, once Tolv has ended before Quit or a sanitizer
  // has reported.
  bool Alive() {
    if (!fFailure.empty()) return false;
    if (Running() && Reports().empty()) return true;
    if (Running()) fTolv.WaitForEnd(kShownMs);  // the report goes on to its end
    fFailure = Ended();
    return Failed("Tolv ended by itself, exit code 0");
  }

  // "" for an end with exit code 0 and no sanitizer's report.
  std::string Ended() {
    const bool crashed = fTolv.CrashedBy() != 0;
    if (!crashed && fTolv.ExitCode() == 0 && Reports().empty()) return "";
    std::ostringstream why;
    if (crashed)
      why << "Tolv was ended by signal " << fTolv.CrashedBy();
    else
      why << "Tolv ended with exit code " << fTolv.ExitCode();
    why << "; what it said beside its protocol log:\n" << Said();
    return Named(why.str());
  }

  // The sanitizers' reports in its standard error.
  std::string Reports() {
    const std::string& errors = fTolv.Errors();
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
      if (errors.find(report) != std::string::npos) return report;
    return "";
  }

  // Its standard error without the protocol log, at most the last 80 lines.
  std::string Said() {
    QStringList said;
    for (const QString& line : QString::fromStdString(fTolv.Errors()).split('\n'))
      if (!line.startsWith('[') && !line.startsWith(" -> ") && !line.isEmpty()) said << line;
    if (said.size() > 80) said = said.mid(said.size() - 80);
    return said.join('\n').toStdString();
  }

  // Where the keyboard went, and what Tolv said, for a step that did not
  // come to pass.
  std::string Story() {
    std::string titles;
    const WaylandProtocolLog log = fTolv.Log();
    for (const WaylandProtocolLog::Toplevel& toplevel : log.Toplevels())
      titles += " \"" + toplevel.title + "\"" + (toplevel.destroyed ? " (gone)" : "");
    std::string popups;
    for (const std::string& line : log.Lines(R"(get_popup\(|xdg_popup@\d+\.(grab|popup_done|destroy)\()"))
      popups += line + "\n";
    return "its toplevels:" + titles + "\nits menus' popups:\n" + popups + "the keyboard's story:\n" +
           fTolv.KeyboardStory() + "what it said:\n" + Said();
  }

  void Step(const std::string& step) { fStep = step; }

  std::string Named(const std::string& why) const {
    return "start " + std::to_string(fNumber) + ", step \"" + fStep + "\": " + why;
  }

  bool Failed(const std::string& why) {
    if (fFailure.empty()) fFailure = Named(why);
    return false;
  }

  const WaylandDesktop& fDesktop;
  int fNumber;
  int fRounds;
  DesktopProgram fTolv;
  int fMain = -1;
  int fChosenAgain = 0;
  std::string fStep;
  std::string fFailure;
};

TEST(DayOnWayland, TolvEndsOnlyByQuitAndTheSanitizersSayNothing) {
  const int starts = Setting("TOLV_DAY_STARTS", kUnderAddressSanitizer ? 2 : 0);
  if (starts == 0) GTEST_SKIP() << "the sanitizer's build runs the day (TOLV_DAY_STARTS sets it here)";
  const WaylandDesktop desktop(ChosenCompositor());
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();
  const int core = Setting("TOLV_DAY_CORE", -1);
  const std::unique_ptr<BusyCore> busy = core >= 0 ? std::make_unique<BusyCore>(core) : nullptr;
  const int first = Setting("TOLV_DAY_FIRST", 0);
  const int rounds = Setting("TOLV_DAY_ROUNDS", kItemCount);
  const std::string tolv = qEnvironmentVariable("TOLV_DAY_TOLV", TOLV_TOLV_PATH).toStdString();
  int failed = 0, chosenAgain = 0;
  for (int start = first; start < first + starts; ++start) {
    Day day(desktop, tolv, start, rounds, core);
    const std::string failure = day.Run();
    EXPECT_EQ(failure, "");
    failed += !failure.empty();
    chosenAgain += day.ChosenAgain();
    std::printf("[ day ] start %d under %s: %s\n", start, NameOf(desktop.Kind()), failure.empty() ? "clean" : "FAILED");
    std::fflush(stdout);
  }
  RecordProperty("failed_starts", failed);
  RecordProperty("file_items_chosen_again", chosenAgain);
}

}  // namespace DayOnWaylandTest
