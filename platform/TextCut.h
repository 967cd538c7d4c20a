#pragma once
#include <cstddef>
#include <string>

// The UTF-8 text cut to at most that many bytes, never inside a character.
inline std::string CutToBytes(std::string text, std::size_t most) {
  if (text.size() <= most) return text;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}
