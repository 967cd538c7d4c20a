#pragma once
#include <signal.h>
#include <sys/prctl.h>

#include <QProcess>

// A program a test starts itself is asked to end (SIGTERM) when the test
// program's process ends first, by any path, a crash or a kill included.
// Run in the child between fork and exec.
inline void EndWithTests() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

inline void EndsWithTests(QProcess& process) { process.setChildProcessModifier(EndWithTests); }
