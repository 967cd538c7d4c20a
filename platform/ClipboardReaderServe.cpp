// The reader's part of ClipboardReaderProcess: this program's executable
// started anew, with a connection to the display of its own, that answers
// each read it is asked for over its connection to the process it serves.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ClipboardReaderProcess.h"
#include "platform/TextCut.h"

namespace {

// The clipboard as the display tells now: whether another program holds a
// text there, and the text. A holder that gives no list of what it offers
// within the toolkit's time counts as nobody.
ClipboardRead ReadOnce(QClipboard& clipboard) {
  const QMimeData* offered = clipboard.mimeData();
  if (!offered || offered->formats().isEmpty()) return {};
  return {offered->text().toStdString(), ClipboardHolder::AnotherProgram};
}

}  // namespace

void ClipboardReaderProcess::ServeIfAsked(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kArgument) != 0) return;
  // It ends with the process it serves however that ends, also while a
  // read waits for a holder that never answers.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (std::to_string(::getppid()) != argv[3]) ::_exit(0);
  ::fcntl(kConnection, F_SETFD, FD_CLOEXEC);
  std::string platform = argv[2];
  std::string platformOption = "-platform";
  char* arguments[] = {argv[0], platformOption.data(), platform.data(), nullptr};
  int count = 3;
  QGuiApplication application(count, arguments);
  QClipboard& clipboard = *QGuiApplication::clipboard();
  std::uint64_t changes = 0;
  QObject::connect(&clipboard, &QClipboard::changed, [&changes](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard) ++changes;
  });
  QSocketNotifier asked(kConnection, QSocketNotifier::Read);
  QObject::connect(&asked, &QSocketNotifier::activated, [&] {
    char request = 0;
    const ssize_t n = ::recv(kConnection, &request, 1, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) ::_exit(0);
    // The text and its holder from one holder: read again where the holder
    // changed meanwhile, as the display tells once what it sent is in.
    ClipboardRead read;
    for (int tries = 0; tries < 3; ++tries) {
      const std::uint64_t before = changes;
      read = ReadOnce(clipboard);
      QGuiApplication::sync();
      if (changes == before) break;
    }
    const std::string answer = read.holder == ClipboardHolder::AnotherProgram
                                   ? kAnotherProgram + CutToBytes(read.text, kMostTextBytes)
                                   : std::string(1, kNobody);
    if (::send(kConnection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) ::_exit(0);
  });
  QGuiApplication::exec();
  ::_exit(0);
}
