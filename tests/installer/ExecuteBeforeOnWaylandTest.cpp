#include <gtest/gtest.h>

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
#include "tests/common/WestonSession.h"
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

// Setwell runs where a user starts it on this desktop: as the X11 client its
// platform choice makes it, whose hidden window reads the clipboard. Each
// answer reaches it whichever tool wrote it, and a program that writes
// nothing, after another left an abort on the clipboard, lets it go on.
TEST(ExecuteBeforeOnWayland, EveryAnswerReachesSetwellWhetherWrittenWithWlCopyOrXclip) {
  if (!WaylandChild::InChild()) {
    const std::string platform = SetwellPlatform::Chosen(kWaylandWithXWayland, {"setwell"});
    ASSERT_EQ(platform, "xcb");
    const std::string why = WaylandChild::RunThisTest(platform);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  // The waits are written with xclip: weston 10 itself crashes now and then
  // when a Wayland client's text, which an X11 client is reading, is
  // replaced. The case without an answer follows an abort left on the
  // clipboard, which Setwell must have cleared.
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
      const auto start = std::chrono::steady_clock::now();
      const bool stopped = window.DoStartup() == Startup::Quit;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!bundle.AnsweredInTime() && attempt < 3) continue;
      EXPECT_EQ(stopped, c.stops) << c.answers;
      EXPECT_EQ(ShownMessages(*fake), c.messages) << c.answers;
      EXPECT_GE(took.count(), c.leastSeconds) << c.answers;
      break;
    }
  }
}

// Where Setwell is a native Wayland client (here the user chose so), its
// hidden window could not hear the answer: it says so before the program
// starts, and installs nothing.
TEST(ExecuteBeforeOnWayland, ANativeWaylandSetwellSaysSoBeforeRunningTheProgram) {
  if (!WaylandChild::InChild()) {
    SetwellPlatform::Variables chosen = kWaylandWithXWayland;
    chosen["QT_QPA_PLATFORM"] = "wayland";
    ASSERT_EQ(SetwellPlatform::Chosen(chosen, {"setwell"}), "");
    const std::string why = WaylandChild::RunThisTest("wayland");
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
