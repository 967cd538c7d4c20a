#include "tests/common/TestChild.h"

#include <gtest/gtest.h>

#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/common/EndsWithTests.h"

namespace TestChild {

namespace {

constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";

// What sets the child apart: its scale factor, platform, theme and Wayland
// compositor, where given.
std::string Described(const QProcessEnvironment& environment) {
  std::string described;
  for (const char* name : {kScaleFactor, "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "GTK_THEME", "TOLV_WAYLAND_CHILD"}) {
    if (!environment.contains(name)) continue;
    if (!described.empty()) described += ", ";
    described += std::string(name) + "=" + environment.value(name).toStdString();
  }
  return described;
}

}  // namespace

Run RunThisTestAlone(const QProcessEnvironment& environment, int milliseconds) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  EndsWithTests(child);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  child.start(QCoreApplication::applicationFilePath(),
              {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  Run run;
  run.finished = child.waitForFinished(milliseconds);
  run.output = child.readAll().toStdString();
  if (!run.finished) {
    child.kill();
    child.waitForFinished();
  }
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

void RunThisTest(const QProcessEnvironment& environment) {
  const Run run = RunThisTestAlone(environment);
  // One failure that says what went wrong, with the child's output once.
  const std::string where = Described(environment);
  if (!run.finished) {
    ADD_FAILURE() << "the test did not end within 120 s in a child process (" << where << "); its output:\n"
                  << run.output;
  } else if (run.exitCode != 0 || run.output.find("[  PASSED  ] 1 test.") == std::string::npos) {
    ADD_FAILURE() << "the test failed in a child process (" << where << ", exit code " << run.exitCode
                  << "); its output:\n" << run.output;
  }
}

void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kScaleFactor, QString::fromStdString(factor));
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  RunThisTest(environment);
}

std::string ScaleFactor() { return qEnvironmentVariable(kScaleFactor).toStdString(); }

}  // namespace TestChild
