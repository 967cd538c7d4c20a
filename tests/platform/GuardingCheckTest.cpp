// A check that the tests of a program depend on (tests/common/GuardingCheck)
// and that finds a fault fails one test, its owner's, with the list; every
// other test is reported skipped, the reason said once where the run starts
// and once under its summary. A run without the owner's test ends with the
// exit code of a skip, which its reaper alone gives (CTest's
// SKIP_RETURN_CODE); the owner's run fails. No text decides: a run that
// prints the skip mark and fails fails, and so does a run whose tests a
// check skipped but that ends badly after (a program left running, a hang,
// an abort at its exit, a crash before the rest ran again). A check's fault
// is injected here (TOLV_FAILED_CHECK) into a check of the parts below,
// which a child of this test program runs, by hand as under CTest with the
// properties the build gives every shard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "tests/common/BuildsTestList.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/GuardingCheck.h"
#include "tests/common/TestReaper.h"

// Helpers of this file, apart from the other files of the unity build.
namespace GuardingCheckTest {

constexpr const char* kInjected = "a fault injected for this run";

// Set in a child that runs the parts: how its run ends after the check's
// decision.
constexpr const char* kEnding = "TOLV_GUARDED_ENDING";

bool EndsSo(const char* ending) {
  const char* set = std::getenv(kEnding);
  return set && std::string(set) == ending;
}

// The parts' check: it finds a fault only where one is injected.
class PartsCheck : public GuardingCheck {
public:
  PartsCheck() : GuardingCheck("The parts' check finds a fault", {"GuardedPart", "OwnsTheCheck", "test_platform"}) {}

protected:
  std::string Find() const override { return ""; }
};

[[maybe_unused]] const ::testing::Environment* const kPartsChecked =
    ::testing::AddGlobalTestEnvironment(new PartsCheck);

// Another check, which finds no fault: its owner runs and passes in a run
// whose other tests the first check's fault skips.
class OtherPartsCheck : public GuardingCheck {
public:
  OtherPartsCheck()
      : GuardingCheck("The other parts' check finds a fault", {"GuardedOther", "OwnsItsCheck", "test_platform"}) {}

protected:
  std::string Find() const override { return ""; }
};

[[maybe_unused]] const ::testing::Environment* const kOtherPartsChecked =
    ::testing::AddGlobalTestEnvironment(new OtherPartsCheck);

// The parts' tests but their check's owner, with the other check's owner:
// a shard most of whose tests the parts' check skips.
const char* const kMostlySkipped = "GuardedPart.*:GuardedOther.*-GuardedPart.OwnsTheCheck";

// Ends a child's run badly once its tests have run, where it is told to.
class EndsBadlyAfterItsTests : public ::testing::Environment {
public:
  void TearDown() override {
    if (EndsSo("leaves a program running")) StartDetached("/bin/sleep", {"60"});
    if (EndsSo("aborts at its exit, as a sanitizer's report does")) {
      std::atexit([] {
        ::prctl(PR_SET_DUMPABLE, 0);  // no core file for an abort on purpose
        std::abort();
      });
    }
    while (EndsSo("hangs at its end")) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
};
[[maybe_unused]] const ::testing::Environment* const kEndsBadly =
    ::testing::AddGlobalTestEnvironment(new EndsBadlyAfterItsTests);

struct Ended {
  int exitCode = -1;  // -1 for a crash
  std::string output;
};

void StartChild(QProcess& child, const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  EndsWithTests(child);
  child.start(program, arguments);
}

Ended WaitForChild(QProcess& child) {
  if (!child.waitForFinished(120'000)) child.kill();
  child.waitForFinished();
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAll().toStdString()};
}

Ended RunChild(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess child;
  StartChild(child, program, arguments, environment);
  return WaitForChild(child);
}

QProcessEnvironment Injected() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(GuardingCheck::kInjectedFault, "GuardedPart");
  return environment;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// How the build tells CTest that a shard of this program skipped: the
// values of SKIP_RETURN_CODE and of SKIP_REGULAR_EXPRESSION of each shard,
// read from CTest's own list of them, and the first shard's as properties
// of a CTest file.
struct SkipOfTheBuild {
  std::vector<int> returnCodes;
  std::vector<std::string> expressions;
  std::string properties;
};

// A text inside a quoted argument of a CMake file.
std::string CMakeQuoted(const std::string& text) {
  std::string quoted;
  for (char c : text) quoted += c == '\\' || c == '"' ? std::string{'\\', c} : std::string{c};
  return quoted;
}

SkipOfTheBuild SkipOfEveryShard() {
  const BuildsTestList list;
  const Ended listed = RunChild("ctest",
                                {"--test-dir", list.Folder(), "--show-only=json-v1", "-R",
                                 "^" + QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
                                QProcessEnvironment::systemEnvironment());
  SkipOfTheBuild skip;
  const QJsonArray tests = QJsonDocument::fromJson(QByteArray::fromStdString(listed.output))["tests"].toArray();
  for (const QJsonValue& test : tests) {
    const bool first = skip.returnCodes.empty();
    int returnCode = -1;  // none
    for (const QJsonValue& property : test["properties"].toArray()) {
      if (property["name"] == "SKIP_RETURN_CODE") {
        returnCode = property["value"].toInt();
        if (first) skip.properties += " SKIP_RETURN_CODE " + std::to_string(returnCode);
      }
      if (property["name"] == "SKIP_REGULAR_EXPRESSION") {
        const std::string expression = property["value"].toArray()[0].toString().toStdString();
        skip.expressions.push_back(expression);
        if (first) skip.properties += " SKIP_REGULAR_EXPRESSION \"" + CMakeQuoted(expression) + "\"";
      }
    }
    skip.returnCodes.push_back(returnCode);
  }
  if (tests.isEmpty()) skip.returnCodes.push_back(-1);  // not listed
  return skip;
}

// The parts act only in the child runs below, where the fault is injected
// or an ending is set.
TEST(GuardedPart, First) {}
TEST(GuardedPart, OwnsTheCheck) {
  if (EndsSo("crashes in the check's owner")) {
    ::prctl(PR_SET_DUMPABLE, 0);  // no core file for a crash on purpose
    std::abort();
  }
  PartsCheck().ExpectNoFault();
}
TEST(GuardedOther, OwnsItsCheck) { OtherPartsCheck().ExpectNoFault(); }
TEST(GuardedPart, Third) {
  // A test added that ends as a run whose tests a check skipped ends, then
  // fails.
  if (!EndsSo("prints the skip mark and fails")) return;
  std::printf("%s 2 tests skipped: The parts' check finds a fault.\n", GuardingCheck::kSkippedMark);
  ADD_FAILURE() << "a failure after the skip mark";
}

TEST(FailedCheck, ByHandTheOwnersRunFailsWithTheListAndTheOthersSkipSayingWhy) {
  const QString self = QCoreApplication::applicationFilePath();
  const Ended owners = RunChild(self, {"--gtest_filter=GuardedPart.*"}, Injected());
  EXPECT_EQ(owners.exitCode, 1) << owners.output;
  EXPECT_EQ(Count(owners.output, kInjected), 1) << owners.output;
  EXPECT_EQ(Count(owners.output, "[  FAILED  ] GuardedPart.OwnsTheCheck"), 2) << owners.output;  // ended, summed up
  EXPECT_EQ(Count(owners.output, "[  FAILED  ] 1 test,"), 1) << owners.output;
  EXPECT_EQ(Count(owners.output, "[  SKIPPED ] 2 tests,"), 1) << owners.output;
  EXPECT_EQ(Count(owners.output, "[ CHECK    ] 2 tests skipped: The parts' check finds a fault, which "
                                 "GuardedPart.OwnsTheCheck names in this run."),
            1)
      << owners.output;
  EXPECT_EQ(Count(owners.output, GuardingCheck::kSkippedMark), 0) << owners.output;

  const Ended others = RunChild(self, {"--gtest_filter=GuardedPart.*:-GuardedPart.OwnsTheCheck"}, Injected());
  EXPECT_EQ(others.exitCode, TestReaper::kSkipped) << others.output;
  EXPECT_EQ(Count(others.output, kInjected), 0) << others.output;
  EXPECT_EQ(Count(others.output, "[  PASSED  ] 0 tests."), 1) << others.output;
  EXPECT_EQ(Count(others.output, "[ CHECK    ] The parts' check finds a fault, which GuardedPart.OwnsTheCheck "
                                 "(test_platform) names: every other test of this program is skipped until it "
                                 "passes."),
            1)
      << others.output;
  EXPECT_EQ(Count(others.output, std::string(GuardingCheck::kSkippedMark) +
                                     " 2 tests skipped: The parts' check finds a fault, which "
                                     "GuardedPart.OwnsTheCheck (test_platform) names."),
            1)
      << others.output;
  // Said once above and once below, not under each test.
  EXPECT_EQ(Count(others.output, "The parts' check finds a fault"), 2) << others.output;

  // The check's failure is the run's, though another check's owner passes.
  const Ended mostly = RunChild(self, {QString("--gtest_filter=") + kMostlySkipped}, Injected());
  EXPECT_EQ(mostly.exitCode, TestReaper::kSkipped) << "a run most of whose tests a check skipped passed\n"
                                                   << mostly.output;
  EXPECT_EQ(Count(mostly.output, "[       OK ] GuardedOther.OwnsItsCheck"), 1) << mostly.output;
}

// Only the exit code tells CTest a skip: a run that skipped every test it
// ran is skipped, and so is one most of whose tests the check skipped while
// another check's owner passed (which once passed); the owner's run fails,
// and so does a run that prints the skip mark and fails (which a mark in
// the output once made a skip), run with the skip's properties of this
// build's shards.
TEST(FailedCheck, UnderCTestOnlyTheExitCodeOfASkipIsASkip) {
  const SkipOfTheBuild build = SkipOfEveryShard();
  EXPECT_THAT(build.returnCodes, ::testing::Each(TestReaper::kSkipped))
      << "each shard of this program has the reaper's code of a skip as its SKIP_RETURN_CODE (cmake/TolvTargets.cmake)";
  EXPECT_THAT(build.expressions, ::testing::IsEmpty()) << "no text may make a shard a skip (cmake/TolvTargets.cmake)";
  QTemporaryDir dir;
  std::ofstream file(dir.filePath("CTestTestfile.cmake").toStdString());
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  // The three parts in two shards: the first holds the first and third, the
  // second the owner's; the parts with no fault, the third printing the
  // mark and failing; and the parts but the owner with the other check's
  // owner.
  const char* const runs[][3] = {
      {"parts-0", "TOLV_FAILED_CHECK=GuardedPart;GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=0", "GuardedPart.*"},
      {"parts-1", "TOLV_FAILED_CHECK=GuardedPart;GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=1", "GuardedPart.*"},
      {"marked", "TOLV_GUARDED_ENDING=prints the skip mark and fails", "GuardedPart.*"},
      {"mostly-skipped", "TOLV_FAILED_CHECK=GuardedPart", kMostlySkipped}};
  for (const auto& [name, environment, filter] : runs) {
    file << "add_test(" << name << " \"" << self << "\" \"--gtest_filter=" << filter << "\")\n"
         << "set_tests_properties(" << name << " PROPERTIES ENVIRONMENT \"" << environment << "\"" << build.properties
         << ")\n";
  }
  file.close();
  const Ended run = RunChild("ctest", {"--test-dir", dir.path(), "--output-on-failure", "-j4"},
                             QProcessEnvironment::systemEnvironment());
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("parts-0 [.]+[*]+Skipped")) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("parts-1 [.]+[*]+Failed")) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("marked [.]+[*]+Failed")) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("mostly-skipped [.]+[*]+Skipped")) << run.output;
  EXPECT_EQ(Count(run.output, "2 tests failed out of 4"), 1) << run.output;
  EXPECT_EQ(Count(run.output, kInjected), 1) << run.output;
  EXPECT_EQ(Count(run.output, "a failure after the skip mark"), 1) << run.output;
}

// However a run ends once a check has skipped its tests, where anything
// else went wrong, it ends neither as a pass nor as a skip: a program it left
// running at its end, a hang at its end, an abort at its exit (a
// sanitizer's report, under abort_on_error), and a crash whose rest, run
// again, was all skipped.
TEST(FailedCheck, ARunThatEndsBadlyAfterTheCheckSkippedItsTestsFails) {
  struct Case {
    const char* ending;
    const char* filter;
    const char* testLimit;
    bool marked;  // whether its tests' process printed the skip mark first
    const char* told;  // what the run says of it
  };
  const char* const others = "GuardedPart.*:-GuardedPart.OwnsTheCheck";
  const Case cases[] = {
      {"leaves a program running", others, "60", true, "The test program left these programs running at its end"},
      {"hangs at its end", others, "5", false, "[ TIMEOUT  ] The test program is still running after its last test"},
      {"aborts at its exit, as a sanitizer's report does", others, "60", true,
       "The test program ended by signal 6 (Aborted) after its tests had run."},
      {"crashes in the check's owner", "GuardedPart.*", "60", true,
       "[==========] 3 tests in 2 runs of the test program: 0 passed, 2 skipped, 1 cut short."},
  };
  // Side by side: each waits for its own end.
  std::vector<std::unique_ptr<QProcess>> children;
  for (const Case& c : cases) {
    QProcessEnvironment environment = Injected();
    environment.insert(kEnding, c.ending);
    environment.insert("TOLV_TEST_LIMIT", c.testLimit);
    children.push_back(std::make_unique<QProcess>());
    StartChild(*children.back(), QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + c.filter},
               environment);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.ending);
    const Ended run = WaitForChild(*children[i]);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.exitCode, TestReaper::kSkipped) << run.output;
    EXPECT_EQ(Count(run.output, GuardingCheck::kSkippedMark), c.marked ? 1 : 0) << run.output;
    EXPECT_EQ(Count(run.output, c.told), 1) << run.output;
  }
}

}  // namespace GuardingCheckTest
