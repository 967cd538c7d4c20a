// A test that ends its test program (a crash, a signal that it or a program
// it started sent, or a hang the reaper ends at its limit, its process
// stopped or not) keeps no other test of its run from running: the reaper
// (tests/common/TestReaper) names it with its last lines (and the signal's
// sender) and runs the tests of the run it kept from running, those of its
// shard alone, in a new process, or lists them where the shard's time is
// nearly up. A test that runs long says so once a minute
// (tests/common/TestWatchdog). A run asked to stop from outside (SIGTERM,
// SIGINT, SIGHUP to the program, its process group or the tests' process)
// stops: it names the test it stopped in, ends everything the tests started
// and runs nothing again, and says so on the terminal where a terminal's
// Ctrl-C stopped it under CTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "tests/common/BuildsTestList.h"
#include "tests/common/DisplayLocks.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/SystemState.h"
#include "tests/common/TestChild.h"
#include "tests/common/TestReaper.h"
#include "tests/common/TestWatchdog.h"

namespace {

// Set in the child test program that runs the parts below: how the part
// EndsTheProgram ends it, and a file it writes once it has said its last
// words, where set.
constexpr const char* kEnding = "TOLV_CUT_SHORT_ENDING";
constexpr const char* kWaiting = "TOLV_CUT_SHORT_WAITING";
// In the endings that leave a program that holds the reaper as the reaper
// ends it: the file that program writes the reaper's pid into then.
constexpr const char* kHeld = "TOLV_CUT_SHORT_HELD";
const std::string kHoldsTheReaper = "leaves a program that holds the reaper as it is ended";

// What a program the part starts runs, in the endings where it sends a
// signal (its $0 is the test program's pid). A sender is known as the run's
// only while it can be looked up: each stays until the run's end ends it
// (the one that signals its own group ignoring the signal), so that a
// machine that takes the signal late, after the sender's end, tells
// nothing else.
const std::map<std::string, std::string> kChildSends = {
    {"its child sends SIGTERM to the tests' process", "kill -TERM $PPID; sleep 60"},
    {"its child sends SIGTERM to its process group", "trap '' TERM; kill -TERM 0; sleep 60"},
    {"its child sends SIGTERM to the test program", "kill -TERM $0; sleep 60"},
};

// The parts, in their order: seven tests, which a child runs as the first of
// two shards (the first, third, fifth and seventh), so that its rest falls
// on both shards' places once the third has ended the program.
const std::vector<std::string> kParts = {"First", "Second", "EndsTheProgram", "Fourth", "Fifth", "Sixth", "Seventh"};

struct ChildRun {
  std::string output;
  bool crashed = false;
  int exitCode = 0;
  bool ended = true;  // within the time it was given
};

// The program a part that waits for a stop starts detached, as a test starts
// a desktop or the program it tests, which stands a request to end
// (SIGTERM) as a stuck one would.
constexpr const char* kStubborn = "/bin/sleep 617";

// Sets up the child test program that runs the parts, in a process group of
// its own where a stop is to be sent to that group, so that it reaches none
// of this program.
void SetUpTheParts(QProcess& child, const std::string& ending, const std::string& testLimit,
                   const std::string& shardTime, bool ownGroup) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kEnding, QString::fromStdString(ending));
  environment.insert("GTEST_TOTAL_SHARDS", "2");
  environment.insert("GTEST_SHARD_INDEX", "0");
  environment.insert("TOLV_TEST_LIMIT", QString::fromStdString(testLimit));
  environment.insert("TOLV_SHARD_TIMEOUT", QString::fromStdString(shardTime));
  environment.insert("TOLV_TEST_NOTICE", "1");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.setChildProcessModifier([ownGroup] {
    EndWithTests();
    if (ownGroup) ::setpgid(0, 0);
  });
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CutShortRunPart.*"});
}

ChildRun RunTheParts(const std::string& ending, const std::string& testLimit, const std::string& shardTime) {
  QProcess child;
  SetUpTheParts(child, ending, testLimit, shardTime, false);
  ChildRun run;
  if (!child.waitForFinished(60'000)) child.kill();
  child.waitForFinished();
  run.output = child.readAll().toStdString();
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

bool Ran(const std::string& output, const std::string& part) {
  return output.find("[       OK ] CutShortRunPart." + part + " (") != std::string::npos;
}

// Hangs where the child is told to (its ending), having said so in the file
// kWaiting names, where set.
void HangWhere(const std::string& where) {
  const char* ending = std::getenv(kEnding);
  if (!ending || ending != where) return;
  if (const char* waiting = std::getenv(kWaiting)) std::ofstream(waiting) << "waiting\n";
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The tests of a suite whose set-up or tear-down hangs, with a test of
// another suite after them (CutShortRunPart.Fourth).
const QString kSuiteFilter = "CutShortRunSuite.*:CutShortRunPart.Fourth";

class HangsAfterItsLastTest : public ::testing::Environment {
public:
  void TearDown() override { HangWhere("it hangs after its last test"); }
};
[[maybe_unused]] ::testing::Environment* const gHangsAfterItsLastTest =
    ::testing::AddGlobalTestEnvironment(new HangsAfterItsLastTest);

// An X display of its own whose server was killed before it could remove
// its lock and socket (as a killed compositor leaves its XWayland's): a
// number no server uses, its lock naming a process of the run that has
// ended, noted as a server of the run.
std::string PlantStaleDisplay() {
  QProcess ended;
  ended.start("/bin/true");
  const qint64 pid = ended.processId();
  ended.waitForFinished();
  DisplayLocks::NoteServer(pid);
  DisplayLocks::MakeSocketFolder();
  for (int number = 7100; number < 7200; ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const int file = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (file < 0) continue;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10lld\n", static_cast<long long>(pid));
    [[maybe_unused]] const ssize_t written = ::write(file, text, static_cast<std::size_t>(length));
    ::close(file);
    std::ofstream("/tmp/.X11-unix/X" + std::to_string(number));
    return ":" + std::to_string(number);
  }
  return "";
}

// Starts a program that stands SIGTERM as a stuck one would, and that, asked
// so by the reaper as it ends what the run left, stops the reaper there
// (SIGSTOP) and says so in the file kHeld names, with the reaper's pid: a
// stop can then be sent to a reaper that is ending the run, however slow
// the machine.
void StartTheProgramThatHoldsTheReaper() {
  const std::string reaper = std::to_string(TestReaper::Root());
  const char* held = std::getenv(kHeld);
  const char* holds = "exec >/dev/null 2>&1; trap 'kill -STOP $0; echo $0 > \"$1.new\"; mv \"$1.new\" \"$1\"' TERM; "
                      "while :; do sleep 1; done";
  const char* arguments[] = {"/bin/sh", "-c", holds, reaper.c_str(), held, nullptr};
  pid_t pid = 0;
  ::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
}

// The program a part freezes, in the endings that freeze one; where set,
// the pid of a process outside the run that it freezes instead.
constexpr const char* kFrozen = "/bin/sleep 619";
constexpr const char* kFreezesOutside = "TOLV_CUT_SHORT_FREEZES";

// Freezes a program of the part's in the freezer group of the tests'
// process, noted first as a test notes it (SystemState), and says so; the
// group is left as the run ends, for the reaper (root only, on the first
// cgroup hierarchy's freezer).
void FreezeAProgram() {
  const std::string group = SystemState::FreezerGroupOf(::getpid());
  SystemState::NoteFreezerGroup(group);
  if (::mkdir(group.c_str(), 0755) != 0) return;
  const char* arguments[] = {"/bin/sleep", "619", nullptr};
  const char* outside = std::getenv(kFreezesOutside);
  pid_t frozen = outside ? static_cast<pid_t>(std::atoi(outside)) : 0;
  if (!outside && ::posix_spawn(&frozen, "/bin/sleep", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
    return;
  }
  std::ofstream(group + "/cgroup.procs") << frozen << std::flush;
  std::ofstream(group + "/freezer.state") << "FROZEN" << std::flush;
  std::printf("its frozen program: pid %d in %s\n", static_cast<int>(frozen), group.c_str());
}

// Starts Xvfb as a desktop starts it, and plants a stale display beside it;
// says its home and both displays.
void KeepADesktop(QProcess& xvfb) {
  DisplayLocks::StartXvfb(xvfb, "640x480");
  ASSERT_TRUE(xvfb.waitForReadyRead(20'000)) << "Xvfb gave no display number";
  const std::string display = ":" + QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed().toStdString();
  const std::string stale = PlantStaleDisplay();
  ASSERT_FALSE(stale.empty());
  std::printf("its home: %s; its displays: %s %s\n", std::getenv("HOME"), display.c_str(), stale.c_str());
}

}  // namespace

// Its set-up and tear-down hang only in the child that the hang's test
// starts.
class CutShortRunSuite : public ::testing::Test {
public:
  static void SetUpTestSuite() { HangWhere("its suite's set-up hangs"); }
  static void TearDownTestSuite() { HangWhere("its suite's tear-down hangs"); }
};
TEST_F(CutShortRunSuite, First) {}
TEST_F(CutShortRunSuite, Second) {}

// Each has a child send the tests' process SIGTERM, and collects it at once,
// only in the child that the sender's test starts.
class CutShortRunSender : public ::testing::TestWithParam<int> {};
TEST_P(CutShortRunSender, ItsChildSignalsTheTestsProcess) {
  const char* ending = std::getenv(kEnding);
  if (!ending || std::string(ending) != "each test's child signals the tests' process") return;
  QProcess child;
  child.start("/bin/kill", {"-TERM", QString::number(::getpid())});
  child.waitForFinished();
  std::this_thread::sleep_for(std::chrono::seconds(20));
  ADD_FAILURE() << "the signal did not come";
}
INSTANTIATE_TEST_SUITE_P(Twenty, CutShortRunSender, ::testing::Range(0, 20));

// The parts act only in the child that RunTheParts starts.
TEST(CutShortRunPart, First) {}
TEST(CutShortRunPart, Second) {}
TEST(CutShortRunPart, EndsTheProgram) {
  const char* ending = std::getenv(kEnding);
  if (!ending) return;
  QProcess xvfb;
  if (std::string(ending) == "keeps a desktop and waits for a stop") KeepADesktop(xvfb);
  if (std::string(ending) == "waits for a stop") {
    ASSERT_TRUE(StartDetached("/bin/sh", {"-c", std::string("trap '' TERM INT HUP; exec ") + kStubborn}));
    pid_t stubborn = 0;
    for (int tries = 0; tries < 500 && stubborn == 0; ++tries) {
      for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root())) {
        if (process.commandLine == kStubborn) stubborn = process.pid;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(stubborn, 0) << kStubborn << " did not start";
    std::printf("its tests' process: pid %d; its program: pid %d\n", static_cast<int>(::getpid()),
                static_cast<int>(stubborn));
  }
  // Where no reaper judged the run, this would be its verdict: a skip.
  if (std::string(ending) == "exits 77") ::_exit(77);
  if (std::string(ending) == kHoldsTheReaper + " at its exit") {
    // Once the tests' process has come to its end: for the reaper alone.
    std::atexit(StartTheProgramThatHoldsTheReaper);
    return;
  }
  if (std::string(ending) == kHoldsTheReaper + ", and crashes") StartTheProgramThatHoldsTheReaper();
  if (std::string(ending).rfind("freezes a program", 0) == 0) FreezeAProgram();
  if (std::string(ending) == "makes a shared folder and crashes") {
    std::printf("its shared folder: %s\n", SystemState::MakeSharedFolder("cut-short").c_str());
  }
  std::printf("its last words\n");
  std::fflush(stdout);
  if (const char* waiting = std::getenv(kWaiting)) std::ofstream(waiting) << "waiting\n";
  if (const auto sends = kChildSends.find(ending); sends != kChildSends.end()) {
    QProcess child;
    child.start("/bin/sh", {"-c", QString::fromStdString(sends->second), QString::number(TestReaper::Root())});
    child.waitForFinished();
  }
  if (std::string(ending) == "stops its own process") ::raise(SIGSTOP);
  const bool crashes = std::string(ending) == "crashes" || std::string(ending) == kHoldsTheReaper + ", and crashes" ||
                       std::string(ending) == "freezes a program and crashes" ||
                       std::string(ending) == "makes a shared folder and crashes";
  if (!crashes && std::string(ending) != "ends itself by SIGTERM") {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  ::prctl(PR_SET_DUMPABLE, 0);  // no core file for a crash on purpose
  if (std::string(ending) == "ends itself by SIGTERM") ::raise(SIGTERM);
  std::abort();
}
TEST(CutShortRunPart, Fourth) {}
TEST(CutShortRunPart, Fifth) {}
TEST(CutShortRunPart, Sixth) {}
TEST(CutShortRunPart, Seventh) {}
TEST(CutShortRunPart, DISABLED_RunsOnlyWhenAsked) {}

TEST(CutShortRun, TheTestsItKeptFromRunningRunAfterItOrAreListed) {
  struct Case {
    const char* ending;
    const char* testLimit;
    const char* shardTime;
    std::vector<std::string> told;  // the report of the part that ended the program, each part once
    bool crashed;
    bool restRuns;
    std::string summary;  // of every run, under the lines of the runs cut short
  };
  const std::string lastLines = " Its last lines:\n    [ RUN      ] CutShortRunPart.EndsTheProgram\n    its last words\n";
  const std::string endedIn = "[  CRASHED ] CutShortRunPart.EndsTheProgram: the test program ended in it, by signal ";
  // A signal a program of the run sent is that test's fault, never a stop.
  const std::vector<std::string> sentFromInside = {endedIn + "15 (Terminated), sent by pid ",
                                                   " (sh), a program of the run." + lastLines};
  const std::string pastItsLimit =
      "\n[ TIMEOUT  ] CutShortRunPart.EndsTheProgram is still running after 3 s, longer than a test may run (3 s)";
  // The first run's summary, where it came to one, counts only its tests.
  const std::string ranAgain = "[==========] 4 tests in 2 runs of the test program: 3 passed, 1 cut short.\n";
  const Case cases[] = {
      {"crashes", "60", "1200", {endedIn + "6 (Aborted)." + lastLines}, true, true, ranAgain},
      // A signal nobody else sent is a crash, though it is one that asks to stop.
      {"ends itself by SIGTERM", "60", "1200",
       {endedIn + "15 (Terminated), which the tests' process sent itself." + lastLines}, true, true, ranAgain},
      {"its child sends SIGTERM to the tests' process", "20", "1200", sentFromInside, true, true, ranAgain},
      // Which reaches neither the reaper nor this program (the child's runs
      // in this program's process group).
      {"its child sends SIGTERM to its process group", "20", "1200", sentFromInside, true, true, ranAgain},
      {"its child sends SIGTERM to the test program", "20", "1200", sentFromInside, true, true, ranAgain},
      // Said once a second here (TOLV_TEST_NOTICE), once a minute elsewhere;
      // the watchdog's words once.
      {"hangs", "3", "1200",
       {"\n[ RUNNING  ] CutShortRunPart.EndsTheProgram: still running after 2 s (the watchdog ends it at 3 s)\n",
        pastItsLimit + ": the test program ends here with a failure." + lastLines, "is still running after"},
       false, true, ranAgain},
      // The reaper holds the limit, outside the process that is stopped.
      {"stops its own process", "3", "1200",
       {pastItsLimit + ", its process stopped by a signal: the test program ends here with a failure." + lastLines},
       false, true, ranAgain},
      {"crashes", "60", "100",
       {endedIn + "6 (Aborted)." + lastLines +
        "2 tests of this run did not run, as the time CTest allows this shard is nearly up ("},
       true, false, "[==========] 4 tests in 1 run of the test program: 1 passed, 1 cut short, 2 not run.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + ", " + c.shardTime + " s for the shard");
    const ChildRun run = RunTheParts(c.ending, c.testLimit, c.shardTime);
    for (const std::string& told : c.told) {
      const std::size_t at = run.output.find(told);
      EXPECT_NE(at, std::string::npos) << "not told: " << told << "\n" << run.output;
      EXPECT_EQ(run.output.find(told, at + 1), std::string::npos) << "told twice: " << told << "\n" << run.output;
    }
    EXPECT_EQ(run.crashed, c.crashed) << run.output;
    EXPECT_EQ(run.output.find("[  STOPPED ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("is written to"), std::string::npos) << "only a stop names the stop file\n" << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    for (std::size_t part = 0; part < kParts.size(); ++part) {
      const bool itsShard = part % 2 == 0 && kParts[part] != "EndsTheProgram";
      const bool wanted = itsShard && (part < 2 || c.restRuns);
      EXPECT_EQ(Ran(run.output, kParts[part]), wanted)
          << "CutShortRunPart." << kParts[part]
          << (wanted ? ", a test of the child's shard, did not run" : " ran, where it is no test of the child's shard "
                                                                        "or was to be listed")
          << "\n" << run.output;
    }
    const std::string cutShort = "\n[ CUT SHORT ] CutShortRunPart.EndsTheProgram ";
    EXPECT_NE(run.output.find(cutShort), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with(c.summary)) << "not its last line: " << c.summary << run.output;
  }
}

namespace {

// What comes through the pipe until its end, which comes once nothing of
// the run holds it; `ended` tells whether it came within the time.
std::string ReadToItsEnd(int pipe, std::chrono::seconds time, bool& ended) {
  std::string read;
  const auto deadline = std::chrono::steady_clock::now() + time;
  ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{pipe, POLLIN, 0};
    if (::poll(&readable, 1, 100) <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(pipe, block, sizeof block);
    ended = n == 0;
    if (n > 0) read.append(block, static_cast<std::size_t>(n));
  }
  return read;
}

std::string ContentsOf(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Expects the stop file to hold the report of a stop and, by name, the parts
// that did not run.
void ExpectInTheStopFile(const std::string& stopFile, const std::string& stopped,
                         const std::vector<std::string>& notRun) {
  const std::string written = ContentsOf(stopFile);
  EXPECT_NE(written.find(stopped), std::string::npos) << written;
  std::string listed = std::to_string(notRun.size()) + " tests of this run did not run, as the run was stopped:\n";
  for (const std::string& part : notRun) listed += "    CutShortRunPart." + part + "\n";
  EXPECT_NE(written.find(listed), std::string::npos) << written;
}

// Whether the process of that pid runs the program still, anywhere.
bool Runs(const std::string& pid, const std::string& commandLine) {
  std::string text = ContentsOf("/proc/" + pid + "/cmdline");
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text.rfind(commandLine, 0) == 0;
}

}  // namespace

// A run asked to stop, by hand, by `timeout`, a closed terminal or a
// cancelled job, to its program or its process group, or to the tests'
// process by its pid, ends within seconds with all it started (a program
// that stands SIGTERM killed), says the test it stopped in and that it was
// stopped, and runs no test again: no crash, nothing run anew. It writes so
// in the stop file its report names too, with the tests not run.
TEST(CutShortRun, AStopEndsTheRunAndAllItStartedAndRunsNothingAgain) {
  struct Stop {
    const char* to;
    int signal;
  };
  const Stop stops[] = {{"the program", SIGTERM}, {"its process group", SIGTERM}, {"the tests' process", SIGINT},
                        {"its process group", SIGHUP}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(std::string(::strsignal(stop.signal)) + " to " + stop.to);
    const std::string stopFile = TestReaper::StopFile();
    std::filesystem::remove(stopFile);
    QProcess child;
    SetUpTheParts(child, "waits for a stop", "60", "1200", true);
    std::string output;
    std::smatch pids;
    const std::regex told(R"(its tests' process: pid ([0-9]+); its program: pid ([0-9]+)\n)");
    for (int waited = 0; waited < 30'000 && output.find("its last words\n") == std::string::npos; waited += 100) {
      child.waitForReadyRead(100);
      output += child.readAll().toStdString();
    }
    ASSERT_TRUE(std::regex_search(output, pids, told)) << output;
    const std::string tests = pids[1], stubborn = pids[2];
    const pid_t program = static_cast<pid_t>(child.processId());
    if (std::string(stop.to) == "the program") ::kill(program, stop.signal);
    if (std::string(stop.to) == "its process group") ::kill(-program, stop.signal);
    if (std::string(stop.to) == "the tests' process") ::kill(std::stoi(tests), stop.signal);
    // Seconds where it ends as asked, the programs' grace included; a run
    // that went on would wait in its test for the watchdog's 60 s.
    const bool ended = child.waitForFinished(30'000);
    if (!ended) child.kill();
    child.waitForFinished();
    output += child.readAll().toStdString();
    ASSERT_TRUE(ended) << "still running 30 s after the stop\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "it ends by the signal that stopped it\n" << output;
    EXPECT_EQ(child.exitCode(), stop.signal) << output;
    const std::string stopped = "[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, by signal " +
                                std::to_string(stop.signal) + " (" + ::strsignal(stop.signal) + "), sent by pid " +
                                std::to_string(::getpid()) + " (";
    EXPECT_NE(output.find(stopped), std::string::npos) << output;
    EXPECT_NE(output.find("    its last words\n"), std::string::npos) << output;
    EXPECT_NE(output.find("2 tests of this run did not run, as the run was stopped.\n"), std::string::npos) << output;
    EXPECT_NE(output.find("This stop is written to " + stopFile + ".\n"), std::string::npos) << output;
    ExpectInTheStopFile(stopFile, stopped, {"Fifth", "Seventh"});
    EXPECT_EQ(output.find("CRASHED"), std::string::npos) << output;
    EXPECT_EQ(output.find("run now"), std::string::npos) << output;
    for (const char* later : {"Fifth", "Seventh"}) EXPECT_FALSE(Ran(output, later)) << later << "\n" << output;
    EXPECT_FALSE(Runs(stubborn, kStubborn)) << "the program the test started still runs\n" << output;
    EXPECT_FALSE(Runs(tests, QCoreApplication::applicationFilePath().toStdString())) << output;
  }
}

namespace {

// A terminal of the test's own (a pseudo-terminal): the program started on
// it leads a session whose controlling terminal it is, as a person's shell
// does; what the programs write there is read back, and keys are typed
// there as a person types them.
class Terminal {
public:
  Terminal() : fMaster(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fMaster < 0 || ::grantpt(fMaster) != 0 || ::unlockpt(fMaster) != 0) return;
    fSlave = ::ptsname(fMaster);
    ::fcntl(fMaster, F_SETFL, ::fcntl(fMaster, F_GETFL) | O_NONBLOCK);
  }
  ~Terminal() {
    if (fMaster >= 0) ::close(fMaster);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool Works() const { return !fSlave.empty(); }

  // Starts the program on it: its standard input, output and error.
  void Start(QProcess& program, const QString& path, const QStringList& arguments) {
    const std::string slave = fSlave;
    program.setChildProcessModifier([slave] {
      EndWithTests();
      ::setsid();
      const int terminal = ::open(slave.c_str(), O_RDWR);  // the new session's controlling terminal
      if (terminal < 0) ::_exit(127);
      for (int fd = 0; fd < 3; ++fd) ::dup2(terminal, fd);
      if (terminal > 2) ::close(terminal);
    });
    program.start(path, arguments);
  }

  // Closes it, as a terminal window closes: the kernel hangs up the
  // terminal of every program on it.
  void HangUp() {
    ::close(fMaster);
    fMaster = -1;
  }

  void Type(const std::string& keys) const {
    [[maybe_unused]] const ssize_t typed = ::write(fMaster, keys.data(), keys.size());
  }

  // All it has shown so far.
  const std::string& Shown() {
    char block[4096];
    for (ssize_t n; (n = ::read(fMaster, block, sizeof block)) > 0;) fShown.append(block, static_cast<std::size_t>(n));
    return fShown;
  }

private:
  int fMaster;
  std::string fSlave;
  std::string fShown;
};

}  // namespace

// CTest reads what a test program says, and shows it only once the program
// has ended, with --output-on-failure, or never where Ctrl-C ends CTest
// itself: a run stopped from its terminal says where it stopped on the
// terminal too, also where CTest leads the terminal's session, whose end
// leaves its programs no terminal to open.
TEST(CutShortRun, ARunStoppedByCtrlCUnderCTestSaysWhereOnTheTerminal) {
  const QString ctest = QStandardPaths::findExecutable("ctest");
  if (ctest.isEmpty()) GTEST_SKIP() << "ctest is not installed";
  const QTemporaryDir folder;
  const std::string waiting = folder.filePath("waiting").toStdString();
  std::ofstream(folder.filePath("CTestTestfile.cmake").toStdString())
      << "add_test(parts \"" << QCoreApplication::applicationFilePath().toStdString()
      << "\" \"--gtest_filter=CutShortRunPart.*\")\n"
      << "set_tests_properties(parts PROPERTIES ENVIRONMENT \"" << kEnding << "=hangs;" << kWaiting << "=" << waiting
      << ";TOLV_TEST_LIMIT=60\")\n";
  struct Case {
    const char* leader;  // of the terminal's session
    const char* options;
  };
  for (const Case& c : {Case{"sh", ""}, Case{"sh", "--output-on-failure"}, Case{"ctest", ""}}) {
    SCOPED_TRACE(std::string(c.leader) + " leads, ctest " + c.options);
    std::filesystem::remove(waiting);
    Terminal terminal;
    ASSERT_TRUE(terminal.Works());
    QProcess leader;
    leader.setWorkingDirectory(folder.path());
    // As a person's shell, which outlives a Ctrl-C that ends CTest, and
    // then waits for the person.
    if (std::string(c.leader) == "sh") {
      terminal.Start(leader, "/bin/sh", {"-c", "trap : INT; \"$0\" $1; read answer", ctest, c.options});
    } else {
      terminal.Start(leader, ctest, {});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(waiting); }, 30'000)) << terminal.Shown();
    const std::vector<ProcessTree::Process> run = ProcessTree::Below(static_cast<pid_t>(leader.processId()));
    terminal.Type("\x03");
    const bool ended = ProcessTree::WaitForEnd(run, std::chrono::seconds(30));
    const std::string shown = terminal.Shown();
    terminal.Type("\n");
    if (!leader.waitForFinished(10'000)) leader.kill();
    leader.waitForFinished();
    ASSERT_TRUE(ended) << "still running 30 s after Ctrl-C:\n" << ProcessTree::Described(run) << shown;
    const std::string stopped = "[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, by signal 2 "
                                "(Interrupt), from its terminal. Its last lines:\r\n    [ RUN      ] "
                                "CutShortRunPart.EndsTheProgram\r\n    its last words\r\n";
    // Said once by the run; CTest, where its own handling of Ctrl-C lets
    // it see the shard end first, shows the shard's output too, with
    // --output-on-failure.
    const std::size_t at = shown.find(stopped);
    EXPECT_NE(at, std::string::npos) << shown;
    if (std::string(c.options).empty()) {
      EXPECT_EQ(shown.find(stopped, at + 1), std::string::npos) << "said twice:\n" << shown;
    }
    EXPECT_NE(shown.find("4 tests of this run did not run, as the run was stopped.\r\n"), std::string::npos) << shown;
  }
}

namespace {

// What a `ctest` that runs the parts with the ending wrote to its log, a
// pipe (as a CI job's log is read), once it was stopped alone by the signal
// as the part waits: the log read to its end, which comes once nothing of
// the run holds it, or for the time.
struct CTestStopped {
  bool started = false;  // the part came to wait
  bool ended = false;    // the log came to its end in the time
  pid_t ctest = 0;
  std::string logged;
};

CTestStopped StopCTestWhileThePartWaits(const QString& ctest, const std::string& ending, int signal,
                                        std::chrono::seconds time) {
  CTestStopped stopped;
  const QTemporaryDir folder;
  const std::string waiting = folder.filePath("waiting").toStdString();
  std::ofstream(folder.filePath("CTestTestfile.cmake").toStdString())
      << "add_test(parts \"" << QCoreApplication::applicationFilePath().toStdString()
      << "\" \"--gtest_filter=CutShortRunPart.*\")\n"
      << "set_tests_properties(parts PROPERTIES ENVIRONMENT \"" << kEnding << "=" << ending << ";" << kWaiting << "="
      << waiting << ";TOLV_TEST_LIMIT=60\")\n";
  int log[2];
  if (::pipe2(log, O_CLOEXEC) != 0) return stopped;
  QProcess run;
  run.setChildProcessModifier([&log] {
    EndWithTests();
    ::dup2(log[1], 1);
    ::dup2(log[1], 2);
  });
  run.start(ctest, {"--test-dir", folder.path()});
  ::close(log[1]);
  stopped.ctest = static_cast<pid_t>(run.processId());
  stopped.started = QTest::qWaitFor([&] { return std::filesystem::exists(waiting); }, 30'000);
  if (stopped.started) ::kill(stopped.ctest, signal);
  stopped.logged = ReadToItsEnd(log[0], time, stopped.ended);
  ::close(log[0]);
  if (!stopped.started) run.kill();
  run.waitForFinished();
  return stopped;
}

}  // namespace

// CTest stopped alone, by SIGTERM or SIGKILL (a cancelled CI job), shows
// none of its shards' output: each shard writes where it stopped in the stop
// file, with the tests not run, and, CTest gone, on the log CTest wrote to
// (here a pipe, as a CI job's log is read), which it holds until it has.
TEST(CutShortRun, AStopOfCTestIsWrittenInTheStopFileAndWhereCTestWrote) {
  const QString ctest = QStandardPaths::findExecutable("ctest");
  if (ctest.isEmpty()) GTEST_SKIP() << "ctest is not installed";
  const std::string stopFile = TestReaper::StopFile();
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(::strsignal(signal));
    std::filesystem::remove(stopFile);
    const CTestStopped run = StopCTestWhileThePartWaits(ctest, "hangs", signal, std::chrono::seconds(30));
    ASSERT_TRUE(run.started) << run.logged;
    ASSERT_TRUE(run.ended) << "its log still open 30 s after CTest was stopped:\n" << run.logged;
    const std::string stopped = "[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, as what "
                                "started it, pid " + std::to_string(run.ctest) + " (ctest), has ended. Its "
                                "last lines:\n    [ RUN      ] CutShortRunPart.EndsTheProgram\n    its last words\n";
    EXPECT_NE(run.logged.find(stopped), std::string::npos) << run.logged;
    ExpectInTheStopFile(stopFile, stopped, {"Fourth", "Fifth", "Sixth", "Seventh"});
  }
}

// What a test froze (its freezer group, where no signal ends a process) is
// the reaper's to thaw and remove from the moment it is made, however the
// run ends: its test crashing, the test program stopped, CTest stopped
// alone (a cancelled job), which the reaper ends within the time a stop
// takes. Then nothing frozen runs and the group is gone; a process outside
// the run that the test froze runs on, thawed, in the group above.
TEST(CutShortRun, WhatATestFrozeIsThawedAndRemovedHoweverTheRunEnds) {
  if (::geteuid() != 0 || !std::filesystem::exists("/sys/fs/cgroup/freezer/cgroup.procs")) {
    GTEST_SKIP() << "no freezer group can be made here (it takes root, and the first cgroup hierarchy's freezer)";
  }
  const QString ctest = QStandardPaths::findExecutable("ctest");
  enum class Ending { kCrash, kStop, kCTestStopped, kCrashWithAProcessOutside };
  struct Case {
    const char* what;
    Ending ending;
  };
  const Case cases[] = {{"its test crashes", Ending::kCrash},
                        {"the test program is stopped", Ending::kStop},
                        {"CTest is stopped alone", Ending::kCTestStopped},
                        {"its test crashes, having frozen a process outside the run", Ending::kCrashWithAProcessOutside}};
  const std::regex told(R"(its frozen program: pid ([0-9]+) in ([^\r\n]+)\r?\n)");
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string output;
    bool ended = false;
    QProcess outside;
    if (c.ending == Ending::kCrashWithAProcessOutside) {
      outside.start("/bin/sleep", {"618"});
      ASSERT_TRUE(outside.waitForStarted());
      qputenv(kFreezesOutside, QByteArray::number(outside.processId()));
    }
    if (c.ending == Ending::kCrash || c.ending == Ending::kCrashWithAProcessOutside) {
      const ChildRun run = RunTheParts("freezes a program and crashes", "60", "1200");
      qunsetenv(kFreezesOutside);
      output = run.output;
      ended = true;
    } else if (c.ending == Ending::kStop) {
      QProcess child;
      SetUpTheParts(child, "freezes a program and waits for a stop", "60", "1200", true);
      for (int waited = 0; waited < 30'000 && output.find("its last words\n") == std::string::npos; waited += 100) {
        child.waitForReadyRead(100);
        output += child.readAll().toStdString();
      }
      if (const auto pid = static_cast<pid_t>(child.processId()); pid > 0) ::kill(pid, SIGTERM);
      ended = child.waitForFinished(30'000);
      if (!ended) child.kill();
      child.waitForFinished();
      output += child.readAll().toStdString();
    } else {
      if (ctest.isEmpty()) {
        skipped = "ctest is not installed";
        continue;
      }
      // The shard holds the log CTest wrote to until it has ended.
      const CTestStopped run = StopCTestWhileThePartWaits(ctest, "freezes a program and waits for a stop", SIGTERM,
                                                          std::chrono::seconds(15));
      output = run.logged;
      ended = run.ended;
      ASSERT_TRUE(run.started) << output;
    }
    EXPECT_TRUE(ended) << "still running 15 s after its stop\n" << output;
    std::smatch frozen;
    ASSERT_TRUE(std::regex_search(output, frozen, told)) << output;
    EXPECT_FALSE(std::filesystem::exists(frozen[2].str())) << "its freezer group stands: " << frozen[2] << "\n" << output;
    EXPECT_EQ(output.find("could not all be undone"), std::string::npos) << output;
    if (c.ending != Ending::kCrashWithAProcessOutside) {
      EXPECT_FALSE(Runs(frozen[1], kFrozen)) << "the program it froze still runs\n" << output;
      continue;
    }
    EXPECT_TRUE(Runs(frozen[1], "/bin/sleep 618")) << "a process outside the run was ended\n" << output;
    EXPECT_THAT(ContentsOf("/proc/" + frozen[1].str() + "/cgroup"), ::testing::HasSubstr(":freezer:/\n"))
        << "a process outside the run stays in a group of the run's";
    outside.kill();
    EXPECT_TRUE(outside.waitForFinished()) << "a process outside the run stays frozen";
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A folder a test made in the shared temporary folder (which another user
// reaches, as the run's home does not) goes with its run, however the run
// ends: here its test crashes, and the rest runs again.
TEST(CutShortRun, ASharedFolderATestMadeGoesWithItsRun) {
  const ChildRun run = RunTheParts("makes a shared folder and crashes", "60", "1200");
  std::smatch made;
  ASSERT_TRUE(std::regex_search(run.output, made, std::regex("its shared folder: (/tmp/tolv-cut-short-[^\n]+)\n")))
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(made[1].str())))
      << "the folder stands: " << made[1] << "\n" << run.output;
  EXPECT_EQ(run.output.find("could not all be undone"), std::string::npos) << run.output;
}

// A test program run by hand has the watchdog CTest's runs have: the limit of
// one test is built in (cmake/TolvTargets.cmake), and a child test program's
// deadline follows it.
TEST(CutShortRun, AHangIsNamedByHandAsUnderCTest) {
  const QByteArray set = qgetenv("TOLV_TEST_LIMIT");
  const bool wasSet = qEnvironmentVariableIsSet("TOLV_TEST_LIMIT");
  qunsetenv("TOLV_TEST_LIMIT");
  const std::chrono::seconds byHand = TestWatchdog::TestLimit();
  const int childByHand = TestChild::ChildLimitMs();
  if (wasSet) qputenv("TOLV_TEST_LIMIT", set);
  EXPECT_EQ(byHand, TestWatchdog::BuiltInTestLimit());
  EXPECT_GT(byHand.count(), 120);
  EXPECT_EQ(childByHand, static_cast<int>(byHand.count() - 60) * 1000);
  if (!qEnvironmentVariableIsSet("TOLV_TEST_NOTICE")) {
    EXPECT_EQ(TestWatchdog::NoticeEvery(), std::chrono::seconds(60)) << "a long test says so once a minute";
  }
}

namespace {

// Starts the child test program on the tests the filter names, in no shard,
// with the variables added to its environment.
void StartTheChild(QProcess& child, const QString& filter, const std::map<QString, QString>& variables) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("GTEST_TOTAL_SHARDS");
  environment.remove("GTEST_SHARD_INDEX");
  for (const auto& [name, value] : variables) environment.insert(name, value);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.setChildProcessModifier(EndWithTests);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
}

// The environment CTest gives this program's runs in the build it was built
// in ("NAME=value" each), but the shard's: what a caller's environment meets
// under CTest. Empty where it cannot be read.
std::vector<std::string> EnvironmentUnderCTest(const QString& ctest) {
  const BuildsTestList tests;
  QProcess show;
  show.start(ctest, {"--test-dir", tests.Folder(), "--show-only=json-v1"});
  show.waitForFinished(60'000);
  const std::string json = show.readAllStandardOutput().toStdString();
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  const std::size_t test = json.find("\"" + program + "\"");
  const std::size_t environment = json.find("\"ENVIRONMENT\"", test == std::string::npos ? json.size() : test);
  std::vector<std::string> variables;
  if (environment == std::string::npos) return variables;
  const std::string list = json.substr(environment, json.find(']', environment) - environment);
  const std::regex quoted(R"re("([A-Z_]+=[^"]*)")re");
  for (std::sregex_iterator at(list.begin(), list.end(), quoted), end; at != end; ++at) {
    if ((*at)[1].str().rfind("GTEST_", 0) != 0) variables.push_back((*at)[1]);
  }
  return variables;
}

bool RanTest(const std::string& output, const std::string& test) {
  return output.find("[       OK ] " + test + " (") != std::string::npos;
}

// Runs the child test program as StartTheChild starts it, for the time at
// most.
ChildRun RunTheChild(const QString& filter, const std::map<QString, QString>& variables, int milliseconds) {
  QProcess child;
  StartTheChild(child, filter, variables);
  ChildRun run;
  run.ended = child.waitForFinished(milliseconds);
  if (!run.ended) child.kill();
  child.waitForFinished();
  run.output = child.readAll().toStdString();
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

}  // namespace

// A hang outside a test (a suite's set-up or tear-down, the program's end)
// is held to the limit of a test, from the last test's start or end, and
// named with where it hangs; the program ends by itself with a failure. The
// limit is the caller's, by hand as under CTest, whose environment for the
// tests (read from this build) leaves it to the caller.
TEST(CutShortRun, AHangOutsideATestIsNamedWhereItHangsAtTheCallersLimit) {
  struct Case {
    const char* ending;
    std::string where;
    std::vector<std::string> ran;
    std::string became;
  };
  const std::vector<std::string> all = {"CutShortRunSuite.First", "CutShortRunSuite.Second", "CutShortRunPart.Fourth"};
  const Case cases[] = {
      // Its suite's tests are not run again, as the set-up would hang again.
      {"its suite's set-up hangs", "in the set-up of CutShortRunSuite", {"CutShortRunPart.Fourth"},
       "the 2 tests of its suite did not run (listed above); the 1 test it kept from running ran after it, above"},
      {"its suite's tear-down hangs", "in the tear-down of CutShortRunSuite", all, "ran after it, above"},
      {"it hangs after its last test", "after its last test", all, "every test of its run had run"},
  };
  // Side by side, each by hand, and the first under CTest.
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<QProcess>> children;
  for (const Case& c : cases) {
    children.push_back(std::make_unique<QProcess>());
    StartTheChild(*children.back(), kSuiteFilter, {{kEnding, c.ending}, {"TOLV_TEST_LIMIT", "5"}});
  }
  const QString ctest = QStandardPaths::findExecutable("ctest");
  const std::vector<std::string> underCTest = ctest.isEmpty() ? std::vector<std::string>{} : EnvironmentUnderCTest(ctest);
  QTemporaryDir folder;
  QProcess runByCTest;
  if (!underCTest.empty()) {
    std::string environment = std::string(kEnding) + "=" + cases[0].ending;
    for (const std::string& variable : underCTest) environment += ";" + variable;
    std::ofstream(folder.filePath("CTestTestfile.cmake").toStdString())
        << "add_test(suite \"" << QCoreApplication::applicationFilePath().toStdString() << "\" \"--gtest_filter="
        << kSuiteFilter.toStdString() << "\")\n"
        << "set_tests_properties(suite PROPERTIES ENVIRONMENT \"" << environment << "\")\n";
    QProcessEnvironment callers = QProcessEnvironment::systemEnvironment();
    callers.insert("TOLV_TEST_LIMIT", "5");
    runByCTest.setProcessEnvironment(callers);
    runByCTest.setWorkingDirectory(folder.path());
    runByCTest.setProcessChannelMode(QProcess::MergedChannels);
    runByCTest.setChildProcessModifier(EndWithTests);
    runByCTest.start(ctest, {"--output-on-failure"});
  }
  const auto saidWhere = [](const Case& c) {
    return std::regex(R"(\n\[ TIMEOUT  \] The test program is still running )" + c.where +
                      R"(: no test started or ended for [0-9]+ s, longer than a test may run \(5 s\): the test )"
                      R"(program ends here with a failure\.)");
  };
  const auto msLeft = [&] {
    const auto left = start + std::chrono::seconds(35) - std::chrono::steady_clock::now();
    return std::max(1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("by hand: ") + c.ending);
    QProcess& child = *children[i];
    const bool ended = child.waitForFinished(msLeft());
    if (!ended) child.kill();
    child.waitForFinished();
    const std::string output = child.readAll().toStdString();
    EXPECT_TRUE(ended) << "still running 35 s after its start\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_NE(child.exitCode(), 0) << output;
    EXPECT_TRUE(std::regex_search(output, saidWhere(c))) << "not named where it hangs\n" << output;
    EXPECT_NE(output.find("[ CUT SHORT ] The test program, running " + c.where + ", ran past its limit"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(c.became), std::string::npos) << output;
    for (const std::string& test : all) {
      const bool wanted = std::find(c.ran.begin(), c.ran.end(), test) != c.ran.end();
      EXPECT_EQ(RanTest(output, test), wanted) << test << "\n" << output;
    }
  }
  if (underCTest.empty()) GTEST_SKIP() << "no CTest environment of this build to run under (ctest not installed?)";
  SCOPED_TRACE("under CTest, TOLV_TEST_LIMIT=5 in its caller's environment");
  const bool ended = runByCTest.waitForFinished(msLeft() + 5'000);
  if (!ended) runByCTest.kill();
  runByCTest.waitForFinished();
  const std::string output = runByCTest.readAll().toStdString();
  ASSERT_TRUE(ended) << "still running 40 s after its start\n" << output;
  EXPECT_NE(runByCTest.exitCode(), 0) << output;
  EXPECT_TRUE(std::regex_search(output, saidWhere(cases[0]))) << output;
}

// CTest sent SIGTERM alone (a cancelled job, a `kill` of it) ends at once and
// leaves its shards running: each notices that what started it has gone,
// ends its tests and everything they started (a desktop's X server
// included), removes its private home and the locks of the displays its
// desktops took, and says so on the terminal, where the person sees it.
TEST(CutShortRun, AStopOfCTestAloneStopsItsShardsWithTheirDesktops) {
  const QString ctest = QStandardPaths::findExecutable("ctest");
  if (ctest.isEmpty()) GTEST_SKIP() << "ctest is not installed";
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  const QTemporaryDir folder;
  std::ofstream tests(folder.filePath("CTestTestfile.cmake").toStdString());
  std::vector<std::string> waiting;
  for (const char* shard : {"a", "b"}) {
    waiting.push_back(folder.filePath(QString("waiting-") + shard).toStdString());
    tests << "add_test(" << shard << " \"" << QCoreApplication::applicationFilePath().toStdString()
          << "\" \"--gtest_filter=CutShortRunPart.*\")\n"
          << "set_tests_properties(" << shard << " PROPERTIES ENVIRONMENT \"" << kEnding
          << "=keeps a desktop and waits for a stop;" << kWaiting << "=" << waiting.back() << ";TOLV_TEST_LIMIT=60\")\n";
  }
  tests.close();
  Terminal terminal;
  ASSERT_TRUE(terminal.Works());
  QProcess shell;
  shell.setWorkingDirectory(folder.path());
  terminal.Start(shell, "/bin/sh", {"-c", "\"$0\" -j2; read answer", ctest});
  const auto bothWait = [&] {
    return std::filesystem::exists(waiting[0]) && std::filesystem::exists(waiting[1]);
  };
  ASSERT_TRUE(QTest::qWaitFor(bothWait, 30'000)) << terminal.Shown();
  const std::vector<ProcessTree::Process> run = ProcessTree::Below(static_cast<pid_t>(shell.processId()));
  pid_t ctestPid = 0;
  for (const ProcessTree::Process& process : run) {
    if (process.commandLine.rfind(ctest.toStdString(), 0) == 0) ctestPid = process.pid;
  }
  ASSERT_NE(ctestPid, 0) << ProcessTree::Described(run);
  ::kill(ctestPid, SIGTERM);
  const bool ended = ProcessTree::WaitForEnd(run, std::chrono::seconds(15));
  const std::string shown = terminal.Shown();
  terminal.Type("\n");
  if (!shell.waitForFinished(10'000)) shell.kill();
  shell.waitForFinished();
  EXPECT_TRUE(ended) << "still running 15 s after CTest was stopped:\n"
                     << ProcessTree::Described(ProcessTree::StillRunning(run)) << shown;
  const std::string stopped = "[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, as what "
                              "started it, pid " + std::to_string(ctestPid) + " (ctest), has ended. Its last lines:";
  const std::size_t first = shown.find(stopped);
  EXPECT_NE(first, std::string::npos) << shown;
  EXPECT_NE(shown.find(stopped, first + 1), std::string::npos) << "said for one shard only\n" << shown;
  const std::regex said(R"(its home: ([^;\r\n]+); its displays: :([0-9]+) :([0-9]+)\r?\n)");
  int shards = 0;
  for (std::sregex_iterator at(shown.begin(), shown.end(), said), end; at != end; ++at, ++shards) {
    EXPECT_FALSE(std::filesystem::exists((*at)[1].str())) << "its private home is left: " << (*at)[1];
    // Its Xvfb makes no file (it listens on its abstract socket alone): a
    // file at that display's number is another server's, another user's
    // or one in another network namespace, which shares /tmp. The files of
    // the stale display are the run's own.
    const std::string number = (*at)[3];
    EXPECT_FALSE(std::filesystem::exists("/tmp/.X" + number + "-lock")) << "the lock of display :" << number;
    EXPECT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X" + number)) << "the socket of display :" << number;
  }
  EXPECT_EQ(shards, 2) << shown;
}

// A signal that a short-lived child of a test sends the tests' process is
// that test's crash, named with its sender, however soon its parent collects
// it; where the sender had ended before it could be looked at, the run stops
// saying plainly that it could not tell (no test after that runs).
TEST(CutShortRun, ASignalFromAChildCollectedAtOnceIsItsTestsOrSaidUntold) {
  const ChildRun run =
      RunTheChild("Twenty/CutShortRunSender.*", {{kEnding, "each test's child signals the tests' process"}}, 120'000);
  const std::string& output = run.output;
  ASSERT_TRUE(run.ended) << output;
  int told = 0;
  for (; told < 20; ++told) {
    const std::string crashed = "[  CRASHED ] Twenty/CutShortRunSender.ItsChildSignalsTheTestsProcess/" +
                                std::to_string(told) + ": the test program ended in it, by signal 15 (Terminated), "
                                "sent by pid ";
    const std::size_t at = output.find(crashed);
    if (at == std::string::npos) break;
    const std::string line = output.substr(at, output.find('\n', at) - at);
    EXPECT_NE(line.find(", a program of the run."), std::string::npos) << line;
  }
  RecordProperty("TheRunsOwnOf20", told);
  if (told < 20) {
    EXPECT_NE(output.find("[  STOPPED ] Twenty/CutShortRunSender.ItsChildSignalsTheTestsProcess/" +
                          std::to_string(told) + ": the run was stopped in it, by signal 15 (Terminated), sent by pid "),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(", which had ended before it could be looked at: whether it was a program of the run "
                          "cannot be told, and it is taken for a stop from outside."),
              std::string::npos)
        << output;
  }
  EXPECT_EQ(output.find("the signal did not come"), std::string::npos) << output;
}

// A run whose filter selects no test that runs (a name mistyped, a test
// disabled, a shard that holds none, a list of cases that no longer matches
// the program) ran nothing: it fails, neither passing nor skipping, and
// says so with its filter and the program.
TEST(CutShortRun, ARunThatRanNoTestFailsNamingItsFilterAndProgram) {
  struct Case {
    const char* what;
    const char* filter;
    const char* shard;  // its index, of two; "" for none
  };
  const Case cases[] = {
      {"a name mistyped", "CutShortRunPart.Frist", ""},
      {"a disabled test", "CutShortRunPart.DISABLED_RunsOnlyWhenAsked", ""},
      {"a shard that holds none", "CutShortRunPart.First", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<QString, QString> shard;
    if (*c.shard != '\0') shard = {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", c.shard}};
    const ChildRun run = RunTheChild(c.filter, shard, 60'000);
    const std::string& output = run.output;
    ASSERT_TRUE(run.ended) << output;
    EXPECT_FALSE(run.crashed) << output;
    EXPECT_EQ(run.exitCode, 1) << "neither a pass (0) nor a skip (" << TestReaper::kSkipped << ")\n" << output;
    const std::string said = "[ NO TEST  ] The run ran no test: no test of " +
                             QCoreApplication::applicationFilePath().toStdString() + " that runs matches its filter \"" +
                             c.filter + "\"" + (*c.shard != '\0' ? " in shard 2 of 2" : "") + ". ";
    EXPECT_NE(output.find(said), std::string::npos) << "not said: " << said << "\n" << output;
  }
}

namespace {

// Ends the tests' process with exit code 0 as its application starts,
// before its run has written which tests it is to run, in the child that
// the test of such an end starts.
void ExitsBeforeItsPlan() {
  const char* ending = std::getenv(kEnding);
  if (ending && std::string(ending) == "exits 0 before its plan") ::_exit(0);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ExitsBeforeItsPlan)

// A run whose tests' process ends before it has written its plan ran no
// test, whatever its exit code: it fails, saying so, neither passing (as a
// run without a plan that exited 0 once did) nor skipping.
TEST(CutShortRun, ARunThatEndsBeforeItsPlanFailsWhateverItsExitCode) {
  const ChildRun run = RunTheChild("CutShortRunPart.*", {{kEnding, "exits 0 before its plan"}}, 60'000);
  const std::string& output = run.output;
  ASSERT_TRUE(run.ended) << output;
  EXPECT_FALSE(run.crashed) << output;
  EXPECT_EQ(run.exitCode, 1) << "neither a pass (0) nor a skip (" << TestReaper::kSkipped << ")\n" << output;
  EXPECT_NE(output.find("[  ENDED   ] the test program ended before its first test, with exit code 0.\nIt ended "
                        "before it had written which tests it was to run: no test of its ran, and it fails.\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("[ RUN      ]"), std::string::npos) << "a test ran\n" << output;
}

// A stop that comes while the reaper ends what the run left and cleans after
// it (a program that stands SIGTERM takes seconds) is a stop as any other:
// said in the run's output and in the stop file, whether the run came to
// its end or was cut short before, and whether it is a signal to the test
// program or the end of what started it.
TEST(CutShortRun, AStopWhileTheReaperEndsTheRunIsSaidAsAnyOther) {
  struct Case {
    const char* ending;  // of the part's, after kHoldsTheReaper
    bool byItsLaunchersEnd;  // else by SIGTERM
  };
  const Case cases[] = {{" at its exit", false}, {" at its exit", true}, {", and crashes", false}, {", and crashes", true}};
  const std::string stopFile = TestReaper::StopFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + (c.byItsLaunchersEnd ? ", its launcher killed" : ", SIGTERM"));
    std::filesystem::remove(stopFile);
    const QTemporaryDir folder;
    const std::string held = folder.filePath("held").toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kEnding, QString::fromStdString(kHoldsTheReaper + c.ending));
    environment.insert(kHeld, QString::fromStdString(held));
    environment.insert("GTEST_TOTAL_SHARDS", "2");
    environment.insert("GTEST_SHARD_INDEX", "0");
    environment.insert("TOLV_TEST_LIMIT", "60");
    // A crash then lists the tests it kept from running: its run is the last.
    environment.insert("TOLV_SHARD_TIMEOUT", "100");
    int log[2];
    ASSERT_EQ(::pipe2(log, O_CLOEXEC), 0);
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setChildProcessModifier([&log] {
      EndWithTests();
      ::dup2(log[1], 1);
      ::dup2(log[1], 2);
    });
    // A launcher that outlives the test program it starts, as CTest does.
    launcher.start("/bin/sh", {"-c", "\"$0\" \"$1\"; echo", QCoreApplication::applicationFilePath(),
                               "--gtest_filter=CutShortRunPart.*"});
    ::close(log[1]);
    const pid_t launcherPid = static_cast<pid_t>(launcher.processId());
    const bool isHeld = QTest::qWaitFor([&] { return std::filesystem::exists(held); }, 60'000);
    const std::vector<ProcessTree::Process> run = ProcessTree::Below(launcherPid);
    const pid_t reaper = isHeld ? static_cast<pid_t>(std::stol(ContentsOf(held))) : 0;
    if (isHeld) {
      ::kill(c.byItsLaunchersEnd ? launcherPid : reaper, c.byItsLaunchersEnd ? SIGKILL : SIGTERM);
      ::kill(reaper, SIGCONT);
    }
    bool ended = false;
    const std::string logged = ReadToItsEnd(log[0], std::chrono::seconds(30), ended);
    ::close(log[0]);
    if (!isHeld) launcher.kill();
    launcher.waitForFinished();
    ASSERT_TRUE(isHeld) << "the reaper never came to end the program the run left\n" << logged;
    EXPECT_TRUE(ended) << "its output still open 30 s after the stop\n" << logged;
    EXPECT_TRUE(ProcessTree::WaitForEnd(run, std::chrono::seconds(30)))
        << "still running 30 s after the stop:\n" << ProcessTree::Described(ProcessTree::StillRunning(run));
    const std::string how = c.byItsLaunchersEnd
                                ? "as what started it, pid " + std::to_string(launcherPid) + " (sh), has ended."
                                : "by signal 15 (Terminated), sent by pid " + std::to_string(::getpid()) + " (";
    const std::string stopped = "[  STOPPED ] the run was stopped after its tests had run, " + how;
    EXPECT_NE(logged.find(stopped), std::string::npos) << "not said: " << stopped << "\n" << logged;
    const std::string written = ContentsOf(stopFile);
    EXPECT_NE(written.find(stopped), std::string::npos) << "not written: " << stopped << "\n" << written;
    if (std::string(c.ending) == ", and crashes") {
      EXPECT_NE(logged.find("[ CUT SHORT ] CutShortRunPart.EndsTheProgram "), std::string::npos) << logged;
    }
  }
}

// A terminal that hangs up (its window closed, its line dropped) stops the
// run whoever leads its session: a leader that passes no SIGHUP on
// (runuser, sudo; here a shell that catches it) leaves the reaper only the
// hang-up of the terminal it holds, and a test program that CTest starts
// after the hang-up finds its standard input hung up. Each run then says
// where it stopped in the stop file, as the terminal shows nothing more.
TEST(CutShortRun, AHangUpOfItsTerminalStopsTheRunWhoeverLeadsItsSession) {
  const QString ctest = QStandardPaths::findExecutable("ctest");
  const QTemporaryDir folder;
  const std::string waiting = folder.filePath("waiting").toStdString();
  // Two in turn: the first hangs until the hang-up, the second starts after.
  std::ofstream tests(folder.filePath("CTestTestfile.cmake").toStdString());
  for (const char* test : {"first", "second"}) {
    tests << "add_test(" << test << " \"" << QCoreApplication::applicationFilePath().toStdString()
          << "\" \"--gtest_filter=CutShortRunPart.*\")\n"
          << "set_tests_properties(" << test << " PROPERTIES ENVIRONMENT \"" << kEnding << "=hangs;"
          << (std::string(test) == "first" ? std::string(kWaiting) + "=" + waiting + ";" : "")
          << "TOLV_TEST_LIMIT=60\")\n";
  }
  tests.close();
  struct Case {
    const char* starts;
    QString program;  // that the leader starts
    QStringList arguments;
    int stops;  // the runs that stop
  };
  const Case cases[] = {
      {"the test program", QCoreApplication::applicationFilePath(), {"--gtest_filter=CutShortRunPart.*"}, 1},
      {"ctest, whose second test starts after the hang-up", ctest, {"--test-dir", folder.path()}, 2},
  };
  const std::string stopFile = TestReaper::StopFile();
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    if (c.program.isEmpty()) {
      skipped = "ctest is not installed";
      continue;
    }
    std::filesystem::remove(stopFile);
    std::filesystem::remove(waiting);
    Terminal terminal;
    ASSERT_TRUE(terminal.Works());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kEnding, "hangs");
    environment.insert(kWaiting, QString::fromStdString(waiting));
    environment.insert("TOLV_TEST_LIMIT", "60");
    QProcess leader;
    leader.setProcessEnvironment(environment);
    terminal.Start(leader, "/bin/sh", QStringList{"-c", "trap : HUP; \"$0\" \"$@\"", c.program} + c.arguments);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(waiting); }, 30'000)) << terminal.Shown();
    terminal.HangUp();
    // Seconds where the hang-up stops it; the test it hangs in would wait
    // for the watchdog's 60 s.
    const bool ended = leader.waitForFinished(30'000);
    if (!ended) {
      ProcessTree::End(ProcessTree::Below(static_cast<pid_t>(leader.processId())));
      leader.kill();
      leader.waitForFinished();
    }
    const std::string written = ContentsOf(stopFile);
    EXPECT_TRUE(ended) << "still running 30 s after the hang-up\n" << written;
    const std::string stopped = "[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, as its "
                                "terminal hung up. Its last lines:\n";
    EXPECT_NE(written.find(stopped), std::string::npos) << written;
    int stops = 0;
    for (std::size_t at = written.find(", as its terminal hung up"); at != std::string::npos;
         at = written.find(", as its terminal hung up", at + 1)) {
      ++stops;
    }
    EXPECT_EQ(stops, c.stops) << written;
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A reaper that cannot start (here, as no file can be opened once the
// program is loaded) fails the run and says why: no test runs without it,
// whose own exit code would be the run's verdict (a test's exit 77 a skip).
TEST(CutShortRun, AReaperThatCannotStartFailsTheRunSayingWhy) {
  const std::string why = "The test program's reaper cannot start, as ";
  std::string output;
  QProcess child;
  // The fewest files with which the program comes as far as its reaper's
  // start: with fewer, its loader cannot open its libraries, or a
  // sanitizer's checks their pipe.
  for (rlim_t files = 4; files <= 16; ++files) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kEnding, "exits 77");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([files] {
      EndWithTests();
      const rlimit limit{files, files};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CutShortRunPart.EndsTheProgram"});
    if (!child.waitForFinished(60'000)) child.kill();
    child.waitForFinished();
    output = child.readAll().toStdString();
    if (output.find(why) != std::string::npos || output.find("[ RUN      ]") != std::string::npos) break;
  }
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(child.exitCode(), 1) << output;
  const std::string reason = " (" + std::string(::strerror(EMFILE)) + "): no test runs without it.\n";
  EXPECT_NE(output.find(why), std::string::npos) << output;
  EXPECT_NE(output.find(reason), std::string::npos) << output;
  EXPECT_EQ(output.find("[ RUN      ]"), std::string::npos) << "a test ran\n" << output;
}
