#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// What a test program's run has come to, written as it goes into a file the
// reaper (TestReaper) gave it and read there once the run has ended: the
// tests the run was to run (its shard's, its filter's), each test as it
// starts and ends, and whether the run came to its end. A run that ended
// otherwise, by a crash or its watchdog, tells so the test it was in and
// the tests it kept from running. A run asked to stop (TestReaper) writes
// that too, with the signal and who sent it.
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
    int stopSignal = 0;  // the signal another process stopped the run by, if any
    long stopSender = 0;  // the pid that sent it; 0 for the terminal
    // The planned tests that never started, in the run's order.
    std::vector<std::string> NotRun() const;
  };
  static Record Read(int fd);
  // The line a run asked to stop writes ("stopped SIGNAL SENDER"), made
  // without allocating, as a signal handler must: its length in `line`.
  static std::size_t StopLine(int signal, long sender, char (&line)[48]);

private:
  void Note(const std::string& line) const;
  const int fFd;
};
