#include "tests/common/StopProcess.h"

#include <QProcess>

#include "platform/KeptProcesses.h"
#include "tests/common/LeftProgramsGuard.h"
#include "tests/common/ProcessTree.h"

void StopProcess(QProcess& process, pid_t asked) {
  if (process.state() == QProcess::NotRunning) return;
  const auto pid = static_cast<pid_t>(process.processId());
  ProcessTree::EndWhole(pid, asked, LeftProgramsGuard::kEndingByItself);
  // Where no pin could be had, the program is still this process's child,
  // whose pid no other process takes before Qt has collected it.
  process.kill();
  process.waitForFinished(-1);
}

bool RunsNow(const QProcess& process) {
  return process.state() != QProcess::NotRunning &&
         KeptProcesses::SomeThreadRuns(static_cast<pid_t>(process.processId()));
}
