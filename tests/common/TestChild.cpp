#include "tests/common/TestChild.h"

#include <gtest/gtest.h>

#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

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

void RunThisTest(const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  child.start(QCoreApplication::applicationFilePath(),
              {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  const bool finished = child.waitForFinished(120000);
  const std::string output = child.readAll().toStdString();
  if (!finished) {
    child.kill();
    child.waitForFinished();
  }
  // One failure that says what went wrong, with the child's output once.
  const std::string where = Described(environment);
  if (!finished) {
    ADD_FAILURE() << "the test did not end within 120 s in a child process (" << where << "); its output:\n" << output;
  } else if (child.exitCode() != 0 || output.find("[  PASSED  ] 1 test.") == std::string::npos) {
    ADD_FAILURE() << "the test failed in a child process (" << where << ", exit code " << child.exitCode()
                  << "); its output:\n" << output;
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
