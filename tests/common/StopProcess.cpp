#include "tests/common/StopProcess.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <vector>

#include "platform/KeptProcesses.h"
#include "tests/common/LeftProgramsGuard.h"
#include "tests/common/ProcessTree.h"

void StopProcess(QProcess& process, pid_t asked) {
  if (process.state() == QProcess::NotRunning) return;
  const auto pid = static_cast<pid_t>(process.processId());
  const std::vector<ProcessTree::Process> outlived =
      ProcessTree::EndWhole(pid, asked, LeftProgramsGuard::kEndingByItself);
  if (!outlived.empty()) {
    ADD_FAILURE() << "the harness could not end what it started: these still ran "
                  << ProcessTree::kKilledEnd.count() << " s after they were killed (frozen, or held in the "
                  << "kernel's uninterruptible wait):\n"
                  << ProcessTree::Described(outlived);
  }
  // Where no pin could be had, the program is still this process's child,
  // whose pid no other process takes before Qt has collected it.
  process.kill();
  process.waitForFinished(static_cast<int>(std::chrono::milliseconds(ProcessTree::kKilledEnd).count()));
}

bool RunsNow(const QProcess& process) {
  return process.state() != QProcess::NotRunning &&
         KeptProcesses::SomeThreadRuns(static_cast<pid_t>(process.processId()));
}
