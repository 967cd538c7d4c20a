/*
 * Builds a private desktop in three layers and reruns the current test on it. Each layer yields
 * what the next one needs: Xvfb prints its display number, weston gets it as DISPLAY, and weston's
 * log names the XWayland display that Environment() passes on. The constructor blocks until the
 * last is known, and the destructor takes the layers down in reverse. With nothing missing, an
 * empty fXWaylandDisplay marks a failed start.
 */
#include "tests/common/WestonSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/common/TestChild.h"

namespace {

// Its presence alone marks the child; the value is not looked at.
constexpr const char* kInChild = "TOLV_WAYLAND_CHILD";
constexpr int kStartTimeoutMs = 20000;

// Asks first and kills after 5 s; the last wait collects a killed process and returns at once for
// one that has ended.
void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) process.kill();
  process.waitForFinished();
}

// Weston's compositor module and XWayland, found where Debian installs them.
std::string MissingPieces() {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return "Xvfb is not installed";
  if (QStandardPaths::findExecutable("weston").isEmpty()) return "weston is not installed";
  if (QStandardPaths::findExecutable("Xwayland").isEmpty()) return "Xwayland (package xwayland) is not installed";
  return "";
}

}  // namespace

// Members are destroyed last to first, so the folder would go before weston: the destructor stops
// both processes beforehand.
struct WestonSession::Processes {
  QProcess fXvfb;
  QProcess fWeston;
  QTemporaryDir fRuntime;
};

WestonSession::WestonSession() : fMissing(MissingPieces()) {
  // fProcesses stays null here, which the destructor checks.
  if (!fMissing.empty()) return;
  fProcesses = std::make_unique<Processes>();
  QProcess& xvfb = fProcesses->fXvfb;
  // With -displayfd 1 the server picks a free display and writes its number to standard output
  // once it is ready: "99\n" becomes ":99" below.
  xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
  if (!xvfb.waitForReadyRead(kStartTimeoutMs)) {
    ADD_FAILURE() << "Xvfb gave no display number";
    return;
  }
  const QString xvfbDisplay = ":" + QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed();

  // Wayland wants its runtime folder private to the user.
  fRuntimeFolder = fProcesses->fRuntime.path().toStdString();
  QFile::setPermissions(fProcesses->fRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A fixed name does not clash between sessions, as each has its own runtime folder.
  fSocket = "wayland-test";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", xvfbDisplay);
  environment.insert("XDG_RUNTIME_DIR", fProcesses->fRuntime.path());
  environment.remove("WAYLAND_DISPLAY");
  QProcess& weston = fProcesses->fWeston;
  weston.setProcessEnvironment(environment);
  weston.setProcessChannelMode(QProcess::MergedChannels);
  weston.start("weston", {"--backend=x11-backend.so", "--socket=" + QString::fromStdString(fSocket), "--xwayland",
                          "--idle-time=0", "--width=1600", "--height=1200"});

  // Weston says which display its XWayland listens on, once it does.
  const QRegularExpression listening("xserver listening on display (:[0-9]+)");
  // Output comes in pieces that may split the line, so the match runs over all of it so far.
  QString log;
  const bool ready = QTest::qWaitFor(
      [&] {
        log += QString::fromLocal8Bit(weston.readAll());
        const auto match = listening.match(log);
        if (match.hasMatch()) fXWaylandDisplay = match.captured(1).toStdString();
        // Weston's exit ends the wait early too, so ready alone does not mean success.
        return !fXWaylandDisplay.empty() || weston.state() == QProcess::NotRunning;
      },
      kStartTimeoutMs);
  if (!ready || fXWaylandDisplay.empty()) {
    ADD_FAILURE() << "weston did not start with XWayland; its output:\n" << log.toStdString();
    fXWaylandDisplay.clear();
  }
}

WestonSession::~WestonSession() {
  if (!fProcesses) return;
  // Weston goes first, being a client of the Xvfb display.
  Stop(fProcesses->fWeston);
  Stop(fProcesses->fXvfb);
}

QProcessEnvironment WestonSession::Environment(const std::string& platform,
                                               const std::map<std::string, std::string>& variables) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // By its whole path: a test program gives itself a runtime folder of its own.
  environment.insert("WAYLAND_DISPLAY", QString::fromStdString(fRuntimeFolder + "/" + fSocket));
  environment.insert("DISPLAY", QString::fromStdString(fXWaylandDisplay));
  environment.insert("XDG_SESSION_TYPE", "wayland");
  // The inherited environment may already name a platform, so an empty one must be removed, not
  // just left alone.
  if (platform.empty())
    environment.remove("QT_QPA_PLATFORM");
  else
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString(platform));
  // Inserted last, so a given variable replaces any set above.
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  return environment;
}

namespace WaylandChild {

bool InChild() { return qEnvironmentVariableIsSet(kInChild); }

std::string RunThisTest(const std::string& platform, const std::map<std::string, std::string>& variables) {
  const WestonSession desktop;
  if (!desktop.Missing().empty()) return desktop.Missing();
  if (desktop.XWaylandDisplay().empty()) return "";  // failed, and said why
  QProcessEnvironment environment = desktop.Environment(platform, variables);
  // Set after the caller's variables, so they cannot override the mark.
  environment.insert(kInChild, "1");
  TestChild::RunThisTest(environment);
  return "";
}

}  // namespace WaylandChild
