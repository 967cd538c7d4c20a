#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/SetwellPlatform.h"
#include "installer/SetwellStubWindow.h"
#include "platform/FakeUIServices.h"
#include "platform/Process.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/installer/SetupBundle.h"

// The program run before the install, on a real Wayland desktop (weston with
// XWayland): it writes its answers with wl-copy, a Wayland client, or with
// xclip, an X11 client through XWayland. These tests run the desktop's
// clipboard and the installer's real clock, whose waits are the handshake's
// own seconds.

namespace {

using Startup = SetwellStubWindow::StartupResult;

const SetwellPlatform::Variables kWaylandWithXWayland = {
    {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};

// A bundle whose setup names a program to run before the install: a compiled
// one (tests/common/programs/AnsweringProgram) that writes the answers given.
struct AnsweringBundle {
  SetupBundleFolder bundle;
  std::string program = bundle.fResources + "/before";

  AnsweringBundle() {
    std::filesystem::copy_file(TOLV_ANSWERING_PROGRAM_PATH, program);
    bundle.PutData(SetupBundleFolder::SetupData({{1, "TS"}, {8, "before"}}));
    bundle.PutText("");
  }
  // Lines "MILLISECONDS TOOL TEXT", the time after the program's start.
  void Answers(const std::string& lines) const {
    std::filesystem::remove(program + ".written");
    PutFile(program + ".answers", lines);
  }
  // Waits until the program has written its answers; false when its first
  // came after the second it has (a loaded machine may hold it up), or the
  // program did not end.
  bool AnsweredInTime() const {
    const std::string written = program + ".written";
    if (!QTest::qWaitFor([&] { return std::filesystem::exists(written); }, 10000)) return false;
    const std::string times = Slurp(written);
    return times.empty() || std::stol(times) < kInTimeMilliseconds;
  }

  // Setwell reads the first answer a second after the start; the write and
  // the hand-over through the desktop need a moment too.
  static constexpr long kInTimeMilliseconds = 800;
};

std::vector<std::string> ShownMessages(FakeUIServices& fake) {
  std::vector<std::string> texts;
  for (const auto& shown : fake.fShown) texts.push_back(shown.text);
  return texts;
}

}  // namespace

// The messages a fake UI had shown each time the watched widget was shown.
class MessagesAtShow : public QObject {
public:
  explicit MessagesAtShow(FakeUIServices& fake) : fFake(fake) {}
  std::vector<std::size_t> fCounts;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) fCounts.push_back(fFake.fShown.size());
    return false;
  }

private:
  FakeUIServices& fFake;
};

// Setwell runs where a user starts it on this desktop, under each compositor
// of the desktops (weston, GNOME's mutter, KDE's KWin): as the X11 client its
// platform choice makes it, its main window hidden and a wait window of its
// own active while the program works (KWin carries a Wayland program's text
// across to XWayland only while an X11 window is active). Each answer
// reaches it whichever tool wrote it, the main window showing only after
// the answer's message, and a program that writes nothing, after another
// left an abort on the clipboard, lets it go on.
class ExecuteBeforeOnWayland : public ::testing::TestWithParam<Compositor> {};

INSTANTIATE_TEST_SUITE_P(Compositors, ExecuteBeforeOnWayland,
                         ::testing::Values(Compositor::Weston, Compositor::Mutter, Compositor::KWin),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_P(ExecuteBeforeOnWayland, EveryAnswerReachesSetwellWhetherWrittenWithWlCopyOrXclip) {
  // The installer's code is the same under each compositor.
  if (kUnderAddressSanitizer && GetParam() != Compositor::KWin)
    GTEST_SKIP() << "the sanitizer's build hears the answers under KWin alone";
  if (!WaylandChild::InChild()) {
    const std::string platform = SetwellPlatform::Chosen(kWaylandWithXWayland, {"setwell"});
    ASSERT_EQ(platform, "xcb");
    const std::string why = WaylandChild::RunThisTest(GetParam(), platform);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  // The case without an answer follows an abort left on the clipboard,
  // which Setwell must have cleared.
  const std::string abort = "SetwellAbort:Close Tolv before installing.";
  const struct Case {
    std::string answers;
    bool stops;
    std::vector<std::string> messages;
    double leastSeconds;  // the first second, and another after the final answer
  } cases[] = {
      {"100 xclip " + abort, true, {"Close Tolv before installing."}, 2},
      {"", false, {}, 1},
      {"100 wl-copy " + abort, true, {"Close Tolv before installing."}, 2},
      {"100 xclip SetwellWait\n1300 wl-copy SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 xclip SetwellWait\n1300 xclip SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 wl-copy SetwellWait\n1300 wl-copy SetwellDone:Ready.", false, {"Ready."}, 2.3},
      {"100 wl-copy Ready", false, {}, 2},
  };
  AnsweringBundle bundle;
  for (const Case& c : cases) {
    // A run whose answer came too late for the handshake tells nothing: it
    // is run again.
    for (int attempt = 1;; ++attempt) {
      ScopedFakeUI fake;
      bundle.Answers(c.answers);
      SetwellStubWindow window;
      MessagesAtShow shown(*fake);
      window.installEventFilter(&shown);
      const auto start = std::chrono::steady_clock::now();
      const bool stopped = window.DoStartup() == Startup::Quit;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!bundle.AnsweredInTime() && attempt < 3) continue;
      EXPECT_EQ(stopped, c.stops) << c.answers;
      EXPECT_EQ(ShownMessages(*fake), c.messages) << c.answers;
      EXPECT_GE(took.count(), c.leastSeconds) << c.answers;
      EXPECT_EQ(shown.fCounts, std::vector<std::size_t>{c.messages.size()})
          << c.answers << ": the main window shows once, after the answer's message";
      break;
    }
  }
}

// Where Setwell is a native Wayland client (here the user chose so), its
// hidden window could not hear the answer: it says so before the program
// starts, and installs nothing.
TEST_P(ExecuteBeforeOnWayland, ANativeWaylandSetwellSaysSoBeforeRunningTheProgram) {
  if (!WaylandChild::InChild()) {
    SetwellPlatform::Variables chosen = kWaylandWithXWayland;
    chosen["QT_QPA_PLATFORM"] = "wayland";
    ASSERT_EQ(SetwellPlatform::Chosen(chosen, {"setwell"}), "");
    const std::string why = WaylandChild::RunThisTest(GetParam(), "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  ScopedFakeUI fake;
  AnsweringBundle bundle;
  bundle.Answers("0 wl-copy SetwellDone:");
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  SetwellStubWindow window;
  EXPECT_EQ(window.DoStartup(), Startup::Quit);
  SetDetachedStartLog(nullptr);
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(ShownMessages(*fake).size(), 1u);
  EXPECT_NE(ShownMessages(*fake)[0].find("\"before\" must run before the install"), std::string::npos);
}
