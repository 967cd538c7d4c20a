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
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/TestChild.h"
#include "tests/common/TestReaper.h"
#include "tests/common/TestWatchdog.h"

namespace {

// Set in the child test program that runs the parts below: how the part
// EndsTheProgram ends it, and a file it writes once it has said its last
// words, where set.
constexpr const char* kEnding = "TOLV_CUT_SHORT_ENDING";
constexpr const char* kWaiting = "TOLV_CUT_SHORT_WAITING";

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

}  // namespace

// The parts act only in the child that RunTheParts starts.
TEST(CutShortRunPart, First) {}
TEST(CutShortRunPart, Second) {}
TEST(CutShortRunPart, EndsTheProgram) {
  const char* ending = std::getenv(kEnding);
  if (!ending) return;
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
  std::printf("its last words\n");
  std::fflush(stdout);
  if (const char* waiting = std::getenv(kWaiting)) std::ofstream(waiting) << "waiting\n";
  if (const auto sends = kChildSends.find(ending); sends != kChildSends.end()) {
    QProcess child;
    child.start("/bin/sh", {"-c", QString::fromStdString(sends->second), QString::number(TestReaper::Root())});
    child.waitForFinished();
  }
  if (std::string(ending) == "stops its own process") ::raise(SIGSTOP);
  if (std::string(ending) != "crashes" && std::string(ending) != "ends itself by SIGTERM") {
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

TEST(CutShortRun, TheTestsItKeptFromRunningRunAfterItOrAreListed) {
  struct Case {
    const char* ending;
    const char* testLimit;
    const char* shardTime;
    std::vector<std::string> told;  // the report of the part that ended the program, each part once
    bool crashed;
    bool restRuns;
  };
  const std::string lastLines = " Its last lines:\n    [ RUN      ] CutShortRunPart.EndsTheProgram\n    its last words\n";
  const std::string endedIn = "[  CRASHED ] CutShortRunPart.EndsTheProgram: the test program ended in it, by signal ";
  // A signal a program of the run sent is that test's fault, never a stop.
  const std::vector<std::string> sentFromInside = {endedIn + "15 (Terminated), sent by pid ",
                                                   " (sh), a program of the run." + lastLines};
  const std::string pastItsLimit =
      "\n[ TIMEOUT  ] CutShortRunPart.EndsTheProgram is still running after 3 s, longer than a test may run (3 s)";
  const Case cases[] = {
      {"crashes", "60", "1200", {endedIn + "6 (Aborted)." + lastLines}, true, true},
      // A signal nobody else sent is a crash, though it is one that asks to stop.
      {"ends itself by SIGTERM", "60", "1200",
       {endedIn + "15 (Terminated), which the tests' process sent itself." + lastLines}, true, true},
      {"its child sends SIGTERM to the tests' process", "20", "1200", sentFromInside, true, true},
      // Which reaches neither the reaper nor this program (the child's runs
      // in this program's process group).
      {"its child sends SIGTERM to its process group", "20", "1200", sentFromInside, true, true},
      {"its child sends SIGTERM to the test program", "20", "1200", sentFromInside, true, true},
      // Said once a second here (TOLV_TEST_NOTICE), once a minute elsewhere;
      // the watchdog's words once.
      {"hangs", "3", "1200",
       {"\n[ RUNNING  ] CutShortRunPart.EndsTheProgram: still running after 2 s (the watchdog ends it at 3 s)\n",
        pastItsLimit + ": the test program ends here with a failure." + lastLines, "is still running after"},
       false, true},
      // The reaper holds the limit, outside the process that is stopped.
      {"stops its own process", "3", "1200",
       {pastItsLimit + ", its process stopped by a signal: the test program ends here with a failure." + lastLines},
       false, true},
      {"crashes", "60", "100",
       {endedIn + "6 (Aborted)." + lastLines +
        "2 tests of this run did not run, as the time CTest allows this shard is nearly up ("},
       true, false},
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
    const std::string summary = "\n[ CUT SHORT ] CutShortRunPart.EndsTheProgram ";
    EXPECT_NE(run.output.find(summary), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("\n")) << "its last line is not ended:\n" << run.output;
  }
}

namespace {

// Whether the process of that pid runs the program still, anywhere.
bool Runs(const std::string& pid, const std::string& commandLine) {
  std::ifstream file("/proc/" + pid + "/cmdline");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
// stopped, and runs no test again: no crash, nothing run anew.
TEST(CutShortRun, AStopEndsTheRunAndAllItStartedAndRunsNothingAgain) {
  struct Stop {
    const char* to;
    int signal;
  };
  const Stop stops[] = {{"the program", SIGTERM}, {"its process group", SIGTERM}, {"the tests' process", SIGINT},
                        {"its process group", SIGHUP}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(std::string(::strsignal(stop.signal)) + " to " + stop.to);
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
// terminal too.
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
  for (const std::string options : {"", "--output-on-failure"}) {
    SCOPED_TRACE("ctest " + options);
    std::filesystem::remove(waiting);
    Terminal terminal;
    ASSERT_TRUE(terminal.Works());
    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    // As a person's shell, which outlives a Ctrl-C that ends CTest, and
    // then waits for the person.
    terminal.Start(shell, "/bin/sh",
                   {"-c", "trap : INT; \"$0\" $1; read answer", ctest, QString::fromStdString(options)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(waiting); }, 30'000)) << terminal.Shown();
    const std::vector<ProcessTree::Process> run = ProcessTree::Below(static_cast<pid_t>(shell.processId()));
    terminal.Type("\x03");
    const bool ended = ProcessTree::WaitForEnd(run, std::chrono::seconds(30));
    const std::string shown = terminal.Shown();
    terminal.Type("\n");
    if (!shell.waitForFinished(10'000)) shell.kill();
    shell.waitForFinished();
    ASSERT_TRUE(ended) << "still running 30 s after Ctrl-C:\n" << ProcessTree::Described(run) << shown;
    EXPECT_NE(shown.find("[  STOPPED ] CutShortRunPart.EndsTheProgram: the run was stopped in it, by signal 2 "
                         "(Interrupt), from its terminal. Its last lines:\r\n    [ RUN      ] "
                         "CutShortRunPart.EndsTheProgram\r\n    its last words\r\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("4 tests of this run did not run, as the run was stopped.\r\n"), std::string::npos) << shown;
  }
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
