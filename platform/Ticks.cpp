/*
 * Counts whole ticks on a steady clock, multiplying before dividing: 50 ms gives 3.
 */
#include "platform/Ticks.h"

#include <chrono>

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

std::int64_t Ticks() {
  const auto elapsed = std::chrono::steady_clock::now() - kStart;
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * 60 / 1000;
}
