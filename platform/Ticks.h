#pragma once
#include <cstdint>

// The tick counter: 60 ticks a second since the program started.
std::int64_t Ticks();
