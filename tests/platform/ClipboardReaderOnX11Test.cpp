// The desktop's clipboard on X11 as a wait on another program's answer reads
// it: another program's text comes from a reader process of its own, whose
// answer the program takes from its event loop, so that a holder that never
// answers (deaf_clipboard_owner_program) holds only that process; nobody holding it reads as nobody; and whether the
// program holds the clipboard itself is known without asking anybody, also
// where another client took it and left it to nobody before Qt heard of it
// (Qt then takes itself for the holder for good). Runs on a private X
// server; skipped where Xvfb or xclip is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Clipboard.h"
#include "tests/common/StopProcess.h"
#include "tests/common/XServerChild.h"

namespace {

// A loaded machine's time to start a program and for the display to tell of
// it; only a fault reaches it.
constexpr int kToldMs = 30000;

// An xclip that serves the text on the clipboard until another takes it.
struct Served {
  QProcess xclip;
  explicit Served(const std::string& text) {
    xclip.start("xclip", {"-selection", "clipboard", "-quiet"});
    xclip.waitForStarted(kToldMs);
    xclip.write(text.data(), static_cast<qint64>(text.size()));
    xclip.closeWriteChannel();
  }
  ~Served() { StopProcess(xclip); }
};

// The answer to a read asked now, and the longest the event loop went
// without running a timer of 20 ms meanwhile.
struct Answered {
  std::optional<ClipboardRead> read;
  qint64 longestGapMs = 0;
};
Answered ReadAsked(ClipboardReader& reader) {
  Answered answered;
  QElapsedTimer sinceTick;
  sinceTick.start();
  QTimer ticking;
  QObject::connect(&ticking, &QTimer::timeout, [&] {
    answered.longestGapMs = std::max(answered.longestGapMs, sinceTick.restart());
  });
  ticking.start(20);
  reader.Ask();
  (void)QTest::qWaitFor([&] { return (answered.read = reader.Answer()).has_value(); }, kToldMs);
  return answered;
}

}  // namespace

TEST(ClipboardReaderOnX11, AnotherProgramsTextIsReadWithoutEverHoldingTheProgram) {
  RUN_UNDER_X_WITH_XCLIP();
  Clipboard& clipboard = SystemClipboard();
  clipboard.SetText("");
  const std::uint64_t emptied = clipboard.OwnerChanges();
  EXPECT_TRUE(clipboard.HeldHere());
  const std::unique_ptr<ClipboardReader> reader = clipboard.Reader();
  {
    Served answer("SetwellDone:Ready.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clipboard.HeldHere(); }, kToldMs)) << "xclip took no clipboard";
    EXPECT_GT(clipboard.OwnerChanges(), emptied);
    const Answered read = ReadAsked(*reader);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.read->holder, ClipboardHolder::AnotherProgram);
    EXPECT_EQ(read.read->text, "SetwellDone:Ready.");
  }
  // The last xclip has ended: nobody holds the clipboard.
  const Answered nobody = ReadAsked(*reader);
  ASSERT_TRUE(nobody.read);
  EXPECT_EQ(nobody.read->holder, ClipboardHolder::Nobody);
  {
    clipboard.SetText("");
    QProcess deaf;
    deaf.start(TOLV_DEAF_CLIPBOARD_OWNER_PATH, {"never read"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return deaf.readAllStandardOutput().contains("holds"); }, kToldMs))
        << "the deaf holder did not take the clipboard";
    const Answered read = ReadAsked(*reader);
    StopProcess(deaf);
    ASSERT_TRUE(read.read) << "no answer came while the holder that never answers held the clipboard";
    EXPECT_EQ(read.read->holder, ClipboardHolder::Nobody);
    EXPECT_LT(read.longestGapMs, 1000) << "the program's event loop was held " << read.longestGapMs << " ms";
  }
}

// Another client takes the clipboard from this program and gives it to
// nobody while this program runs no events (an xclip ended at once): Qt
// still takes itself for the holder, the program does not.
TEST(ClipboardReaderOnX11, WhatAnotherTookAndLeftToNobodyIsNotThisProgramsAnyMore) {
  RUN_UNDER_X_WITH_XCLIP();
  Clipboard& clipboard = SystemClipboard();
  clipboard.SetText("mine");
  ASSERT_TRUE(clipboard.HeldHere());
  QProcess xclip;
  xclip.start("xclip", {"-selection", "clipboard", "-quiet", "-verbose"});
  ASSERT_TRUE(xclip.waitForStarted(kToldMs));
  xclip.write("theirs");
  xclip.closeWriteChannel();
  // xclip says that it waits once it holds the clipboard.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kToldMs);
  QByteArray said;
  while (!said.contains("Waiting for selection request") && std::chrono::steady_clock::now() < until) {
    xclip.waitForReadyRead(100);
    said += xclip.readAllStandardError() + xclip.readAllStandardOutput();
  }
  ASSERT_TRUE(said.contains("Waiting for selection request")) << said.toStdString();
  StopProcess(xclip);
  EXPECT_FALSE(clipboard.HeldHere());
}
