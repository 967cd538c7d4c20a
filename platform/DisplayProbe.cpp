#include "platform/DisplayProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace DisplayProbe {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Connects without waiting beyond the deadline; the socket, or -1.
int Connected(int family, const sockaddr* address, socklen_t length, Clock::time_point deadline) {
  const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return -1;
  if (::connect(socket, address, length) == 0) return socket;
  if (errno == EINPROGRESS) {
    pollfd done{socket, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (::poll(&done, 1, MillisecondsUntil(deadline)) == 1 &&
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
      return socket;
    }
  }
  ::close(socket);
  return -1;
}

int ConnectedToPath(const std::string& path, bool abstract, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  // An abstract name is as long as it is; a path ends with its zero.
  const std::size_t used = offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1);
  const auto length = static_cast<socklen_t>(used);
  return Connected(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

int ConnectedToHost(const std::string& host, int port, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int socket = -1;
  for (const addrinfo* at = found; at && socket < 0; at = at->ai_next)
    socket = Connected(at->ai_family, at->ai_addr, at->ai_addrlen, deadline);
  ::freeaddrinfo(found);
  return socket;
}

// Sends the request and tells whether any reply comes before the deadline;
// the socket is closed either way.
bool Replies(int socket, const void* request, std::size_t size, Clock::time_point deadline) {
  if (socket < 0) return false;
  bool replied = ::send(socket, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
  if (replied) {
    pollfd reply{socket, POLLIN, 0};
    char byte = 0;
    replied = ::poll(&reply, 1, MillisecondsUntil(deadline)) == 1 && ::recv(socket, &byte, 1, 0) == 1;
  }
  ::close(socket);
  return replied;
}

}  // namespace

bool X11Answers(const std::string& display, std::chrono::milliseconds time) {
  const std::size_t colon = display.rfind(':');
  if (display.empty() || colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  char* end = nullptr;
  const long number = std::strtol(display.c_str() + colon + 1, &end, 10);
  if (end == display.c_str() + colon + 1 || number < 0 || number > 65535 - 6000) return false;
  // The connection set-up of a little-endian client, protocol 11.0, with no
  // authorisation: a server answers it at once, if only with a refusal.
  const unsigned char setUp[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto deadline = Clock::now() + time;
  if (host.empty() || host == "unix") {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // The abstract socket first, as the toolkit's library tries it.
    return Replies(ConnectedToPath(socket, true, deadline), setUp, sizeof setUp, deadline) ||
           Replies(ConnectedToPath(socket, false, deadline), setUp, sizeof setUp, deadline);
  }
  return Replies(ConnectedToHost(host, 6000 + static_cast<int>(number), deadline), setUp, sizeof setUp, deadline);
}

bool WaylandAnswers(const std::string& display, std::chrono::milliseconds time) {
  if (display.empty()) return false;
  std::string path = display;
  if (display[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    path = std::string(runtime) + "/" + display;
  }
  // wl_display.sync (object 1, request 0, 12 bytes) for a new callback 2,
  // in the machine's own byte order.
  const std::uint32_t sync[3] = {1, 12u << 16, 2};
  const auto deadline = Clock::now() + time;
  return Replies(ConnectedToPath(path, false, deadline), sync, sizeof sync, deadline);
}

std::string AnsweringPlatform(std::chrono::milliseconds time) {
  const char* x11 = std::getenv("DISPLAY");
  if (x11 && X11Answers(x11, time)) return "xcb";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && WaylandAnswers(wayland, time)) return "wayland";
  return "";
}

}  // namespace DisplayProbe
