#include "installer/ZipDictionary.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace ViewConst {
namespace {

std::string ReadBytesAt(int file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  const ssize_t read = ::pread(file, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// Zip's LZMA data: the encoder's version (2 bytes), the size of the
// properties (2), then the properties: one byte, and the dictionary size.
std::uint64_t LzmaDictionary(int file, std::uint64_t dataOffset) {
  const std::string header = ReadBytesAt(file, dataOffset, 9);
  if (header.size() < 9 || Byte(header, 2) < 5) return 0;
  std::uint64_t size = 0;
  for (int i = 8; i >= 5; --i) size = (size << 8) | Byte(header, static_cast<std::size_t>(i));
  return size;
}

// XZ's variable-length integers: seven bits a byte, lowest first.
std::optional<std::uint64_t> ReadVarint(std::string_view bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 63 && at < bytes.size(); shift += 7) {
    const std::uint8_t byte = Byte(bytes, at++);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

// LZMA2's dictionary from its one property byte; 40 stands for 4 GiB - 1.
std::uint64_t Lzma2Dictionary(std::uint8_t property) {
  const unsigned bits = property & 0x3F;
  if (bits >= 40) return 0xFFFFFFFFu;
  return static_cast<std::uint64_t>(2 | (bits & 1)) << (bits / 2 + 11);
}

struct XzBlock {
  std::uint64_t dictionary = 0;
  std::optional<std::uint64_t> compressedSize;  // its data's, when the header says
  std::size_t headerSize = 0;
};

// A block header: its size, flags, optional sizes and filters (an ID, the
// size of its properties, the properties). LZMA2 is filter 0x21.
std::optional<XzBlock> ReadXzBlockHeader(std::string_view header) {
  if (header.size() < 2 || Byte(header, 0) == 0) return std::nullopt;  // 0 begins the index
  XzBlock block;
  block.headerSize = (Byte(header, 0) + 1u) * 4u;
  if (header.size() < block.headerSize) return std::nullopt;
  const std::uint8_t flags = Byte(header, 1);
  std::size_t at = 2;
  if (flags & 0x40) {
    block.compressedSize = ReadVarint(header, at);
    if (!block.compressedSize) return std::nullopt;
  }
  if ((flags & 0x80) && !ReadVarint(header, at)) return std::nullopt;
  for (int filter = 0; filter <= (flags & 3); ++filter) {
    const auto id = ReadVarint(header, at);
    const auto propertiesSize = ReadVarint(header, at);
    if (!id || !propertiesSize || *propertiesSize > header.size() - at) return std::nullopt;
    if (*id == 0x21 && *propertiesSize >= 1) block.dictionary = Lzma2Dictionary(Byte(header, at));
    at += *propertiesSize;
  }
  return block;
}

// The size of the check after each block, by the check type in the stream flags.
std::size_t XzCheckSize(std::uint8_t checkType) {
  static constexpr std::array<std::size_t, 16> kSizes = {0, 4, 4, 4, 8, 8, 8, 16, 16, 16, 32, 32, 32, 64, 64, 64};
  return kSizes[checkType & 0x0F];
}

// A stream header (12 bytes), then blocks. A block whose header gives no
// compressed size ends the walk, as the next one cannot be found unread.
std::uint64_t XzDictionary(int file, std::uint64_t dataOffset) {
  constexpr std::size_t kStreamHeaderSize = 12;
  constexpr std::size_t kMostBlockHeaderSize = 1024;
  constexpr int kMostBlocks = 4096;
  const std::string stream = ReadBytesAt(file, dataOffset, kStreamHeaderSize);
  if (stream.size() < kStreamHeaderSize || !std::string_view(stream).starts_with("\xFD" "7zXZ")) return 0;
  const std::size_t checkSize = XzCheckSize(Byte(stream, 7));
  std::uint64_t largest = 0;
  std::uint64_t at = dataOffset + kStreamHeaderSize;
  for (int count = 0; count < kMostBlocks; ++count) {
    const auto block = ReadXzBlockHeader(ReadBytesAt(file, at, kMostBlockHeaderSize));
    if (!block) break;
    largest = std::max(largest, block->dictionary);
    if (!block->compressedSize) break;
    const std::uint64_t padded = (*block->compressedSize + 3) / 4 * 4;
    at += block->headerSize + padded + checkSize;
  }
  return largest;
}

}  // namespace

DictionaryMethod DictionaryMethodOf(std::string_view readerFormatName) {
  if (readerFormatName.ends_with("(lzma)")) return DictionaryMethod::Lzma;
  if (readerFormatName.ends_with("(xz)")) return DictionaryMethod::Xz;
  return DictionaryMethod::None;
}

std::uint64_t DeclaredDictionaryBytes(int archiveFile, std::uint64_t dataOffset, DictionaryMethod method) {
  switch (method) {
    case DictionaryMethod::Lzma: return LzmaDictionary(archiveFile, dataOffset);
    case DictionaryMethod::Xz: return XzDictionary(archiveFile, dataOffset);
    case DictionaryMethod::None: break;
  }
  return 0;
}

}  // namespace ViewConst
