// The question before what an earlier run's program left running is ended,
// and what follows it: the person decides knowing what they decide. Each
// process is named whole and every one is listed, the risk to unsaved work
// is said, what they agree to end is given time to save, and afterwards the
// run says truly what became of each.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Utf8.h"
#include "installer/LeftoversEnding.h"
#include "installer/LeftoversQuestion.h"
#include "installer/ProcessNames.h"
#include "platform/KeptProcesses.h"
#include "platform/WindowTitles.h"
#include "tests/common/TestChild.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/ExecuteBeforeFixtures.h"
#include "tests/installer/InstallerPicture.h"

namespace {

// "…-ratio-2.png" where the test runs again at another device pixel ratio.
std::string PictureName(const std::string& name) {
  const std::string scale = TestChild::ScaleFactor();
  return name + (scale.empty() ? "" : "-ratio-" + scale) + ".png";
}

LeftoverProcesses::Process Seen(pid_t pid, std::vector<std::string> arguments, const std::string& name) {
  return {pid, std::move(arguments), name};
}

// A shell of the test's that carries the mark, as what a run's program
// started does, once its environment shows it; ended with the test.
struct MarkedShell {
  QProcess process;
  pid_t pid = 0;
  MarkedShell(const std::string& mark, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(KeptProcesses::kMarkVariable, QString::fromStdString(mark));
    process.setProcessEnvironment(environment);
    process.start("sh", arguments);
    process.waitForStarted();
    pid = static_cast<pid_t>(process.processId());
    (void)QTest::qWaitFor([&] { return KeptProcesses::CarriesMark(pid, mark); }, 10000);
  }
  ~MarkedShell() { End(); }
  void End() {
    process.kill();
    process.waitForFinished();
  }
};

}  // namespace

// A process is named by its command line as it was started, whole: never
// its kernel's name cut at 15 bytes, never a character cut in two. A byte
// that is not UTF-8, and a control character, show as U+FFFD; a line longer
// than the list can show keeps its beginning and its end.
TEST(LeftoversQuestion, EachProcessIsNamedByItsWholeCommandLine) {
  const std::string longName = std::string("/home/someone/") + std::string(150, 'a') + "/\xE6\x97\xA5\xE6\x9C\xAC" +
                               std::string(150, 'b') + ".tolv";
  const struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string shown;
  } cases[] = {
      {"plain", {"sleep", "600"}, "sleep 600"},
      {"an argument with a space", {"tolv", "/home/someone/My Case.tolv"}, "tolv \"/home/someone/My Case.tolv\""},
      {"non-ASCII, past 15 bytes", {"schl\xC3\xA4" "fer-\xE6\x97\xA5\xE6\x9C\xAC-Pr\xC3\xBC" "fung"},
       "schl\xC3\xA4" "fer-\xE6\x97\xA5\xE6\x9C\xAC-Pr\xC3\xBC" "fung"},
      {"bytes that are not UTF-8", {"a\xFF" "b", "\xE6\x97"}, "a\xEF\xBF\xBD" "b \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a line break in an argument", {"echo", "a\nb"}, "echo a\xEF\xBF\xBD" "b"},
      {"no command line", {}, "[kworker]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessNames::CommandLine(c.arguments, "kworker"), c.shown) << c.what;

  const std::string shown = ProcessNames::CommandLine({"tolv", longName}, "tolv");
  EXPECT_TRUE(Utf8::IsValid(shown)) << shown;
  EXPECT_EQ(Utf8::Length(shown), ProcessNames::kMostCharacters) << shown;
  EXPECT_EQ(shown.rfind("tolv /home/someone/aaa", 0), 0u) << "its beginning: " << shown;
  EXPECT_EQ(shown.substr(shown.size() - 10), "bbbbb.tolv") << "its end: " << shown;
  EXPECT_NE(shown.find(" \xE2\x80\xA6 "), std::string::npos) << "elided in its middle: " << shown;
}

// The box lists every process, with the title of each window it shows, and
// says that ending them may lose unsaved work. It grows until its list
// shows whole; where that would pass the screen it stops at the screen and
// the list scrolls. Return, Escape and the window's close (its close
// button, Alt+F4) are Quit; a Tab and Space are End Them. Pictures of it,
// also at twice the pixels, are left in the tests' output.
TEST(LeftoversQuestion, TheBoxListsEveryProcessWholeAndGrowsOrScrolls) {
  ScopedFakeUI fake;
  const std::vector<LeftoverProcesses::Process> some = {
      Seen(27376, {"/usr/bin/tolv", "/home/someone/Clients/Sch\xC3\xA4" "fer, Anna/Plan 2024.tolv"}, "tolv"),
      Seen(27377, {"sleep", "600"}, "sleep"),
      Seen(27378, {"/opt/viewer/bin/viewer", "--page", std::string(250, 'x') + ".pdf"}, "viewer"),
  };
  const std::map<pid_t, std::vector<std::string>> titles = {{27376, {"Plan 2024 \xE2\x80\x93 Tolv"}}};
  LeftoversQuestion question;
  question.Dress("Close Other Programs", some, titles);
  SavePicture(question, PictureName("programs-left-running"));
  const std::string listed = question.ProcessList()->toPlainText().toStdString();
  for (const LeftoverProcesses::Process& process : some)
    EXPECT_NE(listed.find(std::to_string(process.pid) + "  " + ProcessNames::CommandLine(process.arguments, "")),
              std::string::npos)
        << listed;
  EXPECT_NE(listed.find("its window \"Plan 2024 \xE2\x80\x93 Tolv\""), std::string::npos) << listed;
  EXPECT_NE(question.AskLabel()->text().toStdString().find("started \"Close Other Programs\" before its install"),
            std::string::npos);
  EXPECT_NE(question.RiskLabel()->text().toStdString().find("may lose work not saved in them"), std::string::npos);
  EXPECT_EQ(question.ProcessList()->verticalScrollBar()->maximum(), 0) << "a short list scrolls";
  EXPECT_GT(question.Bounds(question.QuitBtn()).top(), question.Bounds(question.ProcessList()).bottom());

  std::vector<LeftoverProcesses::Process> many;
  for (pid_t pid = 30000; pid < 30300; ++pid) many.push_back(Seen(pid, {"evince", "/tmp/page.pdf"}, "evince"));
  LeftoversQuestion crowded;
  crowded.Dress("Close Other Programs", many, {});
  SavePicture(crowded, PictureName("programs-left-running-many"));
  EXPECT_LE(crowded.AreaSize().height() + 80, fake->fScreen.height()) << "the box passes the screen";
  EXPECT_GT(crowded.ProcessList()->verticalScrollBar()->maximum(), 0) << "the list cut short does not scroll";
  EXPECT_NE(crowded.ProcessList()->toPlainText().toStdString().find("30299  evince"), std::string::npos);

  const struct Way {
    const char* what;
    std::function<void(LeftoversQuestion&)> answer;
    ProgramOfTheRun::Answer answered;
  } ways[] = {
      {"Return", [](LeftoversQuestion& q) { FakeUI::PressKey(q, Qt::Key_Return); }, ProgramOfTheRun::Answer::kQuit},
      {"Escape", [](LeftoversQuestion& q) { FakeUI::PressKey(q, Qt::Key_Escape); }, ProgramOfTheRun::Answer::kQuit},
      {"the window's close", [](LeftoversQuestion& q) { q.close(); }, ProgramOfTheRun::Answer::kQuit},
      {"Tab and Space",
       [](LeftoversQuestion& q) {
         FakeUI::PressKey(q, Qt::Key_Tab);
         FakeUI::PressKey(q, Qt::Key_Space);
       },
       ProgramOfTheRun::Answer::kEndThem},
      {"Try Again", [](LeftoversQuestion& q) { q.TryAgainBtn()->click(); }, ProgramOfTheRun::Answer::kTryAgain},
  };
  for (const Way& way : ways) {
    LeftoversQuestion asked;
    asked.Dress("Close Other Programs", some, titles);
    asked.show();
    QApplication::processEvents();
    way.answer(asked);
    EXPECT_EQ(asked.Answered(), way.answered) << way.what;
    EXPECT_FALSE(asked.isVisible()) << way.what;
  }
  if (TestChild::ScaleFactor().empty()) TestChild::RunThisTestAtScale("2");
}

// End Them through the installer: each process it listed is asked to end
// and given its time, here one that saves for 3 s, while a window shows
// what still runs. One that ended by itself while the question was shown
// is not said to be ended by the installer; one that took the mark after
// the question was never agreed to: it runs on, and the run asks about it
// in turn (the person quits there). Its last message says truly what
// became of each.
TEST(LeftoversQuestion, EndThemEndsWhatWasListedAndSaysWhatBecameOfEach) {
  const NoRecords noRecords;
  const TempFolder folder;
  const std::string mark = KeptProcesses::NewMark();
  const auto marked = [&](const QStringList& arguments) { return std::make_unique<MarkedShell>(mark, arguments); };
  const auto saver = marked({"-c", "trap 'sleep 3; echo saved > \"$1/saved\"; exit 0' TERM; sleep 600 & wait", "sh",
                             QString::fromStdString(folder.Root())});
  const auto endsByItself = marked({"-c", "exec sleep 600"});
  std::unique_ptr<MarkedShell> cameSince;
  ASSERT_TRUE(QTest::qWaitFor([&] { return KeptProcesses::Marked(mark).size() >= 3; }, 10000));
  PutRecordOfAnotherRun(::getpid(), 1, mark, 0, 0, 0);
  Handshake handshake;
  int asked = 0;
  std::vector<std::string> lists;
  std::optional<bool> endingStands;
  handshake.fake->Answer(kLeftRunningQuestion, [&](QWidget& window) {
    auto& question = dynamic_cast<LeftoversQuestion&>(window);
    lists.push_back(question.ProcessList()->toPlainText().toStdString());
    if (++asked > 1) {
      FakeUI::Press("QuitBtn")(question);
      return;
    }
    endsByItself->End();
    cameSince = marked({"-c", "exec sleep 600"});
    // The window of the ending, while the saver saves: one of its own kind
    // or kept with its opener, never a dialog the window system is left to
    // give a parent.
    QTimer::singleShot(500, [&endingStands] {
      for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* ending = qobject_cast<LeftoversEnding*>(shown); ending && ending->isVisible()) {
          endingStands = ending->windowType() != Qt::Dialog || ending->windowHandle()->transientParent();
          SavePicture(*ending, "programs-left-running-ending.png");
        }
    });
    FakeUI::Press("EndBtn")(question);
  });
  EXPECT_FALSE(handshake.window.DoExecuteBefore());
  EXPECT_TRUE(handshake.started.empty());
  EXPECT_EQ(Slurp(folder / "saved"), "saved\n") << "the saver was not given its time";
  EXPECT_EQ(endingStands, std::optional<bool>(true)) << "the ending's window was not seen, or is a dialog with no opener";
  ASSERT_EQ(asked, 2) << "the one that came since was not asked about";
  const std::string saverPid = std::to_string(saver->pid);
  const std::string lateOne = std::to_string(cameSince->pid);
  EXPECT_NE(lists[0].find(saverPid + "  /usr/bin/sh -c \"trap 'sleep 3;"), std::string::npos) << lists[0];
  EXPECT_EQ(lists[0].find(lateOne + "  "), std::string::npos) << lists[0];
  EXPECT_EQ(lists[1].find(saverPid + "  "), std::string::npos) << lists[1];
  EXPECT_NE(lists[1].find(lateOne + "  sleep 600"), std::string::npos) << lists[1];
  EXPECT_NE(KeptProcesses::StartOf(cameSince->pid), 0u) << "a process never agreed to was ended";
  const std::vector<std::string> messages = handshake.Messages();
  ASSERT_FALSE(messages.empty());
  const std::string& said = messages.back();
  const std::size_t endedWhenAsked = said.find("Ended when asked: process " + saverPid + " (/usr/bin/sh -c ");
  const std::size_t endedBefore =
      said.find("Had ended by itself before: process " + std::to_string(endsByItself->pid) + " (sleep 600)");
  EXPECT_NE(endedWhenAsked, std::string::npos) << said;
  EXPECT_NE(endedBefore, std::string::npos) << said;
  EXPECT_EQ(said.find(lateOne + " ("), std::string::npos) << said;
  EXPECT_NE(said.find("Then you chose to quit"), std::string::npos) << said;
}

// A run shows its question with the records free, and its record says
// what it does: a second run started meanwhile says truly that the first
// asks its person (never that it starts its program, nor after a wait for
// the records), starts nothing and installs nothing.
TEST(LeftoversQuestion, ASecondRunWhileTheFirstShowsItsQuestionSaysSo) {
  constexpr const char* kSecondRun = "TOLV_TEST_SECOND_RUN";
  if (std::getenv(kSecondRun)) {
    ExpectARunRefusing(", is asking the person using it whether to end what an earlier run's program left running. "
                       "An answer of it could be taken for this run's, so \"before.sh\" was not started");
    return;
  }
  const NoRecords noRecords;
  const std::string mark = KeptProcesses::NewMark();
  Sleeper left(mark);
  ASSERT_TRUE(QTest::qWaitFor([&] { return KeptProcesses::CarriesMark(left.Pid(), mark); }, 10000));
  PutRecordOfAnotherRun(::getpid(), 1, mark, 0, 0, 0);
  Handshake first;
  bool secondRan = false;
  first.fake->Answer(kLeftRunningQuestion, [&](QWidget& question) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSecondRun, "1");
    EXPECT_EQ(TestChild::RunThisTest(environment), "");
    secondRan = true;
    FakeUI::Press("QuitBtn")(question);
  });
  EXPECT_FALSE(first.window.DoExecuteBefore());
  EXPECT_TRUE(secondRan);
  EXPECT_NE(left.Start(), 0u) << "the person quit: what was left runs on";
}

// On X11 each process is named with the titles of the windows it shows
// (the display tells which process shows which window), so that a person
// sees which of them holds their work. Here another program's window, of
// a process that carries an earlier run's mark.
TEST(LeftoversQuestion, OnX11TheQuestionNamesTheWindowsEachProcessShows) {
  if (!XServerChild::UnderX()) {
    const std::string why = XServerChild::RunThisTest(false);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  const NoRecords noRecords;
  const std::string mark = KeptProcesses::NewMark();
  const std::string title = "Plan 2024 \xE2\x80\x93 Tolv";
  QProcess shows;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(KeptProcesses::kMarkVariable, QString::fromStdString(mark));
  shows.setProcessEnvironment(environment);
  shows.start(TOLV_OTHER_WINDOW_PROGRAM_PATH, {QString::fromStdString(title)});
  const struct Ended {
    QProcess& process;
    ~Ended() {
      process.kill();
      process.waitForFinished();
    }
  } ended{shows};
  const pid_t pid = static_cast<pid_t>(shows.processId());
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitles::ByProcess().count(pid) != 0; }, 60000))
      << "its window never showed";
  PutRecordOfAnotherRun(::getpid(), 1, mark, 0, 0, 0);
  Handshake handshake;
  std::string listed;
  handshake.fake->Answer(kLeftRunningQuestion, [&](QWidget& question) {
    listed = dynamic_cast<LeftoversQuestion&>(question).ProcessList()->toPlainText().toStdString();
    FakeUI::Press("QuitBtn")(question);
  });
  EXPECT_FALSE(handshake.window.DoExecuteBefore());
  EXPECT_NE(listed.find(std::to_string(pid) + "  " + TOLV_OTHER_WINDOW_PROGRAM_PATH + " \"" + title +
                        "\"  \xE2\x80\x94 its window \"" + title + "\""),
            std::string::npos)
      << listed;
}
