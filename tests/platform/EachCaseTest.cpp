// With TOLV_TEST_EACH_CASE each test of a program is a CTest test of its
// own, whose names CTest lists from the program (cmake/TolvEachCase.cmake)
// and keeps beside it: the list follows the program's content, never its
// date, so that a program copied, restored or rebuilt the same moment
// never runs with the names of another. (A name the program lacks would
// run no test, which fails: CutShortRun.ARunThatRanNoTest….)
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Helpers of this file, apart from the other files of the unity build.
namespace EachCaseTest {

// A stand-in test program that lists the tests named.
void PutProgramListing(const std::string& path, const std::vector<std::string>& tests) {
  std::ofstream program(path, std::ios::trunc);
  program << "#!/bin/sh\nprintf 'Suite.\\n";
  for (const std::string& test : tests) program << "  " << test << "\\n";
  program << "'\n";
  program.close();
  std::filesystem::permissions(path, std::filesystem::perms(0755));
}

// The names of the tests CTest registers in the folder, as it lists them.
std::vector<std::string> Registered(const QString& ctest, const QString& folder) {
  QProcess show;
  show.start(ctest, {"--test-dir", folder, "--show-only=json-v1"});
  show.waitForFinished(60'000);
  std::vector<std::string> names;
  const QJsonArray tests = QJsonDocument::fromJson(show.readAllStandardOutput())["tests"].toArray();
  for (const QJsonValue& test : tests) names.push_back(test["name"].toString().toStdString());
  return names;
}

}  // namespace EachCaseTest

TEST(EachCase, TheListOfCasesFollowsTheProgramsContentNotItsDate) {
  using namespace EachCaseTest;
  const QString ctest = QStandardPaths::findExecutable("ctest");
  if (ctest.isEmpty()) GTEST_SKIP() << "ctest is not installed";
  const QTemporaryDir folder;
  const std::string program = folder.filePath("test_stand_in").toStdString();
  std::ofstream(folder.filePath("CTestTestfile.cmake").toStdString())
      << "set(TOLV_PROGRAM \"" << program << "\")\n"
      << "set(TOLV_CASE_ENVIRONMENT \"\")\nset(TOLV_CASE_TIMEOUT 60)\nset(TOLV_CASE_SKIPPED 77)\n"
      << "include(\"" TOLV_SOURCE_DIR "/cmake/TolvEachCase.cmake\")\n";
  PutProgramListing(program, {"Before"});
  ASSERT_EQ(Registered(ctest, folder.path()), std::vector<std::string>{"Suite.Before"});
  // Another program in its place, older than the list made from the first.
  const auto listedAt = std::filesystem::last_write_time(program + "_cases.txt");
  PutProgramListing(program, {"After", "AndAnother"});
  std::filesystem::last_write_time(program, listedAt - std::chrono::hours(1));
  EXPECT_EQ(Registered(ctest, folder.path()), (std::vector<std::string>{"Suite.After", "Suite.AndAnother"}));
}
