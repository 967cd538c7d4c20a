/*
 * Describes in text what a test program has on screen at one moment: its windows, focus, messages
 * and the compositor's last events. Now builds that text on demand, and TellWhenAsked makes
 * SIGUSR1 print it. The signal handler only writes a byte to a pipe; a notifier in Qt's event loop
 * reads it and does the printing. An answer therefore needs the application object and a running
 * event loop.
 */
#include "tests/common/DesktopPicture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include "platform/UIServices.h"
#include "tests/common/OwnProtocolLog.h"
#include "tests/common/WaylandProtocolLog.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

std::string Named(const QWindow* window) {
  if (!window) return "none";
  return "\"" + window->title().toStdString() + "\"" + (window->handle() ? "" : " (gone)");
}

std::string Described(const QWidget* widget) {
  if (!widget) return "none";
  return widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString();
}

std::string RunningTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
}

std::string WindowsShown() {
  std::string shown;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    const QRect at = window->geometry();
    shown += "\n  " + Described(window) + " \"" + window->windowTitle().toStdString() + "\" " +
             std::to_string(at.width()) + "x" + std::to_string(at.height()) +
             (window->isActiveWindow() ? ", active" : "") + (window->isModal() ? ", modal" : "");
  }
  return shown.empty() ? " none" : shown;
}

// Where the compositor's keyboard is, and its last events and the menus'.
std::string ProtocolSays() {
  const std::string text = OwnProtocolLog::Text();
  if (text.empty()) return "";
  const WaylandProtocolLog log(text);
  // The two literals join into one pattern; the "|" ending the first carries the alternatives on
  // into the second.
  std::vector<std::string> lines = log.Lines(
      R"(wl_keyboard@\d+\.(enter|leave|key)\(|wl_pointer@\d+\.(enter|leave|button)\(|get_popup\(|)"
      R"(xdg_popup@\d+\.(grab|configure|popup_done|destroy)\(|xdg_toplevel@\d+\.configure\()");
  constexpr std::size_t kLast = 24;
  // Keeps the newest lines: of 30, the first 6 go.
  if (lines.size() > kLast) lines.erase(lines.begin(), lines.end() - kLast);
  std::string said = "\nthe compositor's keyboard is on " +
                     (log.KeyboardTitle().empty() ? std::string("no window") : "\"" + log.KeyboardTitle() + "\"") +
                     "; its last keyboard, pointer and menu events:";
  for (const std::string& line : lines) said += "\n  " + line;
  return said;
}

// What the fake UI services showed (messages, questions), where they stand
// in for the person.
std::string MessagesShown() {
  // The cast gives null when the real services are in use, and then there are no recorded messages
  // to tell.
  const auto* fake = dynamic_cast<const FakeUIServices*>(&UI());
  if (!fake || fake->fShown.empty()) return "";
  std::string shown = "\nits messages shown:";
  for (const FakeUIServices::Shown& message : fake->fShown) shown += "\n  \"" + message.text + "\"";
  return shown;
}

// The pipe from the signal handler to the event loop: 0 is read, 1 is written, and -1 means not
// yet made.
int gAsked[2] = {-1, -1};

// Runs as a signal handler, where only async-signal-safe calls such as write are allowed. Building
// the text here could deadlock on a lock the interrupted code holds.
void Asked(int) {
  const char byte = 1;
  (void)!::write(gAsked[1], &byte, 1);
}

}  // namespace

namespace DesktopPicture {

std::string Now() {
  const QWidget* active = QApplication::activeWindow();
  return "the test running: " + RunningTest() + "\nits windows shown:" + WindowsShown() +
         "\nQt's focused window: " + Named(QGuiApplication::focusWindow()) +
         ", active window: " + Named(active ? active->windowHandle() : nullptr) +
         ", focused control: " + Described(QApplication::focusWidget()) +
         ", menu open: " + Described(QApplication::activePopupWidget()) + MessagesShown() + ProtocolSays();
}

void TellWhenAsked() {
  // A second call finds the pipe already made and does nothing. If the pipe cannot be made, no
  // handler is installed.
  if (gAsked[0] >= 0 || !qApp || ::pipe(gAsked) != 0) return;
  auto* notifier = new QSocketNotifier(gAsked[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    // Takes one byte per activation, so two requests give two pictures.
    char byte;
    (void)!::read(gAsked[0], &byte, 1);
    std::printf("\n%s\n%s\n", kHeading, Now().c_str());
    // Output to a file or pipe is buffered, and the text would otherwise stay unseen while the
    // program hangs.
    std::fflush(stdout);
  });
  // Installed last, when the pipe and its reader exist. Until then SIGUSR1 keeps its default
  // action, which ends the program.
  struct sigaction action {};
  action.sa_handler = Asked;
  sigemptyset(&action.sa_mask);
  // Lets restartable system calls resume after the signal instead of failing with EINTR in the
  // code under test.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace DesktopPicture
