#include "tests/common/TestProgress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace {

std::string FullName(const ::testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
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

void TestProgress::OnTestStart(const ::testing::TestInfo& test) { Note("start " + FullName(test)); }

void TestProgress::OnTestEnd(const ::testing::TestInfo& test) { Note("end " + FullName(test)); }

void TestProgress::OnTestProgramEnd(const ::testing::UnitTest&) { Note("came to its end"); }

TestProgress::Record TestProgress::Read(int fd) {
  Record record;
  struct stat file {};
  if (::fstat(fd, &file) != 0) return record;
  std::string text(static_cast<std::size_t>(file.st_size), '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("plan ", 0) == 0) {
      record.planned.push_back(line.substr(5));
    } else if (line.rfind("start ", 0) == 0) {
      record.started.push_back(line.substr(6));
      record.running = record.started.back();
    } else if (line.rfind("end ", 0) == 0) {
      record.running.clear();
    } else if (line == "came to its end") {
      record.cameToItsEnd = true;
    } else if (line.rfind("stopped ", 0) == 0) {
      std::istringstream fields(line.substr(8));
      fields >> record.stopSignal >> record.stopSender;
    }
  }
  return record;
}

std::size_t TestProgress::StopLine(int signal, long sender, char (&line)[48]) {
  std::size_t length = 0;
  const auto put = [&](const char* text) {
    while (*text != '\0' && length < sizeof line) line[length++] = *text++;
  };
  const auto number = [&](long value) {
    char digits[24];
    std::size_t count = 0;
    unsigned long rest = value < 0 ? 0 : static_cast<unsigned long>(value);
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0 && count < sizeof digits);
    while (count > 0 && length < sizeof line) line[length++] = digits[--count];
  };
  put("stopped ");
  number(signal);
  put(" ");
  number(sender);
  put("\n");
  return length;
}

std::vector<std::string> TestProgress::Record::NotRun() const {
  std::vector<std::string> notRun;
  for (const std::string& test : planned) {
    if (std::find(started.begin(), started.end(), test) == started.end()) notRun.push_back(test);
  }
  return notRun;
}
