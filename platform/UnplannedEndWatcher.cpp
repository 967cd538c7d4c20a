// The watcher's part of an unplanned end: this program's executable started
// anew (never a fork of a program that runs threads), which hears what its
// run tells until the run's end of their connection closes, and says it
// unless the run said that it ends as planned.
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DisplayProbe.h"
#include "platform/UnplannedEnd.h"
#include "platform/UnplannedEndMessage.h"

namespace UnplannedEnd {
namespace {

namespace Message = UnplannedEndMessage;

// A display that answers does so within moments; one whose socket stands
// with nothing behind it never does.
constexpr std::chrono::seconds kAnswerTime{5};

// What the watcher heard of its run.
struct Heard {
  std::string lead;
  std::string rest;
  std::string warning;
  int crash = 0;
  bool exited = false;
  bool planned = false;
};

Heard HearTheRun() {
  Heard heard;
  std::vector<char> packet(Message::kMostBytes);
  for (;;) {
    const ssize_t n = ::recv(Message::kConnection, packet.data(), packet.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return heard;
    const std::string text(packet.data() + 1, static_cast<std::size_t>(n - 1));
    switch (packet[0]) {
      case Message::kSaying: {
        const std::size_t zero = text.find('\0');
        heard.lead = text.substr(0, zero);
        heard.rest = zero == std::string::npos ? "" : text.substr(zero + 1);
        break;
      }
      case Message::kWarning: heard.warning = text; break;
      // The first: what a crash's own handling raises after it (an abort)
      // is not the crash.
      case Message::kCrash:
        if (heard.crash == 0 && !text.empty()) heard.crash = static_cast<unsigned char>(text[0]);
        break;
      case Message::kExit: heard.exited = true; break;
      case Message::kPlanned: heard.planned = true; break;
      default: break;
    }
  }
}

// How the run ended, as far as it could tell: a crash names its signal; an
// end it could not tell (SIGKILL, or a signal it does not catch) was a
// signal's.
std::string HowItEnded(const Heard& heard) {
  std::string how;
  if (heard.crash != 0) {
    const char* abbreviation = ::sigabbrev_np(heard.crash);
    how = ": it crashed (" + (abbreviation ? "SIG" + std::string(abbreviation) : std::to_string(heard.crash)) + ")";
  } else if (!heard.exited) {
    how = ": a signal ended it";
  }
  if (!heard.warning.empty()) how += " (the last it heard: \"" + heard.warning + "\")";
  return how;
}

[[noreturn]] void WatchTheRun(const Show& show) {
  ::prctl(PR_SET_NAME, Message::kWatcherName);
  // A standard error nobody reads any more (the pipe of a launcher that
  // has gone with the run) takes the text away, not the box.
  ::signal(SIGPIPE, SIG_IGN);
  const Heard heard = HearTheRun();
  if (heard.planned || heard.lead.empty()) ::_exit(0);
  const std::string said = heard.lead + HowItEnded(heard) + heard.rest;
  std::fprintf(stderr, "%s\n", said.c_str());
  std::fflush(stderr);
  const std::string platform = DisplayProbe::AnsweringPlatform(kAnswerTime);
  if (!platform.empty()) show(platform, said);
  std::fflush(nullptr);
  ::_exit(1);
}

}  // namespace

void WatchIfAsked(int argc, char** argv, const Show& show) {
  if (argc < 2 || std::strcmp(argv[1], Message::kWatcherArgument) != 0) return;
  WatchTheRun(show);
}

}  // namespace UnplannedEnd
