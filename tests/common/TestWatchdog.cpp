/*
 * Judges, from the last sign of progress the caller passes in, whether a run is still within its
 * time. Look measures the time since that sign and returns either the reason to end the run, a
 * notice that it still runs, or neither; NextLook then tells the caller when to come back. Nothing
 * here waits or ends a process. The state kept between looks is what was last seen running and
 * when its next notice is due.
 */
#include "tests/common/TestWatchdog.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The program ends its test this long before its shard's time is up, so
// that it says which test was running.
std::chrono::seconds MarginOf(std::chrono::seconds shardLimit) {
  // A shard of 1500 s gives up 60 s, one of 300 s gives up 30 s; below 10 s the whole-second
  // division leaves no margin.
  return std::min(std::chrono::seconds(60), shardLimit / 10);
}

// Unset and empty both give the default, but text that does not start with a number reads as 0,
// which for a limit means none.
std::chrono::seconds Seconds(const char* variable, std::chrono::seconds unset = std::chrono::seconds(0)) {
  const char* value = std::getenv(variable);
  return value && *value != '\0' ? std::chrono::seconds(std::strtol(value, nullptr, 10)) : unset;
}

// How soon a test that starts is seen.
constexpr std::chrono::seconds kLookEvery(1);

}  // namespace

TestWatchdog::TestWatchdog(std::chrono::seconds testLimit, std::chrono::seconds shardLimit, Clock::time_point start)
    : fTestLimit(testLimit),
      fShardLimit(shardLimit),
      fNoticeEvery(NoticeEvery()),
      fProgramDeadline(shardLimit.count() > 0 ? start + shardLimit - MarginOf(shardLimit) : Clock::time_point::max()),
      fLooked(Clock::now()) {}

TestWatchdog TestWatchdog::FromSetUp(Clock::time_point start) {
  return TestWatchdog(TestLimit(), Seconds("TOLV_SHARD_TIMEOUT"), start);
}

std::chrono::seconds TestWatchdog::BuiltInTestLimit() { return std::chrono::seconds(TOLV_TEST_LIMIT_SECONDS); }

std::chrono::seconds TestWatchdog::TestLimit() { return Seconds("TOLV_TEST_LIMIT", BuiltInTestLimit()); }

std::chrono::seconds TestWatchdog::NoticeEvery() {
  const std::chrono::seconds every = Seconds("TOLV_TEST_NOTICE", std::chrono::seconds(60));
  // Look steps the next notice on by this interval until it is past now, so zero or less would
  // keep it looping forever.
  return every.count() > 0 ? every : std::chrono::seconds(60);
}

TestWatchdog::Seen TestWatchdog::Look(const std::string& test, const std::string& where, Clock::time_point since) {
  fLooked = Clock::now();
  // The start time is compared too, so the same test run again counts from zero.
  if (test != fTest || where != fWhere || since != fStarted) {
    fTest = test;
    fWhere = where;
    fStarted = since;
    fNextNotice = since + fNoticeEvery;
  }
  Seen seen;
  const Clock::duration ran = fLooked - fStarted;
  const bool pastTheTestLimit = fTestLimit.count() > 0 && ran >= fTestLimit;
  // The limits come before the notice: where both are due at 480 s, only the reason to end is
  // given.
  if (pastTheTestLimit || fLooked >= fProgramDeadline) {
    seen.pastItsLimit = PastItsLimit(ran, pastTheTestLimit);
  } else if (fLooked >= fNextNotice) {
    // A late look gives one notice, not one for each missed: with 60 s between them, a look at 200
    // s sets the next to 240 s.
    seen.notice = Notice(ran);
    while (fNextNotice <= fLooked) fNextNotice += fNoticeEvery;
  }
  return seen;
}

TestWatchdog::Clock::time_point TestWatchdog::NextLook() const {
  Clock::time_point next = std::min({fLooked + kLookEvery, fProgramDeadline, fNextNotice});
  // Without the check, no limit would make the next look due at the start, already past.
  if (fTestLimit.count() > 0) next = std::min(next, fStarted + fTestLimit);
  return next;
}

std::string TestWatchdog::PastItsLimit(Clock::duration ran, bool pastTheTestLimit) const {
  const std::string seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ran).count());
  const std::string why = pastTheTestLimit ? "longer than a test may run (" + std::to_string(fTestLimit.count()) + " s)"
                                           : "and its shard's time with CTest (" + std::to_string(fShardLimit.count()) +
                                                 " s) is nearly up";
  if (!fTest.empty()) return fTest + " is still running after " + seconds + " s, " + why;
  return "The test program is still running " + fWhere + ": no test started or ended for " + seconds + " s, " + why;
}

std::string TestWatchdog::Notice(Clock::duration ran) const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ran).count();
  const std::string limit = fTestLimit.count() > 0
                                ? "the watchdog ends it at " + std::to_string(fTestLimit.count()) + " s"
                                : "no watchdog ends it (TOLV_TEST_LIMIT=0)";
  if (fTest.empty()) {
    return "[ RUNNING  ] The test program is still running " + fWhere + ": no test started or ended for " +
           std::to_string(seconds) + " s (" + limit + ")\n";
  }
  return "[ RUNNING  ] " + fTest + ": still running after " + std::to_string(seconds) + " s (" + limit + ")\n";
}
