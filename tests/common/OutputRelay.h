#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// The tests' standard output and error, which the reaper (TestReaper) relays
// to its own as they come, keeping the lines of the test that runs, so that
// a run that ends in a test can show them again beside its report.
class OutputRelay {
public:
  // Makes the two pipes; where it cannot, Works() is false, and the reaper
  // cannot start.
  OutputRelay();
  OutputRelay(const OutputRelay&) = delete;
  OutputRelay& operator=(const OutputRelay&) = delete;
  bool Works() const { return fOut.read >= 0 && fErr.read >= 0; }

  // In the tests' process, once forked: its standard output and error go
  // into the relay, the output a line at a time, so that no line is still
  // in its buffer when the process ends by a signal.
  void Feed() const;
  // In the reaper: relays what comes until the descriptor `wake` can be read,
  // a signal comes, or `milliseconds` have passed (-1: no time set).
  void RelayUntil(int wake, int milliseconds = -1);
  // Relays what has come, without waiting.
  void RelayWhatCame();
  // Ends a line the tests left unfinished on either stream, so that what
  // the reaper says next stands on lines of its own.
  void EndPartialLines();
  // The lines since the last test started (its "[ RUN      ]" line), at
  // most the last `most`.
  std::vector<std::string> LastLines(std::size_t most) const;

private:
  struct Stream {
    int read = -1;
    int write = -1;
    int to;  // the reaper's own
    std::string partial;
  };
  static void Open(Stream& stream);
  // Relays what the stream holds and keeps its whole lines.
  void Relay(Stream& stream);
  void Keep(const std::string& line);

  Stream fOut{.to = 1, .partial = {}};
  Stream fErr{.to = 2, .partial = {}};
  std::deque<std::string> fLines;
};
