// A check that the tests of a program depend on (tests/common/GuardingCheck)
// and that finds a fault fails one test, its owner's, with the list; every
// other test is reported skipped, the reason said once where the run starts
// and once under its summary. A run without the owner's test exits 0 and
// ends with the mark that CTest counts as a skip; the owner's run fails. A
// check's fault is injected here (TOLV_FAILED_CHECK) into a check of the
// parts below, which a child of this test program runs, by hand as under
// CTest with the property the build gives every shard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "tests/common/EndsWithTests.h"
#include "tests/common/GuardingCheck.h"

// Helpers of this file, apart from the other files of the unity build.
namespace GuardingCheckTest {

constexpr const char* kInjected = "a fault injected for this run";

// The parts' check: it finds a fault only where one is injected.
class PartsCheck : public GuardingCheck {
public:
  PartsCheck() : GuardingCheck("The parts' check finds a fault", {"GuardedPart", "OwnsTheCheck", "test_platform"}) {}

protected:
  std::string Find() const override { return ""; }
};

[[maybe_unused]] const ::testing::Environment* const kPartsChecked =
    ::testing::AddGlobalTestEnvironment(new PartsCheck);

struct Ended {
  int exitCode = -1;
  std::string output;
};

Ended RunChild(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  EndsWithTests(child);
  child.start(program, arguments);
  if (!child.waitForFinished(120'000)) child.kill();
  child.waitForFinished();
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAll().toStdString()};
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

// The skip mark as the build gives it to CTest, read from CTest's own list
// of this program's shards.
std::string SkipExpressionOfTheBuild() {
  const Ended listed = RunChild("ctest",
                           {"--test-dir", QCoreApplication::applicationDirPath(), "--show-only=json-v1", "-R",
                            "^" + QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
                           QProcessEnvironment::systemEnvironment());
  const QJsonArray tests = QJsonDocument::fromJson(QByteArray::fromStdString(listed.output))["tests"].toArray();
  for (const QJsonValue& test : tests)
    for (const QJsonValue& property : test["properties"].toArray())
      if (property["name"] == "SKIP_REGULAR_EXPRESSION") return property["value"].toArray()[0].toString().toStdString();
  return "";
}

// A text inside a quoted argument of a CMake file.
std::string CMakeQuoted(const std::string& text) {
  std::string quoted;
  for (char c : text) quoted += c == '\\' || c == '"' ? std::string{'\\', c} : std::string{c};
  return quoted;
}

// The parts act only in the child runs below, where the fault is injected.
TEST(GuardedPart, First) {}
TEST(GuardedPart, OwnsTheCheck) { PartsCheck().ExpectNoFault(); }
TEST(GuardedPart, Third) {}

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
  EXPECT_EQ(others.exitCode, 0) << others.output;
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
}

TEST(FailedCheck, UnderCTestOneShardFailsAndTheOtherIsSkipped) {
  const std::string skipExpression = SkipExpressionOfTheBuild();
  ASSERT_NE(skipExpression, "") << "no shard of this program has SKIP_REGULAR_EXPRESSION (cmake/TolvTargets.cmake)";
  QTemporaryDir dir;
  std::ofstream file(dir.filePath("CTestTestfile.cmake").toStdString());
  // The three parts in two shards: the first holds the first and third, the
  // second the owner's.
  for (const char* shard : {"0", "1"}) {
    file << "add_test(parts-" << shard << " \"" << QCoreApplication::applicationFilePath().toStdString()
         << "\" \"--gtest_filter=GuardedPart.*\")\n"
         << "set_tests_properties(parts-" << shard << " PROPERTIES ENVIRONMENT \"" << GuardingCheck::kInjectedFault
         << "=GuardedPart;GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=" << shard << "\" SKIP_REGULAR_EXPRESSION \""
         << CMakeQuoted(skipExpression) << "\")\n";
  }
  file.close();
  const Ended run =
      RunChild("ctest", {"--test-dir", dir.path(), "--output-on-failure"}, QProcessEnvironment::systemEnvironment());
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("parts-0 [.]+[*]+Skipped")) << run.output;
  EXPECT_THAT(run.output, ::testing::ContainsRegex("parts-1 [.]+[*]+Failed")) << run.output;
  EXPECT_EQ(Count(run.output, "1 tests failed out of 2"), 1) << run.output;
  EXPECT_EQ(Count(run.output, kInjected), 1) << run.output;
}

}  // namespace GuardingCheckTest
