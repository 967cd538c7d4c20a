/*
 * Installs a handler that only stores the signal's number in one process-wide variable for the
 * program to poll, and puts the saved actions back on destruction or before raising the signal
 * again.
 */
#include "platform/EndSignals.h"

#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kAskingToEnd[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t gReceived = 0;

void Note(int signal) { gReceived = signal; }

}  // namespace

EndSignals::EndSignals() {
  gReceived = 0;
  struct sigaction noting {};
  noting.sa_handler = Note;
  sigemptyset(&noting.sa_mask);
  // System calls that can be restarted resume after the handler instead of failing with EINTR.
  noting.sa_flags = SA_RESTART;
  // One the process ignores (SIGHUP under nohup) stays ignored.
  for (int i = 0; i < 3; ++i) {
    ::sigaction(kAskingToEnd[i], &noting, &fBefore[i]);
    if (fBefore[i].sa_handler == SIG_IGN) ::sigaction(kAskingToEnd[i], &fBefore[i], nullptr);
  }
}

EndSignals::~EndSignals() {
  for (int i = 0; i < 3; ++i) ::sigaction(kAskingToEnd[i], &fBefore[i], nullptr);
}

int EndSignals::Received() { return gReceived; }

void EndSignals::EndAsAsked(int signal) {
  for (int i = 0; i < 3; ++i) ::sigaction(kAskingToEnd[i], &fBefore[i], nullptr);
  // Were the signal still blocked, raise would leave it pending and return.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // Reached only when raise returns: SIGTERM (15) gives status 143, without running exit handlers
  // or static destructors.
  std::_Exit(128 + signal);
}
