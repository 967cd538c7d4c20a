#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The storage form of the installer's payload archive: its first bytes are
// kept in reverse order, and reversing them again restores the archive.
namespace ViewConst {

// Reverses the first count bytes of the file in place (the whole file when
// count is its length or more), replacing it atomically. Nothing happens
// for a count below 1, for a path without a readable file, and for a file of
// 500,000,000 bytes or more. The direction makes no difference.
void EncryptDecryptFile(const std::string& path, bool encrypt, std::int64_t count);

// The characters (code points) of the text in reverse order.
std::string ReverseString(std::string_view text);

}  // namespace ViewConst
