#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "installer/ProgramOfTheRun.h"
#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellStubWindow.h"
#include "platform/AtomicFile.h"
#include "platform/KeptProcesses.h"
#include "platform/KeptProgram.h"
#include "platform/Process.h"
#include "tests/common/TestChild.h"
#include "tests/fakes/FakeClipboard.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/WorkingProgram.h"

namespace fs = std::filesystem;

#include "tests/installer/ExecuteBeforeFixtures.h"

// What the clipboard offers from the program's start on, and what the run
// comes to: whether it installs, and the messages it shows.
struct AnswersCase {
  const char* what;
  std::map<std::int64_t, Offered> answers;
  bool result;
  std::vector<std::string> messages;
};

TEST(ExecuteBefore, TheClipboardAnswerHoldsOrStopsTheInstall) {
  struct Case {
    std::map<std::int64_t, Offered> answers;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {{}, true, {}},
      {{{10, "setwellwait"}, {200, "SetwellAbort:Disk full"}}, false, {"Disk full"}},
      {{{10, "SETWELLWAIT"}, {500, "setwellabort:"}}, false, {}},
      {{{10, "SetwellDone:All set"}}, true, {"All set"}},
      {{{10, "SetwellWait"}, {90, "SetwellDone:"}}, true, {}},
      {{{10, "hello"}}, true, {}},
      // An answer that is not first in line is no answer.
      {{{10, "OK SetwellAbort:x"}}, true, {}},
  };
  for (const Case& c : cases) {
    Handshake handshake;
    handshake.clipboard->SetText("SetwellAbort:left from before");
    handshake.clock->fAnswers = c.answers;
    bool hiddenWhileWaiting = true;
    handshake.clock->fOnPass = [&] { hiddenWhileWaiting = hiddenWhileWaiting && !handshake.window.isVisible(); };
    const std::string first = c.answers.empty() ? "nothing" : c.answers.begin()->second.text;
    EXPECT_EQ(handshake.window.DoExecuteBefore(), c.result) << first;
    EXPECT_EQ(handshake.Messages(), c.messages) << first;
    EXPECT_EQ(handshake.started, std::vector<std::string>{handshake.bundle.fResources + "/before.sh"}) << first;
    EXPECT_TRUE(hiddenWhileWaiting) << first;
    EXPECT_TRUE(handshake.window.isVisible()) << first;
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 60) << first;
  }
}

// A read may come before the desktop has carried the program's text across:
// it then finds Setwell's own emptied text, nothing, or a text offered for a
// moment between two wait texts. None of them is the program's answer:
// Setwell's own text never ends the wait, and a wait text at the read after
// the answer's time means waiting again, so an answer written later holds.
TEST(ExecuteBefore, AReadTheDesktopMayNotHaveCarriedEndsNoWait) {
  const struct Case {
    std::map<std::int64_t, Offered> answers;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {{{10, "SetwellWait"}, {100, kSetwellsOwnText}, {200, "SetwellWait"}, {400, "SetwellAbort:No."}}, false, {"No."}},
      {{{10, "SetwellWait"}, {100, kNothingCarried}, {110, "SetwellWait"}, {400, "SetwellAbort:No."}}, false, {"No."}},
      {{{10, "SetwellWait"}, {100, "hello"}, {110, "SetwellWait"}, {400, "SetwellDone:Ready."}}, true, {"Ready."}},
  };
  for (const Case& c : cases) {
    Handshake handshake;
    handshake.clock->fAnswers = c.answers;
    bool hiddenWhileWaiting = true;
    handshake.clock->fOnPass = [&] { hiddenWhileWaiting = hiddenWhileWaiting && !handshake.window.isVisible(); };
    const std::string early = std::next(c.answers.begin())->second.text;
    EXPECT_EQ(handshake.window.DoExecuteBefore(), c.result) << "\"" << early << "\"";
    EXPECT_EQ(handshake.Messages(), c.messages) << "\"" << early << "\"";
    EXPECT_TRUE(hiddenWhileWaiting) << "\"" << early << "\"";
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 400) << "\"" << early << "\"";
  }
}

// What a later read finds after the first answer: an abort once read is
// final, whatever the clipboard holds at a later read — the person's copy,
// nobody (the abort's holder ended), an empty text, Setwell's own text,
// the wait text again: nothing installs, and the abort's message shows.
// After another answer, nobody, an empty text or Setwell's own keeps that
// answer, its message with it; a later abort still stops the install, and
// a later text of anybody's is the answer, as ever. Alike where Setwell
// hears at once and where only its active wait window does.
TEST(ExecuteBefore, AnAbortOnceReadIsFinal) {
  const AnswersCase cases[] = {
      {"the person's copy after an abort", {{10, "SetwellAbort:No."}, {100, "hello"}}, false, {"No."}},
      {"nobody after an abort", {{10, "SetwellAbort:No."}, {100, kNothingCarried}}, false, {"No."}},
      {"an empty text after an abort", {{10, "SetwellAbort:No."}, {100, kAnEmptyText}}, false, {"No."}},
      {"Setwell's own text after an abort", {{10, "SetwellAbort:No."}, {100, kSetwellsOwnText}}, false, {"No."}},
      {"the wait text after an abort", {{10, "SetwellAbort:No."}, {100, "SetwellWait"}, {600, "SetwellDone:"}},
       false, {"No."}},
      {"a copy after an abort that followed a wait", {{10, "SetwellWait"}, {200, "SetwellAbort:No."}, {230, "hello"}},
       false, {"No."}},
      {"nobody after a done", {{10, "SetwellDone:Ready."}, {100, kNothingCarried}}, true, {"Ready."}},
      {"an empty text after a done", {{10, "SetwellDone:Ready."}, {100, kAnEmptyText}}, true, {"Ready."}},
      {"an abort after a done", {{10, "SetwellDone:Ready."}, {100, "SetwellAbort:No."}}, false, {"No."}},
      {"a copy after a done", {{10, "SetwellDone:Ready."}, {100, "hello"}}, true, {}},
  };
  for (const bool waitWindow : {false, true}) {
    for (const AnswersCase& c : cases) {
      std::optional<Handshake> plain;
      std::optional<HandshakeOnWayland> on;
      Handshake& handshake = waitWindow ? on.emplace().handshake : plain.emplace();
      handshake.clock->fAnswers = c.answers;
      const std::string what = std::string(c.what) + (waitWindow ? ", heard by the wait window" : "");
      bool result = !c.result;
      TicksFromTheProgramsStart(handshake, {}, &result);
      EXPECT_EQ(result, c.result) << what;
      EXPECT_EQ(handshake.Messages(), c.messages) << what;
    }
  }
}

// A wait ends once nothing can answer it: the program and all it started
// have ended (here at once), and the clipboard answers nothing — nobody
// holds it, an empty text, or the wait text that a clipboard keeper holds
// for it (it puts it back once Setwell took it). Once the desktop has had
// its time to carry what they wrote, the installer says the program ended
// without an answer it could read, installs nothing, and its wait window,
// shown once the program asked to wait, is gone. Where Setwell hears at
// once, a first read that finds nobody holding what somebody wrote over
// Setwell's emptied text, or finds Setwell's own text once its holder
// changed (Qt keeps taking itself for the holder where another took the
// clipboard and left it to nobody before Qt heard of it), says that answer
// was lost with its holder.
TEST(ExecuteBefore, AWaitEndsOnceNothingCanAnswerIt) {
  const struct Case {
    const char* what;
    std::map<std::int64_t, Offered> answers;
    bool plainOnly;
    const char* said;
  } cases[] = {
      {"nobody after the wait text", {{10, "SetwellWait"}, {100, kNothingCarried}}, false,
       "\"before.sh\", run before the install, and all it started have ended without an answer the installer "
       "could read. The installer cannot tell whether the install may go on, so nothing was installed."},
      {"an empty text after the wait text", {{10, "SetwellWait"}, {100, kAnEmptyText}}, false, "have ended without"},
      {"the wait text, kept", {{10, "SetwellWait"}, {100, "SetwellWait"}}, false, "have ended without"},
      {"nobody at the first read", {{10, kNothingCarried}}, true,
       "What the program \"before.sh\", run before the install, put on the clipboard was gone before the installer "
       "could read it: the program that held it has ended."},
      {"Setwell's own text at the first read, once its holder changed", {{10, "SetwellDone:"}, {30, kSetwellsOwnText}},
       true, "was gone before the installer could read it"},
  };
  for (const bool waitWindow : {false, true}) {
    for (const Case& c : cases) {
      if (waitWindow && c.plainOnly) continue;
      std::optional<Handshake> plain;
      std::optional<HandshakeOnWayland> on;
      Handshake& handshake = waitWindow ? on.emplace().handshake : plain.emplace();
      PutStandInProgram(handshake.bundle.fResources + "/before.sh");  // it ends at once
      handshake.clock->fAnswers = c.answers;
      bool waitWindowSeen = false;
      bool result = true;
      TicksFromTheProgramsStart(
          handshake, [&] { waitWindowSeen = waitWindowSeen || HandshakeOnWayland::WaitWindow(); }, &result);
      const std::string what = std::string(c.what) + (waitWindow ? ", heard by the wait window" : "");
      EXPECT_FALSE(result) << what;
      ASSERT_EQ(handshake.Messages().size(), 1u) << what;
      EXPECT_EQ(handshake.Messages()[0].rfind("Installation Failed\n\n", 0), 0u) << handshake.Messages()[0];
      EXPECT_NE(handshake.Messages()[0].find(c.said), std::string::npos) << handshake.Messages()[0];
      EXPECT_EQ(waitWindowSeen, waitWindow || c.answers.begin()->second.text == "SetwellWait") << what;
      EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << what << ": the wait window outlived the program";
      EXPECT_TRUE(handshake.window.isVisible()) << what;
    }
  }
}

// The program writes each answer with a tool that serves it on the
// clipboard and ends only once another holds it (xclip, wl-copy), and ends
// itself. Once Setwell has read a text of the handshake's it takes the
// clipboard back, as it emptied it before the program started, so that its
// tool ends by itself: after every kind of answer nothing of the run is
// left, and the run started next neither asks about leftovers nor refuses,
// and starts its program.
TEST(ExecuteBefore, AfterEachKindOfAnswerItsToolEndsAndTheNextRunNeitherAsksNorRefuses) {
  const struct Case {
    const char* what;
    std::map<std::int64_t, Offered> answers;
    int tools;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {"a done", {{10, {"SetwellDone:Ready.", 1}}}, 1, true, {"Ready."}},
      {"an abort", {{10, {"SetwellAbort:No.", 1}}}, 1, false, {"No."}},
      {"a wait, then a done", {{10, {"SetwellWait", 1}}, {200, {"SetwellDone:Ready.", 2}}}, 2, true, {"Ready."}},
      {"a wait, then an abort", {{10, {"SetwellWait", 1}}, {200, {"SetwellAbort:No.", 2}}}, 2, false, {"No."}},
  };
  for (const Case& c : cases) {
    std::optional<ServingTools> tools;
    {
      Handshake first;
      tools.emplace(first, c.tools, false);
      first.clock->fAnswers = c.answers;
      EXPECT_EQ(first.window.DoExecuteBefore(), c.result) << c.what;
      EXPECT_EQ(first.Messages(), c.messages) << c.what;
      EXPECT_EQ(tools->StillRunning(), "") << c.what << ": these tools still served its answers after the run";
    }
    Handshake next;
    EXPECT_TRUE(next.window.DoExecuteBefore()) << "the run after " << c.what;
    EXPECT_TRUE(next.Messages().empty()) << "the run after " << c.what;
    EXPECT_EQ(next.started.size(), 1u) << "the run after " << c.what;
  }
}

// The program writes the wait text with a tool that serves it, and ends.
// Once Setwell has read the text and taken the clipboard back, the tool
// ends, and with it the last process of the program: the wait ends, and a
// word the person copies then changes nothing. Nothing is installed and
// the message says why.
TEST(ExecuteBefore, AWaitWhoseLastProcessServedItsTextEnds) {
  Handshake handshake;
  ServingTools tools(handshake, 1, false);
  handshake.clock->fAnswers = {{10, {"SetwellWait", 1}}, {400, "word"}};
  bool result = true;
  TicksFromTheProgramsStart(handshake, {}, &result);
  EXPECT_FALSE(result);
  ASSERT_EQ(handshake.Messages().size(), 1u);
  EXPECT_NE(handshake.Messages()[0].find("have ended without an answer"), std::string::npos) << handshake.Messages()[0];
  EXPECT_EQ(tools.StillRunning(), "");
}

// After a wait text only the program's own words end the wait: a text
// beginning "SetwellDone:" or "SetwellAbort:" (any case) is its answer, and a
// new "SetwellWait" renews the wait; anything else is the person's copy
// while they work on, and the wait goes on. A copy just after the
// program's answer keeps that answer.
TEST(ExecuteBefore, AfterAWaitTextOnlyTheProgramsWordsEndTheWait) {
  const AnswersCase cases[] = {
      {"the person's copy, then an abort", {{10, "SetwellWait"}, {180, "word"}, {480, "SetwellAbort:No."}}, false,
       {"No."}},
      {"the person's copy, then a done", {{10, "SetwellWait"}, {180, "word"}, {480, "SetwellDone:Ready."}}, true,
       {"Ready."}},
      {"the person's copy, then a new wait and a done",
       {{10, "SetwellWait"}, {180, "word"}, {300, "SetwellWait"}, {480, "SetwellDone:Ready."}}, true, {"Ready."}},
      {"the person's copy, then an abort in small letters", {{10, "SetwellWait"}, {180, "word"}, {480, "setwellabort:"}},
       false, {}},
      {"the person's copy just after a done", {{10, "SetwellWait"}, {200, "SetwellDone:Ready."}, {230, "word"}}, true,
       {"Ready."}},
  };
  for (const AnswersCase& c : cases) {
    Handshake handshake;
    handshake.clock->fAnswers = c.answers;
    bool result = !c.result;
    const std::int64_t ticks = TicksFromTheProgramsStart(handshake, {}, &result);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(handshake.Messages(), c.messages) << c.what;
    EXPECT_GT(ticks, std::prev(c.answers.end())->first) << c.what << ": the wait ended before the program's answer";
  }
}

// A holder that never answers a read (as KWin's X11 side does once the
// Wayland program that held the text has gone) holds no part of the
// installer: Quit on the wait window acts at once, and where the program
// has ended, the wait ends in the desktop's time to carry, saying so.
TEST(ExecuteBefore, AHolderThatNeverAnswersHoldsNothing) {
  const auto deafFrom = [](Handshake& handshake, std::int64_t from) {
    return [&handshake, from] {
      if (handshake.clock->fLastOffered >= from) handshake.clipboard->fHolderAnswers = false;
    };
  };
  {
    Handshake handshake;
    handshake.clock->fAnswers = {{10, "SetwellWait"}, {100, "held by one that never answers"}};
    const auto deaf = deafFrom(handshake, 100);
    std::optional<std::int64_t> quitAt;
    bool result = true;
    const std::int64_t ticks = TicksFromTheProgramsStart(
        handshake,
        [&] {
          deaf();
          ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
          const std::int64_t now = handshake.clock->fNow - handshake.clock->fStart;
          if (wait && !quitAt && now >= 200) {
            quitAt = now;
            QTest::mouseClick(wait->QuitBtn(), Qt::LeftButton);
          }
        },
        &result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(handshake.Messages().empty());
    ASSERT_TRUE(quitAt) << "no wait window to quit";
    EXPECT_LE(ticks - *quitAt, 30) << "Quit acted " << ticks - *quitAt << " ticks after it was pressed";
  }
  {
    Handshake handshake;
    PutStandInProgram(handshake.bundle.fResources + "/before.sh");  // it ends at once
    handshake.clock->fAnswers = {{10, "SetwellWait"}, {100, "held by one that never answers"}};
    bool result = true;
    TicksFromTheProgramsStart(handshake, deafFrom(handshake, 100), &result);
    EXPECT_FALSE(result);
    ASSERT_EQ(handshake.Messages().size(), 1u);
    EXPECT_NE(handshake.Messages()[0].find("have ended without an answer"), std::string::npos)
        << handshake.Messages()[0];
  }
}

// Where Setwell hears the clipboard whatever window is active (an X11
// desktop), a window of its own shows once the program asked to wait,
// within about a second of its start, while the main window stays hidden
// (that it leaves the keyboard with the person's program, a window manager
// shows: SetwellEndsOnX11); Return on it, once the person came to it,
// leaves the wait: the program ends, nothing is installed, and nothing more
// is said. A program that answers at once shows none.
TEST(ExecuteBefore, WhereSetwellHearsAtOnceAWaitWindowShowsOnceTheProgramAsksToWait) {
  {
    Handshake handshake;
    handshake.clock->fAnswers = {{10, "SetwellWait"}};
    std::optional<std::int64_t> shownAt;
    bool clicked = false, pressed = false, mainWindowHidden = true;
    bool result = true;
    TicksFromTheProgramsStart(
        handshake,
        [&] {
          mainWindowHidden = mainWindowHidden && !handshake.window.isVisible();
          ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
          const std::int64_t now = handshake.clock->fNow - handshake.clock->fStart;
          if (!wait) return;
          if (!shownAt) {
            shownAt = now;
            EXPECT_TRUE(wait->WaitLabel()->text().contains("\"before.sh\"")) << wait->WaitLabel()->text().toStdString();
          }
          // The person comes to it, and presses Return there.
          if (now >= 240 && !clicked) {
            clicked = true;
            wait->activateWindow();
          } else if (clicked && !pressed && wait->isActiveWindow()) {
            pressed = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          }
        },
        &result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(handshake.Messages().empty());
    EXPECT_TRUE(mainWindowHidden);
    ASSERT_TRUE(shownAt) << "no wait window showed";
    EXPECT_GE(*shownAt, 60);
    EXPECT_LE(*shownAt, 75) << "the wait window showed " << *shownAt << " ticks after the program's start";
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr);
    const pid_t standIn = static_cast<pid_t>(std::stol(Slurp(handshake.bundle.fResources + "/before.pid")));
    EXPECT_EQ(KeptProcesses::StartOf(standIn), 0u) << "the program still runs";
  }
  {
    Handshake handshake;
    handshake.clock->fAnswers = {{10, "SetwellDone:"}};
    bool waitWindowSeen = false;
    TicksFromTheProgramsStart(handshake, [&] { waitWindowSeen = waitWindowSeen || HandshakeOnWayland::WaitWindow(); });
    EXPECT_FALSE(waitWindowSeen);
  }
}

TEST(ExecuteBefore, WithoutAUsableProgramTheInstallGoesOn) {
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "";
    handshake.clipboard->SetText("kept");
    handshake.clock->fOnPass = [] { ADD_FAILURE() << "no wait without a program"; };
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    EXPECT_EQ(handshake.clipboard->Text(), "kept");
    EXPECT_TRUE(handshake.window.isVisible());
  }
  {
    // A missing program answers nothing: the install goes on after the wait.
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "missing.sh";
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    EXPECT_TRUE(handshake.Messages().empty());
    EXPECT_GT(handshake.clock->fNow - handshake.clock->fStart, 60);
  }
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "../before.sh";
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    ASSERT_EQ(handshake.Messages().size(), 1u);
    EXPECT_EQ(handshake.Messages()[0].rfind("Installation Failed\n\n", 0), 0u);
  }
}

// A native Wayland client's hidden window never sees the answer: the program
// is not started, a message names it and what to do, and the install stops;
// a setup without such a program goes on as ever.
TEST(ExecuteBefore, WhereTheAnswerCannotBeHeardTheProgramIsNotStarted) {
  {
    Handshake handshake;
    handshake.clipboard->fHearing = ClipboardHearing::NotWhileHidden;
    handshake.clipboard->SetText("SetwellDone:");
    handshake.clock->fOnPass = [] { ADD_FAILURE() << "no wait for an answer that cannot come"; };
    EXPECT_FALSE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.started.empty());
    ASSERT_EQ(handshake.Messages().size(), 1u);
    const std::string message = handshake.Messages()[0];
    EXPECT_EQ(message.rfind("Installation Failed\n\n", 0), 0u) << message;
    for (const char* named : {"\"before.sh\"", "not started", "XWayland", "QT_QPA_PLATFORM"}) {
      EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
    }
    EXPECT_TRUE(handshake.window.isVisible());
  }
  {
    Handshake handshake;
    handshake.window.fExecuteBeforeName = "";
    handshake.clipboard->fHearing = ClipboardHearing::NotWhileHidden;
    EXPECT_TRUE(handshake.window.DoExecuteBefore());
    EXPECT_TRUE(handshake.Messages().empty());
  }
}


// Where the desktop carries the clipboard to Setwell only while one of its
// windows is active, a window of its own waits with the program, named
// there, while the main window stays hidden; a read counts only while that
// window is active, so an answer is never lost to a window the person
// clicked away; and the person can leave the wait there.
TEST(ExecuteBefore, WhereOnlyAnActiveWindowHearsTheAnswerAWaitWindowWaitsForIt) {
  {
    HandshakeOnWayland on;
    on.handshake.clock->fAnswers = {{10, "SetwellWait"}, {200, "SetwellDone:Ready."}};
    int passesWithTheWaitWindowAlone = 0;
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      const ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (wait && !on.handshake.window.isVisible() && wait->WaitLabel()->text().contains("\"before.sh\""))
        ++passesWithTheWaitWindowAlone;
    };
    EXPECT_TRUE(on.handshake.window.DoExecuteBefore());
    EXPECT_EQ(on.handshake.Messages(), std::vector<std::string>{"Ready."});
    EXPECT_GT(passesWithTheWaitWindowAlone, 100);
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr) << "gone once the answer is heard";
    EXPECT_TRUE(on.handshake.window.isVisible());
  }
  {
    // A wait the person leaves: nothing more is shown, and the installer ends.
    HandshakeOnWayland on;
    on.handshake.clock->fAnswers = {{10, "SetwellWait"}};
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (wait && on.Elapsed() > 500) QTest::mouseClick(wait->QuitBtn(), Qt::LeftButton);
    };
    EXPECT_FALSE(on.handshake.window.DoExecuteBefore());
    EXPECT_TRUE(on.handshake.Messages().empty());
    EXPECT_EQ(HandshakeOnWayland::WaitWindow(), nullptr);
  }
}

// The person clicks another program's window while the program works and
// comes back, whenever that is: what the program wrote holds, as the desktop
// carries it across a moment after the wait window is active again, the
// wait window asks to be clicked meanwhile, and the main window stays
// hidden until the answer has been heard.
TEST(ExecuteBefore, WhereOnlyAnActiveWindowHearsTheAnswerAClickElsewhereChangesNothing) {
  const struct Case {
    const char* when;
    std::map<std::int64_t, Offered> answers;
    std::int64_t away, back;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {"before the first read", {{10, "SetwellAbort:Close Tolv first."}}, 20, 300, false, {"Close Tolv first."}},
      {"as the first read comes", {{20, "SetwellAbort:No."}}, 30, 80, false, {"No."}},
      {"while it works", {{10, "SetwellWait"}, {400, "SetwellAbort:No."}}, 100, 200, false, {"No."}},
      {"while it works", {{10, "SetwellWait"}, {400, "SetwellDone:Ready."}}, 100, 200, true, {"Ready."}},
      {"after its answer", {{10, "SetwellWait"}, {200, "SetwellAbort:No."}}, 150, 300, false, {"No."}},
  };
  for (const Case& c : cases) {
    HandshakeOnWayland on;
    on.clipboard->fCarryTicks = 30;
    on.handshake.clock->fAnswers = c.answers;
    bool askedToComeBack = false, away = false, back = false, hiddenWhileWaiting = true;
    on.handshake.clock->fOnPass = [&] {
      QApplication::processEvents();
      hiddenWhileWaiting = hiddenWhileWaiting && !on.handshake.window.isVisible();
      ProgramWaitWindow* wait = HandshakeOnWayland::WaitWindow();
      if (!wait) return;
      if (on.Elapsed() >= c.away && !away) {
        away = true;
        on.elsewhere.show();
        on.elsewhere.activateWindow();
      }
      askedToComeBack = askedToComeBack || wait->HintLabel()->isVisible();
      if (on.Elapsed() >= c.back && !back) {
        back = true;
        wait->activateWindow();
      }
    };
    const std::string last = std::prev(c.answers.end())->second.text;
    EXPECT_EQ(on.handshake.window.DoExecuteBefore(), c.result) << c.when << ", " << last;
    EXPECT_EQ(on.handshake.Messages(), c.messages) << c.when << ", " << last;
    EXPECT_TRUE(askedToComeBack) << c.when << ", " << last;
    EXPECT_TRUE(hiddenWhileWaiting) << c.when << ", " << last;
    EXPECT_GT(on.Elapsed(), std::max(c.back, std::prev(c.answers.end())->first)) << c.when << ", " << last;
  }
}


// Where the desktop carries the clipboard between Wayland and X11 it may
// bring a text across a second or more after it was written (GNOME's
// compositor gives wl-copy the clipboard only once it has the keyboard).
// An answer written within the program's second is heard however late it
// comes within the desktop's carrying time (4 s): until then Setwell's own
// emptied text does not mean "nothing written". Each carries the wait text
// written at 0.1, 0.5 and 0.9 s; then the program answers at 10 s.
TEST(ExecuteBefore, AWaitTextTheDesktopCarriesLateIsStillHeard) {
  for (const std::int64_t written : {6, 30, 54}) {
    for (const std::int64_t carrying : {66, 120, 240}) {
      HandshakeOnWayland on;
      on.handshake.clock->fAnswers = {{written + carrying, "SetwellWait"}, {written + 600, "SetwellAbort:No."}};
      bool hiddenWhileWaiting = true;
      const std::int64_t ticks = TicksFromTheProgramsStart(on.handshake, [&] {
        hiddenWhileWaiting = hiddenWhileWaiting && !on.handshake.window.isVisible();
      });
      const std::string described = "written at " + std::to_string(written) + ", carried " + std::to_string(carrying);
      EXPECT_EQ(on.handshake.Messages(), std::vector<std::string>{"No."}) << described;
      EXPECT_TRUE(hiddenWhileWaiting) << described;
      EXPECT_GT(ticks, written + 600) << described;
    }
  }
}

// A program that writes nothing lets the install go on once its second has
// passed, and where the desktop carries the clipboard across, once an
// answer written in that second would have come too.
TEST(ExecuteBefore, AProgramThatWritesNothingLetsTheInstallGoOnOnceNoAnswerCanCome) {
  {
    Handshake handshake;
    const std::int64_t ticks = TicksFromTheProgramsStart(handshake);
    EXPECT_TRUE(handshake.window.isVisible());
    EXPECT_GT(ticks, 60);
    EXPECT_LT(ticks, 70) << "on X11, the program's second alone";
  }
  {
    HandshakeOnWayland on;
    const std::int64_t ticks = TicksFromTheProgramsStart(on.handshake);
    EXPECT_TRUE(on.handshake.window.isVisible());
    EXPECT_TRUE(on.handshake.Messages().empty());
    EXPECT_GE(ticks, 60 + 240);
    EXPECT_LT(ticks, 60 + 240 + 10);
  }
}


namespace {

// An installed folder with the alias target inside and a Desktop folder.
struct AliasSetup {
  ScopedHome home;
  StrictFakeUI fake;
  ScopedFakeClock clock;
  SetwellStubWindow window;
  std::string installed = home / "Applications/Tolv";
  std::string desktop = home / "Desktop";
  std::string link = desktop + "/Tolv";

  AliasSetup() {
    fs::create_directories(installed + "/Tolv.app/Contents");
    fs::create_directories(desktop);
    window.fTargetFolder = installed;
    window.fAliasTarget = "Tolv.app";
    window.fAliasName = "Tolv";
    window.fDesktopAlias = 2;
  }
  std::int64_t TicksOfAlias() {
    const std::int64_t start = clock->fNow;
    window.CreateAlias();
    return clock->fNow - start;
  }
  bool LinkMade() const {
    std::error_code ec;
    return fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == fs::path(installed + "/Tolv.app");
  }
};

}  // namespace

TEST(DesktopAlias, TheSettingAndTheCheckBoxDecide) {
  struct Case {
    std::int64_t setting;
    bool ticked;
    bool made;
  } cases[] = {{2, false, true}, {1, true, true}, {1, false, false}, {0, true, false}, {3, true, false}};
  for (const Case& c : cases) {
    AliasSetup alias;
    alias.window.fDesktopAlias = c.setting;
    alias.window.AliasCheckBox()->setChecked(c.ticked);
    const std::int64_t ticks = alias.TicksOfAlias();
    EXPECT_EQ(alias.LinkMade(), c.made) << c.setting << " " << c.ticked;
    if (c.made) {
      EXPECT_GE(ticks, 120) << c.setting;
      EXPECT_LT(ticks, 130) << c.setting;
    } else {
      EXPECT_EQ(ticks, 0) << c.setting << " " << c.ticked;
    }
  }
}

TEST(DesktopAlias, NamesFromTheSetupStayInTheirFolders) {
  struct Case {
    std::string target, name;
  } cases[] = {{"../x", "Tolv"}, {"/etc", "Tolv"}, {"a/../../x", "Tolv"}, {"Tolv.app", "a/b"}, {"Tolv.app", ".."},
               {"Tolv.app", ""}};
  for (const Case& c : cases) {
    AliasSetup alias;
    fs::create_directories(alias.home / "Applications/x");
    alias.window.fAliasTarget = c.target;
    alias.window.fAliasName = c.name;
    alias.window.CreateAlias();
    EXPECT_TRUE(Listing(alias.desktop).empty()) << c.target << " " << c.name;
  }
}

TEST(DesktopAlias, OnlyAnEarlierLinkIsReplaced) {
  {
    AliasSetup alias;
    PutFile(alias.link, "the user's own file");
    alias.window.CreateAlias();
    EXPECT_EQ(Slurp(alias.link), "the user's own file");
    EXPECT_EQ(alias.window.AliasProblem(), "a file of that name is on the Desktop");
  }
  {
    AliasSetup alias;
    fs::create_directories(alias.link + "/inside");
    alias.window.CreateAlias();
    EXPECT_EQ(Listing(alias.link), std::vector<std::string>{"inside"});
    EXPECT_EQ(alias.window.AliasProblem(), "a folder of that name is on the Desktop");
  }
  {
    AliasSetup alias;
    fs::create_symlink("/elsewhere", alias.link);
    alias.window.CreateAlias();
    EXPECT_TRUE(alias.LinkMade());
    EXPECT_EQ(alias.window.AliasProblem(), "");
  }
  {
    AliasSetup alias;
    fs::remove(alias.desktop);
    alias.window.CreateAlias();
    EXPECT_FALSE(fs::exists(alias.desktop));
    EXPECT_EQ(alias.window.AliasProblem(), "there is no Desktop folder \"" + alias.desktop + "\"");
  }
  {
    AliasSetup alias;
    fs::remove_all(alias.installed + "/Tolv.app");
    alias.window.CreateAlias();
    EXPECT_TRUE(Listing(alias.desktop).empty());
    EXPECT_EQ(alias.window.AliasProblem(), "\"Tolv.app\" is not in the installed folder");
  }
}

TEST(DesktopAlias, InPatchModeTheAliasPointsIntoTheInstalledFolder) {
  AliasSetup alias;
  alias.window.fInstallationPatch = true;
  alias.window.fTargetFolder = alias.installed + "Patch";
  alias.window.CreateAlias();
  EXPECT_TRUE(alias.LinkMade());
}
