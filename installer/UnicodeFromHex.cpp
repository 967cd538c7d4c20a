/*
 * Turns hex digits into bytes, the bytes into UTF-16 units in host order, and those into UTF-8.
 */
#include "installer/UnicodeFromHex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"

namespace ViewConst {

std::string UnicodeFromHex(std::string_view hex) {
  // Halving here and again for the units drops incomplete tails: "4100E" gives two bytes, one
  // unit, "A".
  const std::size_t byteCount = hex.size() / 2;
  std::vector<std::uint8_t> bytes(byteCount);
  MemoryBlockHexToByte(std::span<const char>(hex.data(), byteCount * 2), bytes, byteCount);
  MemoryBlockByteSwitchPPC(bytes, byteCount);
  std::u16string units(byteCount / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return Utf8::FromUtf16(units);
}

void MemoryBlockByteSwitchPPC(std::span<std::uint8_t> block, std::size_t length) {
  if constexpr (std::endian::native == std::endian::big) {
    // Clamped to the block and rounded down to whole pairs, so block[i + 1] stays inside: length 5
    // gives 4.
    const std::size_t end = std::min(length, block.size()) / 2 * 2;
    for (std::size_t i = 0; i < end; i += 2) std::swap(block[i], block[i + 1]);
  }
}

}  // namespace ViewConst
