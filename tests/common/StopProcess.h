#pragma once
#include <QProcess>

// Ends a program a test started (a server, a compositor): asks it to end,
// and kills it when it has not within 5 s.
inline void StopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) process.kill();
  process.waitForFinished();
}
