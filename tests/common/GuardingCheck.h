#pragma once
#include <string>

#include <gtest/gtest.h>

// A check that the tests of a program depend on (a form that must hold the
// controls their code reaches by name), run once before the program's first
// test. Where it finds a fault, one test, its owner, fails with the list, in
// the one program and shard that runs it; every other test of the program
// is reported skipped, the reason said once where the run starts and again
// under its summary, pointing to the owner. A run whose tests a check
// skipped and that failed nothing says so on a line of kSkippedMark, for
// the reader alone: the run's verdict is its reaper's exit code
// (TestReaper::kSkipped where nothing failed and nothing else went wrong,
// though another check's owner ran and passed: the check is noted in the
// run's progress), which CTest counts as a skip, so that one fault fails
// one CTest test and no shard of the program passes. The owners' tests
// themselves never skip, so each must need nothing but its check.
class GuardingCheck : public ::testing::Environment {
public:
  // The test that owns the check, and the program it is in.
  struct Owner {
    const char* suite;
    const char* test;
    const char* program;
  };

  // The line that ends a run whose tests a failed check skipped, and in
  // which nothing failed so far; it decides nothing.
  static constexpr const char* kSkippedMark = "[ SKIPPED BY A CHECK ]";

  // Where set to an owner's suite, a fault is added to that check's own,
  // so that the mechanism can be tried without breaking a form.
  static constexpr const char* kInjectedFault = "TOLV_FAILED_CHECK";

  // what: the heading of the list, as a sentence that names the
  // fault ("The main window's form lacks a control that its accessors name").
  GuardingCheck(std::string what, Owner owner);

  // What the check finds, one line a fault; "" where it finds nothing.
  std::string Faults() const;

  // The owner's test: fails with the faults, under their heading.
  void ExpectNoFault() const;

  void SetUp() override;

protected:
  // The check itself, one line a fault.
  virtual std::string Find() const = 0;

private:
  std::string Reason() const;
  const std::string fWhat;
  const Owner fOwner;
};
