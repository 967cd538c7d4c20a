/*
 * Turns a test run into lines of text in one open file and turns them back into a state. Each line
 * is a leading word and its rest: the listener's callbacks and the static notes append them
 * through Note, Sign adding the time where progress is measured. Read folds the whole file into a
 * Record, while RunningNow looks at its end alone for the latest sign. The words written and the
 * words compared in both readers must stay the same, and the order of lines matters, since a later
 * line can undo or replace what an earlier one said.
 */
#include "tests/common/TestProgress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "tests/common/SignalSafeText.h"

namespace {

// The same spelling goes into the plan, start, end and result lines, because NotRun matches
// planned tests with started ones by plain string equality.
std::string FullName(const ::testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

// The steady clock is the machine's monotonic one: the reaper reads the
// time a test started in the tests' process on its own clock.
long long Milliseconds(TestProgress::Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The inverse of Milliseconds, to the millisecond: what is finer was dropped when the sign was
// written.
TestProgress::Clock::time_point FromMilliseconds(long long milliseconds) {
  return TestProgress::Clock::time_point(std::chrono::milliseconds(milliseconds));
}

// What the rest of a sign of progress's line names (a test, a suite), and
// when it came.
std::string ReadSign(std::istringstream& fields, TestProgress::Clock::time_point* since = nullptr) {
  long long started = 0;
  fields >> started;
  std::string test;
  // Skips the space after the time, then takes all that is left, so a name holding spaces stays
  // whole.
  std::getline(fields >> std::ws, test);
  if (since) *since = FromMilliseconds(started);
  return test;
}

// The file's text from `most` bytes before its end (all of it where 0), its
// first line whole.
std::string TextOf(int fd, std::size_t most = 0) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return "";
  const auto size = static_cast<std::size_t>(file.st_size);
  // With most 8192, a file of 10000 bytes is read from byte 1808, one of 5000 bytes from its
  // start.
  const std::size_t from = most == 0 || size <= most ? 0 : size - most;
  std::string text(size - from, '\0');
  // pread leaves the descriptor's offset alone, so a look at the file does not move the place
  // where a process sharing that offset writes next.
  const ssize_t n = ::pread(fd, text.data(), text.size(), static_cast<off_t>(from));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  // The cut may fall inside a line, whose tail could pass for another word, so everything through
  // the first newline goes. With no newline, npos + 1 is 0 and nothing is erased.
  if (from > 0) text.erase(0, text.find('\n') + 1);
  return text;
}

// Whether none of the items after `self` (the tests of a suite, or the
// suites of the program), in their order of running, is to run: the
// suite's tear-down, or the program's end, comes next.
template <typename Item, typename Get>
bool NoneRunsAfter(const Item* self, int count, Get get) {
  bool after = false;
  for (int i = 0; i < count; ++i) {
    const Item* other = get(i);
    // Tested before `after` is set, so that `self` does not count as coming after itself. Of A, B
    // and C with `self` B, the answer is true exactly where C is not to run.
    if (after && other->should_run()) return false;
    after = after || other == self;
  }
  return true;
}

}  // namespace

void TestProgress::Note(int fd, const std::string& line) {
  const std::string text = line + "\n";
  // write may take only part of the text; the next turn goes on from the first byte not yet
  // written.
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

void TestProgress::Sign(const char* word, const std::string& of) const {
  Note(std::string(word) + " " + std::to_string(Milliseconds(Clock::now())) + " " + of);
}

void TestProgress::OnTestProgramStart(const ::testing::UnitTest& unitTest) {
  Note("filter " + GTEST_FLAG_GET(filter));
  std::string plan;
  for (int s = 0; s < unitTest.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unitTest.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      // Each test gets a line with its own "plan " prefix, joined here and written by one Note. A
      // run that selects no test writes no plan line, which leaves Record::planned empty.
      if (test.should_run()) plan += (plan.empty() ? "plan " : "\nplan ") + FullName(test);
    }
  }
  if (!plan.empty()) Note(plan);
}

void TestProgress::OnTestSuiteStart(const ::testing::TestSuite& suite) { Sign("set-up", suite.name()); }

void TestProgress::OnTestStart(const ::testing::TestInfo& test) { Sign("start", FullName(test)); }

// GoogleTest calls the listeners' end events in the reverse of the order they were appended, so
// this one has to be appended before those whose failures it is to count.
void TestProgress::OnTestEnd(const ::testing::TestInfo& test) {
  // Called after every other listener's OnTestEnd, so that a failure the
  // end of a test finds (a program it left) counts.
  const ::testing::TestResult& result = *test.result();
  Note(std::string(result.Failed() ? "failed " : result.Skipped() ? "skipped " : "passed ") + FullName(test));
  Sign("end", FullName(test));
  const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  // Tests that the filter or shard leaves out do not count as coming next. The "tear-down" sign
  // follows "end" at once and so replaces it as the latest sign.
  if (suite && NoneRunsAfter(&test, suite->total_test_count(), [suite](int t) { return suite->GetTestInfo(t); })) {
    Sign("tear-down", suite->name());
  }
}

void TestProgress::OnTestSuiteEnd(const ::testing::TestSuite& suite) {
  const ::testing::UnitTest& unitTest = *::testing::UnitTest::GetInstance();
  const bool last =
      NoneRunsAfter(&suite, unitTest.total_test_suite_count(), [&unitTest](int s) { return unitTest.GetTestSuite(s); });
  Sign(last ? "after-last" : "after-suite", suite.name());
}

void TestProgress::OnTestProgramEnd(const ::testing::UnitTest&) { Note("came to its end"); }

TestProgress::Record TestProgress::Read(int fd) {
  Record record;
  std::istringstream lines(TextOf(fd));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word == "plan") {
      record.planned.push_back(line.substr(5));
    } else if (word == "start") {
      // Stays set until an "end" line comes, so a run that broke off inside a test still names
      // that test.
      record.running = ReadSign(fields);
      record.started.push_back(record.running);
    } else if (word == "end") {
      record.running.clear();
    } else if (word == "passed" || word == "failed" || word == "skipped") {
      const std::string test = line.substr(word.size() + 1);
      (word == "passed" ? record.passed : word == "failed" ? record.failed : record.skipped).push_back(test);
    } else if (line == "came to its end") {
      record.cameToItsEnd = true;
    } else if (word == "filter") {
      record.filter = line.substr(word.size() + 1);
    } else if (word == "home") {
      record.homes.push_back(line.substr(word.size() + 1));
    } else if (word == "freezer") {
      record.freezerGroups.push_back(line.substr(word.size() + 1));
    } else if (word == "mount") {
      record.mounts.push_back(line.substr(word.size() + 1));
    } else if (word == "shared") {
      record.sharedFolders.push_back(line.substr(word.size() + 1));
    } else if (word == "not-made") {
      // Takes back the earlier "shared" line of the same path, so that a folder the run did not
      // make is not listed as its own.
      std::erase(record.sharedFolders, line.substr(word.size() + 1));
    } else if (word == "check-failed") {
      record.failedChecks.push_back(line.substr(word.size() + 1));
    } else if (line == "returned") {
      record.returned = true;
    } else if (word == "stopped" || word == "sent") {
      // Reads what WriteSent writes: "sent 6 4321 0 prog" is signal 6 from pid 4321, not gone,
      // named prog. A "stopped" line ends after the third number.
      record.sent.fromInside = word == "sent";
      fields >> record.sent.signal >> record.sent.sender >> record.sent.gone;
      std::getline(fields >> std::ws, record.sent.name);
    }
  }
  return record;
}

TestProgress::Running TestProgress::RunningNow(int fd, Clock::time_point began) {
  // Far more than the lines of a test's start and end take.
  constexpr std::size_t kTail = 8192;
  // Where the run is after each sign but a test's start, before what the
  // sign names.
  static const std::map<std::string, std::string> where = {{"set-up", "in the set-up of "},
                                                           {"end", "after "},
                                                           {"tear-down", "in the tear-down of "},
                                                           {"after-suite", "after the suite "},
                                                           {"after-last", "after its last test"}};
  // What is returned where no sign has been written yet; each sign read below replaces it, so the
  // last one in the file decides.
  Running now{"", "before its first test", "", began};
  std::istringstream lines(TextOf(fd, kTail));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    const auto phase = where.find(word);
    if (word == "start") {
      now.test = ReadSign(fields, &now.since);
      now.settingUp.clear();
    } else if (phase != where.end()) {
      const std::string of = ReadSign(fields, &now.since);
      now.test.clear();
      // "end 5000 A.x" gives "after A.x, before the next test"; a "tear-down 5000 A" after it
      // turns that into "in the tear-down of A". The suite's name in "after-last" is not shown.
      now.where = phase->second + (word == "after-last" ? "" : of);
      now.settingUp = word == "set-up" ? of : "";
      if (word == "end" || word == "after-suite") now.where += ", before the next test";
    }
  }
  return now;
}

void TestProgress::NoteHome(int fd, const std::string& folder) { Note(fd, "home " + folder); }

void TestProgress::NoteFreezerGroup(int fd, const std::string& group) { Note(fd, "freezer " + group); }

void TestProgress::NoteMount(int fd, const std::string& folder) { Note(fd, "mount " + folder); }

void TestProgress::NoteSharedFolder(int fd, const std::string& folder) { Note(fd, "shared " + folder); }

void TestProgress::NoteNotMade(int fd, const std::string& folder) { Note(fd, "not-made " + folder); }

void TestProgress::NoteFailedCheck(int fd, const std::string& reason) { Note(fd, "check-failed " + reason); }

void TestProgress::NoteReturned(int fd) { Note(fd, "returned"); }

// Builds the line in a fixed buffer and calls write directly, as Note's std::string could allocate
// inside a signal handler. The name comes as a separate pointer for the same reason; sent.name is
// not read here.
void TestProgress::WriteSent(int fd, const Sent& sent, const char* name) {
  SignalSafeText<96> line;
  line << (sent.fromInside ? "sent " : "stopped ") << static_cast<long>(sent.signal) << " " << sent.sender << " "
       << (sent.gone ? "1" : "0");
  if (sent.fromInside) line << " " << name;
  line << "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(fd, line.Text(), line.Length());
}

// A test that started but never ended is not among these: with A, B and C planned and a crash in
// B, only C is returned.
std::vector<std::string> TestProgress::Record::NotRun() const {
  std::vector<std::string> notRun;
  for (const std::string& test : planned) {
    if (std::find(started.begin(), started.end(), test) == started.end()) notRun.push_back(test);
  }
  return notRun;
}
