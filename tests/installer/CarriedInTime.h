#pragma once
// On a Wayland desktop Setwell, an X11 program there, hears the first answer
// of the program it runs before the install if the desktop has carried it
// across within about 5 s of the program's start (installer/SetwellPrograms:
// 61 + 240 ticks). How long the desktop takes is the desktop's own affair,
// which a loaded machine stretches: a run in which the desktop carried the
// answer later tells nothing of Setwell. The answering program tells when
// its answer could first be read on the X11 side (its ".carried" file), so
// that such a run is told apart from a fault: it is said, with the figures,
// and run again; a case late in every run is given up with its figures,
// never failed as a fault nor passed in silence.
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeptProcesses.h"
#include "tests/common/ProcessTree.h"
#include "tests/common/TestChild.h"
#include "tests/common/TestReaper.h"
#include "tests/files/TempFolder.h"

namespace CarriedInTime {

// Setwell's 5 s less its reading's pace (50 ms) and the moment between its
// clock's start and the program's: a first answer carried later than this
// may be missed.
inline constexpr long kAllowedMs = 4800;
// How many runs a case gets before it is given up.
inline constexpr int kRuns = 3;

// When the answering program at that path first read one of its answers on
// the X11 side, in milliseconds after its start: "-" for a program with no
// answers, "heard" where Setwell took the clipboard back before (it had
// read one), "never" where none came within 30 s, "" where it told
// nothing.
inline std::string Told(const std::string& program) {
  const std::string carried = program + ".carried";
  (void)QTest::qWaitFor([&] { return std::filesystem::exists(carried); }, 40000);
  std::string told = std::filesystem::exists(carried) ? Slurp(carried) : "";
  while (!told.empty() && told.back() == '\n') told.pop_back();
  return told;
}

inline bool InTime(const std::string& told) {
  if (told == "-" || told == "heard") return true;
  return !told.empty() && told != "never" && std::stol(told) <= kAllowedMs;
}

// "at 5.62 s", "not within 30 s", "not told" (where the program told
// nothing).
inline std::string Described(const std::string& told) {
  if (told.empty()) return "not told";
  if (told == "heard") return "in time, as Setwell heard it";
  if (told == "never") return "not within 30 s";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "at %.2f s", std::stol(told) / 1000.0);
  return seconds;
}

// Ends what the programs of earlier runs left running, which a later run
// would otherwise ask the person about before it starts its own: every
// process below the test program that carries a run's mark. Where a run
// was given up as late, or its program answered with a text that is none
// of the handshake's (its tool then serves it on).
inline void EndWhatTheRunsLeft() {
  const std::string entry = std::string(KeptProcesses::kMarkVariable) + "=";
  std::vector<ProcessTree::Process> marked;
  for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root())) {
    const std::string variables = Slurp("/proc/" + std::to_string(process.pid) + "/environ");
    if (variables.rfind(entry, 0) == 0 || variables.find('\0' + entry) != std::string::npos) marked.push_back(process);
  }
  ProcessTree::End(marked);
}

// Waits for the runs of the program at that path to end by themselves, as
// a person starts the installer again only once it has; false where one
// still runs a minute later.
inline bool WaitForTheEndOf(const std::string& program) {
  std::vector<ProcessTree::Process> running;
  for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root()))
    if (process.commandLine.rfind(program, 0) == 0) running.push_back(process);
  return ProcessTree::WaitForEnd(running, std::chrono::seconds(60));
}

inline void EndRunsOf(const std::string& program) {
  std::vector<ProcessTree::Process> running;
  for (const ProcessTree::Process& process : ProcessTree::Below(TestReaper::Root()))
    if (process.commandLine.rfind(program, 0) == 0) running.push_back(process);
  ProcessTree::End(running);
}

// A case's runs: each late one said and run again, the case given up after
// kRuns of them.
class Runs {
public:
  explicit Runs(std::string described) : fDescribed(std::move(described)) {}

  // Whether the run the program was part of is to be judged; otherwise it
  // is said, with its figures, the program is ended where it still works
  // (detached, below the test program), and Again() tells whether to run
  // again.
  bool Judged(const std::string& program) {
    const std::string told = Told(program);
    if (InTime(told)) return true;
    EndRunsOf(program);
    char allowed[128];
    std::snprintf(allowed, sizeof allowed, " after the program's start, later than Setwell allows (%.1f s)",
                  kAllowedMs / 1000.0);
    Late("the desktop carried the answer across " + Described(told) + allowed);
    return false;
  }

  // A run found late by what Setwell did (it went on as after a program
  // that wrote nothing in its time), said with its figures and counted as
  // Judged counts one; Again() tells whether to run again.
  void Late(const std::string& figures) {
    fLate.push_back(figures);
    std::printf("%s %s, run %zu: %s: run again\n", TestChild::kLateMark, fDescribed.c_str(), fLate.size(),
                figures.c_str());
    std::fflush(stdout);
  }

  bool Again() const { return fLate.size() < static_cast<std::size_t>(kRuns); }

  // "" where a run was judged, else the case and its late runs' figures.
  std::string GivenUp() const {
    if (Again()) return "";
    std::string said = fDescribed + ":";
    for (std::size_t run = 0; run < fLate.size(); ++run) said += (run == 0 ? " " : "; ") + fLate[run];
    return said;
  }

private:
  std::string fDescribed;
  std::vector<std::string> fLate;
};

// The reason a test gives where cases were given up (the figures of each).
inline std::string SkipReason(const std::vector<std::string>& givenUp) {
  char allowed[32];
  std::snprintf(allowed, sizeof allowed, "%.1f s", kAllowedMs / 1000.0);
  std::string reason = "in each of " + std::to_string(kRuns) +
                       " runs the desktop carried the program's first answer across later than Setwell allows (" +
                       allowed + " after the program's start): too slow a desktop to judge Setwell by";
  for (const std::string& one : givenUp) reason += "\n  " + one;
  return reason;
}

}  // namespace CarriedInTime
