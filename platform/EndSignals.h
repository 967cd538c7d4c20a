#pragma once
#include <signal.h>

// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT), held
// while something must be done before it ends: while an object lives, such
// a signal is noted rather than ending the process at once, for the
// program's next look (Received) to do what it must and then end as the
// signal asked (EndAsAsked).
class EndSignals {
public:
  EndSignals();
  // Restores what the signals did before.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // The signal that came while this object lived; 0 for none.
  static int Received();

  // Restores what the signal did before and sends it to this process again,
  // so that the process ends as it would have; where it is caught there and
  // the process goes on, it ends here with the shell's status for it.
  [[noreturn]] void EndAsAsked(int signal);

private:
  struct sigaction fBefore[3] = {};
};
