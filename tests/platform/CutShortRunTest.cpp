// A test that ends its test program (a crash, or a hang its watchdog ends)
// keeps no other test of its run from running: the reaper
// (tests/common/TestReaper) names it with its last lines and runs the tests
// of the run it kept from running, those of its shard alone, in a new
// process, or lists them where the shard's time is nearly up.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/EndsWithTests.h"

namespace {

// Set in the child test program that runs the parts below: how the part
// EndsTheProgram ends it.
constexpr const char* kEnding = "TOLV_CUT_SHORT_ENDING";

// The parts, in their order: seven tests, which a child runs as the first of
// two shards (the first, third, fifth and seventh), so that its rest falls
// on both shards' places once the third has ended the program.
const std::vector<std::string> kParts = {"First", "Second", "EndsTheProgram", "Fourth", "Fifth", "Sixth", "Seventh"};

struct ChildRun {
  std::string output;
  bool crashed = false;
  int exitCode = 0;
};

ChildRun RunTheParts(const std::string& ending, const std::string& testLimit, const std::string& shardTime) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kEnding, QString::fromStdString(ending));
  environment.insert("GTEST_TOTAL_SHARDS", "2");
  environment.insert("GTEST_SHARD_INDEX", "0");
  environment.insert("TOLV_TEST_LIMIT", QString::fromStdString(testLimit));
  environment.insert("TOLV_SHARD_TIMEOUT", QString::fromStdString(shardTime));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  EndsWithTests(child);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CutShortRunPart.*"});
  ChildRun run;
  if (!child.waitForFinished(60'000)) child.kill();
  child.waitForFinished();
  run.output = child.readAll().toStdString();
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

bool Ran(const std::string& output, const std::string& part) {
  return output.find("[       OK ] CutShortRunPart." + part + " (") != std::string::npos;
}

}  // namespace

// The parts act only in the child that RunTheParts starts.
TEST(CutShortRunPart, First) {}
TEST(CutShortRunPart, Second) {}
TEST(CutShortRunPart, EndsTheProgram) {
  const char* ending = std::getenv(kEnding);
  if (!ending) return;
  std::printf("its last words\n");
  if (std::string(ending) == "hangs") {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  ::prctl(PR_SET_DUMPABLE, 0);  // no core file for a crash on purpose
  std::abort();
}
TEST(CutShortRunPart, Fourth) {}
TEST(CutShortRunPart, Fifth) {}
TEST(CutShortRunPart, Sixth) {}
TEST(CutShortRunPart, Seventh) {}

TEST(CutShortRun, TheTestsItKeptFromRunningRunAfterItOrAreListed) {
  struct Case {
    const char* ending;
    const char* testLimit;
    const char* shardTime;
    std::string told;  // the report of the part that ended the program
    bool restRuns;
  };
  const std::string lastLines = " Its last lines:\n    [ RUN      ] CutShortRunPart.EndsTheProgram\n    its last words\n";
  const Case cases[] = {
      {"crashes", "60", "1200",
       "[  CRASHED ] CutShortRunPart.EndsTheProgram: the test program ended in it, by signal 6 (Aborted)." + lastLines,
       true},
      {"hangs", "1", "1200", "[  ENDED   ] CutShortRunPart.EndsTheProgram: the test program ended in it, with exit code 1.",
       true},
      {"crashes", "60", "100",
       "[  CRASHED ] CutShortRunPart.EndsTheProgram: the test program ended in it, by signal 6 (Aborted)." + lastLines +
           "2 tests of this run did not run, as the time CTest allows this shard is nearly up (",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + ", " + c.shardTime + " s for the shard");
    const ChildRun run = RunTheParts(c.ending, c.testLimit, c.shardTime);
    EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
    EXPECT_EQ(run.crashed, std::string(c.ending) == "crashes") << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    for (std::size_t part = 0; part < kParts.size(); ++part) {
      const bool itsShard = part % 2 == 0 && kParts[part] != "EndsTheProgram";
      const bool wanted = itsShard && (part < 2 || c.restRuns);
      EXPECT_EQ(Ran(run.output, kParts[part]), wanted)
          << "CutShortRunPart." << kParts[part]
          << (wanted ? ", a test of the child's shard, did not run" : " ran, where it is no test of the child's shard "
                                                                        "or was to be listed")
          << "\n" << run.output;
    }
    const std::string summary = "[ CUT SHORT ] CutShortRunPart.EndsTheProgram ended the test program";
    EXPECT_NE(run.output.find(summary), std::string::npos) << run.output;
  }
}
