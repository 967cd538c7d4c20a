#include "tests/common/FreshState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/GlobalModule.h"
#include "chart/XMLModule.h"
#include "foundation/GlobalsVy.h"
#include "retirementcharts/GlobalChart.h"
#include "tests/common/CaseRecordGlobals.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// Everything an earlier test left in the home folder goes; the folders the
// test main set up come back.
void EmptyHome(const std::filesystem::path& home) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(home, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  FreshState::MakeHomeFolders(home);
}

void ResetModuleGlobals() {
  GlobalsVy::ResetGlobals();  // also ViewConst's
  GlobalModule::ResetGlobals();
  // Also a global of the case record that the table of case fields, which
  // ResetGlobals goes by, has no row for.
  ResetEveryListedGlobal();
  GlobalChart::ResetGlobals();
  XMLModule::gRootNode.reset();
}

}  // namespace

void FreshState::MakeHomeFolders(const std::filesystem::path& home) {
  std::error_code ignored;
  std::filesystem::create_directories(home / ".config", ignored);
  std::filesystem::create_directories(home / "tmp", ignored);
  std::filesystem::create_directories(home / "shared-tmp", ignored);
  // Qt wants its runtime folder private to the user.
  std::filesystem::create_directories(home / "runtime", ignored);
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all, ignored);
}

void FreshState::OnTestProgramStart(const ::testing::UnitTest&) {
  // The shard this process runs is chosen by now; a test that starts this
  // program again for one of its tests must not pass the shard on.
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
}

void FreshState::OnTestStart(const ::testing::TestInfo&) {
  // A test that quit the application outside its event loop leaves the quit
  // standing, and every later event loop (a modal dialog's) would end at
  // once; a turn of the application's own loop clears it.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  // Widgets an earlier test gave up with deleteLater go now, not during this test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EmptyHome(fHome);
  ResetModuleGlobals();
  GlobalsVy::VyAppInit();  // line break and a new random generator, as the test main set them
  SetUIServices(std::make_unique<FakeUIServices>());
}

void FreshState::OnTestProgramEnd(const ::testing::UnitTest&) {
  // What the last test left (charts, pictures, widgets given up) goes while
  // the QApplication still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ResetModuleGlobals();
}
