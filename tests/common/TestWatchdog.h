#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

// A test that runs long says so, and one that runs too long names itself:
// once a minute a running test prints its full name and how long it has
// run, and when one test has run longer than its limit, or the program nears
// the time CTest allows its shard, the watchdog prints the test's full name,
// that it is still running and the programs it has, ends them, and ends the
// test program with a failure, so that the output names the test instead of
// a shard cut short or a terminal that says nothing.
class TestWatchdog : public ::testing::EmptyTestEventListener {
public:
  // `testLimit` for each test, `shardLimit` for the whole program (from its
  // start, with a margin taken off), zero for none.
  TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit);
  ~TestWatchdog() override;
  TestWatchdog(const TestWatchdog&) = delete;
  TestWatchdog& operator=(const TestWatchdog&) = delete;

  // The limits CTest's set-up gives in the environment (TOLV_TEST_LIMIT and
  // TOLV_SHARD_TIMEOUT, seconds, from cmake/TolvTargets.cmake). A test
  // program started by hand has the same limit for one test, built in
  // (TestLimit), and no shard's.
  static TestWatchdog* FromSetUp();

  // The limit of one test: TOLV_TEST_LIMIT where it is set (0 for none),
  // else the one CTest gives, built into the test programs.
  static std::chrono::seconds TestLimit();
  // The built-in one (TOLV_TEST_LIMIT in cmake/TolvTargets.cmake).
  static std::chrono::seconds BuiltInTestLimit();

  // How often a running test says it still runs: TOLV_TEST_NOTICE seconds
  // where set (for the tests of this), else a minute.
  static std::chrono::seconds NoticeEvery();

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo&) override;

private:
  using Clock = std::chrono::steady_clock;
  void Watch();
  [[noreturn]] void Bark(const std::string& test, Clock::duration ran);
  void Notice(const std::string& test, Clock::duration ran) const;

  const std::chrono::seconds fTestLimit;
  const std::chrono::seconds fShardLimit;
  const std::chrono::seconds fNoticeEvery;
  const Clock::time_point fProgramDeadline;
  std::mutex fMutex;
  std::condition_variable fChanged;
  std::string fTest;  // "" between tests
  Clock::time_point fTestStart;
  Clock::time_point fNextNotice;
  bool fStopping = false;
  std::thread fThread;
};
