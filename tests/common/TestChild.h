#pragma once
#include <map>
#include <string>

class QProcessEnvironment;

// The running test run again alone in a child process of the same test
// program, for what this process cannot change once its application exists:
// the platform (XServerChild) or the screen's device pixel ratio.
namespace TestChild {

// Runs the current test in a child with that environment and expects the
// child's test to pass; its output is shown when it does not.
void RunThisTest(const QProcessEnvironment& environment);

// How a child's run of the current test ended: within its time or not, by
// itself or by a signal, its exit code or signal, and its output (standard
// output and error together).
struct Run {
  bool finished = false;
  bool crashed = false;
  int exitCode = 0;
  std::string output;
};

// Runs the current test in a child with that environment and tells how it
// ended; a child still running after the time is killed.
Run RunThisTestAlone(const QProcessEnvironment& environment, int milliseconds = 120000);

// Runs the current test in a child whose screen has the device pixel ratio
// factor (QT_SCALE_FACTOR, read when the application starts), with the
// variables added to this process's environment.
void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables = {});

// The factor this process runs at when a test started it so; "" otherwise.
std::string ScaleFactor();

}  // namespace TestChild
