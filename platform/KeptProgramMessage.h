#pragma once
#include <cstdint>

// What a kept program's keeper and its starter tell each other over their
// connection (platform/KeptProgram), a packet each.
namespace KeptProgramMessage {

// The keeper's part is the executable started with this argument, its
// connection this descriptor.
// The keeper's name (its first argument and its command's name) and its
// arguments after it: this argument, the record, the program and its
// arguments.
inline constexpr const char* kKeeperName = "setwell-keeper";
inline constexpr const char* kKeeperArgument = "--kept-program-keeper";
inline constexpr int kConnection = 3;

// The most processes still running that an answer names.
inline constexpr int kMostNamed = 16;

struct Message {
  // To the keeper: 'L' leave, 'E' end. From it: 'S' started; 'N' nothing of
  // the program runs any more (said once, unasked); 'L' left; 'D' ended;
  // 'F' not all ended.
  char kind = 0;
  std::int32_t count = 0;                   // 'S': the program's pid (-1: not started); 'F': how many still run
  std::int32_t processes[kMostNamed] = {};  // 'F': those that still run
};

}  // namespace KeptProgramMessage
