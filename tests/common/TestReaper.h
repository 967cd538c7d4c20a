#pragma once
#include <sys/types.h>

#include <string>

// Keeps every program the tests start below the test program, to the end,
// lets no test that ends the program keep the others from running, holds
// each test to its limit, and stops the whole run when asked.
// The test main calls Start first: the process forks, and its first half
// stays behind as the reaper (a child subreaper, so that a program started
// detached, whose parent ends at once, is handed to it rather than to the
// system) while the second half returns and runs the tests, in a process
// group of its own, writing how far it came (TestProgress) and its output
// through the reaper (OutputRelay).
// The reaper collects the programs handed to it as they end, passes on a
// request to stop (SIGTERM, SIGINT, SIGHUP), one to tell what the tests see
// (SIGUSR1, DesktopPicture) and a terminal's Ctrl-Z and continuing to the
// tests, keeps the watch on them (TestWatchdog: a test, or a suite's set-up
// or tear-down, past its limit is named and ended, whatever its process
// does, stopped or starved), watches what started the test program, and once
// the tests' process has ended, by any path, a crash included, thaws what
// its tests froze (SystemState), ends every program still below it, names
// them (and what a kill did not end), removes what the run left (what its
// tests made of the system, its private home, whatever modes its tests left
// on the folders there, and the display locks of the X servers it
// started), and ends with the tests' own status (a failure where it had to
// end any, or could not remove all). Every wait of its own on a process has
// a limit, and names what outlived it.
// A run asked to stop from outside it (the reaper or its process group sent
// one of those signals, or the tests' process by a process that is not
// below the reaper), whose launcher has ended (CTest stopped alone), or
// whose terminal has hung up (whoever leads its session, which may pass
// no SIGHUP on) is stopped, also while the reaper ends the run: the tests' process is killed should it not
// end within 3 s (at once on a second request), the reaper names the test
// it stopped in ("[  STOPPED ]") with its last lines, on the terminal too
// where a terminal's Ctrl-C stopped it and the output goes elsewhere (to
// CTest), ends everything below it, runs no test again, and ends by that
// signal. A signal that was ignored when the program started (nohup's
// SIGHUP, a background job's SIGINT) stays ignored.
// Where the tests' process ended otherwise in mid-run (a crash, a signal
// that it or a program of the run sent, a sanitizer's report, a test past
// its limit), the reaper names the test it ended in with its last lines
// (and the signal's sender), and forks the tests' process again for the
// tests of the run (of its shard, under CTest) that did not run, as long as
// the shard's time allows (else it lists them); it then ends as the first
// run that ended so did, under a summary of every run.
// The reaper alone says the run's verdict, by its exit code, and a run
// passes only where its tests' process came to its end: a run that skipped
// every test it ran (a failed check's, or each test's own skip), or whose
// tests a failed check skipped while only other checks' owners passed, ends
// with kSkipped, which CTest counts as a skip (SKIP_RETURN_CODE,
// cmake/TolvTargets.cmake), only where the tests' process came to its end
// and exited 0, in one run, leaving no program, and no stop came; a tests'
// process that exits with kSkipped itself fails, and so do a run that ran
// no test (its filter or shard selected none), naming its filter, and one
// whose process ended before it wrote its plan, whatever its exit code. No
// text in the output counts.
// A stop is said beside the run's output, where it may no longer be read
// (CTest, which reads it, stopped too): in the stop file (the tests not run
// listed), on the standard error of the program that started the test
// program where that has ended, and on the terminal where the terminal
// stopped it; the report of a stop names the stop file.
namespace TestReaper {

// The exit code of a run that skipped every test it ran.
inline constexpr int kSkipped = TOLV_SKIPPED_EXIT_CODE;

// Where set, the file a stop of the run is written to (else the build's
// test output's stopped-runs.txt); the test main sets it for the programs
// its tests start, in its private home.
inline constexpr const char* kStopFile = "TOLV_TEST_STOP_FILE";

// The file a stop of this run is written to.
std::string StopFile();

// Returns in the tests' process only. A reaper that cannot start says why
// and ends the program with a failure: no test runs without it.
void Start();

// After the test framework read its flags: keeps the colours of a terminal
// the relayed output reaches, and in a tests' process started again runs
// only the tests the earlier run left.
void TakeFlags();

// The file the tests' progress goes to (TestProgress).
int ProgressFile();

// Set in the environment of a child test program that runs on a display
// server of its parent's (WaylandChild, XServerChild): the programs it leaves
// run on that server and end with it, so they go to the parent's reaper,
// and the parent's test, which ends the server, checks them when it ends.
inline constexpr const char* kLeavesToParent = "TOLV_TEST_LEAVES_TO_PARENT";

// Whether this test program was started so.
bool LeavesToParent();

// The process below which every program the tests start runs: the reaper,
// or this process where there is none.
pid_t Root();

}  // namespace TestReaper
