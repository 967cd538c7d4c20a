#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The storage form of the installer's payload archive: its first bytes are
// kept in reverse order, and reversing them again restores the archive.
namespace ViewConst {

// Reverses the first count bytes of the file in place (the whole file when
// count is its length or more): they are read and written back a block from
// each end at a time, so memory stays small and the disk needs no room for a
// second copy. Nothing is changed, and the result is true, for a count
// below 1 and for a file of 500,000,000 bytes or more (stored plain). False,
// with reason naming the file and the system's error, when it is no regular
// file of its own (a link is not followed) or cannot be read or written; a
// write that failed midway leaves the bytes partly reversed. The direction
// makes no difference.
bool EncryptDecryptFile(const std::string& path, bool encrypt, std::int64_t count, std::string& reason);

// The characters (code points) of the text in reverse order.
std::string ReverseString(std::string_view text);

}  // namespace ViewConst
