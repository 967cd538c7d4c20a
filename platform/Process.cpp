#include "platform/Process.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "platform/KeptProcesses.h"

namespace {

std::vector<std::string>* gDetachedStartLog = nullptr;

// Asks, a few times a second, whether the watched program has ended; the
// program is this one's child, so that its exit code can be had, and it is
// not killed when this program quits first (a QProcess would be).
class ProgramWatcher : public QObject {
public:
  ProgramWatcher(pid_t pid, std::function<void(int)> ended)
      : QObject(qApp), fPid(pid), fEnded(std::move(ended)), fTimer(new QTimer(this)) {
    connect(fTimer, &QTimer::timeout, this, &ProgramWatcher::Poll);
    fTimer->start(kPollMilliseconds);
  }

private:
  static constexpr int kPollMilliseconds = 50;

  void Poll() {
    int status = 0;
    const pid_t done = waitpid(fPid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return;
    // Reaped by someone else (done < 0): its end is known, not how.
    const int code = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // What `ended` shows may run the event loop, while this is gone.
    fTimer->stop();
    const std::function<void(int)> ended = std::move(fEnded);
    deleteLater();
    ended(code);
  }

  pid_t fPid;
  std::function<void(int)> fEnded;
  QTimer* fTimer;
};

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  if (gDetachedStartLog) gDetachedStartLog->push_back(program);
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

void SetDetachedStartLog(std::vector<std::string>* log) { gDetachedStartLog = log; }

void NoteDetachedStart(const std::string& program) {
  if (gDetachedStartLog) gDetachedStartLog->push_back(program);
}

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

bool StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                  std::function<void(int exitCode)> ended) {
  if (!qApp) return false;
  std::vector<std::string> strings{program};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  new ProgramWatcher(pid, std::move(ended));
  return true;
}

void OpenNullOnClosedStandardStreams() {
  // open() takes the lowest free number: each closed stream in turn.
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != stream) ::close(opened);
  }
}

pid_t StartThisExecutableAnew(std::vector<std::string> words, std::vector<std::string> environment, int connection,
                              int at) {
  // Never at its number already, where duplicating it onto itself would
  // leave it closed on exec.
  const int above = ::fcntl(connection, F_DUPFD_CLOEXEC, at + 1);
  if (above < 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, above, at);
  posix_spawn_file_actions_addclosefrom_np(&actions, at + 1);
  const KeptProcesses::NewProgramSignals defaults;
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> pointed;
    for (std::string& text : texts) pointed.push_back(text.data());
    pointed.push_back(nullptr);
    return pointed;
  };
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(environment);
  pid_t started = -1;
  if (::posix_spawn(&started, "/proc/self/exe", &actions, defaults.Attributes(), argv.data(), envp.data()) != 0)
    started = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(above);
  return started;
}
