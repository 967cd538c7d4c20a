#pragma once
#include <chrono>
#include <string>

// A test that runs long says so, and a hang anywhere is named: once a minute
// a running test's full name and how long it has run are said (or where the
// run is between tests, a suite's set-up or tear-down, and how long since
// a test started or ended), and once that has lasted longer than the limit
// of one test, or the program nears the time CTest allows its shard,
// whatever phase it is in, the run is to be ended with a failure. The
// reaper (TestReaper) keeps the watch from outside the tests' process, on
// the signs of progress that process writes (TestProgress), so that it
// holds however it hangs: a loop, a wait, a process stopped by a signal, a
// thread starved.
class TestWatchdog {
public:
  using Clock = std::chrono::steady_clock;

  // `testLimit` for each test, `shardLimit` for the whole program from
  // `start`, with a margin taken off; zero for none.
  TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit, Clock::time_point start);

  // The limits in the environment: TOLV_TEST_LIMIT, the caller's own by hand
  // as under CTest, else the one built in; TOLV_SHARD_TIMEOUT, which CTest's
  // set-up gives (seconds, cmake/TolvTargets.cmake), none by hand.
  static TestWatchdog FromSetUp(Clock::time_point start);

  // The limit of one test: TOLV_TEST_LIMIT where it is set (0 for none),
  // else the one built into the test programs.
  static std::chrono::seconds TestLimit();
  // The built-in one (the cache option TOLV_TEST_LIMIT, else its default in
  // cmake/TolvTargets.cmake).
  static std::chrono::seconds BuiltInTestLimit();

  // How often a running test says it still runs: TOLV_TEST_NOTICE seconds
  // where set (for the tests of this), else a minute.
  static std::chrono::seconds NoticeEvery();

  // What a look at the run found: the word that it still runs, where due
  // ("[ RUNNING  ] Suite.Name: still running after 120 s (the watchdog ends
  // it at 480 s)"), and why it is to be ended ("Suite.Name is still running
  // after 480 s, longer than a test may run (480 s)", "The test program is
  // still running in the set-up of Suite: no test started or ended for
  // 480 s, …"); each "" where there is none.
  struct Seen {
    std::string notice;
    std::string pastItsLimit;
  };
  // Looks at the test running now, or where the run is between tests
  // (`test` ""), since the last sign of progress.
  Seen Look(const std::string& test, const std::string& where, Clock::time_point since);

  // When to look again at the latest: a second on, to see a sign of
  // progress, or sooner where a notice or a deadline is due.
  Clock::time_point NextLook() const;

private:
  std::string Notice(Clock::duration ran) const;
  std::string PastItsLimit(Clock::duration ran, bool pastTheTestLimit) const;

  const std::chrono::seconds fTestLimit;
  const std::chrono::seconds fShardLimit;
  const std::chrono::seconds fNoticeEvery;
  const Clock::time_point fProgramDeadline;
  std::string fTest;  // the test last looked at; "" between tests
  std::string fWhere;  // where the run was between tests
  Clock::time_point fStarted;  // the last sign of progress
  Clock::time_point fNextNotice;
  Clock::time_point fLooked;
};
