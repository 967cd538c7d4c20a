#pragma once
#include <cstdint>
#include <string_view>

// LZMA and XZ decoders set aside the dictionary that the entry's own data
// declares, up to 4 GiB, before they decode a byte; a few hostile header
// bytes would make the installer ask for gigabytes. These read the declared
// sizes, so that an entry asking for too much is refused unread.
namespace ViewConst {

enum class DictionaryMethod { None, Lzma, Xz };

// The method of the entry the archive reader is at, from the format name it
// gives for it ("ZIP 6.3 (lzma)").
DictionaryMethod DictionaryMethodOf(std::string_view readerFormatName);

// The largest dictionary declared at the start of the entry's data (at
// dataOffset in the archive file): LZMA's one header, or the header of every
// XZ block that can be found from the sizes the headers before it give.
// 0 when none can be read; the decoder then refuses the data itself.
std::uint64_t DeclaredDictionaryBytes(int archiveFile, std::uint64_t dataOffset, DictionaryMethod method);

}  // namespace ViewConst
