#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The hex form of the installer's HTML texts: UTF-16 code units in
// little-endian byte order, each byte written as two hexadecimal digits.
namespace ViewConst {

// The text of a hex form (without its "$HTML$" prefix) as UTF-8. A trailing
// odd digit and a trailing odd byte are dropped; a lone surrogate becomes
// U+FFFD. "" for "".
std::string UnicodeFromHex(std::string_view hex);

// Puts the first length bytes (little-endian UTF-16 units) into the host's
// byte order: on little-endian hosts nothing changes.
void MemoryBlockByteSwitchPPC(std::span<std::uint8_t> block, std::size_t length);

}  // namespace ViewConst
