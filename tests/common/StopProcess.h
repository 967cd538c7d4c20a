#pragma once
#include <sys/types.h>

class QProcess;

// Ends a program a test started (a server, a compositor) and everything it
// started, and returns once each has ended (ProcessTree::EndWhole): the
// program, or `asked` below it where its end ends the rest, is asked to
// end, and what still runs after the time the leftover check gives a
// program ending by itself is killed. What a kill did not end in the time
// it takes fails the test, named. A program that has not yet told Qt of its
// start counts as started.
void StopProcess(QProcess& process, pid_t asked = 0);

// Whether the program runs now, as the system tells: QProcess's state is
// what its events last told it, a start or an end that came meanwhile not
// yet heard.
bool RunsNow(const QProcess& process);
