#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "platform/Process.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/TestChild.h"

namespace {

constexpr const char* kChildEnds = "TOLV_LEFT_PROGRAMS_CHILD";
constexpr const char* kSleeper = "/bin/sleep";

// How the child's test ends after starting a sleeper detached, as a relocated
// installer is started: it returns, it hangs past its time, or it crashes.
struct Ending {
  const char* name;
  const char* told;  // what the child's output says
  bool crashed;
};

constexpr Ending kEndings[] = {
    {"returns",
     R"(the test left these programs running [0-9]+ s after it ended, ended now[\s\S]*pid [0-9]+: /bin/sleep 600\n)"
     R"([\s\S]*\[  FAILED  \] LeftPrograms\.NoProgramOutlivesItsTest \()",
     false},
    {"hangs",
     R"(\[ TIMEOUT  \] LeftPrograms\.NoProgramOutlivesItsTest is still running after [0-9]+ s)"
     R"([\s\S]*Programs it has running, ended now:\npid [0-9]+: /bin/sleep 600\n)",
     false},
    {"crashes", R"(The test program ended leaving these programs running; they are ended now:\npid [0-9]+: /bin/sleep 600\n)",
     true},
};

// Whether the process of that pid runs the sleeper still, anywhere.
bool SleeperRuns(const std::string& pid) {
  for (const ProcessTree::Process& process : ProcessTree::Below(1)) {
    if (std::to_string(process.pid) == pid && process.commandLine == std::string(kSleeper) + " 600") return true;
  }
  return false;
}

}  // namespace

// A program a test starts detached and leaves running is named and ended
// with its test, whichever way the test ends, and the test program fails.
TEST(LeftPrograms, NoProgramOutlivesItsTest) {
  if (const char* ending = std::getenv(kChildEnds)) {
    ASSERT_TRUE(StartDetached(kSleeper, {"600"}));
    if (std::string(ending) == "crashes") {
      ::prctl(PR_SET_DUMPABLE, 0);  // no core file for a crash on purpose
      std::abort();
    }
    if (std::string(ending) == "hangs") {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return;
  }
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildEnds, ending.name);
    // The guard's own wait at the test's end counts towards its time.
    environment.insert("TOLV_TEST_LIMIT", std::string(ending.name) == "hangs" ? "2" : "60");
    const TestChild::Run run = TestChild::RunThisTestAlone(environment);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.crashed, ending.crashed) << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(ending.told))) << run.output;
    std::smatch sleeper;
    ASSERT_TRUE(std::regex_search(run.output, sleeper, std::regex("pid ([0-9]+): /bin/sleep 600"))) << run.output;
    EXPECT_FALSE(SleeperRuns(sleeper[1])) << run.output;
  }
}
