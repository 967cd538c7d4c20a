#pragma once
#include <string>
#include <string_view>

// Mac Roman, the 8-bit encoding of older files. Used only when reading: bytes
// that are not valid UTF-8 are taken as Mac Roman.
namespace MacRoman {

// The code point of a Mac Roman byte (bytes below 128 are ASCII).
char32_t ToUnicode(unsigned char byte);

// Every byte read as Mac Roman, returned as UTF-8.
std::string ToUtf8(std::string_view bytes);

}  // namespace MacRoman
