#include "tests/common/TestWatchdog.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/common/ProcessTree.h"
#include "tests/common/TestReaper.h"

namespace {

// The program ends itself this long before its shard's time is up, so that
// it says which test was running.
std::chrono::seconds MarginOf(std::chrono::seconds shardLimit) {
  return std::min(std::chrono::seconds(60), shardLimit / 10);
}

std::chrono::seconds Seconds(const char* variable, std::chrono::seconds unset = std::chrono::seconds(0)) {
  const char* value = std::getenv(variable);
  return value && *value != '\0' ? std::chrono::seconds(std::strtol(value, nullptr, 10)) : unset;
}

}  // namespace

TestWatchdog::TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit)
    : fTestLimit(testLimit),
      fShardLimit(shardLimit),
      fNoticeEvery(NoticeEvery()),
      fProgramDeadline(shardLimit.count() > 0 ? Clock::now() + shardLimit - MarginOf(shardLimit)
                                              : Clock::time_point::max()),
      fThread([this] { Watch(); }) {}

TestWatchdog::~TestWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(fMutex);
    fStopping = true;
  }
  fChanged.notify_all();
  fThread.join();
}

TestWatchdog* TestWatchdog::FromSetUp() { return new TestWatchdog(TestLimit(), Seconds("TOLV_SHARD_TIMEOUT")); }

std::chrono::seconds TestWatchdog::BuiltInTestLimit() { return std::chrono::seconds(TOLV_TEST_LIMIT_SECONDS); }

std::chrono::seconds TestWatchdog::TestLimit() { return Seconds("TOLV_TEST_LIMIT", BuiltInTestLimit()); }

std::chrono::seconds TestWatchdog::NoticeEvery() {
  const std::chrono::seconds every = Seconds("TOLV_TEST_NOTICE", std::chrono::seconds(60));
  return every.count() > 0 ? every : std::chrono::seconds(60);
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test) {
  {
    const std::lock_guard<std::mutex> lock(fMutex);
    fTest = std::string(test.test_suite_name()) + "." + test.name();
    fTestStart = Clock::now();
    fNextNotice = fTestStart + fNoticeEvery;
  }
  fChanged.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&) {
  const std::lock_guard<std::mutex> lock(fMutex);
  fTest.clear();
}

void TestWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(fMutex);
  while (!fStopping) {
    if (fTest.empty()) {
      fChanged.wait(lock);
      continue;
    }
    Clock::time_point deadline = fProgramDeadline;
    if (fTestLimit.count() > 0) deadline = std::min(deadline, fTestStart + fTestLimit);
    const std::string test = fTest;
    const Clock::time_point started = fTestStart;
    const Clock::time_point wake = std::min(deadline, fNextNotice);
    if (fChanged.wait_until(lock, wake) != std::cv_status::timeout || fTest != test || fTestStart != started) continue;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) Bark(test, now - started);
    if (now >= fNextNotice) {
      Notice(test, now - started);
      while (fNextNotice <= now) fNextNotice += fNoticeEvery;
    }
  }
}

void TestWatchdog::Notice(const std::string& test, Clock::duration ran) const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ran).count();
  const std::string limit = fTestLimit.count() > 0
                                ? "the watchdog ends it at " + std::to_string(fTestLimit.count()) + " s"
                                : "no watchdog ends it (TOLV_TEST_LIMIT=0)";
  std::fprintf(stderr, "[ RUNNING  ] %s: still running after %lld s (%s)\n", test.c_str(),
               static_cast<long long>(seconds), limit.c_str());
  std::fflush(stderr);
}

void TestWatchdog::Bark(const std::string& test, Clock::duration ran) {
  const std::vector<ProcessTree::Process> programs = ProcessTree::Below(TestReaper::Root(), ::getpid());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ran).count();
  const std::string why = fTestLimit.count() > 0 && ran >= fTestLimit
                              ? "longer than a test may run (" + std::to_string(fTestLimit.count()) + " s)"
                              : "and its shard's time with CTest (" + std::to_string(fShardLimit.count()) +
                                    " s) is nearly up";
  std::fprintf(stderr, "\n%s is still running after %lld s, %s: the test program ends here with a failure.\n",
               test.c_str(), static_cast<long long>(seconds), why.c_str());
  if (!programs.empty()) {
    std::fprintf(stderr, "Programs it has running, ended now:\n%s", ProcessTree::Described(programs).c_str());
  }
  std::fflush(stderr);
  ProcessTree::End(programs);
  std::fflush(stdout);
  std::_Exit(1);
}
