#include "installer/ZipDictionary.h"

#include <lzma.h>

#include <array>
#include <string>

#include "installer/ArchiveFileBytes.h"

namespace ViewConst {
namespace {

// What an XZ decoder keeps beside its dictionaries.
constexpr std::uint64_t kXzDecoderState = 16ULL << 20;
constexpr std::size_t kXzReadSize = 64 * 1024;

// Zip's LZMA data: the encoder's version (2 bytes), the size of the
// properties (2), then the properties: one byte, and the dictionary size.
std::uint64_t LzmaDictionary(int file, std::uint64_t dataOffset) {
  const std::string header = ReadBytesAt(file, dataOffset, 9);
  if (header.size() < 9 || LittleEndian(header, 2, 2) < 5) return 0;
  return LittleEndian(header, 5, 4);
}

// The memory the XZ data would need when its decoder stopped at the limit; 0
// when it ended, failed otherwise, or produced outputLimit bytes first.
std::uint64_t XzMemoryBeyond(int file, std::uint64_t dataOffset, std::uint64_t memoryLimit,
                             std::uint64_t outputLimit) {
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&stream, memoryLimit, LZMA_CONCATENATED) != LZMA_OK) return 0;
  std::string input;
  std::array<std::uint8_t, kXzReadSize> output{};
  std::uint64_t offset = dataOffset;
  lzma_ret status = LZMA_OK;
  lzma_action action = LZMA_RUN;
  while (status == LZMA_OK && stream.total_out <= outputLimit) {
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      input = ReadBytesAt(file, offset, kXzReadSize);
      offset += input.size();
      stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
      stream.avail_in = input.size();
      if (input.empty()) action = LZMA_FINISH;
    }
    stream.next_out = output.data();
    stream.avail_out = output.size();
    status = lzma_code(&stream, action);
  }
  const std::uint64_t needed = status == LZMA_MEMLIMIT_ERROR ? lzma_memusage(&stream) : 0;
  lzma_end(&stream);
  return needed;
}

}  // namespace

DictionaryMethod DictionaryMethodOf(std::string_view readerFormatName) {
  if (readerFormatName.ends_with("(lzma)")) return DictionaryMethod::Lzma;
  if (readerFormatName.ends_with("(xz)")) return DictionaryMethod::Xz;
  return DictionaryMethod::None;
}

std::uint64_t DecoderMemoryBeyond(int archiveFile, std::uint64_t dataOffset, DictionaryMethod method,
                                  std::uint64_t dictionaryLimit, std::uint64_t outputLimit) {
  switch (method) {
    case DictionaryMethod::Lzma: {
      const std::uint64_t dictionary = LzmaDictionary(archiveFile, dataOffset);
      return dictionary > dictionaryLimit ? dictionary : 0;
    }
    case DictionaryMethod::Xz:
      return XzMemoryBeyond(archiveFile, dataOffset, dictionaryLimit + kXzDecoderState, outputLimit);
    case DictionaryMethod::None: break;
  }
  return 0;
}

}  // namespace ViewConst
