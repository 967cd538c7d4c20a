/*
 * Tests the help controller: how it settles the paths of viewer and help file, what it asks the
 * viewer to show, and how topics follow dialogs and the F1 key. The fixture swaps the process-wide
 * viewer link for one that records, and uses a controller whose Launch only notes the path, so no
 * viewer starts. A typical test calls Init, then ShowTopic, and reads the recorded launches,
 * events and messages. The last tests use the real link, controller and folder lookup instead.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/HelvaneController.h"
#include "foundation/Paths.h"
#include "foundation/ViewConst.h"
#include "foundation/VyHelp.h"
#include "platform/Folders.h"
#include "platform/HelpViewerLink.h"
#include "platform/KeyState.h"
#include "platform/Ticks.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

namespace {

// Records what the controller asks of the desktop, and delivers nothing.
class RecordingLink : public HelpViewerLink {
public:
  bool LaunchApplication(const std::string& path) override {
    fLaunched.push_back(path);
    return true;
  }
  // Reports the event as not delivered. ShowTopic must cope with that without showing a message,
  // as the tests on fShown confirm.
  bool SendEvent(const AppEvent& event) override {
    fEvents.push_back(event);
    return false;
  }
  std::vector<std::string> fLaunched;
  std::vector<AppEvent> fEvents;
};

// A controller whose Launch records the path instead of starting anything
// and waiting two seconds.
class QuickHelp : public VyHelp {
public:
  void Launch(const std::string& path) override { fLaunched.push_back(path); }
  std::vector<std::string> fLaunched;
};

// The receiver does nothing with the event. What matters is that it passes through the application
// object, from which the key state is learned.
void PressF1(bool down) {
  QObject receiver;
  QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&receiver, &event);
}

class HelvaneControllerTest : public ::testing::Test {
protected:
  // SetAppLink takes ownership of the recorder and hands back the link it replaces. The raw
  // pointer is taken before the move, as the unique_ptr is empty afterwards.
  void SetUp() override {
    auto recording = std::make_unique<RecordingLink>();
    link = recording.get();
    previousLink = SetAppLink(std::move(recording));
    viewer = folder / "Helvane";
    helpFile = folder / "Tolv Help.hlp";
    PutFile(viewer, "");
    PutFile(helpFile, "");
  }
  // Puts back what outlives a test: the link, the runtime folder and the F1 state. The recorder is
  // destroyed when the old link returns, so link must not be used after that.
  void TearDown() override {
    SetAppLink(std::move(previousLink));
    ViewConst::HelvaneRuntimeFolderPath.clear();
    PressF1(false);
  }

  // Reduces the boxes shown to their texts, in the order they appeared, so a test can compare them
  // in one step.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : ui->fShown) texts.push_back(shown.text);
    return texts;
  }

  TempFolder folder;
  std::string viewer, helpFile;
  ScopedFakeUI ui;
  RecordingLink* link = nullptr;
  std::unique_ptr<HelpViewerLink> previousLink;
  QuickHelp help;
};

}  // namespace

// ".app" is added only when the path does not exist and has no extension. "Missing.bin" is missing
// too but has one, and the viewer file has none but exists, so both stay as given.
TEST_F(HelvaneControllerTest, InitAddsAppToAMissingViewerWithoutExtension) {
  help.Init(folder / "Missing", "help.hlp", "Intro");
  EXPECT_EQ(help.fHelvanePath, folder / "Missing.app");
  EXPECT_EQ(help.fHelpFilePath, "help.hlp");
  EXPECT_EQ(help.GetTopic(), "Intro");

  help.Init(folder / "Missing.bin", "help.hlp", "");
  EXPECT_EQ(help.fHelvanePath, folder / "Missing.bin");
  help.Init(viewer, "help.hlp", "");
  EXPECT_EQ(help.fHelvanePath, viewer);
}

TEST_F(HelvaneControllerTest, RuntimeFolderGoesInFrontOfBothPaths) {
  ViewConst::HelvaneRuntimeFolderPath = "/opt/help";
  help.Init("Viewer.bin", "Book.hlp", "");
  EXPECT_EQ(help.fHelvanePath, "/opt/help/Viewer.bin");
  EXPECT_EQ(help.fHelpFilePath, "/opt/help/Book.hlp");

  // The slash at the end of the folder is not doubled, and a name that brings its own folder, such
  // as "books/Book.hlp", is not prefixed.
  ViewConst::HelvaneRuntimeFolderPath = "/opt/help/";
  help.ShowHelpFileAndTopic("Book.hlp", "Start");
  EXPECT_EQ(help.fHelpFilePath, "/opt/help/Book.hlp");
  EXPECT_EQ(help.GetTopic(), "Start");
  help.ShowHelpFileAndTopic("books/Book.hlp", "");
  EXPECT_EQ(help.fHelpFilePath, "books/Book.hlp");
}

// Each pair tries a full path and then a bare name. The message gives the path when there is one,
// and otherwise speaks of the application's folder. The other file exists each time, so just one
// message comes from each call.
TEST_F(HelvaneControllerTest, MissingFilesAreNamedAndNothingStarts) {
  help.Init(folder / "Gone.bin", helpFile, "");
  help.ShowTopic();
  help.Init("Gone.bin", helpFile, "");
  help.ShowTopic();
  help.Init(viewer, folder / "Gone.hlp", "");
  help.ShowTopic();
  help.Init(viewer, "Gone.hlp", "");
  help.ShowTopic();
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Helvane was not found at: " + folder / "Gone.bin",
                            "Helvane was not found in the folder containing this application.",
                            "Help file not found at: " + folder / "Gone.hlp",
                            "Help file was not found in the folder containing this application.",
                        }));
  EXPECT_TRUE(help.fLaunched.empty());
  EXPECT_TRUE(link->fEvents.empty());
}

TEST_F(HelvaneControllerTest, ShowTopicStartsTheViewerAndAsksForTheTopic) {
  help.Init(viewer, helpFile, "Withdrawals");
  help.ShowTopic();
  EXPECT_TRUE(ui->fShown.empty());
  EXPECT_EQ(help.fLaunched, std::vector<std::string>{viewer});
  ASSERT_EQ(link->fEvents.size(), 1u);
  const AppEvent& event = link->fEvents[0];
  EXPECT_EQ(event.signature, "vane");
  EXPECT_EQ(event.eventClass, "Help");
  EXPECT_EQ(event.eventID, "TPID");
  // The topic follows the converted file path after a slash. With an empty topic the slash is
  // dropped too, as the check after OpenDocument shows.
  EXPECT_EQ(event.directObject, ViewConst::CocoaToCarbonPath(helpFile) + "/Withdrawals");
  EXPECT_EQ(event.timeoutSeconds, 10);

  help.SetTopic("");
  help.OpenDocument();
  EXPECT_EQ(link->fEvents.back().directObject, ViewConst::CocoaToCarbonPath(helpFile));

  help.Quit();
  EXPECT_EQ(link->fEvents.back().eventID, "CMDS");
  EXPECT_EQ(link->fEvents.back().directObject, "HelvaneWindow:Quit");
  EXPECT_EQ(link->fEvents.back().timeoutSeconds, -1);
}

TEST_F(HelvaneControllerTest, AViewerNamedWithoutFolderIsFoundBesideTheApplication) {
  // The test program itself stands beside the application.
  const std::string program = Folders::ProgramPath();
  const std::string name = ViewConst::ExtractFileName(program);
  EXPECT_TRUE(help.CheckFile(name));
  EXPECT_FALSE(help.CheckFile(name + ".none"));
  EXPECT_TRUE(help.CheckFile(helpFile));

  // Init takes a bare name for a bundle beside the application.
  help.Init(name, helpFile, "");
  EXPECT_EQ(help.fHelvanePath, name + ".app");

  // Set directly, because Init would add ".app" again. ShowTopic then replaces the bare name with
  // the full path beside the application before it launches.
  help.fHelvanePath = name;
  help.ShowTopic();
  EXPECT_EQ(help.fHelvanePath, Folders::ApplicationFolder() + name);
  EXPECT_EQ(help.fLaunched, std::vector<std::string>{Folders::ApplicationFolder() + name});
}

// MenuHelp returns true when F1 is up, leaving the topic alone so the menu command can go ahead.
// With F1 down it takes the topic, shows it and returns false. Idle shows the topic again while
// the key is held, hence two launches.
TEST_F(HelvaneControllerTest, F1DecidesWhetherMenuHelpAndIdleShowTheTopic) {
  help.Init(viewer, helpFile, "Home");
  EXPECT_TRUE(help.MenuHelp("Detail"));
  help.Idle();
  EXPECT_EQ(help.GetTopic(), "Home");
  EXPECT_TRUE(help.fLaunched.empty());

  PressF1(true);
  EXPECT_FALSE(help.MenuHelp("Detail"));
  EXPECT_EQ(help.GetTopic(), "Detail");
  help.Idle();
  EXPECT_EQ(help.fLaunched.size(), 2u);

  PressF1(false);
  EXPECT_TRUE(help.MenuHelp("Home"));
  EXPECT_EQ(help.fLaunched.size(), 2u);

  // A release that goes to another program once this one lost the focus.
  PressF1(true);
  QEvent deactivate(QEvent::ApplicationDeactivate);
  // Losing the focus must count as a release, or the key would seem held for good.
  QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
  EXPECT_FALSE(KeyState::IsDown(KeyState::kF1));
}

// Each start saves the topic in force and sets its own. The 20th start saves "Dialog 19" and fills
// the stack. The 21st still sets its topic but saves nothing, so the first end returns to "Dialog
// 19" and "Dialog 20" is lost.
TEST_F(HelvaneControllerTest, DialogTopicsStackTwentyDeep) {
  help.SetTopic("Main");
  for (int i = 1; i <= 21; ++i) help.DialogStart("Dialog " + std::to_string(i));
  EXPECT_EQ(help.fDialogHelpTopic, 20);
  EXPECT_EQ(help.GetTopic(), "Dialog 21");

  help.DialogEnd();
  EXPECT_EQ(help.GetTopic(), "Dialog 19");
  for (int i = 2; i <= 20; ++i) help.DialogEnd();
  EXPECT_EQ(help.GetTopic(), "Main");
  EXPECT_EQ(ui->fBeeps, 0);

  // One end too many beeps and changes neither the topic nor the depth.
  help.DialogEnd();
  EXPECT_EQ(ui->fBeeps, 1);
  EXPECT_EQ(help.GetTopic(), "Main");
  EXPECT_EQ(help.fDialogHelpTopic, 0);
}

TEST_F(HelvaneControllerTest, ShowSetsTheTopicAndShowsIt) {
  help.Init(viewer, helpFile, "");
  help.Show("Glossary");
  EXPECT_EQ(help.GetTopic(), "Glossary");
  EXPECT_EQ(help.fLaunched.size(), 1u);
}

// The Data folder inside the bundle is chosen only if it exists. Otherwise the answer is the one
// beside the bundle, whether or not that exists. A program outside a bundle gets the folder next
// to itself.
TEST(HelvaneRuntimeFolder, DataInsideTheBundleElseBesideIt) {
  TempFolder folder;
  const std::string program = folder / "Tolv.app/Contents/MacOS/Tolv";
  std::filesystem::create_directories(folder / "Tolv.app/Contents/MacOS");
  EXPECT_EQ(ViewConst::HelvaneRuntimeFolderOf(program), folder / "Data/");

  std::filesystem::create_directories(folder / "Tolv.app/Contents/Data");
  EXPECT_EQ(ViewConst::HelvaneRuntimeFolderOf(program), folder / "Tolv.app/Contents/Data/");

  EXPECT_EQ(ViewConst::HelvaneRuntimeFolderOf("/opt/tolv/bin/tolv"), "/opt/tolv/bin/Data/");
}

TEST(HelvaneRuntimeFolder, SetFromTheRunningProgram) {
  VyHelp help;
  help.SetHelvaneRuntimeFolderPath();
  EXPECT_EQ(ViewConst::HelvaneRuntimeFolderPath,
            ViewConst::ExtractFilePath(Folders::ProgramPath()) + "Data/");
  // This test has no fixture to clear the global, so it does so itself.
  ViewConst::HelvaneRuntimeFolderPath.clear();
}

TEST(HelpViewerLink, StartsABundleButDeliversNoEvent) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "Viewer.app/Contents/MacOS");
  // A copy of /bin/true makes a bundle that really starts and ends at once.
  std::filesystem::copy_file("/bin/true", folder / "Viewer.app/Contents/MacOS/Viewer");
  HelpViewerLink link;
  EXPECT_TRUE(link.LaunchApplication(folder / "Viewer.app"));
  EXPECT_FALSE(link.LaunchApplication(folder / "Nothing.app"));
  EXPECT_FALSE(link.SendEvent({"vane", "Help", "TPID", "x", 10}));
}

// The path does not exist, so the wait is shown to happen even when nothing can start. The two
// seconds are measured as 120 ticks.
TEST(HelvaneLaunch, HoldsTheThreadForTwoSeconds) {
  HelvaneController help;
  const std::int64_t start = Ticks();
  help.Launch("/nothing/here.app");
  EXPECT_GT(Ticks() - start, 120);
}
