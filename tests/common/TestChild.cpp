#include "tests/common/TestChild.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include "tests/common/DesktopPicture.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/TestReaper.h"
#include "tests/common/TestWatchdog.h"

namespace TestChild {

namespace {

// How long a child at its deadline is given to tell what it saw.
constexpr int kPictureMs = 5000;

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

void RepeatLateLines(const std::string& output) {
  for (const QString& line : QString::fromStdString(output).split('\n'))
    if (line.startsWith(kLateMark)) std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

}  // namespace

int ChildLimitMs() {
  const auto testLimit = TestWatchdog::TestLimit().count();
  return testLimit > 120 ? static_cast<int>(testLimit - 60) * 1000 : 600000;
}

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
  if (!run.finished) {
    // What it saw, from its event loop, before it is ended. A pid of 0 (the
    // child ended meanwhile) would signal this program's whole group.
    if (const auto pid = static_cast<pid_t>(child.processId()); pid > 0) ::kill(pid, SIGUSR1);
    QByteArray seen;
    (void)QTest::qWaitFor([&] {
      seen += child.readAll();
      return seen.contains(DesktopPicture::kHeading) && seen.endsWith('\n');
    }, kPictureMs);
    run.output = seen.toStdString();
    child.kill();
    child.waitForFinished();
  }
  run.output = run.output + child.readAll().toStdString();
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

std::string SkipReason(const Run& run) {
  if (run.exitCode != TestReaper::kSkipped) return "";
  // GoogleTest prints "FILE:LINE: Skipped", then the reason, then a blank line.
  static const QRegularExpression skipped(R"(: Skipped\n((?:.+\n)+))");
  const auto reason = skipped.match(QString::fromStdString(run.output));
  return reason.hasMatch() ? reason.captured(1).trimmed().toStdString() : "the child skipped the test";
}

std::string RunThisTest(const QProcessEnvironment& environment) {
  return Judged(RunThisTestAlone(environment), environment);
}

std::string Judged(const Run& run, const QProcessEnvironment& environment) {
  const int limit = ChildLimitMs();
  // One failure that says what went wrong, with the child's output once.
  const std::string where = Described(environment);
  if (!run.finished) {
    ADD_FAILURE() << "the test did not end within " << limit / 1000 << " s in a child process (" << where
                  << "); its output, with what it saw then:\n" << run.output;
    return "";
  }
  // Its verdict is the exit code its reaper gives: a pass of no test, as a
  // filter that names none runs, is no pass.
  const bool passed = run.exitCode == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
  if (!passed && SkipReason(run).empty()) {
    ADD_FAILURE() << "the test failed in a child process (" << where << ", exit code " << run.exitCode
                  << "); its output:\n" << run.output;
    return "";
  }
  RepeatLateLines(run.output);
  return SkipReason(run);
}

void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kScaleFactor, QString::fromStdString(factor));
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  if (const std::string why = RunThisTest(environment); !why.empty())
    ADD_FAILURE() << "the test skipped itself at scale " << factor << ": " << why;
}

std::string ScaleFactor() { return qEnvironmentVariable(kScaleFactor).toStdString(); }

}  // namespace TestChild
