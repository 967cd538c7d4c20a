#pragma once
#include <cstdint>
#include <memory>

// The installer's clock: a tick counter of 60 ticks a second and one pass of
// the pending events. The installer's waits poll it; tests put a fake in
// force, so that no test waits in real time.
class InstallerClock {
 public:
  virtual ~InstallerClock() = default;
  virtual std::int64_t Ticks() = 0;
  // Lets the events that are waiting run once (repaints, clicks).
  virtual void RunPendingEvents() = 0;
};

// The clock in force: the program's own ticks unless a test set another.
InstallerClock& TheInstallerClock();

// Puts a clock in force and gives back the previous one (null when the
// program's own clock was in force); null restores the program's own.
std::unique_ptr<InstallerClock> SetInstallerClock(std::unique_ptr<InstallerClock> clock);

// Waits until the clock has advanced by at least ticks, letting the waiting
// events run once on every pass; zero or fewer ticks return at once.
void WaitTicksRunningEvents(std::int64_t ticks);

namespace ViewConst {

// Waits until the clock has advanced by seconds × 60 ticks, without letting
// events run; zero or fewer seconds return at once.
void Sleep(std::int64_t seconds);

}  // namespace ViewConst
