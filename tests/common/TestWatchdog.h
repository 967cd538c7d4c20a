#pragma once
#include <chrono>
#include <string>

// A test that runs long says so, and one that runs too long is named: once a
// minute a running test's full name and how long it has run are said, and
// once one test has run longer than its limit, or the program nears the time
// CTest allows its shard, the test is to be ended with a failure. The
// reaper (TestReaper) keeps the watch from outside the tests' process, on
// what that process writes as each test starts (TestProgress), so that it
// holds however a test hangs: a loop, a wait, a process stopped by a
// signal, a thread starved.
class TestWatchdog {
public:
  using Clock = std::chrono::steady_clock;

  // `testLimit` for each test, `shardLimit` for the whole program from
  // `start`, with a margin taken off; zero for none.
  TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit, Clock::time_point start);

  // The limits CTest's set-up gives in the environment (TOLV_TEST_LIMIT and
  // TOLV_SHARD_TIMEOUT, seconds, from cmake/TolvTargets.cmake). A test
  // program started by hand has the same limit for one test, built in
  // (TestLimit), and no shard's.
  static TestWatchdog FromSetUp(Clock::time_point start);

  // The limit of one test: TOLV_TEST_LIMIT where it is set (0 for none),
  // else the one CTest gives, built into the test programs.
  static std::chrono::seconds TestLimit();
  // The built-in one (TOLV_TEST_LIMIT in cmake/TolvTargets.cmake).
  static std::chrono::seconds BuiltInTestLimit();

  // How often a running test says it still runs: TOLV_TEST_NOTICE seconds
  // where set (for the tests of this), else a minute.
  static std::chrono::seconds NoticeEvery();

  // What a look at the running test found: the word that it still runs,
  // where due ("[ RUNNING  ] Suite.Name: still running after 120 s (the
  // watchdog ends it at 480 s)"), and why it is to be ended ("Suite.Name is
  // still running after 480 s, longer than a test may run (480 s)"); each
  // "" where there is none.
  struct Seen {
    std::string notice;
    std::string pastItsLimit;
  };
  // Looks at the test running now ("" between tests), which started then.
  Seen Look(const std::string& test, Clock::time_point started);

  // When to look again at the latest: a second on, to see a test start, or
  // sooner where a notice or the deadline of the test looked at is due.
  Clock::time_point NextLook() const;

private:
  std::string Notice(Clock::duration ran) const;

  const std::chrono::seconds fTestLimit;
  const std::chrono::seconds fShardLimit;
  const std::chrono::seconds fNoticeEvery;
  const Clock::time_point fProgramDeadline;
  std::string fTest;  // the test last looked at; "" between tests
  Clock::time_point fStarted;
  Clock::time_point fNextNotice;
  Clock::time_point fLooked;
};
