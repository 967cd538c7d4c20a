#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// What a test program's run has come to, written as it goes into a file the
// reaper (TestReaper) gave it and read there while the run goes on and once
// it has ended: its filter and the tests it was to run (its shard's, its
// filter's), each suite's set-up and tear-down, each test as it starts and ends (each
// with its time, the signs of progress a hang is measured from) and how it
// ended (passed, failed or skipped), and whether the run came to its end. A run that ended otherwise, by a crash
// or at a limit, tells so where it was and the tests it kept from running.
// A run ended by a signal another process sent it (TestReaper) writes that
// too, with the signal and who sent it; what a run leaves that the reaper
// cleans once it has ended however (its private home, what its tests made
// outside its folders: SystemState), each noted before it is made; and a
// check that failed (GuardingCheck), which makes its tests' skips the run's
// verdict.
class TestProgress : public ::testing::EmptyTestEventListener {
public:
  using Clock = std::chrono::steady_clock;

  // Writes to the file open at fd.
  explicit TestProgress(int fd) : fFd(fd) {}

  void OnTestProgramStart(const ::testing::UnitTest& unitTest) override;
  void OnTestSuiteStart(const ::testing::TestSuite& suite) override;
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
  void OnTestSuiteEnd(const ::testing::TestSuite& suite) override;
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
    // The sender had ended (and been collected) before it could be looked
    // at: whether it was a program of the run cannot be told.
    bool gone = false;
  };

  // What a run wrote, by the tests' full names ("Suite.Name").
  struct Record {
    std::string filter;  // the test framework's, which chose the tests planned
    // None where the run ran no test: it listed them (--gtest_list_tests),
    // or its filter or shard selected none that runs.
    std::vector<std::string> planned;
    std::vector<std::string> started;
    std::string running;  // started and not ended; "" between tests
    // The tests that ended, by how.
    std::vector<std::string> passed;
    std::vector<std::string> failed;
    std::vector<std::string> skipped;
    bool cameToItsEnd = false;
    // The test main came back from its tests, or from listing them, which
    // no listener hears of.
    bool returned = false;
    Sent sent;
    std::vector<std::string> homes;  // the private homes it made
    std::vector<std::string> freezerGroups;  // that its tests made (SystemState)
    std::vector<std::string> mounts;         // of the file systems its tests mounted
    std::vector<std::string> sharedFolders;  // its tests made in the shared temporary folder
    // The checks that failed (GuardingCheck), by their reasons: the tests
    // they skipped are the run's verdict.
    std::vector<std::string> failedChecks;
    // The planned tests that never started, in the run's order.
    std::vector<std::string> NotRun() const;
  };
  static Record Read(int fd);

  // The test running now and when it started, or between tests where the
  // run is ("in the set-up of Suite", "after its last test") and since
  // when (`began`, the run's start, before any sign), read from the end of
  // the file alone, as the run goes on.
  struct Running {
    std::string test;  // "" between tests
    std::string where;  // between tests
    std::string settingUp;  // the suite whose set-up runs, where one does
    Clock::time_point since;
  };
  static Running RunningNow(int fd, Clock::time_point began);

  // Notes a private home the run made, for the reaper to remove once the
  // run has ended.
  static void NoteHome(int fd, const std::string& folder);
  // Notes, before it is made, a freezer group, a mount or a shared folder
  // of a test's (SystemState), for the reaper to undo however the run ends.
  static void NoteFreezerGroup(int fd, const std::string& group);
  static void NoteMount(int fd, const std::string& folder);
  static void NoteSharedFolder(int fd, const std::string& folder);
  // Notes that the shared folder noted was not made (its name was taken).
  static void NoteNotMade(int fd, const std::string& folder);
  // Notes a check that failed and skips the run's tests (GuardingCheck).
  static void NoteFailedCheck(int fd, const std::string& reason);
  // Notes that the test main came back from its tests.
  static void NoteReturned(int fd);

  // Writes the line of a signal sent (from a signal handler: it allocates
  // nothing): the signal, its sender, whether the sender was gone, and
  // where it came from inside the run the sender's name.
  static void WriteSent(int fd, const Sent& sent, const char* name);

private:
  static void Note(int fd, const std::string& line);
  void Note(const std::string& line) const { Note(fFd, line); }
  // A sign of progress: the word, the time, what it is of.
  void Sign(const char* word, const std::string& of) const;
  const int fFd;
};
