#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

// A test that runs too long names itself: when one test has run longer than
// its limit, or the program nears the time CTest allows its shard, the
// watchdog prints the test's full name, that it is still running and the
// programs it has, ends them, and ends the test program with a failure, so
// that CTest's output names the test instead of a shard cut short.
class TestWatchdog : public ::testing::EmptyTestEventListener {
public:
  // `testLimit` for each test, `shardLimit` for the whole program (from its
  // start, with a margin taken off), zero for none.
  TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit);
  ~TestWatchdog() override;
  TestWatchdog(const TestWatchdog&) = delete;
  TestWatchdog& operator=(const TestWatchdog&) = delete;

  // The limits CTest's set-up gives in the environment (TOLV_TEST_LIMIT and
  // TOLV_SHARD_TIMEOUT, seconds, from cmake/TolvTargets.cmake); none where
  // a variable is missing or 0, as in a test program started by hand.
  static TestWatchdog* FromSetUp();

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo&) override;

private:
  using Clock = std::chrono::steady_clock;
  void Watch();
  [[noreturn]] void Bark(const std::string& test, Clock::duration ran);

  const std::chrono::seconds fTestLimit;
  const std::chrono::seconds fShardLimit;
  const Clock::time_point fProgramDeadline;
  std::mutex fMutex;
  std::condition_variable fChanged;
  std::string fTest;  // "" between tests
  Clock::time_point fTestStart;
  bool fStopping = false;
  std::thread fThread;
};
