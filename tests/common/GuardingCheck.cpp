#include "tests/common/GuardingCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/TestProgress.h"
#include "tests/common/TestReaper.h"

namespace {

std::string FullName(const char* suite, const char* test) { return std::string(suite) + "." + test; }

// The owners' tests of every check of this program: they run whatever a
// check finds.
std::set<std::string>& OwnersTests() {
  static std::set<std::string> tests;
  return tests;
}

// Whether this process runs the owner's test (its shard, its filter).
bool RunsHere(const GuardingCheck::Owner& owner) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    if (std::strcmp(suite.name(), owner.suite) != 0) continue;
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (std::strcmp(test.name(), owner.test) == 0 && test.should_run()) return true;
    }
  }
  return false;
}

// Stands in for the run's printer once a check has failed: every test but
// an owner's is skipped as it starts, without the skip's own message under
// each (the reasons are said where the run starts and under its summary).
class SkippedByChecks : public ::testing::TestEventListener {
public:
  explicit SkippedByChecks(::testing::TestEventListener* printer) : fPrinter(printer) {}

  // Each failed check's reason once, however often the run repeats.
  void AddReason(const std::string& reason) {
    if (fReasons.find(reason) == std::string::npos) fReasons += (fReasons.empty() ? "" : "; ") + reason;
  }

  void OnTestStart(const ::testing::TestInfo& test) override {
    fPrinter->OnTestStart(test);
    if (OwnersTests().count(FullName(test.test_suite_name(), test.name()))) return;
    ++fSkipped;
    GTEST_SKIP() << fReasons;
  }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.skipped() && result.file_name() && std::strcmp(result.file_name(), __FILE__) == 0) return;
    fPrinter->OnTestPartResult(result);
  }
  void OnTestIterationEnd(const ::testing::UnitTest& unit, int iteration) override {
    fPrinter->OnTestIterationEnd(unit, iteration);
    if (fSkipped == 0) return;
    // Only a run that failed nothing reads as a skip to a person; the
    // reaper says the verdict by its exit code (TestReaper::kSkipped).
    const char* tag = unit.Passed() ? GuardingCheck::kSkippedMark : "[ CHECK    ]";
    std::printf("%s %d test%s skipped: %s.\n", tag, fSkipped, fSkipped == 1 ? "" : "s", fReasons.c_str());
    std::fflush(stdout);
    fSkipped = 0;
  }

  void OnTestProgramStart(const ::testing::UnitTest& unit) override { fPrinter->OnTestProgramStart(unit); }
  void OnTestIterationStart(const ::testing::UnitTest& unit, int iteration) override {
    fPrinter->OnTestIterationStart(unit, iteration);
  }
  void OnEnvironmentsSetUpStart(const ::testing::UnitTest& unit) override { fPrinter->OnEnvironmentsSetUpStart(unit); }
  void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& unit) override { fPrinter->OnEnvironmentsSetUpEnd(unit); }
  void OnTestSuiteStart(const ::testing::TestSuite& suite) override { fPrinter->OnTestSuiteStart(suite); }
  void OnTestCaseStart(const ::testing::TestCase& suite) override { fPrinter->OnTestCaseStart(suite); }
  void OnTestDisabled(const ::testing::TestInfo& test) override { fPrinter->OnTestDisabled(test); }
  void OnTestEnd(const ::testing::TestInfo& test) override { fPrinter->OnTestEnd(test); }
  void OnTestSuiteEnd(const ::testing::TestSuite& suite) override { fPrinter->OnTestSuiteEnd(suite); }
  void OnTestCaseEnd(const ::testing::TestCase& suite) override { fPrinter->OnTestCaseEnd(suite); }
  void OnEnvironmentsTearDownStart(const ::testing::UnitTest& unit) override {
    fPrinter->OnEnvironmentsTearDownStart(unit);
  }
  void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& unit) override {
    fPrinter->OnEnvironmentsTearDownEnd(unit);
  }
  void OnTestProgramEnd(const ::testing::UnitTest& unit) override { fPrinter->OnTestProgramEnd(unit); }

private:
  const std::unique_ptr<::testing::TestEventListener> fPrinter;
  std::string fReasons;
  int fSkipped = 0;
};

// Where the run's tests are skipped once a check has failed: made then, in
// the printer's stead (moved to the listeners' end, which matters little
// in a run whose tests barely run).
SkippedByChecks& Skipper() {
  static SkippedByChecks* const skipper = [] {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    auto* made = new SkippedByChecks(printer ? printer : new ::testing::EmptyTestEventListener);
    listeners.Append(made);
    return made;
  }();
  return *skipper;
}

}  // namespace

GuardingCheck::GuardingCheck(std::string what, Owner owner) : fWhat(std::move(what)), fOwner(owner) {
  OwnersTests().insert(FullName(owner.suite, owner.test));
}

std::string GuardingCheck::Faults() const {
  std::string faults = Find();
  const char* injected = std::getenv(kInjectedFault);
  if (injected && std::strcmp(injected, fOwner.suite) == 0)
    faults += std::string("a fault injected for this run (") + kInjectedFault + "=" + injected + ")\n";
  return faults;
}

void GuardingCheck::ExpectNoFault() const {
  const std::string faults = Faults();
  if (!faults.empty()) ADD_FAILURE() << fWhat << ":\n" << faults;
}

std::string GuardingCheck::Reason() const {
  const std::string owner = FullName(fOwner.suite, fOwner.test);
  return fWhat + ", which " + owner +
         (RunsHere(fOwner) ? " names in this run" : std::string(" (") + fOwner.program + ") names");
}

void GuardingCheck::SetUp() {
  if (Faults().empty()) return;
  const std::string reason = Reason();
  std::printf("[ CHECK    ] %s: every other test of this program is skipped until it passes.\n", reason.c_str());
  std::fflush(stdout);
  Skipper().AddReason(reason);
  // The run's verdict is then a skip, though another check's owner passes.
  TestProgress::NoteFailedCheck(TestReaper::ProgressFile(), reason);
}
