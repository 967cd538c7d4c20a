#include "tests/common/DesktopProgram.h"

#include <sched.h>

#include <QTest>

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
  environment.insert("WAYLAND_DEBUG", "client");
  fProcess.setProcessEnvironment(environment);
  if (core >= 0) {
    fProcess.setChildProcessModifier([core] {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(core, &set);
      sched_setaffinity(0, sizeof set, &set);
    });
  }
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
  return fProcess.state() == QProcess::NotRunning || fProcess.waitForFinished(milliseconds);
}
