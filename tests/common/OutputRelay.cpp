/*
 * Carries a process's output and errors through two pipes: Feed points descriptors 1 and 2 at the
 * write ends, and the reading side copies the bytes on unchanged while splitting them into lines.
 * Bytes are passed on at once, even mid-line, while the unfinished rest waits in its stream's
 * partial. Both streams share one list of lines, in the order they were read, which a test's start
 * line empties.
 */
#include "tests/common/OutputRelay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Lines kept at most for a test that prints many, and the longest line kept
// whole: a longer one (bytes that are no text) is cut there.
constexpr std::size_t kKeptLines = 200;
constexpr std::size_t kLongestLine = 64 * 1024;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the reaper's own output is gone: nothing to relay to
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

OutputRelay::OutputRelay() {
  Open(fOut);
  Open(fErr);
}

void OutputRelay::Open(Stream& stream) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  stream.read = ends[0];
  stream.write = ends[1];
  ::fcntl(stream.read, F_SETFL, ::fcntl(stream.read, F_GETFL) | O_NONBLOCK);
}

void OutputRelay::Feed() const {
  // Text buffered before the switch has to leave by the old descriptors, or it would land in the
  // pipes.
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(fOut.write, 1);
  ::dup2(fErr.write, 2);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

void OutputRelay::RelayUntil(int wake, int milliseconds) {
  pollfd fds[] = {{fOut.read, POLLIN, 0}, {fErr.read, POLLIN, 0}, {wake, POLLIN, 0}};
  // Nothing is read from wake here, so it stays readable for the caller.
  if (::poll(fds, 3, milliseconds) > 0) RelayWhatCame();
}

void OutputRelay::RelayWhatCame() {
  Relay(fOut);
  Relay(fErr);
}

void OutputRelay::EndPartialLines() {
  for (Stream* stream : {&fOut, &fErr}) {
    if (stream->partial.empty()) continue;
    WriteAll(stream->to, "\n", 1);
    Keep(stream->partial);
    stream->partial.clear();
  }
}

void OutputRelay::Relay(Stream& stream) {
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(stream.read, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The read end is non-blocking, so an emptied pipe ends the loop with an error instead of
    // waiting.
    if (n <= 0) return;
    WriteAll(stream.to, buffer, static_cast<std::size_t>(n));
    stream.partial.append(buffer, static_cast<std::size_t>(n));
    std::size_t from = 0;
    // With "ab\ncd" pending, "ab" is kept, from becomes 3 and "cd" stays for the next read.
    for (std::size_t end; (end = stream.partial.find('\n', from)) != std::string::npos; from = end + 1) {
      Keep(stream.partial.substr(from, end - from));
    }
    stream.partial.erase(0, from);
    if (stream.partial.size() > kLongestLine) {
      Keep(stream.partial);
      stream.partial.clear();
    }
  }
}

void OutputRelay::Keep(const std::string& line) {
  // gtest's own line, plain or coloured.
  if (line.find("[ RUN      ] ") != std::string::npos) fLines.clear();
  fLines.push_back(line);
  if (fLines.size() > kKeptLines) fLines.pop_front();
}

std::vector<std::string> OutputRelay::LastLines(std::size_t most) const {
  // With 200 lines and most 50, 150 are skipped; the comparison keeps the unsigned subtraction
  // from wrapping.
  const std::size_t skipped = fLines.size() > most ? fLines.size() - most : 0;
  return {fLines.begin() + static_cast<std::ptrdiff_t>(skipped), fLines.end()};
}
