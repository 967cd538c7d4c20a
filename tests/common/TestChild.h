#pragma once
#include <map>
#include <string>

class QProcessEnvironment;

// The running test run again alone in a child process of the same test
// program, for what this process cannot change once its application exists:
// the platform (XServerChild) or the screen's device pixel ratio.
namespace TestChild {

// The mark of a line a child prints that its parent repeats even where the
// child passes: a run the desktop made too slow to judge, run again
// (tests/installer/CarriedInTime.h), which the long runs count.
inline constexpr const char* kLateMark = "[ late     ]";

// Runs the current test in a child with that environment and expects the
// child's test to pass; its output is shown when it does not, and its lines
// marked kLateMark are repeated when it does. Where the
// child skipped the test, its reason is returned ("" otherwise), for the
// caller to skip with it.
std::string RunThisTest(const QProcessEnvironment& environment);

// How a child's run of the current test ended: within its time or not, by
// itself or by a signal, its exit code or signal, and its output (standard
// output and error together; at a deadline, what the child saw then, as
// DesktopPicture tells it, is in it).
struct Run {
  bool finished = false;
  bool crashed = false;
  int exitCode = 0;
  std::string output;
};

// How long a child's run may take: a minute less than one test may run
// under the watchdog (TestWatchdog::TestLimit, by hand as under CTest), so
// that the child is asked what it saw before the watchdog ends everything;
// 10 minutes where no watchdog limits a test (TOLV_TEST_LIMIT=0).
int ChildLimitMs();

// Runs the current test in a child with that environment and tells how it
// ended; a child still running after the time is asked what it saw, then
// killed.
Run RunThisTestAlone(const QProcessEnvironment& environment, int milliseconds = ChildLimitMs());

// Expects the child's run (of that environment) to have passed, as
// RunThisTest does, and returns the child's reason where it skipped.
std::string Judged(const Run& run, const QProcessEnvironment& environment);

// The reason the child gave where it skipped its test (its exit code
// TestReaper::kSkipped), "" where it did not.
std::string SkipReason(const Run& run);

// Runs the current test in a child whose screen has the device pixel ratio
// factor (QT_SCALE_FACTOR, read when the application starts), with the
// variables added to this process's environment.
void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables = {});

// The factor this process runs at when a test started it so; "" otherwise.
std::string ScaleFactor();

}  // namespace TestChild
