#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "installer/PagesBeforeInstall.h"
#include "installer/SetwellStubWindow.h"
#include "installer/TChoiceDlg.h"
#include "platform/Process.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallationFixture.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The key a person presses on a window of the relocated copy (as xdotool
// names it), by the window's title: Return, the default button, accepts each
// page the table shows again (the setup here gives no custom label); ""
// for any other window.
std::string CopyAnswer(const std::string& title) {
  for (const PageBeforeInstall& page : PagesBeforeInstall()) {
    if (page.shownAgain && page.title == title) return "Return";
  }
  return {};
}

// How long the copy may go without a step (a window shown or gone, the
// install done, its end): an idle machine takes a second or two a step, a
// loaded one seconds, and only a hang a minute.
constexpr auto kStepLimit = std::chrono::seconds(60);
// How long a window that was given its key is let be before the key is
// pressed again (a key that came before the window could take it is lost).
constexpr auto kKeyAgain = std::chrono::seconds(5);

// What a tool of the X server printed; "" when it failed or ran long.
std::string XTool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  if (!tool.waitForFinished(10000)) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return tool.readAllStandardOutput().trimmed().toStdString();
}

// The processes whose program lies in the folder: the copy, which started
// detached, is known only by where it runs from.
std::vector<pid_t> ProgramsRunningFrom(const fs::path& folder) {
  std::vector<pid_t> found;
  std::error_code ec;
  const std::string prefix = fs::weakly_canonical(folder, ec).string() + "/";
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const fs::path program = fs::read_symlink(entry.path() / "exe", ec);
    if (!ec && program.string().rfind(prefix, 0) == 0) found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

void EndProgramsRunningFrom(const fs::path& folder) {
  for (const pid_t pid : ProgramsRunningFrom(folder)) ::kill(pid, SIGKILL);
}

// Ends the copy however the test ends (an assertion that failed before the
// copy was answered).
struct CopyEnder {
  fs::path folder;
  ~CopyEnder() { EndProgramsRunningFrom(folder); }
};

// The copy's shown windows by id, with their titles.
std::map<std::string, std::string> CopysWindows() {
  std::map<std::string, std::string> windows;
  const QString ids = QString::fromStdString(XTool({"search", "--onlyvisible", "--class", "setwell"}));
  for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
    windows[id.toStdString()] = XTool({"getwindowname", id});
  }
  return windows;
}

// Answers each window of the copy by its key until the install is done and
// the copy has ended. False, naming it, at once on a window it has no answer
// for, and where the copy took no step for kStepLimit, naming its last; the
// copy is ended then.
bool AnswerTheCopyUntilItEnds(const fs::path& copyFolder, const std::function<bool()>& installed) {
  auto stepped = Clock::now();
  std::string lastStep = "the copy was started";
  std::set<std::string> shown;
  bool wasInstalled = false;
  while (Clock::now() - stepped < kStepLimit) {
    if (installed() && ProgramsRunningFrom(copyFolder).empty()) return true;
    if (installed() && !wasInstalled) {
      wasInstalled = true;
      stepped = Clock::now();
      lastStep = "the install was done";
    }
    for (const auto& [id, title] : CopysWindows()) {
      const std::string answer = CopyAnswer(title);
      if (answer.empty()) {
        ADD_FAILURE() << "the relocated copy shows the window \"" << title << "\", which is no page of a row of "
                      << "kPagesBeforeInstall (installer/PagesBeforeInstall.cpp) shown again (.shownAgain), the only "
                      << "windows the copy shows before it installs: a page the copy must show is shown again by its "
                      << "row; another window is answered in CopyAnswer here";
        EndProgramsRunningFrom(copyFolder);
        return false;
      }
      if (shown.insert(id).second) {
        stepped = Clock::now();
        lastStep = "it showed \"" + title + "\"";
      }
      XTool({"windowactivate", "--sync", QString::fromStdString(id)});
      XTool({"key", "--clearmodifiers", QString::fromStdString(answer)});
      const auto pressed = Clock::now();
      while (CopysWindows().count(id) && Clock::now() - pressed < kKeyAgain)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!CopysWindows().count(id)) {
        stepped = Clock::now();
        lastStep = "\"" + title + "\" went after " + answer;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << "the relocated copy did not " << (installed() ? "end" : "install the payload and the choice")
                << ": it took no step for " << kStepLimit.count() << " s since " << lastStep
                << ", where a loaded machine takes seconds: a hang";
  EndProgramsRunningFrom(copyFolder);
  return false;
}

}  // namespace

// The whole split install with a real second process: this run hands over,
// the copied installer joins the pieces from the disc folder and installs
// with the choice made here, which its page shows again. The copy is a real
// program: it runs on a private X server (this test again, in a child there),
// where each of its windows is answered by a person's key.
TEST(RelocatedRunEndToEnd, TheCopyJoinsThePiecesAndInstalls) {
  if (!XServerChild::UnderX()) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string why = XServerChild::RunThisTest(true);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ScopedHome home;
  StrictFakeUI fake;
  ScopedFakeClock clock;
  TempFolder root;
  CopyEnder ender{root / "tmp"};
  ScopedTemporaryFolder tmpdir(root / "tmp");
  const std::string disc = root / "disc";
  const std::string bundle = disc + "/Setwell.app";
  const std::string resources = bundle + "/Contents/Resources/";
  const std::string program = bundle + "/Contents/MacOS/setwell";
  fs::create_directories(resources);
  fs::create_directories(fs::path(program).parent_path());
  fs::copy_file(TOLV_SETWELL_PATH, program);
  fs::permissions(program, fs::perms(0755));
  PutFile(resources + "Data", ViewConst::Encrypt(SetupBundleFolder::SetupData({{2, "1"}, {10, "1000"}})));
  PutFile(resources + "TextData",
          SetupBundleFolder::SetupText({{7, "Tolv"},
                                        {10, "1"},
                                        {11, "readme.txt"},
                                        {12, "Tolv"},
                                        {22, "Plain,,|Extra,extra.zip,Tolv"}}));
  WriteZip(resources + "extra.zip", {{"extra.txt", "more\n"}});
  fs::create_directories(home / "Desktop");

  std::string noise(5000, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
  const std::string zip = root / "payload.zip";
  WriteZip(zip, {FolderEntry("Tolv/"), {"Tolv/readme.txt", "hello\n"}, {"Tolv/data.bin", noise},
                 {"Tolv/bin/run.sh", "#!/bin/sh\necho hi\n", 0755}});
  StoreAsPayload(zip, 1000);
  const std::string stored = Slurp(zip);
  const std::size_t third = stored.size() / 3;
  PutFile(resources + "Data#1", stored.substr(0, third));
  PutFile(disc + "/Data#2", stored.substr(third, third));
  PutFile(disc + "/Data#End", stored.substr(2 * third));

  ProgramLocation::SetInstallerProgramPath(program);
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  // The choice made here reaches the copy through the hand-over.
  fake->Answer("setwell-choice-page", [](QWidget& page) {
    static_cast<TChoiceDlg&>(page).ChoiceRadio(1)->setChecked(true);
    FakeUI::PressButton(page, "ContinueBtn");
  });
  {
    SetwellStubWindow window;
    ASSERT_TRUE(window.ReadData());
    fake.AcceptPagesBeforeInstall(window);
    window.AliasCheckBox()->setChecked(true);  // the copy makes the alias ticked here
    window.InstallBtn_Action();
    EXPECT_EQ(window.QuitCount(), 1);
  }
  SetDetachedStartLog(nullptr);
  ProgramLocation::SetInstallerProgramPath("");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].find(fs::path(root / "tmp").string()), std::string::npos) << started[0];

  const std::string applications = home / "Applications";
  const std::string target = applications + "/Tolv";
  ASSERT_TRUE(AnswerTheCopyUntilItEnds(
      root / "tmp", [&] { return fs::exists(target + "/extra.txt") && !fs::exists(target + ".zip"); }));
  EXPECT_EQ(Listing(applications), std::vector<std::string>{"Tolv"}) << "no archive or work folder left";
  EXPECT_EQ(Slurp(target + "/readme.txt"), "hello\n");
  EXPECT_EQ(Slurp(target + "/data.bin"), noise);
  EXPECT_EQ(Slurp(target + "/extra.txt"), "more\n") << "the choice handed over";
  EXPECT_EQ(ModeOf(target + "/bin/run.sh"), 0755u);
  EXPECT_EQ(fs::read_symlink(home / "Desktop/Tolv"), fs::path(target + "/readme.txt"));
}

namespace {

// This process as the subreaper of what the programs it starts leave, so
// that the relocated copy, which the first run starts detached, ends as its
// child and tells its status.
struct AdoptingWhatRunsLeave {
  AdoptingWhatRunsLeave() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
  ~AdoptingWhatRunsLeave() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// This process's children but the one named, by pid, with their names:
// what a run left and this process adopted, running or ended.
std::map<pid_t, std::string> AdoptedChildren(pid_t startedHere) {
  std::map<pid_t, std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = Slurp(entry.path() / "stat");
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    pid_t parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %*c %d", &parent) != 1 || parent != ::getpid()) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (pid != startedHere) found[pid] = stat.substr(open + 1, close - open - 1);
  }
  return found;
}

// How a run of the real program ended: the windows it showed, in turn, its
// exit status, and those of the programs it left, by name (the relocated
// copy's is "setwell"); -1 for one a signal ended.
struct RunEnd {
  std::vector<std::string> titles;
  int status = -1;
  std::map<std::string, int> left;
};

int ExitStatusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

// Runs the program, pressing on each window it (or a program it left) shows
// the key its title is given, in turn, until the run and all it left have
// ended. A window beyond the keys given, or a run not ended by the deadline,
// fails, naming it; all is ended then.
RunEnd RunAnswering(const std::string& program, const std::vector<std::pair<std::string, std::string>>& keys) {
  AdoptingWhatRunsLeave adopting;
  RunEnd end;
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QString::fromStdString(program), {});
  if (!run.waitForStarted()) {
    ADD_FAILURE() << program << " did not start: " << run.errorString().toStdString();
    return end;
  }
  const auto pid = static_cast<pid_t>(run.processId());
  std::map<pid_t, std::string> left;
  std::vector<std::string> answered;  // window ids
  // Each window answered and each end is a step; the limit runs from the
  // last one.
  auto stepped = Clock::now();
  auto over = [&] { return run.state() == QProcess::NotRunning && left.empty(); };
  while (!over() && Clock::now() - stepped < kStepLimit) {
    for (const auto& [id, title] : CopysWindows()) {
      if (std::find(answered.begin(), answered.end(), id) != answered.end()) continue;
      stepped = Clock::now();
      answered.push_back(id);
      end.titles.push_back(title);
      if (end.titles.size() > keys.size()) break;
      XTool({"windowactivate", "--sync", QString::fromStdString(id)});
      XTool({"key", "--clearmodifiers", QString::fromStdString(keys[end.titles.size() - 1].second)});
    }
    if (end.titles.size() > keys.size()) break;
    if (run.state() == QProcess::NotRunning) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
      run.waitForFinished(50);
    }
    for (const auto& [child, name] : AdoptedChildren(pid)) left.emplace(child, name);
    for (auto it = left.begin(); it != left.end();) {
      int status = 0;
      if (::waitpid(it->first, &status, WNOHANG) != it->first) {
        ++it;
        continue;
      }
      end.left[it->second] = ExitStatusOf(status);
      it = left.erase(it);
      stepped = Clock::now();
    }
  }
  if (!over()) {
    ADD_FAILURE() << (end.titles.size() > keys.size() ? "the run showed a window beyond those answered"
                                                       : "the run took no step for " +
                                                             std::to_string(kStepLimit.count()) +
                                                             " s and did not end")
                  << "; its windows:" << testing::PrintToString(end.titles)
                  << "; its output: " << run.readAll().toStdString();
    run.kill();
    for (const auto& [child, name] : left) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  }
  run.waitForFinished();
  end.status = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
  return end;
}

}  // namespace

// The real program's exit status tells a script whether it installed: 0
// once the folder stands, 1 for a run that installed nothing however it
// ended, 2 for a run that handed the install to its relocated copy, which
// tells its own.
TEST(SetwellEndToEnd, TheExitStatusSaysWhetherTheRunInstalled) {
  if (!XServerChild::UnderX()) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string why = XServerChild::RunThisTest(true);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  struct Case {
    std::string what;
    std::function<void(Installation&)> arrange;
    // A window's title (a message box's is the program's name), the key pressed there.
    std::vector<std::pair<std::string, std::string>> keys;
    int status;
    bool installed;
    std::optional<int> copyStatus = std::nullopt;
    bool inBundle = true;
  };
  const Case cases[] = {
      {"an install", nullptr, {{"Install", "Return"}}, 0, true},
      {"the person's Quit", nullptr, {{"Install", "ctrl+q"}}, 1, false},
      {"a page refused",
       [](Installation& in) {
         in.bundle.PutText(SetupBundleFolder::SetupText({{1, "<HTML>Terms</HTML>"}, {7, "Tolv"}}));
       },
       {{"Install", "Return"}, {"License Agreement", "Escape"}}, 1, false},
      {"a damaged payload", [](Installation& in) { PutFile(in.bundle.fResources + "/Data2", "damaged"); },
       {{"Install", "Return"}, {"Setwell", "Return"}}, 1, false},
      {"no bundle", nullptr, {{"Setwell", "Return"}}, 1, false, std::nullopt, false},
      {"a split payload handed over", [](Installation& in) { in.SplitPieces([](const std::string&) {}); },
       {{"Install", "Return"}}, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation install;
    if (c.arrange) c.arrange(install);
    const std::string program =
        c.inBundle ? install.bundle.fBundle + "/Contents/MacOS/setwell" : install.bundle.fDir / "setwell";
    fs::create_directories(fs::path(program).parent_path());
    fs::copy_file(TOLV_SETWELL_PATH, program, fs::copy_options::overwrite_existing);
    fs::permissions(program, fs::perms(0755));
    CopyEnder ender{install.bundle.fDir / "tmp"};

    const RunEnd end = RunAnswering(program, c.keys);
    std::vector<std::string> titles;
    for (const auto& [title, key] : c.keys) titles.push_back(title);
    EXPECT_EQ(end.titles, titles);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(fs::exists(install.target + "/readme.txt"), c.installed);
    const auto copy = end.left.find("setwell");
    EXPECT_EQ(copy == end.left.end() ? std::nullopt : std::optional<int>(copy->second), c.copyStatus);
  }
}
