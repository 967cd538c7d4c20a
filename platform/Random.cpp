/*
 * Seeds a Mersenne Twister engine and draws from it, ordering the bounds first as the distribution
 * requires.
 */
#include "platform/Random.h"

#include <utility>

TRandom::TRandom() : fEngine(std::random_device{}()) {}

TRandom::TRandom(std::uint64_t seed) : fEngine(seed) {}

std::int64_t TRandom::InRange(std::int64_t low, std::int64_t high) {
  if (low > high) std::swap(low, high);
  std::uniform_int_distribution<std::int64_t> pick(low, high);
  return pick(fEngine);
}
