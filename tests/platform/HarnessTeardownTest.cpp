#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QTest>

#include "tests/common/BusyCore.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/TestReaper.h"
#include "tests/common/WaylandDesktop.h"

namespace {

constexpr int kStartedMs = 60'000;

// While it lives, this thread, and what it starts, runs on one core of those
// it may use: a busy loop there (BusyCore) gives them a loaded machine's
// pace.
class OnOneCore {
public:
  OnOneCore() {
    CPU_ZERO(&fAllowed);
    sched_getaffinity(0, sizeof fAllowed, &fAllowed);
    while (fCore < CPU_SETSIZE - 1 && !CPU_ISSET(fCore, &fAllowed)) ++fCore;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(fCore, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OnOneCore() { sched_setaffinity(0, sizeof fAllowed, &fAllowed); }
  OnOneCore(const OnOneCore&) = delete;
  OnOneCore& operator=(const OnOneCore&) = delete;

  int Core() const { return fCore; }

private:
  cpu_set_t fAllowed;
  int fCore = 0;
};

// What runs of the run's processes (below the reaper) but this one, and was
// not among `before`.
std::vector<ProcessTree::Process> StartedSince(const std::vector<ProcessTree::Process>& before) {
  std::vector<ProcessTree::Process> started;
  for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root(), ::getpid()))
    if (std::find(before.begin(), before.end(), process) == before.end()) started.push_back(process);
  return started;
}

}  // namespace

// A program the harness started is ended with everything below it however
// its processes part from it: one that leaves its child running when asked
// to end (as dbus-run-session leaves its bus), one that ignores the ask,
// one that starts another as it ends (which lands outside the tree at
// once), one held stopped. When the end returns, none of them runs.
TEST(HarnessTeardown, EndsAProgramAndAllBelowItHoweverTheyPart) {
  struct Case {
    const char* what;
    const char* script;
    int sleepers;  // the sleeps it runs before it is ended
    bool stopped;
  };
  const Case cases[] = {
      {"leaves its child running when asked to end", "sleep 600 & wait", 1, false},
      {"ignores the ask, as its child does", "trap '' TERM; sleep 600 & wait", 1, false},
      {"starts another as it ends", "trap 'sleep 600 & exit 0' TERM; sleep 600 & wait", 1, false},
      {"is held stopped with its children", "sleep 600 & sleep 600 & wait", 2, true},
  };
  const OnOneCore core;
  const BusyCore busy(core.Core());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ProcessTree::Process> before = ProcessTree::Below(TestReaper::Root(), ::getpid());
    QProcess program;
    program.start("sh", {"-c", c.script});
    ASSERT_TRUE(program.waitForStarted(kStartedMs));
    const auto root = static_cast<pid_t>(program.processId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessTree::Below(root).size() == static_cast<std::size_t>(c.sleepers); },
                                kStartedMs))
        << "its sleeps did not start";
    if (c.stopped) ::kill(root, SIGSTOP);
    // A moment's grace: what does not end within it is killed.
    ProcessTree::EndWhole(root, root, std::chrono::seconds(1));
    EXPECT_EQ(ProcessTree::Described(StartedSince(before)), "") << "these still run once its end returned";
    program.waitForFinished(-1);
  }
}

class HarnessTeardownOf : public ::testing::TestWithParam<Compositor> {};

// The compositor's own process among the desktop's; 0 where none is.
pid_t CompositorAmong(const std::vector<ProcessTree::Process>& processes, Compositor compositor) {
  const std::string program = compositor == Compositor::KWin ? "kwin_wayland" : NameOf(compositor);
  for (const ProcessTree::Process& process : processes) {
    char name[32];
    ProcessTree::NameOf(process.pid, name);
    if (name == program) return process.pid;
  }
  return 0;
}

// The socket a D-Bus address listens on ("unix:path=/…/dbus-…,guid=…"),
// "" where it names none.
std::string SocketOf(const std::string& address) {
  const std::string::size_type path = address.find("unix:path=");
  if (path == std::string::npos) return "";
  const std::string::size_type start = path + std::strlen("unix:path=");
  return address.substr(start, address.find_first_of(",;", start) - start);
}

// A desktop's teardown ends everything the desktop started, the
// compositor, its XWayland and the session bus included, before it
// returns, so that the leftover check after the test never sees any of
// them, and the bus leaves no socket behind, even where it had to be
// killed: on a core that a busy loop shares, and where a nested compositor
// cannot end by itself at all (held stopped, as a machine loaded enough
// holds it past any time it is given), so that dbus-run-session never
// hears of its end.
TEST_P(HarnessTeardownOf, ADesktopEndsEverythingItStartedOnABusyCore) {
  for (const bool held : {false, true}) {
    if (held && GetParam() == Compositor::Weston) continue;
    SCOPED_TRACE(held ? "its compositor held stopped" : "a busy loop on its core");
    const std::vector<ProcessTree::Process> before = ProcessTree::Below(TestReaper::Root(), ::getpid());
    std::vector<ProcessTree::Process> desktops;
    std::string busSocket;
    {
      const OnOneCore core;
      std::optional<WaylandDesktop> desktop;
      desktop.emplace(GetParam());
      if (!desktop->Missing().empty()) GTEST_SKIP() << desktop->Missing();
      ASSERT_FALSE(desktop->XWaylandDisplay().empty());
      desktops = StartedSince(before);
      busSocket = SocketOf(desktop->SessionBus());
      if (GetParam() != Compositor::Weston) {
        EXPECT_NE(busSocket, "") << desktop->SessionBus();
      }
      if (held) {
        const pid_t compositor = CompositorAmong(desktops, GetParam());
        ASSERT_NE(compositor, 0) << "no compositor among the desktop's:\n" << ProcessTree::Described(desktops);
        ::kill(compositor, SIGSTOP);
      }
      // The desktop starts at its own pace; it ends beside the busy loop.
      const BusyCore busy(core.Core());
      desktop.reset();
    }
    EXPECT_EQ(ProcessTree::Described(StartedSince(before)), "") << "the desktop had:\n"
                                                                << ProcessTree::Described(desktops);
    if (!busSocket.empty()) {
      EXPECT_FALSE(std::filesystem::exists(busSocket)) << "the session bus left " << busSocket;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Compositors, HarnessTeardownOf,
                         ::testing::Values(Compositor::Weston, Compositor::Mutter, Compositor::KWin),
                         [](const ::testing::TestParamInfo<Compositor>& info) { return NameOf(info.param); });
