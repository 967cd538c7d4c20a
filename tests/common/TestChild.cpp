#include "tests/common/TestChild.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace TestChild {

namespace {

constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";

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
  EXPECT_TRUE(finished) << output;
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kScaleFactor, QString::fromStdString(factor));
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  RunThisTest(environment);
}

std::string ScaleFactor() { return qEnvironmentVariable(kScaleFactor).toStdString(); }

}  // namespace TestChild
