#include "installer/UnicodeFromHex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"

namespace ViewConst {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 units in host byte order to UTF-8.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
  std::string text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      const char32_t high = unit - 0xD800u;
      const char32_t low = units[++i] - 0xDC00u;
      Utf8::Append(text, 0x10000 + (high << 10) + low);
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      Utf8::Append(text, kReplacementCharacter);
    } else {
      Utf8::Append(text, unit);
    }
  }
  return text;
}

}  // namespace

std::string UnicodeFromHex(std::string_view hex) {
  const std::size_t byteCount = hex.size() / 2;
  std::vector<std::uint8_t> bytes(byteCount);
  MemoryBlockHexToByte(std::span<const char>(hex.data(), byteCount * 2), bytes, byteCount);
  MemoryBlockByteSwitchPPC(bytes, byteCount);
  std::vector<std::uint16_t> units(byteCount / 2);
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return Utf16ToUtf8(units);
}

void MemoryBlockByteSwitchPPC(std::span<std::uint8_t> block, std::size_t length) {
  if constexpr (std::endian::native == std::endian::big) {
    const std::size_t end = std::min(length, block.size()) / 2 * 2;
    for (std::size_t i = 0; i < end; i += 2) std::swap(block[i], block[i + 1]);
  }
}

}  // namespace ViewConst
