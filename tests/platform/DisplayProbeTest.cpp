// Whether a display still answers is asked before the toolkit connects,
// which aborts where it cannot and waits for ever where nothing answers:
// a display answers only where its server replies within the time.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/DisplayProbe.h"

namespace {

// A display server's socket that listens, and replies to what a client
// first sends where it answers at all; an abstract name where the path is
// given as one (as an X server's "@/tmp/.X11-unix/X0").
struct StandInServer {
  int listening = -1;
  std::thread serving;
  StandInServer(const std::string& path, bool abstract, bool answers) {
    listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    EXPECT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), length), 0) << path;
    EXPECT_EQ(::listen(listening, 4), 0);
    if (!answers) return;
    serving = std::thread([this] {
      for (int client; (client = ::accept(listening, nullptr, nullptr)) >= 0;) {
        char request[12];
        if (::recv(client, request, sizeof request, MSG_WAITALL) > 0) ::send(client, "\0", 1, MSG_NOSIGNAL);
        ::close(client);
      }
    });
  }
  ~StandInServer() {
    ::shutdown(listening, SHUT_RDWR);
    if (serving.joinable()) serving.join();
    ::close(listening);
  }
};

}  // namespace

// A server that replies answers, at each ask; one whose socket stands with nothing
// replying on it does not, once the time has passed (it never would); one
// whose socket is gone does not, at once. For X11 the abstract socket of
// the display's number, for Wayland the socket's path.
TEST(DisplayProbe, ADisplayAnswersOnlyWhereItsServerReplies) {
  // Only a server that does not reply waits this long; one that replies
  // does so at once.
  constexpr std::chrono::milliseconds kSilent{200}, kReplying{60000};
  const int number = 40000 + static_cast<int>(::getpid() % 10000);
  const std::string x11 = "/tmp/.X11-unix/X" + std::to_string(number);
  const std::string display = ":" + std::to_string(number);
  const QTemporaryDir folder;
  const std::string wayland = folder.path().toStdString() + "/wayland-stand-in";
  {
    const StandInServer replying(x11, true, true);
    EXPECT_TRUE(DisplayProbe::X11Answers(display, kReplying));
    EXPECT_TRUE(DisplayProbe::X11Answers("unix" + display + ".0", kReplying));
  }
  {
    const StandInServer silent(x11, true, false);
    EXPECT_FALSE(DisplayProbe::X11Answers(display, kSilent));
  }
  EXPECT_FALSE(DisplayProbe::X11Answers(display, kReplying)) << "no socket";
  EXPECT_FALSE(DisplayProbe::X11Answers("no display", kReplying));
  {
    const StandInServer replying(wayland, false, true);
    EXPECT_TRUE(DisplayProbe::WaylandAnswers(wayland, kReplying));
  }
  std::remove(wayland.c_str());
  {
    const StandInServer silent(wayland, false, false);
    EXPECT_FALSE(DisplayProbe::WaylandAnswers(wayland, kSilent));
  }
  std::remove(wayland.c_str());
  EXPECT_FALSE(DisplayProbe::WaylandAnswers(wayland, kReplying)) << "no socket";
}
