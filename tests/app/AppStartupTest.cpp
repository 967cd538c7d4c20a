// The application's start-up through to a queued Quit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "app/MainMenuBar.h"
#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "platform/FormWindow.h"
#include "tests/common/FakeMainWindow.h"

namespace {

// A main window that notes what start-up had done when it was made, takes
// the menu bar, and refuses its first close when asked to.
class StartupWindow : public FormWindow, public FakeMainWindow {
public:
  explicit StartupWindow(int refusals) : FormWindow(WindowRecord{}), fRefusals(refusals) {
    fUtilityLayerReady = ViewConst::gRandom != nullptr && ViewConst::gLineBreak == "\n";
    SetMenuBar(&MainMenuBar::Instance());
  }
  void ShowMainWindow() override { show(); }
  bool CloseForQuit() override {
    fShownWithMenus = isVisible() && MenuBar() == &MainMenuBar::Instance();
    FakeMainWindow::CloseForQuit();
    return fCloses > fRefusals;
  }

  int fRefusals;
  bool fUtilityLayerReady = false;
  bool fShownWithMenus = false;
};

void QueueQuit(int afterMs) {
  QTimer::singleShot(afterMs, qApp, [] { MainMenuBar::Instance().Item("FileQuit")->trigger(); });
}

// Runs the start-up and chooses Quit refusals + 1 times; the window is
// made on first use, as the program's accessor makes it.
struct StartupRun {
  int exitCode = -1;
  std::unique_ptr<StartupWindow> window;
};

// An offscreen start and its quits take a moment, a loaded machine
// included: only a hang takes 10 s, and ends the run with this code.
constexpr int kHangMs = 10000;
constexpr int kHung = 99;

StartupRun StartAndQuit(int refusals) {
  StartupRun run;
  RegisterMainWindow([&run, refusals]() -> AppMainWindow& {
    if (!run.window) run.window = std::make_unique<StartupWindow>(refusals);
    return *run.window;
  });
  GlobalsVy::ResetGlobals();  // start-up must initialise the utility layer itself
  for (int i = 0; i <= refusals; ++i) QueueQuit(10 * i);
  // Keeps a failure from hanging, and ends with this run: a stray exit
  // would end a later test's event loop.
  QTimer hang;
  hang.setSingleShot(true);
  QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(kHung); });
  hang.start(kHangMs);
  App app;
  run.exitCode = app.Run();
  RegisterMainWindow({});
  return run;
}

}  // namespace

TEST(AppStartup, OpensTheMainWindowAfterTheUtilityLayerAndQuitsOnce) {
  const StartupRun run = StartAndQuit(0);
  ASSERT_NE(run.window, nullptr);
  EXPECT_TRUE(run.window->fUtilityLayerReady);
  EXPECT_TRUE(run.window->fShownWithMenus);
  EXPECT_EQ(run.window->fCloses, 1);
  EXPECT_EQ(run.exitCode, 0) << (run.exitCode == kHung ? "the run had not ended after 10 s: a hang" : "");
}

TEST(AppStartup, ARefusedCloseKeepsTheProgramRunning) {
  const StartupRun run = StartAndQuit(1);
  ASSERT_NE(run.window, nullptr);
  EXPECT_EQ(run.window->fCloses, 2);  // the first Quit was refused, the second ended the loop
  EXPECT_EQ(run.exitCode, 0) << (run.exitCode == kHung ? "the run had not ended after 10 s: a hang" : "");
}
