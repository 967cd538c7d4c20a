#pragma once
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <map>
#include <string>

class QWidget;

// What the offscreen platform cannot show (a real pointer, a window manager
// that minimises and restores windows): the running test runs itself again
// in a child process on a fresh Xvfb server, optionally with a window manager.
namespace XServerChild {

// True in that child: the program draws on an X server.
bool UnderX();

// Starts the server (and the window manager when asked), runs the current
// test in a child process on it, with the variables added to its
// environment, and expects the child's test to pass. Returns why it could
// not run or the child skipped it ("" when it ran): Xvfb or the window
// manager missing, or the child's own reason.
std::string RunThisTest(bool withWindowManager, const std::map<std::string, std::string>& variables = {});

// Waits until the window manager has framed the shown window; false when no
// frame came.
bool WaitForFrame(QWidget& window);

}  // namespace XServerChild

// Runs the test in a child on a private X server with xclip, which its test
// uses to be another program's clipboard, or skips it, saying why not.
#define RUN_UNDER_X_WITH_XCLIP()                                                                                    \
  if (!XServerChild::UnderX()) {                                                                                    \
    if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip (package xclip) is not installed"; \
    const std::string why = XServerChild::RunThisTest(false);                                                       \
    if (!why.empty()) GTEST_SKIP() << why;                                                                          \
    return;                                                                                                         \
  }
