#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

// Bytes of an archive file read at a place, for the headers that the
// archive reader does not hand out.
namespace ViewConst {

// Up to size bytes at offset; fewer at the file's end or on a failed read.
inline std::string ReadBytesAt(int file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  const ssize_t read = ::pread(file, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

// The count bytes at "at" as a little-endian number (at most 4).
inline std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace ViewConst
