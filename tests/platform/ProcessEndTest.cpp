#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <thread>

#include "platform/ProcessEnd.h"

namespace {

constexpr const char* kInChild = "TOLV_PROCESS_END_CHILD";

}  // namespace

// A program whose teardown hangs (as Qt's Wayland client can while its
// application object is destroyed) still ends, with its own exit code.
TEST(ProcessEnd, EndsAProcessWhoseTeardownHangsWithItsCode) {
  if (qEnvironmentVariableIsSet(kInChild)) {
    ProcessEnd::EndWithin(std::chrono::milliseconds(200), 42);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kInChild, "1");
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProcessEnd.*"});
  // The child ends 200 ms into its test; its start is the machine's pace (a
  // test program under the sanitizers, on a loaded core, takes seconds), so
  // only a child that never ends meets a minute.
  constexpr int kEndedMs = 60000;
  const bool ended = child.waitForFinished(kEndedMs);
  if (!ended) child.kill();
  ASSERT_TRUE(ended) << "the process did not end within " << kEndedMs / 1000
                     << " s, where it ends 200 ms into its test: its teardown's hang was not ended";
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 42);
}
