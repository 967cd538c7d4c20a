#include "tests/common/OwnProtocolLog.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "tests/common/WaylandDesktop.h"

namespace {

// The log's state, shared with the reading thread, which reads on while the
// program's exit destroys what is static: made once and never destroyed
// (reachable, so no leak), so that the thread never touches a destroyed
// string or mutex.
struct LogState {
  std::mutex mutex;
  std::condition_variable marked;
  std::string kept;
  FILE* lines = nullptr;  // where libwayland's log goes
  long marksAsked = 0;
  long marksRead = 0;
};

LogState& State() {
  static LogState* const state = new LogState;
  return *state;
}

// A line that the log's reader takes as a mark it has read up to.
constexpr std::string_view kMark = "[ mark ";

// A line of libwayland's log: "[1234.567]  -> wl_display@1.sync(…)".
bool IsProtocolLine(std::string_view line) {
  if (line.empty() || line.front() != '[') return false;
  const std::size_t end = line.find(']');
  return end != std::string_view::npos && line.find_first_not_of("0123456789. ", 1) == end;
}

// What WaylandProtocolLog reads: the toplevels and their surfaces, the
// keyboard and the pointer; not the drawing, which is most of the log.
bool Tells(std::string_view line) {
  for (const char* kind : {"wl_keyboard@", "wl_pointer@", "xdg_wm_base@", "xdg_surface@", "xdg_toplevel@",
                           "xdg_popup@", "xdg_activation"})
    if (line.find(kind) != std::string_view::npos) return true;
  return line.find("wl_surface@") != std::string_view::npos && line.find(".destroy(") != std::string_view::npos;
}

void Sort(std::string_view line, int passOn) {
  LogState& state = State();
  if (line.substr(0, kMark.size()) == kMark) {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.marksRead = std::atol(std::string(line.substr(kMark.size())).c_str());
    state.marked.notify_all();
  } else if (!IsProtocolLine(line)) {
    std::string whole(line);
    whole += '\n';
    (void)!::write(passOn, whole.data(), whole.size());
  } else if (Tells(line)) {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.kept.append(line);
    state.kept += '\n';
  }
}

void ReadFrom(int pipe, int passOn) {
  std::string pending;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(pipe, chunk, sizeof chunk);
    if (got <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
      Sort(std::string_view(pending).substr(start, end - start), passOn);
    pending.erase(0, start);
  }
  if (!pending.empty()) Sort(pending, passOn);
}

}  // namespace

namespace OwnProtocolLog {

// libwayland prints its log through C's stderr stream, a line at a time:
// that stream goes to the reading thread. The standard error itself stays,
// so that what a sanitizer or a crash writes there is never held up.
void StartInAWaylandChild() {
  const char* debug = std::getenv("WAYLAND_DEBUG");
  if (!WaylandChild::InChild() || !debug || !std::strstr(debug, "client")) return;
  int ends[2];
  if (::pipe(ends) != 0) return;
  FILE* lines = ::fdopen(ends[1], "w");
  if (!lines) return;
  std::setvbuf(lines, nullptr, _IOLBF, 1 << 16);
  State().lines = lines;
  std::thread(ReadFrom, ends[0], STDERR_FILENO).detach();
  stderr = lines;
}

void AfterConnecting() {
  if (WaylandChild::InChild()) ::unsetenv("WAYLAND_DEBUG");
}

// What libwayland wrote before this was called, a request just made
// included: a mark is written after it, and the reader has read up to it.
std::string Text() {
  LogState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  if (!state.lines) return state.kept;
  const long mark = ++state.marksAsked;
  lock.unlock();
  std::fprintf(state.lines, "%s%ld ]\n", kMark.data(), mark);
  std::fflush(state.lines);
  lock.lock();
  state.marked.wait_for(lock, std::chrono::seconds(5), [&state, mark] { return state.marksRead >= mark; });
  return state.kept;
}

}  // namespace OwnProtocolLog
