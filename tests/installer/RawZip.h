#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Zip archives written byte by byte, so that their headers can say what their
// data does not: a wrong CRC or size, any method, any flags, any name bytes.

inline std::uint32_t ZipCrc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Deflate data made of stored blocks: valid for any inflater, no compressor needed.
inline std::string StoredDeflate(std::string_view data) {
  std::string out;
  do {
    const std::size_t size = std::min<std::size_t>(data.size(), 0xFFFF);
    out += static_cast<char>(size == data.size() ? 1 : 0);
    for (const unsigned value : {static_cast<unsigned>(size), static_cast<unsigned>(~size & 0xFFFF)}) {
      out += static_cast<char>(value & 0xFF);
      out += static_cast<char>(value >> 8);
    }
    out.append(data.substr(0, size));
    data.remove_prefix(size);
  } while (!data.empty());
  return out;
}

struct RawZipEntry {
  std::string name = {};
  std::string data = {};
  std::optional<std::uint32_t> crc = {};       // the data's when not given
  std::optional<std::uint32_t> size = {};      // the data's when not given
  std::uint16_t method = 0;                    // 0 stored, 8 deflated, 14 LZMA
  std::optional<std::string> compressed = {};  // the data itself when not given
  std::uint16_t flags = 0;                     // 1 encrypted, 0x800 the name is UTF-8
  std::uint32_t mode = 0100644;
};

inline std::string RawZip(const std::vector<RawZipEntry>& entries) {
  auto put = [](std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  std::string locals, central;
  for (const RawZipEntry& e : entries) {
    const std::string& stored = e.compressed ? *e.compressed : e.data;
    const std::uint32_t crc = e.crc ? *e.crc : ZipCrc32(e.data);
    const std::uint32_t size = e.size ? *e.size : static_cast<std::uint32_t>(e.data.size());
    std::string common;  // from the version needed to the name's length
    put(common, 20, 2);
    put(common, e.flags, 2);
    put(common, e.method, 2);
    put(common, 0x5021, 4);  // time and date
    put(common, crc, 4);
    put(common, stored.size(), 4);
    put(common, size, 4);
    put(common, e.name.size(), 2);
    put(common, 0, 2);  // extra field
    const std::size_t offset = locals.size();
    put(locals, 0x04034b50, 4);
    locals += common + e.name + stored;
    put(central, 0x02014b50, 4);
    put(central, 0x31e, 2);  // made by Unix
    central += common;
    put(central, 0, 6);  // comment, disk, internal attributes
    put(central, std::uint64_t{e.mode} << 16, 4);
    put(central, offset, 4);
    central += e.name;
  }
  std::string end;
  put(end, 0x06054b50, 4);
  put(end, 0, 4);
  put(end, entries.size(), 2);
  put(end, entries.size(), 2);
  put(end, central.size(), 4);
  put(end, locals.size(), 4);
  put(end, 0, 2);
  return locals + central + end;
}
