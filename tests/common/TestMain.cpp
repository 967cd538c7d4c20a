// Shared main of every test program: a headless QApplication and a private
// HOME, XDG_CONFIG_HOME, TMPDIR, XDG_RUNTIME_DIR and Setwell's records, so no test touches the
// real user's files or another test program's, and before each test the
// state of a fresh program (FreshState), fake UI services included, so no
// test waits for a person. A Qt warning no test expects fails the test
// (QtMessages). No program a test starts outlives it (TestReaper,
// LeftProgramsGuard), a test that runs long says so and a hang anywhere (a
// test, a suite's set-up or tear-down, the program's end) is named and
// ended (TestReaper, TestWatchdog), a test that ends the program keeps no
// other from running (TestReaper, TestProgress), a run told to stop, or
// whose launcher has gone, stops with all it started and says so where it
// can be read (TestReaper), and the reaper alone says the run's verdict by
// its exit code.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ClipboardReaderProcess.h"
#include "platform/KeptProgram.h"
#include "tests/common/DesktopPicture.h"
#include "tests/common/FreshState.h"
#include "tests/common/LeftProgramsGuard.h"
#include "tests/common/OwnProtocolLog.h"
#include "tests/common/QtMessages.h"
#include "tests/common/SetwellTestSeams.h"
#include "tests/common/TestProgress.h"
#include "tests/common/TestReaper.h"

namespace {

std::filesystem::path MakePrivateHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolv-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  // A kept program's keeper, and a clipboard's reader, are this executable
  // started anew, tests or not.
  SetwellTestSeams::DelayIfKeeper(argc, argv);
  KeptProgram::KeepIfAsked(argc, argv);
  ClipboardReaderProcess::ServeIfAsked(argc, argv);
  // First, while this process has one thread: the reaper stays behind here.
  TestReaper::Start();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path home = MakePrivateHome();
  // Removed by the reaper, however the run ends.
  TestProgress::NoteHome(TestReaper::ProgressFile(), home);
  setenv("HOME", home.c_str(), 1);
  FreshState::MakeHomeFolders(home);
  // A test program that a test runs writes a stop of its run here, the
  // test's affair, never into the build's stop file.
  setenv(TestReaper::kStopFile, (home / "stopped-runs.txt").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  // Test programs run side by side: a name in the temporary folder must not
  // be shared between them.
  setenv("TMPDIR", (home / "tmp").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  // Setwell's runs keep their records in a folder of the user's that no
  // variable of the shipped installer moves: test programs side by side each
  // give theirs one of their own, which the processes they start share.
  setenv(SetwellTestSeams::kRecordsParent, (home / "shared-tmp").c_str(), 0);
  SetwellTestSeams::PlaceRecords();

  QtMessages::Install();
  OwnProtocolLog::StartInAWaylandChild();
  QApplication app(argc, argv);
  OwnProtocolLog::AfterConnecting();
  DesktopPicture::TellWhenAsked();
  ::testing::InitGoogleTest(&argc, argv);
  TestReaper::TakeFlags();
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new TestProgress(TestReaper::ProgressFile()));
  listeners.Append(new FreshState(home));
  auto* guard = new LeftProgramsGuard;
  listeners.Append(guard);
  const int result = RUN_ALL_TESTS();
  // A run passes only where it came back here; a listing of the tests, which
  // no listener hears of, too.
  TestProgress::NoteReturned(TestReaper::ProgressFile());
  // The reaper removes the private home once every program of the run has
  // ended, whatever modes its tests left there.
  return guard->LeftAny() ? 1 : result;
}
