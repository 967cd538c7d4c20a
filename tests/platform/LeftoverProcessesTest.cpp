// What an ended run's program left running, which the person agreed to
// end: ended as listed, each asked first and given its time to save,
// nothing stopped, nothing else touched.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeptProcesses.h"
#include "platform/LeftoverProcesses.h"
#include "tests/common/ProcessTree.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's, removed with it.
struct ScratchFolder {
  QTemporaryDir made;
  std::string Root() const { return made.path().toStdString(); }
  fs::path operator/(const std::string& name) const { return fs::path(Root()) / name; }
};

std::string TextOfFile(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A process that outlives no test: a program of this test's, marked as a
// run's program is where a mark is given, killed at the end.
struct Leftover {
  QProcess process;
  pid_t pid = 0;
  Leftover(const std::string& mark, const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!mark.empty()) environment.insert(KeptProcesses::kMarkVariable, QString::fromStdString(mark));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForStarted();
    pid = static_cast<pid_t>(process.processId());
    // Its environment, which tells the mark, shows once its start has set
    // it up.
    (void)QTest::qWaitFor([&] { return mark.empty() || KeptProcesses::CarriesMark(Pid(), mark); }, 10000);
  }
  // A shell's lines, with the folder as $1.
  Leftover(const std::string& mark, const std::string& lines, const ScratchFolder& folder)
      : Leftover(mark, "sh", {"-c", QString::fromStdString(lines), "sh", QString::fromStdString(folder.Root())}) {}
  ~Leftover() {
    process.kill();
    process.waitForFinished();
  }
  // Its pid as started: the QProcess forgets it once it has seen the end,
  // which any wait that lets events through may be.
  pid_t Pid() const { return pid; }
  bool Runs() const { return KeptProcesses::StartOf(Pid()) != 0; }
};

// Waits until a shell's lines have set their trap, which they tell by the
// file "trapped": a shell asked to end before it read its lines, as a busy
// machine has it, would end as any other.
void WaitUntilTrapped(const ScratchFolder& folder) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "trapped"); }, 30000)) << "the shell set no trap";
}

bool Among(const std::vector<LeftoverProcesses::Process>& processes, pid_t pid) {
  return std::any_of(processes.begin(), processes.end(), [pid](const auto& p) { return p.pid == pid; });
}

// A pid a process wrote in the folder, once it has; 0 before.
pid_t PidIn(const ScratchFolder& folder, const char* file) {
  const fs::path path = folder / file;
  std::error_code ec;
  const std::string text = fs::exists(path, ec) ? TextOfFile(path) : "";
  return text.empty() || text.back() != '\n' ? 0 : static_cast<pid_t>(std::stol(text));
}

}  // namespace

// Each process listed is asked to end (SIGTERM), and given its time: one
// that saves for 3 s once asked saves whole, and nothing is killed. One
// that ended by itself after the listing is told apart. One that took the
// mark after the listing, but was not started by one listed, was never
// agreed to and runs on. Nothing is ever stopped: a parent that follows its
// stopped children into the stop (as runuser and su do) collects its listed
// child's end and ends itself.
TEST(LeftoverProcesses, EachListedProcessIsAskedToEndAndGivenItsTimeToSave) {
  const ScratchFolder folder;
  const std::string mark = KeptProcesses::NewMark();
  Leftover saving(mark, "trap 'sleep 3; echo saved > \"$1/saved\"; exit 0' TERM; : > \"$1/trapped\"; sleep 600 & wait",
                  folder);
  ASSERT_NO_FATAL_FAILURE(WaitUntilTrapped(folder));
  Leftover endsByItself(mark, "sleep", {"600"});
  // Not marked itself; its child is, and is listed.
  Leftover following("", "perl",
                     {"-e",
                      "use POSIX ':sys_wait_h'; $ENV{'" + QString(KeptProcesses::kMarkVariable) + "'} = '" +
                          QString::fromStdString(mark) +
                          "'; my $child = fork(); if ($child == 0) { exec 'sleep', '600'; } "
                          "for (;;) { waitpid($child, WUNTRACED); if (WIFSTOPPED($?)) { kill 'STOP', $$; "
                          "kill 'CONT', $child; next; } last; } "
                          "open(my $f, '>', $ARGV[0]); print $f \"collected\\n\"; close($f);",
                      QString::fromStdString(folder / "collected")});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const pid_t pid : KeptProcesses::Marked(mark))
          if (KeptProcesses::ParentOf(pid) == following.Pid()) return true;
        return false;
      },
      10000))
      << "the child that its parent follows did not start";

  LeftoverProcesses leftovers(mark);
  ASSERT_TRUE(Among(leftovers.Listed(), saving.Pid()));
  ASSERT_TRUE(Among(leftovers.Listed(), endsByItself.Pid()));
  EXPECT_FALSE(Among(leftovers.Listed(), following.Pid())) << "a process without the mark was listed";
  const pid_t ended = endsByItself.Pid();
  endsByItself.process.kill();
  endsByItself.process.waitForFinished();
  Leftover cameSince(mark, "sleep", {"600"});

  bool parentStopped = false;
  std::vector<std::vector<LeftoverProcesses::Process>> shown;
  const LeftoverProcesses::Account account =
      leftovers.End(std::chrono::minutes(1), [&](const auto& running, std::chrono::milliseconds) {
        parentStopped = parentStopped || ProcessTree::Stopped(following.Pid());
        shown.push_back(running);
        return false;
      });
  EXPECT_EQ(TextOfFile(folder / "saved"), "saved\n") << "it was not given its time to save";
  EXPECT_TRUE(Among(account.endedWhenAsked, saving.Pid()));
  EXPECT_TRUE(account.endedAtOnce.empty());
  EXPECT_TRUE(account.stillRunning.empty());
  EXPECT_TRUE(Among(account.endedBefore, ended));
  EXPECT_FALSE(Among(account.endedWhenAsked, cameSince.Pid()));
  EXPECT_TRUE(cameSince.Runs()) << "a process that came since the listing was ended";
  ASSERT_FALSE(shown.empty()) << "what still ran was never shown";
  EXPECT_TRUE(Among(shown.front(), saving.Pid())) << "the saving one was not shown while it saved";
  EXPECT_TRUE(shown.back().empty()) << "the end of the ending was not shown";
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "collected"); }, 60000))
      << "the parent did not collect its child's end";
  EXPECT_FALSE(parentStopped) << "the parent followed its child into a stop";
}

// What still runs once its time has passed, or once the person chose not to
// wait, is ended at once (here one that ignores SIGTERM), with what it
// started since it was listed (a child it starts while it is waited for,
// after which the person chooses).
TEST(LeftoverProcesses, WhatStillRunsIsEndedAtOnceOnceItsTimeHasPassedOrThePersonChose) {
  for (const bool chosen : {false, true}) {
    const ScratchFolder folder;
    const std::string mark = KeptProcesses::NewMark();
    Leftover ignoring(mark,
                      "trap '' TERM; : > \"$1/trapped\"; while [ ! -e \"$1/go\" ]; do sleep 0.05; done; "
                      "sleep 600 & echo $! > \"$1/child\"; wait; wait",
                      folder);
    ASSERT_NO_FATAL_FAILURE(WaitUntilTrapped(folder));
    LeftoverProcesses leftovers(mark);
    ASSERT_TRUE(Among(leftovers.Listed(), ignoring.Pid()));
    // Where the person chooses, it starts its child first.
    if (chosen) std::ofstream(folder / "go").flush();
    // The child is pinned at the pass that sees it: it has started once its
    // pid is written.
    int passesSinceTheChild = 0;
    const auto patience = std::chrono::milliseconds(chosen ? 60000 : 1000);
    const LeftoverProcesses::Account account =
        leftovers.End(patience, [&](const auto& running, std::chrono::milliseconds) {
          if (PidIn(folder, "child") != 0) ++passesSinceTheChild;
          return chosen && passesSinceTheChild > 1 && !running.empty();
        });
    const std::string how = chosen ? "chosen" : "its time passed";
    EXPECT_TRUE(Among(account.endedAtOnce, ignoring.Pid())) << how;
    EXPECT_EQ(account.atOnceAsChosen, chosen) << how;
    EXPECT_FALSE(ignoring.Runs()) << how;
    if (chosen) {
      const pid_t child = PidIn(folder, "child");
      ASSERT_NE(child, 0) << how;
      EXPECT_EQ(KeptProcesses::StartOf(child), 0u) << how << ": what it started meanwhile runs on";
      EXPECT_TRUE(Among(account.endedAtOnce, child)) << how;
    }
  }
}
