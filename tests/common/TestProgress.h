#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a test program's run has come to, written as it goes into a file the
// reaper (TestReaper) gave it and read there once the run has ended: the
// tests the run was to run (its shard's, its filter's), each test as it
// starts and ends, and whether the run came to its end. A run that ended
// otherwise, by a crash or its watchdog, tells so the test it was in and
// the tests it kept from running.
class TestProgress : public ::testing::EmptyTestEventListener {
public:
  // Writes to the file open at fd.
  explicit TestProgress(int fd) : fFd(fd) {}

  void OnTestProgramStart(const ::testing::UnitTest& unitTest) override;
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
  void OnTestProgramEnd(const ::testing::UnitTest&) override;

  // What a run wrote, by the tests' full names ("Suite.Name").
  struct Record {
    std::vector<std::string> planned;  // none where the run ran no test (--gtest_list_tests)
    std::vector<std::string> started;
    std::string running;  // started and not ended; "" between tests
    bool cameToItsEnd = false;
    // The planned tests that never started, in the run's order.
    std::vector<std::string> NotRun() const;
  };
  static Record Read(int fd);

private:
  void Note(const std::string& line) const;
  const int fFd;
};
