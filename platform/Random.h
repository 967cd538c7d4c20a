#pragma once
#include <cstdint>
#include <random>

// The one shared random generator behind gRandom. Callers only ever draw a
// whole number from an inclusive range.
class TRandom {
public:
  TRandom();                              // seeded from the system, differs per run
  explicit TRandom(std::uint64_t seed);   // repeatable sequences for tests

  // A whole number drawn uniformly from low..high (both included); the bounds
  // may come in either order.
  std::int64_t InRange(std::int64_t low, std::int64_t high);

private:
  std::mt19937_64 fEngine;
};
