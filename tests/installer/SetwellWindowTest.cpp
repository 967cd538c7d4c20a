#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellMenuBar.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Canvas.h"
#include "platform/FormWindow.h"
#include "platform/ModalOpener.h"
#include "platform/QtUIServices.h"
#include "tests/common/EditItemChecks.h"
#include "tests/common/MenuBarItems.h"
#include "tests/common/MenuLetters.h"
#include "tests/common/MenuTable.h"
#include "tests/common/QtMessages.h"
#include "tests/common/TestForm.h"
#include "tests/common/WindowWaits.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallationFixture.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/StrictFakeUI.h"

namespace {

const std::string kPlainData = SetupBundleFolder::SetupData({{1, "TS"}});

TEST(SetwellWindow, FormHoldsTheTenControlsInPlace) {
  SetwellStubWindow window;
  EXPECT_EQ(window.windowTitle(), "Install");
  EXPECT_EQ(window.AreaSize(), QSize(396, 238));
  EXPECT_EQ(window.MenuBar1()->objectName(), "MenuBar1");
  const struct {
    const char* name;
    QRect bounds;
    bool hidden;
  } controls[] = {
      {"QuitBtn", {204, 198, 80, 20}, false},       {"InstallBtn", {296, 198, 80, 20}, false},
      {"MessageLabel", {96, 14, 204, 77}, false},   {"ProgressBar1", {37, 198, 155, 20}, true},
      {"URLLabel", {20, 104, 356, 20}, true},       {"PictureCanvas", {20, 12, 64, 64}, true},
      {"LogoCanvas", {312, 12, 64, 64}, true},      {"CopyrightLabel", {20, 226, 356, 12}, true},
      {"AliasCheckBox", {204, 175, 185, 20}, true}, {"InfoBtn", {20, 198, 80, 20}, true},
  };
  for (const auto& c : controls) {
    auto* widget = window.Control<QWidget>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(window.Bounds(widget), c.bounds) << c.name;
    EXPECT_EQ(widget->isHidden(), c.hidden) << c.name;
  }
  EXPECT_EQ(window.DefaultButton(), window.InstallBtn());
  EXPECT_EQ(window.ProgressBar1()->maximum(), 100);
}

TEST(SetwellWindow, MenuBarItemsInTableOrderWithNamesTextsAndShortcuts) {
  SetwellStubWindow window;
  const SetwellMenuBar& bar = *window.MenuBar1();
  MenuTable::ExpectItems(bar, "installer/SetwellMenuBar.cpp", "FileMenu", "&File", {{"FileQuit", "&Quit", "Ctrl+Q"}});
  MenuTable::ExpectItems(bar, "installer/SetwellMenuBar.cpp", "EditMenu", "&Edit",
                         {{"EditUndo", "&Undo", "Ctrl+Z"},
                          {"UntitledMenu1", "-", ""},
                          {"EditCut", "Cu&t", "Ctrl+X"},
                          {"EditCopy", "&Copy", "Ctrl+C"},
                          {"EditPaste", "&Paste", "Ctrl+V"},
                          {"EditClear", "&Delete", ""},
                          {"UntitledMenu0", "-", ""},
                          {"EditSelectAll", "Select &All", "Ctrl+A"}});
  for (QAction* item : MenuBarItems(bar)) EXPECT_EQ(bar.Item(item->objectName().toStdString()), item);
  EXPECT_EQ(bar.Item("NoSuchItem"), nullptr);
}

// A window started on a fixture bundle with the given setup text.
struct StartedWindow {
  SetupBundleFolder bundle;
  StrictFakeUI fake;
  SetwellStubWindow window;
  SetwellStubWindow::StartupResult result;

  StartedWindow(const std::string& setupText, const std::string& setupData = kPlainData) {
    bundle.PutData(setupData);
    bundle.PutText(setupText);
    result = window.DoStartup();
  }
};

TEST(SetwellWindow, StartUpDressesTheWindowFromTheSetup) {
  StartedWindow plain("");
  EXPECT_EQ(plain.result, SetwellStubWindow::StartupResult::Show);
  EXPECT_EQ(plain.window.windowTitle(), "Install");
  EXPECT_TRUE(plain.window.InfoBtn()->isHidden());
  EXPECT_TRUE(plain.window.PictureCanvas()->isHidden());
  EXPECT_TRUE(plain.window.URLLabel()->isHidden());
  EXPECT_TRUE(plain.fake->fShown.empty());

  StartedWindow dressed(SetupBundleFolder::SetupText(
      {{2, "Welcome"}, {6, "||Setup||||More"}, {8, "(c) 2026"}, {9, "Tolv Setup"}}));
  EXPECT_EQ(dressed.window.windowTitle(), "Tolv Setup");
  EXPECT_EQ(dressed.window.MessageLabel()->text(), "Welcome");
  EXPECT_EQ(dressed.window.InstallBtn()->text(), "Setup");
  EXPECT_EQ(dressed.window.QuitBtn()->text(), "Quit");
  EXPECT_EQ(dressed.window.InfoBtn()->text(), "Info") << "no information text: label 6 is not used";
  EXPECT_TRUE(dressed.window.InfoBtn()->isHidden());
  EXPECT_EQ(dressed.window.CopyrightLabel()->text(), "(c) 2026");
  EXPECT_FALSE(dressed.window.CopyrightLabel()->isHidden());

  StartedWindow withInfo(SetupBundleFolder::SetupText({{5, "About|this"}, {6, "||||||More"}}));
  EXPECT_EQ(withInfo.window.InfoBtn()->text(), "More");
  EXPECT_FALSE(withInfo.window.InfoBtn()->isHidden());
}

TEST(SetwellWindow, TheAliasBoxShowsOnlyForSetting1) {
  for (const char* alias : {"0", "1", "2"}) {
    StartedWindow started(SetupBundleFolder::SetupText({{10, alias}, {6, std::string(17, '|') + "Alias"}}));
    EXPECT_EQ(started.window.AliasCheckBox()->isHidden(), std::string(alias) != "1") << alias;
    EXPECT_FALSE(started.window.AliasCheckBox()->isChecked());
    EXPECT_EQ(started.window.AliasCheckBox()->text(), "Alias") << alias;
  }
}

TEST(SetwellWindow, LogoAndPictureHaveTheirWhiteMadeTransparent) {
  StartedWindow started("", SetupBundleFolder::SetupData({{4, "FFFFFF000000,2,1"}}));
  ASSERT_TRUE(started.window.LogoImage());
  EXPECT_EQ(qAlpha(started.window.LogoImage()->Pixel(0, 0)), 0);
  EXPECT_EQ(started.window.LogoImage()->Pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_FALSE(started.window.LogoCanvas()->isHidden());
  EXPECT_TRUE(started.window.PictureCanvas()->isHidden());
  EXPECT_FALSE(started.window.PictureImage());
}

TEST(SetwellWindow, TheAddressLabelOpensOnlyWebAddresses) {
  const struct {
    const char* actual;
    const char* displayed;
    const char* shown;
    const char* opened;
  } cases[] = {
      {"example.com/x", "", "example.com/x", "http://example.com/x"},
      {"HTTPS://e.org", "Our site", "Our site", "HTTPS://e.org"},
      {"file:///x/http", "", "file:///x/http", ""},
      {"", "Visit", "Visit", ""},
  };
  for (const auto& c : cases) {
    StartedWindow started(SetupBundleFolder::SetupText({{3, c.actual}, {4, c.displayed}}));
    EXPECT_EQ(started.window.URLLabel()->text().toStdString(), c.shown) << c.actual;
    EXPECT_FALSE(started.window.URLLabel()->isHidden()) << c.actual;
    EventArgs press;
    EXPECT_FALSE(started.window.URLLabel_MouseDown(press));
    const std::vector<std::string> opened = *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
    EXPECT_EQ(started.fake->fOpened, opened) << c.actual;
  }
  // Where no browser could show it, a message names the address.
  StartedWindow started(SetupBundleFolder::SetupText({{3, "example.com/x"}}));
  started.fake->fOpenAnswer = false;
  EventArgs press;
  started.window.URLLabel_MouseDown(press);
  ASSERT_FALSE(started.fake->fShown.empty());
  EXPECT_EQ(started.fake->fShown.back().what, "message");
  EXPECT_NE(started.fake->fShown.back().text.find("http://example.com/x"), std::string::npos);
}

// No setup: one message that says where it was looked for, and quit.
TEST(SetwellStartup, NoSetupDataMeansOneMessageAndQuit) {
  SetupBundleFolder bundle;
  const std::string loose = bundle.fDir / "build/setwell";
  const struct {
    std::string program;
    std::string says;
  } cases[] = {
      {loose, "Setwell runs from inside an installer bundle: no setup was found beside " + loose + "."},
      {bundle.fBundle + "/Contents/MacOS/setwell",
       "The setup file \"" + bundle.fResources + "/Data\" could not be read: it does not exist."},
  };
  for (const auto& c : cases) {
    ProgramLocation::SetInstallerProgramPath(c.program);
    StrictFakeUI fake;
    SetwellStubWindow window;
    EXPECT_EQ(window.Event_Open(), SetwellStubWindow::StartupResult::Quit);
    ASSERT_EQ(fake->fShown.size(), 1u);
    EXPECT_EQ(fake->fShown[0].text, "Installation Failed\n\n" + c.says);
    EXPECT_FALSE(window.isVisible());
  }
}

TEST(SetwellStartup, AFailedCheckQuitsAfterItsMessages) {
  auto info = std::make_unique<FixedSystemInfo>();
  info->fMajor = 10;
  info->fMinor = 9;
  info->fMemory = 1000;
  ScopedSystemInfo system(std::move(info));
  StartedWindow started(SetupBundleFolder::SetupText({{24, "MacOS10.10"}, {25, "2GB"}}));
  EXPECT_EQ(started.result, SetwellStubWindow::StartupResult::Quit);
  ASSERT_EQ(started.fake->fShown.size(), 2u);
  EXPECT_EQ(started.fake->fShown[0].text, "Mac OS X 10.10 or later is required.");
  EXPECT_EQ(started.fake->fShown[1].text, "2 GB RAM is required.");
}

TEST(SetwellStartup, QuittingAtOnceLeavesNoApplicationsFolder) {
  ScopedHome home;
  StartedWindow started("");
  ASSERT_EQ(started.result, SetwellStubWindow::StartupResult::Show);
  started.window.show();
  QTest::mouseClick(started.window.QuitBtn(), Qt::LeftButton);
  EXPECT_EQ(started.window.QuitCount(), 1);
  EXPECT_TRUE(Listing(home / "").empty());
}

// The installer's window holds no text control: every Edit item is greyed,
// with text on the clipboard too, also in the menu opened by its letter.
TEST(SetwellWindow, EditItemsAreGreyedWhileNoTextControlHasTheFocus) {
  SetwellStubWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << WindowWaits::NotActive(&window);
  QApplication::clipboard()->setText("x");
  window.InstallBtn()->setFocus();
  const char* const onTheButton = "a push button, text on the clipboard";
  EXPECT_EQ(EditItemChecks::Faults(*window.MenuBar1(), onTheButton), "");
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  QTest::keyClick(window.windowHandle(), Qt::Key_E, Qt::AltModifier);
  auto* edit = window.MenuBar1()->findChild<QMenu*>("EditMenu");
  ASSERT_TRUE(QTest::qWaitFor([edit] { return QApplication::activePopupWidget() == edit; }, 5000))
      << "Alt+E opened no Edit menu within 5 s, where an offscreen window takes a moment: a hang or no menu";
  EXPECT_EQ(EditItemChecks::Faults(*window.MenuBar1(), onTheButton), "");
  edit->close();
  EXPECT_TRUE(window.MenuBar1()->Item("FileQuit")->isEnabled());
}

// Every Edit item of the installer's bar is enabled exactly where its
// command can act, on whatever control a later page might bring: the
// situations of tests/common/EditItemChecks.cpp.
TEST(SetwellWindow, EveryEditItemIsEnabledExactlyWhereItsCommandCanAct) {
  SetwellMenuBar bar;
  EXPECT_EQ(EditItemChecks::FaultsInEverySituation(bar), "");
}

// A form with a text field under Setwell's menu bar, shown and active.
class SetwellFieldForm : public TestForm {
public:
  SetwellFieldForm()
      : TestForm({{"text field", "Field", "", 0, 10, 10, 150, 22, "", Settings().Tab(0), "", {}}},
                 new SetwellMenuBar, 320, 80),
        fBar(static_cast<SetwellMenuBar*>(MenuBar())) {}
  QLineEdit* Field() const { return Control<QLineEdit>("Field"); }
  SetwellMenuBar* fBar;
};

// On a text field the items follow the editing as Tolv's do (Paste only
// with text on the clipboard), and every title and item has an access
// letter of its own that chooses it after Alt and its menu's letter.
TEST(SetwellWindow, EveryItemIsChosenByItsMenusLetterAndItsOwn) {
  SetwellFieldForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  w.Field()->setText("abc");
  w.Field()->setFocus();
  QApplication::clipboard()->clear();
  EXPECT_EQ(EditItemChecks::Faults(
                *w.fBar, "a text field holding text, nothing selected, nothing to undo, the clipboard empty"),
            "");
  QApplication::clipboard()->setText("x");
  EXPECT_EQ(EditItemChecks::Faults(
                *w.fBar, "a text field holding text, nothing selected, nothing to undo, text on the clipboard"),
            "");

  EXPECT_EQ(MenuLetters::Faults(*w.fBar), "");
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  EXPECT_EQ(MenuLetters::ItemsNotChosen(w, *w.fBar, [&w] { MenuLetters::EveryEditItemApplies(*w.Field()); }), "");
}

TEST(SetwellWindow, QuitButtonAndQuitItemEndTheInstaller) {
  SetwellStubWindow window;
  window.show();
  window.QuitBtn()->click();
  EXPECT_EQ(window.QuitCount(), 1);
  EXPECT_FALSE(window.isVisible());
  window.MenuBar1()->Item("FileQuit")->trigger();
  EXPECT_EQ(window.QuitCount(), 2);
}

}  // namespace

namespace {

// A blue square with a white frame as pixel text (white turns transparent).
std::string Square(int side) {
  std::string pixels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool frame = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
      pixels += frame ? "FFFFFF" : "2050C0";
    }
  }
  return pixels + "," + std::to_string(side) + "," + std::to_string(side);
}

TEST(SetwellWindow, PictureOfTheDressedWindow) {
  StartedWindow started(
      SetupBundleFolder::SetupText({{2, "Welcome to Tolv.\n\nThis installs Tolv into your Applications folder."},
                                    {3, "https://example.com"}, {4, "example.com"}, {5, "More about Tolv"},
                                    {8, "Copyright 2026"}, {10, "1"}}),
      SetupBundleFolder::SetupData({{4, Square(48)}, {6, Square(64)}}));
  started.window.show();
  QApplication::processEvents();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "installer";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(started.window.grab().save(QString::fromStdString((folder / "setwell.png").string())));
}

}  // namespace

namespace {

// What the X server holds as a window's parent for the window manager, as
// xprop prints it: "WM_TRANSIENT_FOR(WINDOW): window id # 0x…", or "…: not
// found." where none.
std::string TransientFor(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "WM_TRANSIENT_FOR"});
  xprop.waitForFinished(10000);
  return xprop.readAllStandardOutput().trimmed().toStdString();
}

std::string Hex(WId id) { return "0x" + QString::number(id, 16).toStdString(); }

// Each window of the program as it shows, with the parent the X server holds
// for it, read at once, and the windows shown beside it then; each modal
// one is then accepted by its default button (a folder chooser by its own
// accept, in the folder it shows).
class WindowsSeen : public QObject {
public:
  struct Seen {
    std::string window;  // its class and title
    std::string parent;  // as xprop prints it
    std::vector<std::string> shown;  // the ids of the other windows shown then
  };

  WindowsSeen() {
    connect(&fTimer, &QTimer::timeout, this, &WindowsSeen::Look);
    fTimer.start(20);
  }

  // Those whose parent is neither none nor a window shown beside them.
  std::string WithAnUnshownParent() const {
    std::string said;
    for (const Seen& seen : fSeen) {
      if (seen.parent.find("not found") != std::string::npos) continue;
      const bool shownOne = std::any_of(seen.shown.begin(), seen.shown.end(), [&](const std::string& id) {
        return seen.parent.size() >= id.size() && seen.parent.compare(seen.parent.size() - id.size(), id.size(), id) == 0;
      });
      if (!shownOne) said += "\n  " + seen.window + ": " + seen.parent;
    }
    return said;
  }

  std::vector<std::string> Windows() const {
    std::vector<std::string> windows;
    for (const Seen& seen : fSeen) windows.push_back(seen.window);
    return windows;
  }

private:
  void Look() {
    if (fLooking) return;
    fLooking = true;
    std::vector<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
        shown.push_back(window);
    for (QWidget* window : shown) {
      if (std::find(fKnown.begin(), fKnown.end(), window->winId()) != fKnown.end()) continue;
      fKnown.push_back(window->winId());
      Seen seen{std::string(window->metaObject()->className()) + " \"" + window->windowTitle().toStdString() + "\"",
                TransientFor(*window), {}};
      for (QWidget* other : shown)
        if (other != window) seen.shown.push_back(Hex(other->winId()));
      fSeen.push_back(seen);
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() &&
        std::find(fKnown.begin(), fKnown.end(), modal->winId()) != fKnown.end()) {
      if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
        QMetaObject::invokeMethod(chooser, "accept");
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->accept();
      } else if (auto* form = qobject_cast<FormWindow*>(modal); form && form->DefaultButton()) {
        form->DefaultButton()->click();
      }
    }
    fLooking = false;
  }

  QTimer fTimer;
  std::vector<WId> fKnown;
  std::vector<Seen> fSeen;
  bool fLooking = false;
};

// Every window of Setwell names a shown window as its parent, or none, on
// X11: the welcome window (shown again after the program run before the
// install, then by the program), the information page, the pages before
// the install, the folder chooser, the message after it and the release
// notes, and the wait window. A dialog of Qt's X11 client with no parent
// names the client's leader window, which is never shown, and GNOME's
// compositor logs it as invalid. Runs on a private X server with the real
// windows; skipped where Xvfb or xprop is missing.
TEST(SetwellWindow, EveryWindowNamesAShownParentOrNoneOnX11) {
  if (!XServerChild::UnderX()) {
    if (QStandardPaths::findExecutable("xprop").isEmpty()) GTEST_SKIP() << "xprop (package x11-utils) is not installed";
    const std::string why = XServerChild::RunThisTest(false);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  Installation install({{2, "0"}, {8, "before.sh"}},
                       {{7, "Tolv"}, {1, "The agreement."}, {5, "About Tolv."}, {27, "Before the install."},
                        {28, "Installed."}, {10, "2"}, {11, "missing"}, {12, "Tolv"}});
  PutStandInProgram(install.bundle.fResources + "/before.sh");
  std::unique_ptr<UIServices> fake = SetUIServices(std::make_unique<QtUIServices>());
  WindowsSeen seen;
  ModalOpener::SetMainWindow(&install.window);  // as the program does
  ASSERT_EQ(install.window.Event_Open(), SetwellStubWindow::StartupResult::Show);
  install.window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.Windows().empty(); }, 10000))
      << "the X server showed no window of Setwell's within 10 s, where it takes a moment: a hang";
  install.window.InfoBtn_Action();
  install.window.InstallBtn_Action();
  {
    ProgramWaitWindow wait;
    wait.Dress("Install", "before.sh");
    wait.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.Windows().back().rfind("ProgramWaitWindow", 0) == 0; }, 10000))
        << "the X server did not show the wait window within 10 s, where it takes a moment: a hang; the last shown: "
        << seen.Windows().back();
  }
  ModalOpener::SetMainWindow(nullptr);
  SetUIServices(std::move(fake));
  EXPECT_EQ(seen.WithAnUnshownParent(), "") << "shown with a parent not shown beside them";
  EXPECT_EQ(seen.Windows(), (std::vector<std::string>{
                                "SetwellStubWindow \"Install\"", "LicenseAgreementWindow \"Information\"",
                                "LicenseAgreementWindow \"Pre-Installation Notes\"",
                                "LicenseAgreementWindow \"License Agreement\"", "QFileDialog \"Find Directory\"",
                                "QMessageBox \"\"", "LicenseAgreementWindow \"Release Notes\"",
                                "ProgramWaitWindow \"Install\""}));
}

}  // namespace
