#include "platform/Process.h"

#include <QProcess>
#include <QStringList>

namespace {
std::vector<std::string>* gDetachedStartLog = nullptr;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  if (gDetachedStartLog) gDetachedStartLog->push_back(program);
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

void SetDetachedStartLog(std::vector<std::string>* log) { gDetachedStartLog = log; }

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString(program), args);
  if (!process.waitForStarted(-1)) return -1;
  process.waitForFinished(-1);
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}
