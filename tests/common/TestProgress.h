#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// What a test program's run has come to, written as it goes into a file the
// reaper (TestReaper) gave it and read there while the run goes on and once
// it has ended: the tests the run was to run (its shard's, its filter's),
// each test as it starts (and when) and ends, and whether the run came to
// its end. A run that ended otherwise, by a crash or at the limit of a
// test, tells so the test it was in and the tests it kept from running. A
// run ended by a signal another process sent it (TestReaper) writes that
// too, with the signal and who sent it.
class TestProgress : public ::testing::EmptyTestEventListener {
public:
  using Clock = std::chrono::steady_clock;

  // Writes to the file open at fd.
  explicit TestProgress(int fd) : fFd(fd) {}

  void OnTestProgramStart(const ::testing::UnitTest& unitTest) override;
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
  void OnTestProgramEnd(const ::testing::UnitTest&) override;

  // A signal another process sent the tests' process, which it ended by: a
  // stop from outside the run (a person, a terminal, CTest), or a signal
  // sent from inside it (by the tests' process itself or a program below
  // the test program), which is the running test's fault.
  struct Sent {
    int signal = 0;  // 0: none came
    long sender = 0;  // its pid; 0 for the terminal
    std::string name;  // the sender's, where it came from inside
    bool fromInside = false;
  };

  // What a run wrote, by the tests' full names ("Suite.Name").
  struct Record {
    std::vector<std::string> planned;  // none where the run ran no test (--gtest_list_tests)
    std::vector<std::string> started;
    std::string running;  // started and not ended; "" between tests
    bool cameToItsEnd = false;
    Sent sent;
    // The planned tests that never started, in the run's order.
    std::vector<std::string> NotRun() const;
  };
  static Record Read(int fd);

  // The test running now ("" between tests) and when it started, read from
  // the end of the file alone, as the run goes on.
  struct Running {
    std::string test;
    Clock::time_point since;
  };
  static Running RunningNow(int fd);

  // Writes the line of a signal sent (from a signal handler: it allocates
  // nothing): the signal, its sender, and where it came from inside the run
  // the sender's name.
  static void WriteSent(int fd, int signal, long sender, const char* name, bool fromInside);

private:
  void Note(const std::string& line) const;
  const int fFd;
};
