#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/ClipboardReader.h"

// Reads of an X11 display's clipboard in a process of their own: this
// program's executable started anew in its reader's part (ServeIfAsked),
// with a connection to the display of its own, which reads through the
// toolkit as this program would and sends each answer over their
// connection. The toolkit's read waits for the holder's reply (5 s a
// request where it never replies): that wait holds the reader alone, and
// this program takes the answer from its event loop once it has come. The
// reader ends with its connection, and with this process however that ends;
// one that ended is started anew at the next read, at most once a second.
class ClipboardReaderProcess final : public ClipboardReader {
public:
  // The first thing every executable that reads the clipboard so does in
  // its main: started as a reader, it serves reads and never returns.
  static void ServeIfAsked(int argc, char** argv);

  // The toolkit's platform the reader reads through: this program's.
  explicit ClipboardReaderProcess(std::string platform);
  ~ClipboardReaderProcess() override;
  ClipboardReaderProcess(const ClipboardReaderProcess&) = delete;
  ClipboardReaderProcess& operator=(const ClipboardReaderProcess&) = delete;

  void Ask() override;
  std::optional<ClipboardRead> Answer() override;

  // The most of a text an answer carries: a longer one is cut, between two
  // characters (the answer's words come first).
  static constexpr std::size_t kMostTextBytes = 64 * 1024;

private:
  // The reader's part is the executable started with these arguments after
  // its name: this one, the platform and the pid of the process it serves;
  // its connection is this descriptor. A read is asked with one byte; its
  // answer is kAnotherProgram and the text, or kNobody, where nobody holds
  // the clipboard or its holder gave no text in the toolkit's time.
  static constexpr const char* kName = "setwell-clipboard-reader";
  static constexpr const char* kArgument = "--clipboard-reader";
  static constexpr int kConnection = 3;
  static constexpr char kRead = 'R';
  static constexpr char kAnotherProgram = 'A';
  static constexpr char kNobody = 'N';

  bool Start();
  void Stop();

  std::string fPlatform;
  int fConnection = -1;
  pid_t fReader = 0;
  bool fAsked = false;
  std::optional<std::chrono::steady_clock::time_point> fStarted;  // the last start
};
