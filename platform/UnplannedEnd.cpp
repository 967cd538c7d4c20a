#include "platform/UnplannedEnd.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <QtGlobal>

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/KeptProcesses.h"

extern char** environ;

namespace UnplannedEnd {

namespace {

constexpr const char* kSayArgument = "--say-unplanned-end";

std::mutex gMutex;
std::string gLastWarning;
std::function<std::string(const std::string&)> gSaid;
bool gPlanned = false;
QtMessageHandler gPreviousHandler = nullptr;

void KeepLastWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
    const std::lock_guard<std::mutex> lock(gMutex);
    gLastWarning = message.toStdString();
  }
  if (gPreviousHandler) gPreviousHandler(type, context, message);
}

// This program's executable started anew to say the text, with fresh
// /dev/null as its standard streams and no descriptor of this process's.
void StartSaying(const std::string& text) {
  std::vector<std::string> words{"setwell", kSayArgument, text};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  const KeptProcesses::NewProgramSignals defaults;
  pid_t pid = 0;
  ::posix_spawn(&pid, "/proc/self/exe", &actions, defaults.Attributes(), argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
}

void SayUnlessPlanned() {
  std::string warning;
  {
    const std::lock_guard<std::mutex> lock(gMutex);
    if (gPlanned || !gSaid) return;
    warning = gLastWarning;
  }
  if (const std::string text = gSaid(warning); !text.empty()) StartSaying(text);
}

}  // namespace

std::optional<std::string> ToSay(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(kSayArgument);
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return arguments[at + 1].toStdString();
}

void Arm(std::function<std::string(const std::string& warning)> said) {
  const std::lock_guard<std::mutex> lock(gMutex);
  const bool first = !gSaid;
  gSaid = std::move(said);
  if (!first) return;
  gPreviousHandler = qInstallMessageHandler(KeepLastWarning);
  std::atexit(SayUnlessPlanned);
}

void Planned() {
  const std::lock_guard<std::mutex> lock(gMutex);
  gPlanned = true;
}

}  // namespace UnplannedEnd
