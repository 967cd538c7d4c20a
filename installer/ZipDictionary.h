#pragma once
#include <cstdint>
#include <string_view>

// LZMA and XZ decoders set aside the dictionary that the entry's own data
// declares, up to 4 GiB, before they decode a byte; a few hostile header
// bytes would make the installer ask for gigabytes. These find what an
// entry's decoder would ask for, so that an entry asking too much is
// refused unread.
namespace ViewConst {

enum class DictionaryMethod { None, Lzma, Xz };

// The method of the entry the archive reader is at, from the format name it
// gives for it ("ZIP 6.3 (lzma)").
DictionaryMethod DictionaryMethodOf(std::string_view readerFormatName);

// The bytes of memory the decoder of the entry whose data begins at
// dataOffset in the archive file would ask for, when that is more than
// dictionaryLimit; 0 when it is not, or the data cannot be read (the reader
// then refuses it itself). LZMA declares its one dictionary in its header.
// An XZ stream declares one in each block: its data is run through a decoder
// held to the limit, which stops at the first block asking more, before
// setting anything aside, or after outputLimit bytes.
std::uint64_t DecoderMemoryBeyond(int archiveFile, std::uint64_t dataOffset, DictionaryMethod method,
                                  std::uint64_t dictionaryLimit, std::uint64_t outputLimit);

}  // namespace ViewConst
