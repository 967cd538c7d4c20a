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

// Runs the current test in a child whose screen has the device pixel ratio
// factor (QT_SCALE_FACTOR, read when the application starts), with the
// variables added to this process's environment.
void RunThisTestAtScale(const std::string& factor, const std::map<std::string, std::string>& variables = {});

// The factor this process runs at when a test started it so; "" otherwise.
std::string ScaleFactor();

}  // namespace TestChild
