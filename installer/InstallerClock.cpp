/*
 * Supplies the time for the installer's waits, from the program's tick counter or from a
 * replacement clock. Both waits fetch the clock once and poll it until enough ticks have passed;
 * one runs Qt events between readings, the other only pauses. The clock must therefore not be
 * destroyed while a wait is running.
 */
#include "installer/InstallerClock.h"

#include <chrono>
#include <limits>
#include <thread>

#include <QCoreApplication>

#include "platform/Ticks.h"

namespace {

class ProgramClock final : public InstallerClock {
 public:
  std::int64_t Ticks() override { return ::Ticks(); }
  // One pass of the waiting events; the short pause keeps a polling loop
  // from holding a core.
  void RunPendingEvents() override {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

// An empty pointer stands for the program's own clock.
std::unique_ptr<InstallerClock>& ClockInForce() {
  static std::unique_ptr<InstallerClock> clock;
  return clock;
}

constexpr std::int64_t kTicksPerSecond = 60;
// The most seconds that can be multiplied by 60 without overflowing.
constexpr std::int64_t kLongestWait = std::numeric_limits<std::int64_t>::max() / kTicksPerSecond;

}  // namespace

InstallerClock& TheInstallerClock() {
  static ProgramClock programClock;
  const auto& clock = ClockInForce();
  return clock ? *clock : programClock;
}

std::unique_ptr<InstallerClock> SetInstallerClock(std::unique_ptr<InstallerClock> clock) {
  // After the swap the parameter holds the previous clock, and its ownership passes to the caller.
  std::swap(ClockInForce(), clock);
  return clock;
}

void WaitTicksRunningEvents(std::int64_t ticks) {
  if (ticks <= 0) return;
  InstallerClock& clock = TheInstallerClock();
  const std::int64_t start = clock.Ticks();
  // Events run once before the first check, so even a one-tick wait handles them.
  do {
    clock.RunPendingEvents();
  } while (clock.Ticks() - start < ticks);
}

namespace ViewConst {

// RunPendingEvents is not called here, so a replacement clock must advance by itself or through
// its Ticks calls for the wait to end.
void Sleep(std::int64_t seconds) {
  if (seconds <= 0) return;
  InstallerClock& clock = TheInstallerClock();
  const std::int64_t start = clock.Ticks();
  const std::int64_t span = seconds < kLongestWait ? seconds * kTicksPerSecond : kLongestWait;
  // Polls without running events; the short pause keeps a core free.
  while (clock.Ticks() - start < span) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace ViewConst
