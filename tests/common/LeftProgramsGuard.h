#pragma once
#include <sys/types.h>

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/ProcessTree.h"

// No program a test starts outlives it: when a test ends, each program
// started during it that still runs (below the test program, detached ones
// included: TestReaper) fails the test, naming it, and is ended. A program
// that ends by itself a moment later (a detached one finishing) is left to.
// A program that a suite keeps for its tests on purpose (a shared desktop)
// is declared with KeepForSuite and checked when the suite ends instead;
// what still runs when the program ends is ended and makes it fail. A child
// test program on its parent's display server leaves the check to the
// parent's test (TestReaper::kLeavesToParent).
class LeftProgramsGuard : public ::testing::EmptyTestEventListener {
public:
  // How long a program still ending when its test ends is given to end by
  // itself: a moment on an idle machine, seconds for a program under the
  // sanitizers (whose leak check runs at its exit) on a loaded one.
  static constexpr std::chrono::seconds kEndingByItself{15};

  // The process (and what runs below it) stays across the running suite's
  // tests; it must have ended when the suite has.
  static void KeepForSuite(pid_t pid);

  void OnTestStart(const ::testing::TestInfo&) override;
  void OnTestEnd(const ::testing::TestInfo&) override;
  void OnTestSuiteEnd(const ::testing::TestSuite&) override;
  void OnTestProgramEnd(const ::testing::UnitTest&) override;

  // Whether the test program left programs running at its end.
  bool LeftAny() const { return fLeftAny; }

private:
  std::vector<ProcessTree::Process> fAtTestStart;
  bool fLeftAny = false;
};
