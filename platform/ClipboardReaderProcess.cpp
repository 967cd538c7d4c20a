#include "platform/ClipboardReaderProcess.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/Process.h"

extern char** environ;

namespace {

// A reader that cannot start (a display that refuses it) is not started
// again within this time.
constexpr std::chrono::seconds kStartsApart{1};

}  // namespace

ClipboardReaderProcess::ClipboardReaderProcess(std::string platform) : fPlatform(std::move(platform)) { Start(); }

ClipboardReaderProcess::~ClipboardReaderProcess() { Stop(); }

bool ClipboardReaderProcess::Start() {
  const auto now = std::chrono::steady_clock::now();
  if (fStarted && now - *fStarted < kStartsApart) return false;
  fStarted = now;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  const pid_t reader = StartThisExecutableAnew({kName, kArgument, fPlatform, std::to_string(::getpid())},
                                               std::move(environment), ends[1], kConnection);
  ::close(ends[1]);
  if (reader < 0) {
    ::close(ends[0]);
    return false;
  }
  fConnection = ends[0];
  fReader = reader;
  return true;
}

// The reader may be inside a read that waits for a holder that never
// answers, where it would hear its connection close only seconds later:
// it is killed (it is this process's child, not yet collected, so the pid
// is surely its own) and collected.
void ClipboardReaderProcess::Stop() {
  if (fConnection >= 0) ::close(fConnection);
  fConnection = -1;
  fAsked = false;
  if (fReader <= 0) return;
  ::kill(fReader, SIGKILL);
  while (::waitpid(fReader, nullptr, 0) < 0 && errno == EINTR) {
  }
  fReader = 0;
}

void ClipboardReaderProcess::Ask() {
  if (fAsked) return;
  if (fConnection < 0 && !Start()) return;
  if (::send(fConnection, &kRead, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
    fAsked = true;
    return;
  }
  // Gone: started anew at the next read.
  Stop();
}

std::optional<ClipboardRead> ClipboardReaderProcess::Answer() {
  if (!fAsked) return std::nullopt;
  std::string answer(kMostTextBytes + 1, '\0');
  const ssize_t n = ::recv(fConnection, answer.data(), answer.size(), MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return std::nullopt;
  if (n <= 0) {
    Stop();
    return std::nullopt;
  }
  fAsked = false;
  answer.resize(static_cast<std::size_t>(n));
  if (answer[0] != kAnotherProgram) return ClipboardRead{};
  return ClipboardRead{answer.substr(1), ClipboardHolder::AnotherProgram};
}
