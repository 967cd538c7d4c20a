// Paste's greying on X11 asks the clipboard which kinds of data it offers,
// never for the text: another program's copy that answers once (xclip
// -loops 1, as a password manager's may) is still there for the person's
// paste, and no text another program copies passes through the program
// while nobody pastes. Tolv used to read the text at each change of the
// clipboard, which used the copy up. Runs on a private X server; skipped
// where Xvfb or xclip is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/EditCommands.h"
#include "tests/common/StopProcess.h"
#include "tests/common/XServerChild.h"

namespace {

constexpr int kHeardMs = 10000;

TEST(PasteOnX11, ACopyThatAnswersOnceIsStillThereForThePaste) {
  if (!XServerChild::UnderX()) {
    if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip (package xclip) is not installed";
    const std::string why = XServerChild::RunThisTest(false);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  QLineEdit field;
  field.show();
  field.setFocus();
  int changes = 0;
  QObject receiver;
  // As the Edit items look again at each change of the clipboard.
  bool offered = false;
  EditCommands::OnClipboardChange(receiver, [&] {
    ++changes;
    offered = EditCommands::Applies(EditCommands::Command::Paste, &field);
  });

  QProcess once;
  once.start("xclip", {"-selection", "clipboard", "-loops", "1", "-quiet"});
  ASSERT_TRUE(once.waitForStarted(kHeardMs)) << "xclip did not start";
  once.write("a copy that answers once");
  once.closeWriteChannel();
  // Until xclip holds the clipboard, a change heard (the empty clipboard
  // at the start) rightly leaves Paste greyed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return offered; }, kHeardMs))
      << "Paste is still greyed " << kHeardMs / 1000 << " s after xclip put text on the clipboard (where a loaded "
      << "machine takes a moment), " << changes << " changes of it heard";
  EXPECT_TRUE(RunsNow(once)) << "the greying read the copy's one answer";

  EditCommands::Run(EditCommands::Command::Paste, &field);
  EXPECT_EQ(field.text().toStdString(), "a copy that answers once");
  if (once.state() != QProcess::NotRunning) {
    once.kill();
    once.waitForFinished();
  }
}

}  // namespace
