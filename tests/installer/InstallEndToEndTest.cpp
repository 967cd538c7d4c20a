/*
 * Runs whole installs through the installer window and checks what ends up on disk, which messages
 * are shown and the exit status. Each test builds an Installation, arranges its settings, payload
 * or folders, registers page answers where it needs them, and then drives the window. The answers
 * have to be registered first, because the pages come up and are answered while the driving call
 * runs. SetDetachedStartLog is given a local vector that collects the programs started, so it is
 * set back to null before the vector goes. Status 0 stands for a finished install, 1 for none and
 * 2 for a hand-over to a copy.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "installer/SetwellMenuBar.h"
#include "installer/SetwellStubWindow.h"
#include "installer/TChoiceDlg.h"
#include "installer/TOptionsDlg.h"
#include "installer/ZipFileToFolder.h"
#include "platform/Process.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/ContainmentCheck.h"
#include "tests/installer/InstallationFixture.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/TinyWebServer.h"

namespace fs = std::filesystem;

namespace {

TEST(InstallEndToEnd, InstallsThePayloadIntoApplications) {
  Installation install;
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  install.window.InstallBtn_Action();
  SetDetachedStartLog(nullptr);
  EXPECT_EQ(started, std::vector<std::string>{install.bundle.fResources + "/after.sh"});
  EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "no archive left";
  EXPECT_EQ(Slurp(install.target + "/readme.txt"), "hello\n");
  EXPECT_EQ(Slurp(install.target + "/data.bin"), kNoise);
  EXPECT_EQ(ModeOf(install.target + "/bin/run.sh"), 0755u);
  EXPECT_EQ(install.window.fTargetFolder, install.target);
  EXPECT_TRUE(install.MarkerAppears()) << install.NoMarker();
  EXPECT_EQ(install.window.QuitCount(), 1);
  EXPECT_EQ(install.window.ExitStatus(), 0);
  EXPECT_TRUE(install.Messages().empty());
}

// Post-install copies of a program and of a whole bundle keep their rights:
// the copies still run.
TEST(InstallEndToEnd, PostCopiesOfProgramsStillRun) {
  // The added bundle holds a program with mode 0755 and a plain file with 0644, so a copy that
  // gave both the same rights would fail one of the checks below.
  std::vector<ZipEntry> payload = Payload("Tolv");
  payload.push_back({"Tolv/Tolv.app/Contents/MacOS/tolv", "#!/bin/sh\necho tolv\n", 0755});
  payload.push_back({"Tolv/Tolv.app/Contents/Resources/notes.txt", "notes", 0644});
  // The copies are listed as from=to pairs parted by a bar. The left side is a path in the
  // installed folder, and UserAccount on the right stands for the home folder:
  // bin/run.sh=UserAccount/bin/run.sh ends up as bin/run.sh under install.home.
  Installation install({{2, "1"}},
                       {{7, "Tolv"}, {29, "bin/run.sh=UserAccount/bin/run.sh|Tolv.app=UserAccount/Apps/Tolv.app"}},
                       payload);
  install.window.OKBtnClicked();
  EXPECT_TRUE(install.Messages().empty());
  const std::pair<std::string, std::string> programs[] = {{install.home / "bin/run.sh", "hi\n"},
                                                          {install.home / "Apps/Tolv.app/Contents/MacOS/tolv", "tolv\n"}};
  // The right mode alone would not show that the contents arrived whole, so each copy is also run
  // and its output compared; echo tolv prints "tolv" and a line feed.
  for (const auto& [program, says] : programs) {
    SCOPED_TRACE(program);
    EXPECT_EQ(ModeOf(program), 0755u);
    QProcess run;
    run.start(QString::fromStdString(program), {});
    ASSERT_TRUE(run.waitForFinished(10'000)) << "the copy, a two-line shell script, still ran after 10 s: a hang";
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(run.readAllStandardOutput().toStdString(), says);
  }
  EXPECT_EQ(ModeOf(install.home / "Apps/Tolv.app/Contents/Resources/notes.txt"), 0644u);
  // The entries added above give no mode for the Contents folder, so the installed folder's own
  // mode is the yardstick instead of a fixed number.
  EXPECT_EQ(ModeOf(install.home / "Apps/Tolv.app/Contents"), ModeOf(install.target + "/Tolv.app/Contents"));
}

TEST(InstallEndToEnd, TheInstallMakesTheApplicationsFolder) {
  Installation install;
  // fs::remove takes away a file or an empty folder and throws on a full one, so this relies on
  // nothing having been installed yet.
  fs::remove(install.applications);
  ASSERT_EQ(install.window.DoStartup(), SetwellStubWindow::StartupResult::Show);
  EXPECT_FALSE(fs::exists(install.applications)) << "not made at start-up";
  install.window.OKBtnClicked();
  EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"});
  EXPECT_TRUE(install.Messages().empty());

  // A file in its place cannot become the folder: said, nothing installed.
  Installation blocked;
  fs::remove(blocked.applications);
  PutFile(blocked.applications, "a file");
  blocked.window.OKBtnClicked();
  EXPECT_EQ(blocked.Messages(), std::vector<std::string>{"Installation Failed\n\nThe folder \"" +
                                                         blocked.applications + "/\" could not be made."});
  EXPECT_EQ(Slurp(blocked.applications), "a file");
}

// A ticked alias that cannot be made is said once, after the install, which
// is done all the same.
TEST(InstallEndToEnd, AnAliasThatCannotBeMadeIsSaidAfterTheInstall) {
  struct Case {
    const char* what;
    // Gets the Desktop path and sets up the obstacle. The second case does nothing, since it
    // relies on a new Installation having no Desktop folder.
    std::function<void(const std::string& desktop)> arrange;
    std::string why;
  };
  const Case cases[] = {
      {"a file of that name",
       [](const std::string& d) {
         fs::create_directories(d);
         PutFile(d + "/Tolv", "mine");
       },
       "a file of that name is on the Desktop"},
      {"no Desktop folder", [](const std::string&) {}, "there is no Desktop folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation install({{2, "1"}}, {{7, "Tolv"}, {10, "1"}, {11, "bin/run.sh"}, {12, "Tolv"}});
    const std::string desktop = install.home / "Desktop";
    c.arrange(desktop);
    // Taken after arrange, so that the user's own file named Tolv is part of the state that must
    // stay the same.
    const auto before = TreeSnapshot(install.home / "Desktop");
    install.window.AliasCheckBox()->setChecked(true);
    std::vector<std::string> started;
    SetDetachedStartLog(&started);
    install.window.InstallBtn_Action();
    SetDetachedStartLog(nullptr);
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match at the start alone and gives npos otherwise, so comparing it
    // with 0 tests for a prefix. Whatever the message says after the reason is left open.
    EXPECT_EQ(messages[0].rfind("The Desktop alias \"Tolv\" was not made: " + c.why, 0), 0u) << messages[0];
    EXPECT_EQ(TreeSnapshot(install.home / "Desktop"), before);
    EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "installed, no archive left";
    EXPECT_EQ(started, std::vector<std::string>{install.bundle.fResources + "/after.sh"});
    EXPECT_EQ(install.window.QuitCount(), 1);
  }
}

// The copy that a split install hands over to shows its pages with the first
// run's answers already chosen: Continue alone installs the chosen parts,
// and the alias ticked in the first run is made.
TEST(InstallEndToEnd, ASplitInstallKeepsTheFirstRunsAnswers) {
  // Choices and options are bar-separated entries of a name, a zip in the bundle and the folder it
  // goes into: Pro,pro.zip,Tolv unpacks pro.zip into the Tolv folder.
  Installation install({{2, "1"}}, {{7, "Tolv"},
                                    {10, "1"},
                                    {11, "bin/run.sh"},
                                    {12, "Tolv"},
                                    {22, "Basic,basic.zip,Tolv|Pro,pro.zip,Tolv"},
                                    {23, "Samples,samples.zip,Tolv|Docs,docs.zip,Tolv|Extras,extras.zip,Tolv"}});
  for (const char* part : {"basic", "pro", "samples", "docs", "extras"}) {
    // Each part holds one text file named after itself, so the listing at the end tells which
    // parts were installed.
    WriteZip(install.bundle.fResources + "/" + part + ".zip", {{std::string(part) + ".txt", part}});
  }
  const std::string desktop = install.home / "Desktop";
  fs::create_directories(desktop);
  install.SplitPieces([](const std::string&) {});
  install.window.AliasCheckBox()->setChecked(true);
  install.fake->Answer("setwell-choice-page", [](QWidget& page) {
    // Indexes count from 0, so this is Pro. Picking the second entry means the copy cannot pass by
    // falling back to the first.
    static_cast<TChoiceDlg&>(page).ChoiceRadio(1)->click();
    FakeUI::PressButton(page, "ContinueBtn");
  });
  install.fake->Answer("setwell-option-page", [](QWidget& page) {
    // Boxes 0 and 2 are Samples and Extras. The gap left at Docs shows that each box is restored
    // by itself.
    static_cast<TOptionsDlg&>(page).OptionCheckBox(0)->click();
    static_cast<TOptionsDlg&>(page).OptionCheckBox(2)->click();
    FakeUI::PressButton(page, "ContinueBtn");
  });
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  install.window.OKBtnClicked();
  SetDetachedStartLog(nullptr);
  // This has to stop the test on failure, because started[0] is used below as the copy's program
  // path.
  ASSERT_EQ(started.size(), 1u) << "the copy is started";
  EXPECT_FALSE(fs::exists(install.target)) << "the first run installs nothing";
  EXPECT_EQ(install.window.ExitStatus(), 2) << "handed over";

  // The copy, as it starts: its own window, and nothing ticked by hand.
  ProgramLocation::SetInstallerProgramPath(started[0]);
  // This process plays the copy too. The program path is set to the one the first run started
  // before the second window exists, and nothing here passes the earlier answers on to it.
  SetwellStubWindow copy;
  install.fake.AcceptPagesBeforeInstall(copy);
  std::vector<bool> chosen, ticked;
  // The answers for the copy record the state of the buttons and press Continue without changing
  // any, so what gets installed comes from the first run's choices.
  install.fake->Answer("setwell-choice-page", [&chosen](QWidget& page) {
    for (int k = 0; k < 2; ++k) chosen.push_back(static_cast<TChoiceDlg&>(page).ChoiceRadio(k)->isChecked());
    FakeUI::PressButton(page, "ContinueBtn");
  });
  install.fake->Answer("setwell-option-page", [&ticked](QWidget& page) {
    for (int k = 0; k < 3; ++k) ticked.push_back(static_cast<TOptionsDlg&>(page).OptionCheckBox(k)->isChecked());
    FakeUI::PressButton(page, "ContinueBtn");
  });
  // In the copy, start-up carries the install through by itself and then returns Quit, with no
  // click on OK. The start in TheInstallMakesTheApplicationsFolder returns Show instead and waits
  // for the click.
  EXPECT_EQ(copy.DoStartup(), SetwellStubWindow::StartupResult::Quit);
  EXPECT_EQ(chosen, (std::vector<bool>{false, true}));
  EXPECT_EQ(ticked, (std::vector<bool>{true, false, true}));
  // Beside the payload's bin, data.bin and readme.txt stand the files of the three chosen parts. A
  // basic.txt or docs.txt here would mean that a part nobody chose got in.
  EXPECT_EQ(Listing(install.target), (std::vector<std::string>{"bin", "data.bin", "extras.txt", "pro.txt",
                                                               "readme.txt", "samples.txt"}));
  EXPECT_EQ(fs::read_symlink(desktop + "/Tolv"), fs::path(install.target + "/bin/run.sh"));
  EXPECT_TRUE(install.Messages().empty());
  EXPECT_EQ(copy.ExitStatus(), 0);
}

// A split install whose copy cannot be started hands nothing over: the first
// run says so and ends as a run that installed nothing.
TEST(InstallEndToEnd, ACopyThatCannotStartIsNoHandOver) {
  Installation install;
  install.SplitPieces([](const std::string&) {});
  // Mode 0644 takes the execute right from the installer's program, which is what keeps the copy
  // from starting.
  fs::permissions(install.bundle.fBundle + "/Contents/MacOS/setwell", fs::perms(0644));
  install.window.OKBtnClicked();
  const std::vector<std::string> messages = install.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Installation Failed\n\nThe installer's copy \"", 0), 0u) << messages[0];
  // Not 2, although a hand-over was tried: no copy is running to finish the install.
  EXPECT_EQ(install.window.ExitStatus(), 1);
  EXPECT_FALSE(fs::exists(install.target));
}

TEST(InstallEndToEnd, ACancelledFolderChoiceWritesNothing) {
  // Three fields of the bar-separated text are filled: No, Where and Pick. The chooser must show
  // Where as its text and the buttons as Pick, then No. No path is put in fChosenPaths, so the
  // chooser comes back without a folder.
  Installation install({{2, "0"}}, {{7, "Tolv"}, {6, "|||No|||||||||||Where|Pick"}});
  install.window.OKBtnClicked();
  const std::vector<FakeUIServices::Shown> choosers = install.ShownOf("folder");
  ASSERT_EQ(choosers.size(), 1u);
  EXPECT_EQ(choosers[0].text, "Where");
  EXPECT_EQ(choosers[0].buttons, (std::vector<std::string>{"Pick", "No"}));
  EXPECT_EQ(install.window.fTargetFolder, "");
  EXPECT_TRUE(Listing(install.applications).empty());
  EXPECT_FALSE(fs::exists(install.marker));
  EXPECT_EQ(install.window.ExitStatus(), 1);
}

TEST(InstallEndToEnd, AChosenFolderTakesTheInstall) {
  Installation install({{2, "0"}});
  const std::string chosen = install.home / "Programs";
  fs::create_directories(chosen);
  // The path ends in a slash, yet the target checked below has a single one before Tolv: joining
  // the two must not double it.
  install.fake->fChosenPaths.push_back(chosen + "/");
  install.window.OKBtnClicked();
  EXPECT_EQ(install.window.fTargetFolder, chosen + "/Tolv");
  EXPECT_EQ(Listing(chosen), std::vector<std::string>{"Tolv"});
}

TEST(InstallEndToEnd, AnExistingFolderIsReplacedOrKept) {
  {
    Installation install;
    fs::create_directories(install.target);
    PutFile(install.target + "/old.txt", "old");
    install.window.OKBtnClicked();
    // Replacing means that the old folder goes as a whole; a merge would leave old.txt beside the
    // new files.
    EXPECT_FALSE(fs::exists(install.target + "/old.txt"));
    EXPECT_TRUE(fs::exists(install.target + "/readme.txt"));
  }
  {
    // With these settings the install asks before it replaces the folder, so the test can answer
    // with Cancel.
    Installation install({{2, "1"}, {7, "1"}});
    fs::create_directories(install.target);
    PutFile(install.target + "/old.txt", "old");
    install.fake->Answer("setwell-question|Confirmation", FakeUI::Press("CancelBtn"));
    install.window.OKBtnClicked();
    EXPECT_EQ(install.PagesOf("setwell-question").size(), 1u);
    EXPECT_TRUE(install.Messages().empty());
    EXPECT_EQ(Listing(install.target), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "no archive made";
    EXPECT_FALSE(fs::exists(install.marker));
  }
  // Return and Escape keep the folder with the user's own files byte for
  // byte; a Tab to OK and Space replace it.
  struct Keys {
    std::vector<int> keys;
    bool replaced;
  } answers[] = {{{Qt::Key_Return}, false}, {{Qt::Key_Escape}, false}, {{Qt::Key_Tab, Qt::Key_Space}, true}};
  for (const Keys& answer : answers) {
    SCOPED_TRACE(answer.replaced ? "Tab, Space" : answer.keys[0] == Qt::Key_Return ? "Return" : "Escape");
    Installation install({{2, "1"}, {7, "1"}});
    fs::create_directories(install.target + "/cases");
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // It counts 6 for <case>, 1 for the zero, 2 for \r\n and 7 for </case>, 16 in all.
    PutFile(install.target + "/cases/my-case.tolv", std::string("<case>\0\r\n</case>", 16));
    PutFile(install.target + "/readme.txt", "the old readme");
    // Covers the whole Applications folder, so an archive or a half-made folder beside Tolv would
    // count as a change too.
    const auto before = TreeSnapshot(install.applications);
    install.fake->Answer("setwell-question|Confirmation", [&answer](QWidget& confirmation) {
      for (int key : answer.keys) FakeUI::PressKey(confirmation, key);
    });
    install.window.OKBtnClicked();
    ASSERT_EQ(install.PagesOf("setwell-question").size(), 1u);
    if (answer.replaced) {
      EXPECT_FALSE(fs::exists(install.target + "/cases"));
      EXPECT_EQ(Slurp(install.target + "/readme.txt"), "hello\n");
    } else {
      EXPECT_EQ(TreeSnapshot(install.applications), before);
      EXPECT_FALSE(fs::exists(install.marker));
    }
  }
}

TEST(InstallEndToEnd, NothingStartsASecondInstallWhileOneRuns) {
  Installation install({{2, "1"}, {7, "1"}});
  fs::create_directories(install.target);
  SetwellStubWindow& window = install.window;
  std::vector<bool> enabled;
  // This answer runs inside OKBtnClicked, while the install waits for the confirmation, so it sees
  // the buttons as they are in the middle of a run. After the call returns they are enabled again
  // and that state is gone.
  install.fake->Answer("setwell-question|Confirmation", [&](QWidget& confirmation) {
    enabled = {window.InstallBtn()->isEnabled(), window.QuitBtn()->isEnabled(), window.InfoBtn()->isEnabled(),
               window.MenuBar1()->Item("FileQuit")->isEnabled()};
    FakeUI::PressButton(confirmation, "CancelBtn");
  });
  window.OKBtnClicked();
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(window.InstallBtn()->isEnabled());
  EXPECT_TRUE(window.MenuBar1()->Item("FileQuit")->isEnabled());
}

TEST(InstallEndToEnd, PatchModeNeedsTheInstalledFolder) {
  Installation install({{2, "1"}}, {{7, "Tolv"}, {13, "1"}});
  install.window.OKBtnClicked();
  // Nothing made the Tolv folder beforehand, so there is nothing to patch, and the run must end
  // with this message instead of a fresh install.
  EXPECT_EQ(install.Messages(), std::vector<std::string>{"Patch Failed.  No installation folder exists."});
  EXPECT_TRUE(Listing(install.applications).empty());
}

// Each way a payload or a part could reach outside the folder it installs.
// A refused payload shows one message naming what was refused and leaves
// the home folder as it was: no choice, option, alias or after-install
// program follows. A refused part is said, and its download goes.
TEST(InstallEndToEnd, AHostilePayloadOrPartWritesNothingOutsideItsFolder) {
  TinyWebServer server;
  TempFolder zips;
  // A whole, readable zip, so the download rows that serve it are refused for the length they
  // state and not for a damaged archive.
  WriteZip(zips / "o.zip", {{"o.txt", std::string(20'000, 'o')}});
  const std::string smallZip = Slurp(zips / "o.zip");
  const QByteArray small(smallZip.data(), static_cast<qsizetype>(smallZip.size()));
  struct Row {
    std::string what;
    std::vector<ZipEntry> payload;
    std::string named;  // the message holds this
    // Runs after the settings shared by all rows, so it can override them; null when a row needs
    // nothing more.
    std::function<void(Installation&)> arrange = nullptr;
    bool partRefused = false;  // the payload installs, the option is refused
  };
  // Gives the payload's link from Tolv to Other a real folder to reach, with a user's file in it
  // that an install through the link could harm.
  auto userFolder = [](Installation& in) {
    fs::create_directories(in.applications + "/Other");
    PutFile(in.applications + "/Other/mine.txt", "mine");
  };
  // Patch mode fails without an installed folder, so one is made here. Outside is the neighbour
  // that one of the patch links leads to.
  auto patchMode = [](Installation& in) {
    in.window.fInstallationPatch = true;
    fs::create_directories(in.target);
    PutFile(in.target + "/kept.txt", "kept");
    fs::create_directories(in.applications + "/Outside");
    PutFile(in.applications + "/Outside/secret.txt", "secret");
  };
  // Makes an arrange step that serves the reply and turns option O into a download. The step runs
  // after this call has returned, so path, reply and limit are captured by value; the server lives
  // as long as the test and is captured by reference.
  auto download = [&server](const std::string& path, TinyWebServer::Reply reply, std::uint64_t limit) {
    return [&server, path, reply, limit](Installation& in) {
      server.fReplies[path] = reply;
      in.window.fInstallOptions = "O," + server.Url(path) + ",Tolv";
      // The third value is the one the download rows vary. With 1 << 20 it is 1048576, the number
      // the message quotes, and 2 << 20 bytes are past it. 4ULL << 30 is 4294967296, too large for
      // a 32-bit int, hence the ULL; the 10'000'000'000 bytes declared by another row exceed it.
      ViewConst::SetZipExpansionLimits({4ULL << 30, 1'000'000, limit});
    };
  };
  // Tolv/../evil.txt lands beside the folder, and Tolv/a/../../../evil.txt one level higher still.
  // The links through links need following, not just reading: Tolv/a/b points to Tolv, which is
  // inside. Tolv/c is a/b/.., which reads like a, but b leads to Tolv and the last step then goes
  // to the folder above it. So Tolv/c is named and Tolv/a/b is not. In the short download the
  // stated length is 1000 bytes more than is sent.
  const std::vector<Row> rows = {
      {"dot-dot", {FolderEntry("Tolv/"), {"Tolv/../evil.txt", "x"}}, "Tolv/../evil.txt"},
      {"dot-dot deeper", {FolderEntry("Tolv/"), {"Tolv/a/../../../evil.txt", "x"}}, "Tolv/a/../../../evil.txt"},
      {"link up", {LinkEntry("Tolv/up", "../.."), {"Tolv/up/evil.txt", "x"}}, "Tolv/up"},
      {"absolute link", {FolderEntry("Tolv/"), LinkEntry("Tolv/etc", "/etc")}, "Tolv/etc"},
      {"another folder", {FolderEntry("Tolv/"), {"Tolv/ok.txt", "fine"}, {"Other/x.txt", "x"}}, "Other/x.txt"},
      {"no folder", {{"readme.txt", "no folder"}}, "readme.txt"},
      {"empty", {}, "\"Tolv\""},
      // The installed folder itself is a link or a file.
      {"folder links to its parent", {LinkEntry("Tolv", "."), {"Tolv/c.txt", "x"}}, "\"Tolv\""},
      {"folder links to the user's folder", {LinkEntry("Tolv", "Other")}, "\"Tolv\"", userFolder},
      {"folder is a file", {{"Tolv", "a file"}}, "\"Tolv\""},
      // A link held against the installed folder, not the folder above it.
      {"link to the folder above", {FolderEntry("Tolv/"), {"Tolv/a.txt", "a"}, LinkEntry("Tolv/up", "..")}, "Tolv/up"},
      // Links that lead out only through one another: all go, the first is named.
      {"links through links",
       {FolderEntry("Tolv/"), FolderEntry("Tolv/a/"), LinkEntry("Tolv/a/b", ".."), LinkEntry("Tolv/c", "a/b/.."),
        LinkEntry("Tolv/e", "a/b/..")},
       "Tolv/c"},
      // Pieces that are no files: nothing waits on them or reads them without end.
      {"a piece is a FIFO", Payload("Tolv"), "Data#2",
       [](Installation& in) { in.SplitPayload([](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }); }},
      {"a piece links to an endless device", Payload("Tolv"), "Data#2",
       [](Installation& in) { in.SplitPayload([](const std::string& p) { fs::create_symlink("/dev/zero", p); }); }},
      // A patch whose links lead to the folder above and to another program.
      {"patch links to the folder above", {FolderEntry("TolvPatch/"), LinkEntry("TolvPatch/p", "..")}, "TolvPatch/p",
       patchMode},
      {"patch links to another folder", {FolderEntry("TolvPatch/"), LinkEntry("TolvPatch/L", "../Outside")},
       "TolvPatch/L", patchMode},
      // Downloads: a reply past the limit, or shorter than it said.
      {"download past the limit", Payload("Tolv"), "larger than the limit of 1048576 bytes",
       download("/big.zip", {200, {}, -1, 2 << 20}, 1 << 20), true},
      {"download declares 10 GB, sends a small zip", Payload("Tolv"), "larger than the limit",
       download("/huge.zip", {200, small, 10'000'000'000}, 4ULL << 30), true},
      {"download ends short of its length", Payload("Tolv"), "ended after",
       download("/short.zip", {200, small, small.size() + 1000}, 4ULL << 30), true},
  };
  // The limits outlive a single install, so the values found here are kept and put back after each
  // row; otherwise the small limit of one download row would also rule the rows after it.
  const ViewConst::ZipLimits limits = ViewConst::ZipExpansionLimits();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Installation install({{2, "1"}}, {{7, "Tolv"}}, row.payload);
    SetwellStubWindow& window = install.window;
    // Every row gets a choice, an option and an alias that would work, since their absence after a
    // refusal proves nothing unless they could have been made. The choice goes into a folder
    // called up, the same name as the payload's own link in the "link up" row.
    window.fInstallChoices = "C,c.zip,up";
    window.fInstallOptions = "O,o.zip,Tolv";
    WriteZip(install.bundle.fResources + "/c.zip", {{"c.txt", "choice"}});
    WriteZip(install.bundle.fResources + "/o.zip", {{"o.txt", "option"}});
    window.fDesktopAlias = 2;
    window.fAliasTarget = "readme.txt";
    window.fAliasName = "Tolv";
    // Without a Desktop folder the alias would fail for that reason and not because the payload
    // was refused.
    fs::create_directories(install.home / "Desktop");
    // Has to come after the settings above, because a download row replaces fInstallOptions.
    if (row.arrange) row.arrange(install);
    install.fake->Answer("setwell-choice-page", FakeUI::Press("ContinueBtn"));
    install.fake->Answer("setwell-option-page", [](QWidget& page) {
      static_cast<TOptionsDlg&>(page).OptionCheckBox(0)->setChecked(true);
      FakeUI::PressButton(page, "ContinueBtn");
    });
    // Taken last, after the zips, the Desktop folder and the row's own files are in place, so a
    // later difference comes from the install itself.
    const auto before = TreeSnapshot(install.home / "");
    std::vector<std::string> started;
    SetDetachedStartLog(&started);

    window.OKBtnClicked();
    SetDetachedStartLog(nullptr);
    // Put back before the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    ViewConst::SetZipExpansionLimits(limits);

    const auto messages = install.Messages();
    // Holds for refused payloads and refused parts alike: no link left under Applications may lead
    // out of it.
    EXPECT_EQ(PathsResolvingOutside(install.applications), std::vector<std::string>{});
    if (row.partRefused) {
      // The payload and the choice are installed here and just the option fails, which gives two
      // messages: the cause of the failed download, then the option it belonged to.
      ASSERT_EQ(messages.size(), 2u);
      EXPECT_EQ(messages[0].rfind("Setup file download failed.\n\n", 0), 0u) << messages[0];
      EXPECT_NE(messages[0].find(row.named), std::string::npos) << messages[0];
      EXPECT_EQ(messages[1], "Install failed for option O");
      EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "the download is gone";
      EXPECT_FALSE(fs::exists(install.target + "/o.txt"));
      EXPECT_EQ(Slurp(install.target + "/up/c.txt"), "choice");
      EXPECT_EQ(window.ExitStatus(), 0) << "the folder stands: a part that failed after it is only said";
      // The checks below are for a refused payload, which leaves nothing behind and ends with
      // status 1.
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0].rfind("Installation Failed\n\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(row.named), std::string::npos) << messages[0];
    EXPECT_EQ(TreeSnapshot(install.home / ""), before) << "nothing beside, no folder, no archive, no part, no alias";
    EXPECT_EQ(started, std::vector<std::string>{}) << "no after-install program";
    EXPECT_EQ(window.ExitStatus(), 1);
  }
}

TEST(InstallEndToEnd, NamesFromTheSetupMustBePlain) {
  // One name climbs out of Applications, one is empty and one holds a separator. Used as a folder
  // name, the empty one would make the target Applications itself, and a/b would put it a level
  // deeper.
  for (const char* name : {"../Tolv", "", "a/b"}) {
    Installation install({{2, "1"}}, {{7, name}});
    install.window.OKBtnClicked();
    // Stops the test when no message came, since the next line reads the first one.
    ASSERT_EQ(install.Messages().size(), 1u) << name;
    EXPECT_EQ(install.Messages()[0].rfind("Installation Failed\n\n", 0), 0u);
    EXPECT_TRUE(Listing(install.applications).empty()) << name;
  }
}

}  // namespace
