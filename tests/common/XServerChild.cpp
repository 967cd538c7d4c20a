#include "tests/common/XServerChild.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "tests/common/DisplayLocks.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/StopProcess.h"
#include "tests/common/TestChild.h"
#include "tests/common/TestReaper.h"

namespace XServerChild {

namespace {

constexpr const char* kWindowManager = "openbox";
constexpr const char* kNoWindowManager = "openbox is not installed";

// The manager's settings as the system has them, but two clicks a double
// click within 3 s, not half a second: a loaded machine's X server may
// handle the two clicks a test sends 80 ms apart seconds apart, and the
// manager then changes nothing, again and again. No test clicks a title bar
// twice but to double-click it. The arguments that give it these settings;
// none where the system has none to start from.
QStringList SlowDoubleClicks(const QTemporaryDir& folder) {
  QFile system("/etc/xdg/openbox/rc.xml");
  if (!system.open(QIODevice::ReadOnly)) return {};
  QString settings = QString::fromUtf8(system.readAll());
  settings.replace(QRegularExpression("<doubleClickTime>\\d+</doubleClickTime>"),
                   "<doubleClickTime>3000</doubleClickTime>");
  QFile ours(folder.filePath("rc.xml"));
  if (!ours.open(QIODevice::WriteOnly) || ours.write(settings.toUtf8()) < 0) return {};
  return {"--config-file", ours.fileName()};
}

}  // namespace

bool UnderX() { return QGuiApplication::platformName() == "xcb"; }

std::string RunThisTest(bool withWindowManager, const std::map<std::string, std::string>& variables) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return "Xvfb is not installed";
  const QString manager = withWindowManager ? QStandardPaths::findExecutable(kWindowManager) : QString();
  if (withWindowManager && manager.isEmpty()) return kNoWindowManager;

  QProcess server;
  DisplayLocks::StartXvfb(server, "1600x1200");
  if (!server.waitForReadyRead(20000)) {
    ADD_FAILURE() << "Xvfb gave no display number";
    StopProcess(server);
    return "";
  }
  const QString display = ":" + QString::fromLatin1(server.readAllStandardOutput()).trimmed();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));

  // A window mapped while the manager starts may never be managed: the
  // child starts once the manager has run its start-up command.
  QProcess windowManager;
  QTemporaryDir startup;
  if (withWindowManager) {
    const QString ready = startup.filePath("ready");
    windowManager.setProcessEnvironment(environment);
    windowManager.setProcessChannelMode(QProcess::MergedChannels);
    EndsWithTests(windowManager);
    windowManager.start(manager,
                        QStringList{"--sm-disable", "--startup", "touch '" + ready + "'"} + SlowDoubleClicks(startup));
    if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, 20000)) {
      ADD_FAILURE() << "the window manager did not start: " << windowManager.readAll().toStdString();
      StopProcess(windowManager);
      StopProcess(server);
      return "";
    }
  }

  environment.insert(TestReaper::kLeavesToParent, "1");
  const std::string skipped = TestChild::RunThisTest(environment);
  StopProcess(windowManager);
  StopProcess(server);
  return skipped;
}

bool WaitForFrame(QWidget& window) {
  return QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 10000);
}

}  // namespace XServerChild
