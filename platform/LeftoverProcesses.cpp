/*
 * Pins the marked processes as it lists them, then ends them in stages: SIGTERM to those running,
 * repeated looks while they close, SIGKILL for what remains. Each is pinned before it is recorded,
 * and signals go through the shared fPinned, which also decides who counts as running. The account
 * compares three moments: the start of End, the last look, and the wait after SIGKILL.
 */
#include "platform/LeftoverProcesses.h"

#include <signal.h>

#include <algorithm>
#include <set>

namespace {

constexpr std::chrono::milliseconds kLookPause{20};
// SIGKILL ends a process within moments; one that is frozen or waits in
// the system does not end in this time either.
constexpr std::chrono::milliseconds kKilledEnding{2000};

LeftoverProcesses::Process Seen(pid_t pid) {
  return {pid, KeptProcesses::ArgumentsOf(pid), KeptProcesses::NameOf(pid)};
}

bool Among(const std::vector<LeftoverProcesses::Process>& processes, pid_t pid) {
  return std::any_of(processes.begin(), processes.end(), [pid](const auto& p) { return p.pid == pid; });
}

}  // namespace

LeftoverProcesses::LeftoverProcesses(const std::string& mark) : fMark(mark) {
  const auto carries = [&](pid_t pid) { return KeptProcesses::CarriesMark(pid, fMark); };
  for (const pid_t pid : KeptProcesses::Marked(fMark)) {
    const KeptProcesses::Pinning pinning = fPinned.Pin(pid, carries);
    if (pinning == KeptProcesses::Pinning::kPinned) fListed.push_back(Seen(pid));
    if (pinning == KeptProcesses::Pinning::kCannot) fUnpinned.push_back(pid);
  }
}

void LeftoverProcesses::PinWhatTheyStarted() {
  // A pass finds only children of those held when it began, so passes repeat until one adds
  // nothing: with A held, its child B is pinned in the first, B's child C in the second, and the
  // third ends the loop.
  for (bool grew = true; grew;) {
    grew = false;
    std::set<pid_t> held;
    // Only those still running count as parents: the number of an ended one may pass to a
    // stranger, whose children must not be taken.
    for (const std::vector<Process>* pinned : {&fListed, &fStartedSince})
      for (const Process& process : *pinned)
        if (Runs(process)) held.insert(process.pid);
    const auto startedByOne = [&](pid_t pid) {
      return held.count(KeptProcesses::ParentOf(pid)) != 0 && KeptProcesses::CarriesMark(pid, fMark);
    };
    for (const KeptProcesses::Seen& process : KeptProcesses::LookAtProcesses()) {
      if (!process.running || held.count(process.pid) != 0 || held.count(process.parent) == 0) continue;
      if (fPinned.Pin(process.pid, startedByOne) != KeptProcesses::Pinning::kPinned) continue;
      fStartedSince.push_back(Seen(process.pid));
      grew = true;
    }
  }
}

LeftoverProcesses::Account LeftoverProcesses::End(std::chrono::milliseconds patience, const Watch& watch) {
  Account account;
  PinWhatTheyStarted();
  std::vector<Process> asked;
  for (const Process& process : fListed) (Runs(process) ? asked : account.endedBefore).push_back(process);
  // One started since that has already ended gets no place in the account.
  for (const Process& process : fStartedSince)
    if (Runs(process)) asked.push_back(process);
  for (const Process& process : asked) {
    fPinned.Signal(process.pid, SIGTERM);
    // One the person had stopped hears the request only once it runs.
    if (KeptProcesses::StandingOf(process.pid).state == 'T') fPinned.Signal(process.pid, SIGCONT);
  }
  // Its time to save: what it starts meanwhile (a helper that writes for
  // it) is only pinned, to end with it should it not end by itself.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::vector<Process> running;
  for (;;) {
    PinWhatTheyStarted();
    running.clear();
    // What was pinned before the request is in both lists, so Among keeps it from counting twice.
    for (const std::vector<Process>* pinned : {&asked, &fStartedSince})
      for (const Process& process : *pinned)
        if (Runs(process) && !Among(running, process.pid)) running.push_back(process);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is cut to whole milliseconds, so 0.4 ms counts as none. With a patience of 0
    // the first look ends the loop before watch is asked, and SIGKILL follows.
    if (running.empty() || left.count() <= 0) break;
    if (watch && watch(running, left)) {
      account.atOnceAsChosen = true;
      break;
    }
    KeptProcesses::PauseKeepingWindowsPainted(kLookPause);
  }
  for (const Process& process : running) fPinned.Signal(process.pid, SIGKILL);
  const std::vector<pid_t> left = fPinned.WaitForEnd(kKilledEnding);
  for (const Process& process : asked)
    if (!Among(running, process.pid)) account.endedWhenAsked.push_back(process);
  // One that ends by itself between the last look and SIGKILL still counts as ended at once.
  for (const Process& process : running) {
    const bool runs = std::find(left.begin(), left.end(), process.pid) != left.end();
    (runs ? account.stillRunning : account.endedAtOnce).push_back(process);
  }
  if (watch) watch({}, std::chrono::milliseconds(0));
  return account;
}
