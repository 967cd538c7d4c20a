// The run's part of an unplanned end: it starts its watcher and tells it,
// as it goes, what an end it did not plan would say and how it ended.
#include "platform/UnplannedEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/KeptProcesses.h"
#include "platform/UnplannedEndMessage.h"

extern char** environ;

namespace UnplannedEnd {
namespace {

namespace Message = UnplannedEndMessage;

// The run's end of the connection to its watcher; -1 where none watches.
std::atomic<int> gConnection{-1};
std::atomic<int> gStatus{1};
std::atomic<bool> gPlanned{false};
QtMessageHandler gPreviousHandler = nullptr;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
struct sigaction gBefore[std::size(kCrashSignals)] = {};

void Send(char kind, const std::string& text = "") {
  const int connection = gConnection.load();
  if (connection < 0) return;
  const std::string packet = kind + text.substr(0, Message::kMostBytes - 1);
  ::send(connection, packet.data(), packet.size(), MSG_NOSIGNAL);
}

void SendWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
    Send(Message::kWarning, message.toStdString());
  if (gPreviousHandler) gPreviousHandler(type, context, message);
}

// Tells the crash's signal, then lets the signal do what it did before:
// nothing here but what a signal handler may do.
void TellCrash(int signal) {
  const char packet[2] = {Message::kCrash, static_cast<char>(signal)};
  ::send(gConnection.load(), packet, sizeof packet, MSG_NOSIGNAL | MSG_DONTWAIT);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == signal) ::sigaction(signal, &gBefore[i], nullptr);
  ::raise(signal);
}

// An exit the program did not plan ends with the status its install calls
// for: 0 once the install stands.
void ExitUnlessPlanned() {
  if (gPlanned.load()) return;
  Send(Message::kExit);
  std::fflush(nullptr);
  ::_exit(gStatus.load());
}

// Starts this program's executable anew as the watcher: /dev/null as its
// input and output, this program's standard error (what it says goes there
// too), its end of the connection as its fourth descriptor and nothing else
// of this process's.
bool StartWatcher(int connection) {
  const int above = ::fcntl(connection, F_DUPFD_CLOEXEC, Message::kConnection + 1);
  if (above < 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, above, Message::kConnection);
  posix_spawn_file_actions_addclosefrom_np(&actions, Message::kConnection + 1);
  const KeptProcesses::NewProgramSignals defaults;
  std::string name = Message::kWatcherName, argument = Message::kWatcherArgument;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t watcher = 0;
  const bool started = ::posix_spawn(&watcher, "/proc/self/exe", &actions, defaults.Attributes(), argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(above);
  return started;
}

}  // namespace

void Watch(const Saying& saying) {
  int ends[2];
  if (gConnection.load() >= 0 || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  const bool started = StartWatcher(ends[1]);
  ::close(ends[1]);
  if (!started) {
    ::close(ends[0]);
    return;
  }
  gConnection = ends[0];
  Tell(saying);
  gPreviousHandler = qInstallMessageHandler(SendWarning);
  struct sigaction crash {};
  crash.sa_handler = TellCrash;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) ::sigaction(kCrashSignals[i], &crash, &gBefore[i]);
  std::atexit(ExitUnlessPlanned);
}

void Tell(const Saying& saying) {
  gStatus = saying.status;
  Send(Message::kSaying, saying.lead + '\0' + saying.rest);
}

void Planned() {
  gPlanned = true;
  Send(Message::kPlanned);
}

}  // namespace UnplannedEnd
