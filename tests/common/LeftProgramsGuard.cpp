/*
 * Finds programs left running by comparing snapshots of the processes below the test program.
 * OnTestStart records what already runs, and OnTestEnd fails the test for what is new since then
 * and not kept for the suite. The suite's end and the program's end then check everything still
 * running, with no exemptions. All three checks go through EndLeft, which waits, ends what remains
 * and returns the text to report.
 */
#include "tests/common/LeftProgramsGuard.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/common/TestReaper.h"

namespace {

// Programs the running suite keeps on purpose, with what runs below them.
std::vector<pid_t> gKeptForSuite;

// Most tests start none: a look at the kernel's lists of children says so
// quickly.
std::vector<ProcessTree::Process> Running() {
  if (ProcessTree::NothingBelow(TestReaper::Root(), ::getpid())) return {};
  return ProcessTree::Below(TestReaper::Root(), ::getpid());
}

bool Among(const ProcessTree::Process& process, const std::vector<ProcessTree::Process>& processes) {
  return std::find(processes.begin(), processes.end(), process) != processes.end();
}

// A kept pid that no longer runs adds no entry of its own. A process may be listed twice, when one
// kept program runs below another, which does no harm as the list is only searched.
std::vector<ProcessTree::Process> KeptForSuite() {
  std::vector<ProcessTree::Process> kept;
  const std::vector<ProcessTree::Process> running = Running();
  for (const pid_t pid : gKeptForSuite) {
    for (const ProcessTree::Process& process : running) {
      if (process.pid == pid) kept.push_back(process);
    }
    const std::vector<ProcessTree::Process> below = ProcessTree::Below(pid);
    kept.insert(kept.end(), below.begin(), below.end());
  }
  return kept;
}

// Of the programs, those that still run once those ending by themselves
// have had their time to, which are then ended, described, with those that
// a kill did not end; "" where none was left.
std::string EndLeft(const std::vector<ProcessTree::Process>& programs) {
  if (programs.empty() || ProcessTree::WaitForEnd(programs, LeftProgramsGuard::kEndingByItself)) return "";
  // Looked up again after the wait, so of three programs where one ended in time, only the other
  // two are ended and named.
  const std::vector<ProcessTree::Process> left = ProcessTree::StillRunning(programs);
  const std::vector<ProcessTree::Process> outlived = ProcessTree::End(left);
  if (outlived.empty()) return ProcessTree::Described(left);
  return ProcessTree::Described(left) + "of which these still ran " + std::to_string(ProcessTree::kKilledEnd.count()) +
         " s after they were killed, and are left running:\n" + ProcessTree::Described(outlived);
}

}  // namespace

void LeftProgramsGuard::KeepForSuite(pid_t pid) { gKeptForSuite.push_back(pid); }

void LeftProgramsGuard::OnTestStart(const ::testing::TestInfo&) { fAtTestStart = Running(); }

void LeftProgramsGuard::OnTestEnd(const ::testing::TestInfo&) {
  if (TestReaper::LeavesToParent()) return;
  const std::vector<ProcessTree::Process> kept = KeptForSuite();
  std::vector<ProcessTree::Process> started;
  for (const ProcessTree::Process& process : Running()) {
    // With A running at the start, B kept and A, B and C running now, only C is the test's.
    if (!Among(process, fAtTestStart) && !Among(process, kept)) started.push_back(process);
  }
  const std::string left = EndLeft(started);
  if (!left.empty()) {
    ADD_FAILURE() << "the test left these programs running " << kEndingByItself.count()
                  << " s after it ended, ended now (end each program a test starts before it "
                     "ends, or keep it for the suite with LeftProgramsGuard::KeepForSuite):\n"
                  << left;
  }
}

void LeftProgramsGuard::OnTestSuiteEnd(const ::testing::TestSuite& suite) {
  // Cleared before the early return too, so that no pid is still exempt in the next suite.
  gKeptForSuite.clear();
  if (TestReaper::LeavesToParent()) return;
  const std::string left = EndLeft(Running());
  if (!left.empty()) {
    ADD_FAILURE() << "the suite " << suite.name() << " left these programs running " << kEndingByItself.count()
                  << " s after its tests, ended now:\n"
                  << left;
  }
}

// No test is running to carry a failure here, so the list goes to stderr and fLeftAny tells the
// caller through LeftAny.
void LeftProgramsGuard::OnTestProgramEnd(const ::testing::UnitTest&) {
  if (TestReaper::LeavesToParent()) return;
  const std::string left = EndLeft(Running());
  if (left.empty()) return;
  fLeftAny = true;
  std::fprintf(stderr, "The test program left these programs running at its end, ended now:\n%s", left.c_str());
}
