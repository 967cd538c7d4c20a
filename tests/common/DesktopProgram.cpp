/*
 * Runs a program with its Wayland protocol trace on standard error and answers questions about its
 * windows, keyboard and pointer from that trace. Log() drains the pipe through Errors() into
 * fErrors and parses all the text gathered so far, so a later look sees at least what an earlier
 * one saw. The waits on the trace repeat such looks under QTest::qWaitFor, which keeps Qt's events
 * running meanwhile.
 */
#include "tests/common/DesktopProgram.h"

#include <sched.h>

#include <set>

#include <QRegularExpression>
#include <QString>
#include <QTest>

#include "tests/common/EndsWithTests.h"
#include "tests/common/WaylandDesktop.h"

DesktopProgram::DesktopProgram(const WaylandDesktop& desktop, const std::string& program,
                               const std::map<std::string, std::string>& variables, int core) {
  Start(desktop.Environment("wayland", variables), program, core);
}

DesktopProgram::DesktopProgram(const std::string& program) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "wayland");
  Start(environment, program, -1);
}

void DesktopProgram::Start(QProcessEnvironment environment, const std::string& program, int core) {
  // Set last, so that it wins over a value among the caller's variables.
  environment.insert("WAYLAND_DEBUG", "client");
  fProcess.setProcessEnvironment(environment);
  // Runs in the child between fork and exec; the affinity, set for pid 0 (the caller itself), is
  // kept across exec.
  fProcess.setChildProcessModifier([core] {
    EndWithTests();
    if (core < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
  });
  fProcess.start(QString::fromStdString(program), {});
}

DesktopProgram::~DesktopProgram() {
  if (fProcess.state() == QProcess::NotRunning) return;
  fProcess.kill();
  fProcess.waitForFinished();
}

const std::string& DesktopProgram::Errors() {
  fErrors += fProcess.readAllStandardError().toStdString();
  return fErrors;
}

bool DesktopProgram::WaitForKeyboardOn(const std::string& title, int milliseconds) {
  return QTest::qWaitFor(
      [&] {
        const WaylandProtocolLog log = Log();
        return log.KeyboardToplevel() >= 0 && (title.empty() || log.KeyboardTitle() == title);
      },
      milliseconds);
}

bool DesktopProgram::WaitForEnd(int milliseconds) {
  // waitForFinished also returns false for a process that has already finished, so the state is
  // asked first.
  return fProcess.state() == QProcess::NotRunning || fProcess.waitForFinished(milliseconds);
}

// Replays the trace in order. Sync 7 sent, an enter, then 7 done gives true; sync 7 sent, 7 done,
// then an enter gives false until another sync comes back.
bool DesktopProgram::HeardKeyboardOn(const std::string& title) {
  const WaylandProtocolLog log = Log();
  if (log.KeyboardTitle() != title) return false;
  static const QRegularExpression entered(R"(wl_keyboard@\d+\.enter\()");
  static const QRegularExpression asked(R"(-> wl_display@\d+\.sync\(new id wl_callback@(\d+)\))");
  static const QRegularExpression back(R"(^\[[ 0-9.]*\] wl_callback@(\d+)\.done\()");
  std::set<QString> syncs;
  bool heard = false;
  for (const std::string& text : log.Lines(R"(wl_keyboard@\d+\.enter\(|wl_display@\d+\.sync\(|wl_callback@\d+\.done\()")) {
    const QString line = QString::fromStdString(text);
    if (entered.match(line).hasMatch()) heard = false;
    if (const auto sync = asked.match(line); sync.hasMatch()) syncs.insert(sync.captured(1));
    // Other requests make a wl_callback too, a surface's frame for one, so a done counts only
    // where its id is an outstanding sync's; erasing it lets the id be used again.
    if (const auto done = back.match(line); done.hasMatch() && syncs.erase(done.captured(1))) heard = true;
  }
  return heard;
}

std::string DesktopProgram::KeyboardStory() {
  std::string story;
  for (const std::string& line : Log().Lines(
           R"(wl_keyboard@\d+\.(enter|leave|key)\(|wl_pointer@\d+\.button|xdg_activation|activation_token_v1@\d+\.done)"))
    story += line + "\n";
  return story;
}

std::size_t DesktopProgram::AskedActivations() {
  return Log().Lines(R"(xdg_activation_token_v1@\d+\.commit\()").size();
}

std::string DesktopProgram::RefusedActivations() {
  std::string refused;
  for (const std::string& line : Log().Lines(R"(xdg_activation_token_v1@\d+\.done\("not-granted)"))
    refused += line + "\n";
  return refused;
}

bool DesktopProgram::FindPointOf(const WaylandDesktop& desktop, int toplevel, int& x, int& y) {
  // Only what the log says after the move counts.
  const auto over = [&](int px, int py) {
    const WaylandProtocolLog before = Log();
    if (!desktop.MovePointer(px, py)) return false;
    // The pointer's leave and enter on its way come in one group.
    if (!QTest::qWaitFor(
            [&] {
              const WaylandProtocolLog now = Log();
              return now.PointerEvents() > before.PointerEvents() && now.PointerFrames() > before.PointerFrames();
            },
            2000))
      return false;
    const bool found = Log().PointerToplevel() == toplevel;
    if (found) {
      x = px;
      y = py;
    }
    return found;
  };
  constexpr int kMiddleX = 800, kMiddleY = 600;
  if (over(kMiddleX, kMiddleY)) return true;
  const WaylandProtocolLog log = Log();
  if (log.PointerToplevel() >= 0) {
    // Pointer positions are relative to the surface: with the pointer at 300, 200 in it, the
    // window begins at 500, 400, and the points tried are 470, 600 and 800, 370.
    const int left = kMiddleX - static_cast<int>(log.PointerX());
    const int top = kMiddleY - static_cast<int>(log.PointerY());
    if (over(left - 30, kMiddleY) || over(kMiddleX, top - 30)) return true;
  }
  // A grid of 13 by 13 points, x from 40 to 1480 and y from 60 to 1140; a point that brings no
  // pointer event costs two seconds.
  for (int py = 60; py < 1200; py += 90) {
    for (int px = 40; px < 1600; px += 120) {
      if (over(px, py)) return true;
    }
  }
  return false;
}

std::string DesktopProgram::ClickTheBlockedWindow(const WaylandDesktop& desktop, int x, int y,
                                                  const std::string& modal, int milliseconds) {
  if (!QTest::qWaitFor([&] { return HeardKeyboardOn(modal); }, milliseconds))
    return "it never heard the keyboard come to \"" + modal + "\":\n" + KeyboardStory();
  // Counted before the press, so that earlier requests are not taken for the answer to this one.
  const std::size_t asked = AskedActivations();
  if (!desktop.PressButton(x, y)) return "xdotool could not press the button";
  const bool handedBack = QTest::qWaitFor([&] { return AskedActivations() > asked; }, milliseconds);
  // Let go before handedBack is judged, so that a missing request leaves no button pressed on the
  // desktop.
  if (!desktop.ReleaseButton()) return "xdotool could not let the button go";
  if (!handedBack) return "the activation was not handed back:\n" + KeyboardStory();
  if (!WaitForKeyboardOn(modal, milliseconds))
    return "the keyboard is with \"" + Log().KeyboardTitle() + "\":\n" + KeyboardStory();
  return "";
}
