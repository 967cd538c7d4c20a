#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/KeptProcesses.h"
#include "platform/KeptProgram.h"
#include "tests/common/MainThreadEnds.h"
#include "tests/common/ProcessTree.h"

namespace {

// A `sleep` of this process's, started with exactly the environment given;
// killed and collected at the end.
struct SleepWithEnvironment {
  pid_t pid = -1;
  explicit SleepWithEnvironment(std::vector<std::string> environment) {
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    char program[] = "/bin/sleep", time[] = "600";
    char* arguments[] = {program, time, nullptr};
    if (::posix_spawn(&pid, program, nullptr, nullptr, arguments, variables.data()) != 0) pid = -1;
    // Its environment shows once its start has set it up, a moment after
    // the spawn returns.
    if (pid > 0 && !environment.empty()) {
      const std::string shown = "/proc/" + std::to_string(pid) + "/environ";
      (void)QTest::qWaitFor([&] { return std::ifstream(shown).peek() != std::ifstream::traits_type::eof(); }, 10000);
    }
  }
  ~SleepWithEnvironment() { End(); }
  void End() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

// Asks that the next process started get this pid (root only); false where
// it cannot be asked.
bool NextPidIs(pid_t pid) {
  std::ofstream next("/proc/sys/kernel/ns_last_pid");
  next << pid - 1;
  next.flush();
  return static_cast<bool>(next);
}

}  // namespace

// A run's mark is found wherever it stands in a process's environment, also
// beyond its first megabyte; an entry that only looks like it is not the mark.
TEST(KeptProcesses, TheMarkIsFoundWhereverItStandsInALargeEnvironment) {
  const std::string mark = KeptProcesses::NewMark();
  const std::string entry = std::string(KeptProcesses::kMarkVariable) + "=" + mark;
  std::vector<std::string> large;  // 1.2 MB, in entries below the system's largest
  for (int i = 0; i < 12; ++i) large.push_back("FILLER" + std::to_string(i) + "=" + std::string(100000, 'x'));
  const struct Case {
    const char* what;
    std::vector<std::string> added;
    std::size_t at;  // where in the large environment
    bool carries;
  } cases[] = {
      {"last", {entry}, large.size(), true},
      {"first", {entry}, 0, true},
      {"in the middle", {entry}, 6, true},
      {"a longer value", {entry + "0"}, large.size(), false},
      {"a longer name", {"X" + entry}, large.size(), false},
      {"a shorter value", {entry.substr(0, entry.size() - 1)}, large.size(), false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> environment = large;
    environment.insert(environment.begin() + static_cast<std::ptrdiff_t>(c.at), c.added.begin(), c.added.end());
    SleepWithEnvironment sleeper(environment);
    ASSERT_GT(sleeper.pid, 0) << c.what;
    EXPECT_EQ(KeptProcesses::CarriesMark(sleeper.pid, mark), c.carries) << c.what;
  }
}

// The pin of a process that has ended is let go, and a process given its pid
// afterwards is pinned afresh: a signal through the pin reaches it, never
// the dead one's closed pin. Where this process cannot choose the next pid
// (not root), only the letting go is checked.
TEST(KeptProcesses, APinOfAnEndedProcessIsLetGoAndItsPidPinnedAfresh) {
  const auto always = [](pid_t) { return true; };
  KeptProcesses::Pinned pinned;
  SleepWithEnvironment first({});
  const pid_t pid = first.pid;
  ASSERT_EQ(pinned.Pin(pid, always), KeptProcesses::Pinning::kPinned);
  EXPECT_EQ(pinned.Pin(pid, always), KeptProcesses::Pinning::kHeld);
  first.End();
  EXPECT_TRUE(pinned.Running().empty());
  EXPECT_EQ(pinned.Count(), 0u) << "the ended process's pin is closed";

  for (int tries = 0; tries < 20; ++tries) {
    if (!NextPidIs(pid)) GTEST_SKIP() << "this process cannot choose the next pid (/proc/sys/kernel/ns_last_pid)";
    SleepWithEnvironment second({});
    if (second.pid != pid) continue;  // another process took it first
    ASSERT_EQ(pinned.Pin(pid, always), KeptProcesses::Pinning::kPinned) << "the pid given again is pinned afresh";
    pinned.Signal(pid, SIGKILL);
    EXPECT_TRUE(pinned.WaitForEnd(std::chrono::seconds(10)).empty()) << "the signal reached the process now at the pid";
    EXPECT_EQ(pinned.Count(), 0u);
    return;
  }
  GTEST_SKIP() << "other processes took pid " << pid << " first, 20 times";
}

// A process whose main thread has ended while another thread of it works on
// runs: /proc shows it as a zombie and its own environment as empty, yet it
// is counted as running, its mark is read through the thread that runs, and
// it is ended, by the mark and by a keeper, as any process that runs; the
// test runner's look at what a test left counts it too.
TEST(KeptProcesses, AProcessWhoseMainThreadEndedRunsUntilEveryThreadHas) {
  // The test program's own temporary folder (TestMain).
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string mark = KeptProcesses::NewMark();
  const std::string entry = std::string(KeptProcesses::kMarkVariable) + "=" + mark;
  {
    std::vector<std::string> environment{entry};
    char program[] = TOLV_MAIN_THREAD_ENDS_PATH;
    std::string pidFile = (folder / ("by-mark-" + mark + ".pid")).string();
    char* arguments[] = {program, pidFile.data(), nullptr};
    std::vector<char*> variables{environment[0].data(), nullptr};
    pid_t spawned = -1;
    ASSERT_EQ(::posix_spawn(&spawned, program, nullptr, nullptr, arguments, variables.data()), 0);
    const pid_t pid = MainThreadEnds::Pid(pidFile);
    ASSERT_EQ(pid, spawned) << "its main thread did not end within a minute";
    EXPECT_TRUE(KeptProcesses::SomeThreadRuns(pid));
    EXPECT_NE(KeptProcesses::StartOf(pid), 0u);
    EXPECT_TRUE(KeptProcesses::CarriesMark(pid, mark)) << "the mark is read through the thread that runs";
    EXPECT_EQ(KeptProcesses::Marked(mark), std::vector<pid_t>{pid});
    const ProcessTree::Process process{pid, KeptProcesses::StartOf(pid), ""};
    EXPECT_EQ(ProcessTree::StillRunning({process}).size(), 1u) << "the test runner counts it running";
    EXPECT_EQ(KeptProcesses::EndMarked(mark), std::vector<pid_t>{}) << "ended through its pin";
    EXPECT_FALSE(KeptProcesses::SomeThreadRuns(pid));
    ::waitpid(spawned, nullptr, WNOHANG);
  }
  // Kept below a keeper, it is ended with its tree, and the keeper says so.
  KeptProgram kept;
  const std::filesystem::path pidFile = folder / ("kept-" + mark + ".pid");
  ASSERT_TRUE(kept.Start(TOLV_MAIN_THREAD_ENDS_PATH, {pidFile.string()}, mark));
  const pid_t pid = MainThreadEnds::Pid(pidFile);
  ASSERT_NE(pid, 0) << "its main thread did not end within a minute";
  const KeptProgram::Ending ending = kept.End();
  EXPECT_TRUE(ending.told);
  EXPECT_TRUE(ending.ended) << "still running: " << KeptProcesses::Described(ending.stillRunning);
  EXPECT_FALSE(KeptProcesses::SomeThreadRuns(pid));
}
