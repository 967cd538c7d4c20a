#pragma once
#include <cstdint>

// What a kept program's keeper and its starter tell each other over their
// connection (platform/KeptProgram), a packet each.
namespace KeptProgramMessage {

// The keeper's part is this argument of the executable, its connection
// this descriptor.
inline constexpr const char* kKeeperArgument = "--kept-program-keeper";
inline constexpr int kConnection = 3;

// The most processes still running that an answer names.
inline constexpr int kMostNamed = 16;

struct Message {
  char kind = 0;  // to the keeper: 'L' leave, 'E' end; from it: 'S' started, 'L' left, 'D' ended, 'F' not all ended
  std::int32_t count = 0;                   // 'S': the program's pid (-1: not started); 'F': how many still run
  std::int32_t processes[kMostNamed] = {};  // 'F': those that still run
};

}  // namespace KeptProgramMessage
