#include "tests/common/TestProgress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "tests/common/SignalSafeText.h"

namespace {

std::string FullName(const ::testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

// The steady clock is the machine's monotonic one: the reaper reads the
// time a test started in the tests' process on its own clock.
long long Milliseconds(TestProgress::Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

TestProgress::Clock::time_point FromMilliseconds(long long milliseconds) {
  return TestProgress::Clock::time_point(std::chrono::milliseconds(milliseconds));
}

// The test that the rest of a "start" line names, and when it started.
std::string ReadStart(std::istringstream& fields, TestProgress::Clock::time_point* since = nullptr) {
  long long started = 0;
  fields >> started;
  std::string test;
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
  const std::size_t from = most == 0 || size <= most ? 0 : size - most;
  std::string text(size - from, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), static_cast<off_t>(from));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  if (from > 0) text.erase(0, text.find('\n') + 1);
  return text;
}

}  // namespace

void TestProgress::Note(const std::string& line) const {
  const std::string text = line + "\n";
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fFd, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

void TestProgress::OnTestProgramStart(const ::testing::UnitTest& unitTest) {
  std::string plan;
  for (int s = 0; s < unitTest.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unitTest.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (test.should_run()) plan += (plan.empty() ? "plan " : "\nplan ") + FullName(test);
    }
  }
  if (!plan.empty()) Note(plan);
}

void TestProgress::OnTestStart(const ::testing::TestInfo& test) {
  Note("start " + std::to_string(Milliseconds(Clock::now())) + " " + FullName(test));
}

void TestProgress::OnTestEnd(const ::testing::TestInfo& test) { Note("end " + FullName(test)); }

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
      record.running = ReadStart(fields);
      record.started.push_back(record.running);
    } else if (word == "end") {
      record.running.clear();
    } else if (line == "came to its end") {
      record.cameToItsEnd = true;
    } else if (word == "stopped" || word == "sent") {
      record.sent.fromInside = word == "sent";
      fields >> record.sent.signal >> record.sent.sender;
      std::getline(fields >> std::ws, record.sent.name);
    }
  }
  return record;
}

TestProgress::Running TestProgress::RunningNow(int fd) {
  // Far more than the lines of a test's start and end take.
  constexpr std::size_t kTail = 8192;
  Running now;
  std::istringstream lines(TextOf(fd, kTail));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word == "start") now.test = ReadStart(fields, &now.since);
    if (word == "end") now.test.clear();
  }
  return now;
}

void TestProgress::WriteSent(int fd, int signal, long sender, const char* name, bool fromInside) {
  SignalSafeText<96> line;
  line << (fromInside ? "sent " : "stopped ") << static_cast<long>(signal) << " " << sender;
  if (fromInside) line << " " << name;
  line << "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(fd, line.Text(), line.Length());
}

std::vector<std::string> TestProgress::Record::NotRun() const {
  std::vector<std::string> notRun;
  for (const std::string& test : planned) {
    if (std::find(started.begin(), started.end(), test) == started.end()) notRun.push_back(test);
  }
  return notRun;
}
